// Small helpers for the tag model tests: reading a tag's attributes or an attribute's values
// as text, and building them from a list of names.
#ifndef QUORIN_TAG_TEST_SUPPORT_H
#define QUORIN_TAG_TEST_SUPPORT_H

#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"

#include <string>
#include <vector>

inline std::vector<TagAttribute*> attributes_of(const TagTemplate& tag)
{
	std::vector<TagAttribute*> result;
	for (int32 i = 0; i <= kMaxTagAttributes && tag.Attributes()[i] != nullptr; i++)
		result.push_back(tag.Attributes()[i]);
	return result;
}

inline std::vector<TagAttributeValue*> values_of(const TagAttribute& attribute)
{
	std::vector<TagAttributeValue*> result;
	for (int32 i = 0; i <= kMaxAttributeValues && attribute.Values()[i] != nullptr; i++)
		result.push_back(attribute.Values()[i]);
	return result;
}

// Names joined with spaces: "W X Y Z".
inline std::string names_of(const TagTemplate& tag)
{
	std::string names;
	for (TagAttribute* attribute : attributes_of(tag))
		names += (names.empty() ? "" : " ") + std::string(attribute->Name());
	return names;
}

inline std::string texts_of(const TagAttribute& attribute)
{
	std::string texts;
	for (TagAttributeValue* value : values_of(attribute))
		texts += (texts.empty() ? "" : " ") + std::string(value->Value());
	return texts;
}

inline void add_attributes(TagTemplate& tag, const std::vector<std::string>& names)
{
	for (const std::string& name : names) {
		TagAttribute* attribute = new TagAttribute(name.c_str(), &tag);
		if (!tag.AddAttribute(attribute))
			delete attribute;
	}
}

inline void add_values(TagAttribute& attribute, const std::vector<std::string>& texts)
{
	for (const std::string& text : texts) {
		TagAttributeValue* value = new TagAttributeValue(text.c_str(), &attribute);
		if (!attribute.AddValue(value))
			delete value;
	}
}

#endif
