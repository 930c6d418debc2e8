// A tag as an import reads it, before the data file's limits are applied.
#ifndef QUORIN_DEFINED_TAG_H
#define QUORIN_DEFINED_TAG_H

#include "import/DefinedAttribute.h"

#include "tags/TagTypes.h"

#include <string>
#include <vector>

struct DefinedTag {
	std::string name;
	bool pairTag { true };
	tag_type kind { TAG_INLINE };
	std::vector<DefinedAttribute> attributes;
};

#endif
