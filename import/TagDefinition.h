// A whole tag data document as plain data: the descriptor and the tags in order. Imports fill
// it, TagDataRecords turns it into the records of a tag data file and back.
#ifndef QUORIN_TAG_DEFINITION_H
#define QUORIN_TAG_DEFINITION_H

#include "import/DefinedTag.h"

#include <string>
#include <vector>

struct TagDefinition {
	std::string name;
	bool caseSensitive { false };
	std::string doctypeName;
	std::string doctypeVersion;
	std::string doctypeDTD;
	float version { 1.0f };
	std::vector<DefinedTag> tags;
};

#endif
