// Reads the tag definition of a tag data file, as the editor would load it.
#ifndef QUORIN_TAG_DATA_FILE_READER_H
#define QUORIN_TAG_DATA_FILE_READER_H

#include "import/TagDefinition.h"

#include <string>

class TagDataFileReader {
public:
	// False with the reason in *error when the file is no tag data file.
	static bool Read(const std::string& path, TagDefinition* definition, std::string* error);
};

#endif
