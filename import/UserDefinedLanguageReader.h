// Reads a user-defined-language XML file of the kind Notepad++ keeps: its keyword groups 1 to
// 8 become Custom set 1 to 8 and its case flag ours; what has no place in a language data file
// (styles, operators, delimiters, comments, folding, number rules) is named in the report.
#ifndef QUORIN_USER_DEFINED_LANGUAGE_READER_H
#define QUORIN_USER_DEFINED_LANGUAGE_READER_H

#include "import/ImportReport.h"
#include "import/WordSets.h"

#include <string>

class UserDefinedLanguageReader {
public:
	static bool Read(const std::string& text, const std::string& source, WordSets* words,
		ImportReport* report, std::string* error);
};

#endif
