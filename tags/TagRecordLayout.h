// The flattened form of tag records (docs/file-formats.md), written straight from the model so
// that a save builds no message records: the same bytes that TagTemplate::Archive, the
// "position" field added and BMessage::Flatten give, sized once and written once.
#ifndef QUORIN_TAG_RECORD_LAYOUT_H
#define QUORIN_TAG_RECORD_LAYOUT_H

#include <support/SupportDefs.h>

#include <cstddef>
#include <functional>
#include <string_view>

class BMessage;
class TagTemplate;

namespace tag_record {

// The header before a record's body: magic, version, reserved, total size.
const size_t kHeaderSize = 12;
// The body's own header: command code and number of fields.
const size_t kBodyHeaderSize = 8;

// The "position" field that a save writes last in every tag record.
extern const char* const kPositionField;
const size_t kPositionFieldSize = 12 + 8 + 4;

// Whether `record` is exactly what a tag built from it writes back (its "position" field
// aside): the fields "name", "pair_tag" and "type" in that order, then at most 64
// "attribute" records of "name", "type" and at most 64 "value" strings, nothing else, every
// command code 0. Only then may its bytes be written as they were read.
bool WritesBackAsRead(const BMessage& record);

// The body of the record of a tag as it stands in memory (its fields, then "position"), and
// its size; TagTemplate::WriteRecordBody writes a tag's kept bytes instead where it has them.
size_t ModelBodySize(const TagTemplate& tag);
char* WriteModelBody(const TagTemplate& tag, int32 position, char* out);

// Reading bytes that BMessage::CheckFlattened accepted, without building records.
struct FieldView {
	type_code type;
	const char* name;
	uint32 nameLength;
	uint32 count;
	const char* values; // the first value
	const char* end;    // just past the last
};
// The field that starts at `at`, within a checked body.
void ReadField(const char* at, FieldView* field);
uint32 ReadU32(const char* at);
bool IsNamed(const FieldView& field, const char* name);
// Whether a checked tag body is one that a tag writes back as read (as WritesBackAsRead),
// and its "position" field, or null when it has none.
bool BodyWritesBackAsRead(const char* body, size_t size, const char** positionField);

// Each attribute of a tag's kept fields (TagTemplate::KeptRecordFields, which a tag keeps only
// when its record writes back as read): its name, and whether it is enumerated without values.
void ForEachKeptAttribute(const char* fields, size_t size, uint32 fieldCount,
	const std::function<void(std::string_view name, bool enumeratedWithoutValues)>& each);

// The pieces of the layout, for the writers of records that hold tag records.
char* WriteU32(char* out, uint32 value);
char* WriteHeader(char* out, uint32 totalSize);
char* WriteFieldHeader(char* out, type_code type, const char* name, size_t nameLength,
	uint32 count);
char* WritePosition(char* out, int32 position);

} // namespace tag_record

#endif
