// An attribute as an import reads it: its name, its kind and its allowed values, in order.
#ifndef QUORIN_DEFINED_ATTRIBUTE_H
#define QUORIN_DEFINED_ATTRIBUTE_H

#include "tags/TagTypes.h"

#include <string>
#include <vector>

struct DefinedAttribute {
	std::string name;
	tag_attribute_type kind { ATTRIBUTE_PLAIN_TEXT };
	std::vector<std::string> values;
};

#endif
