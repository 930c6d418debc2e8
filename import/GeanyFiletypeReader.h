// Reads the [keywords] section of a Geany filetype definition (a GLib key file): each key is
// a word set, in order, at most nine.
#ifndef QUORIN_GEANY_FILETYPE_READER_H
#define QUORIN_GEANY_FILETYPE_READER_H

#include "import/ImportReport.h"
#include "import/WordSets.h"

#include <string>

class GeanyFiletypeReader {
public:
	static bool Read(const std::string& text, const std::string& source, WordSets* words,
		ImportReport* report, std::string* error);
};

#endif
