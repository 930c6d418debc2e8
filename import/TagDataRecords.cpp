/*
 * Translates between a TagDefinition and two BMessages, with nested messages for the tags and
 * their attributes. MakeTags files a tag under a field of its own name; Read walks those fields
 * and takes the name from the record inside. Field names and types in the Make methods and in Read
 * have to agree, as a value that Read does not find becomes a default without any error.
 */
#include "import/TagDataRecords.h"

#include <support/TypeConstants.h>

#include <utility>

const char* const TagDataRecords::kDescriptorName = "Quorin_tag_data_file_descriptor";
const char* const TagDataRecords::kContentName = "tags";

namespace {

// A record field needs a name: a tag without one goes under this field, as the editor saves it.
const char* const kUnnamedTagField = "unnamed";

} // namespace

void TagDataRecords::MakeDescriptor(const TagDefinition& definition, BMessage* descriptor)
{
	descriptor->AddString("name", definition.name.c_str());
	descriptor->AddBool("case_sensitive", definition.caseSensitive);
	descriptor->AddString("doctype_name", definition.doctypeName.c_str());
	descriptor->AddString("doctype_version", definition.doctypeVersion.c_str());
	descriptor->AddString("doctype_DTD", definition.doctypeDTD.c_str());
	descriptor->AddFloat("version", definition.version);
	descriptor->AddFloat("editor_version", 1.0f);
}

void TagDataRecords::MakeTags(const TagDefinition& definition, BMessage* tags)
{
	// Tags of the same name share one field, so the order across names is not kept: a, b, a is
	// read back as a, a, b.
	for (const DefinedTag& tag : definition.tags) {
		BMessage record;
		record.AddString("name", tag.name.c_str());
		record.AddBool("pair_tag", tag.pairTag);
		record.AddInt32("type", tag.kind);
		for (const DefinedAttribute& attribute : tag.attributes) {
			BMessage attributeRecord;
			attributeRecord.AddString("name", attribute.name.c_str());
			attributeRecord.AddInt32("type", attribute.kind);
			// The values share one field and keep their order, as Read fetches them by index.
			for (const std::string& value : attribute.values)
				attributeRecord.AddString("value", value.c_str());
			record.AddMessage("attribute", std::move(attributeRecord));
		}
		// The record holds the true name, which may be empty; the field name only serves to file
		// it.
		tags->AddMessage(tag.name.empty() ? kUnnamedTagField : tag.name.c_str(), std::move(record));
	}
}

TagDefinition TagDataRecords::Read(const BMessage& descriptor, const BMessage& tags)
{
	TagDefinition definition;
	definition.name = descriptor.GetString("name", "");
	definition.caseSensitive = descriptor.GetBool("case_sensitive", false);
	definition.doctypeName = descriptor.GetString("doctype_name", "");
	definition.doctypeVersion = descriptor.GetString("doctype_version", "");
	definition.doctypeDTD = descriptor.GetString("doctype_DTD", "");
	// A descriptor without a version gives 0, not the 1 that a new TagDefinition starts with.
	definition.version = descriptor.GetFloat("version", 0.0f);

	const char* field = nullptr;
	type_code type = 0;
	int32 count = 0;
	// The index counts fields of message type only; the inner loop then takes the entries of one
	// field until none is left.
	for (int32 i = 0; tags.GetInfo(B_MESSAGE_TYPE, i, &field, &type, &count) == B_OK; i++) {
		BMessage record;
		for (int32 entry = 0; tags.FindMessage(field, entry, &record) == B_OK; entry++) {
			DefinedTag tag;
			tag.name = record.GetString("name", "");
			tag.pairTag = record.GetBool("pair_tag", false);
			tag.kind = static_cast<tag_type>(record.GetInt32("type", TAG_INLINE));
			BMessage attributeRecord;
			for (int32 a = 0; record.FindMessage("attribute", a, &attributeRecord) == B_OK; a++) {
				DefinedAttribute attribute;
				attribute.name = attributeRecord.GetString("name", "");
				attribute.kind = static_cast<tag_attribute_type>(
					attributeRecord.GetInt32("type", ATTRIBUTE_PLAIN_TEXT));
				const char* value = nullptr;
				for (int32 v = 0; attributeRecord.FindString("value", v, &value) == B_OK; v++)
					attribute.values.push_back(value);
				tag.attributes.push_back(std::move(attribute));
			}
			definition.tags.push_back(std::move(tag));
		}
	}
	return definition;
}
