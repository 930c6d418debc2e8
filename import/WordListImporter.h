// Word lists of other editors into word sets: a plain text list (one set, Keywords), a
// user-defined-language XML file, or a Geany filetype. The format is told by the file's name
// (*.txt, *.xml, filetypes.*), else by its content.
#ifndef QUORIN_WORD_LIST_IMPORTER_H
#define QUORIN_WORD_LIST_IMPORTER_H

#include "import/ImportReport.h"
#include "import/WordSets.h"

#include <string>

class WordListImporter {
public:
	enum class Format { kPlainText, kUserDefinedLanguage, kGeanyFiletype };

	// Each returns false with the reason in *error, leaving *words as it was.
	static bool ImportFile(const std::string& path, WordSets* words, ImportReport* report,
		std::string* error);
	static bool ImportText(const std::string& text, Format format, const std::string& source,
		WordSets* words, ImportReport* report, std::string* error);
	static Format FormatOf(const std::string& path, const std::string& text);
};

#endif
