/*
 * Handles the byte layout of a flattened tag record: it measures and writes one from a
 * TagTemplate, and tests whether a record read in would come out the same if written again. That
 * test exists for a BMessage and for raw bytes, and both follow the field order of WriteModelBody.
 * The size functions mirror the write functions, so a change to one needs the same change in the
 * other. The raw readers follow the stored lengths and need a body whose lengths are known to fit.
 */
#include "tags/TagRecordLayout.h"

#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"

#include <app/Message.h>
#include <support/TypeConstants.h>

#include <cstring>

namespace tag_record {

const char* const kPositionField = "position";

namespace {

const size_t kFieldHeaderSize = 12;

// "QREC", version 1, reserved 0.
const uint32 kMagic = 'Q' | ('R' << 8) | ('E' << 16) | (uint32('C') << 24);

// The value is its four-byte length, the text and a terminating null. A name of 4 characters and a
// text of 3 give 12 + 4 + 4 + 3 + 1 = 24 bytes.
size_t StringFieldSize(size_t nameLength, size_t textLength)
{
	return kFieldHeaderSize + nameLength + 4 + textLength + 1;
}

// One field of `type` holding one value, named `name`.
bool IsSingle(const BMessage& record, int32 index, const char* name, type_code type)
{
	const char* found = nullptr;
	type_code foundType = 0;
	int32 count = 0;
	// With B_ANY_TYPE the index counts all fields of the record, so this tests the field's place
	// as well as its name and type.
	return record.GetInfo(B_ANY_TYPE, index, &found, &foundType, &count) == B_OK
		&& foundType == type && count == 1 && strcmp(found, name) == 0;
}

// A field of `type` named `name` with 1 to `limit` values; its count, or 0.
int32 CountOf(const BMessage& record, int32 index, const char* name, type_code type,
	int32 limit)
{
	const char* found = nullptr;
	type_code foundType = 0;
	int32 count = 0;
	if (record.GetInfo(B_ANY_TYPE, index, &found, &foundType, &count) != B_OK
		|| foundType != type || strcmp(found, name) != 0 || count < 1 || count > limit)
		return 0;
	return count;
}

int32 FieldCount(const BMessage& record)
{
	int32 count = 0;
	const char* name = nullptr;
	type_code type = 0;
	// GetInfo fails at the first index past the last field, and that index is the count.
	while (record.GetInfo(B_ANY_TYPE, count, &name, &type) == B_OK)
		count++;
	return count;
}

// Accepts the form WriteAttributeBody produces: command code 0, "name", "type" and, when there are
// values, one "value" field. Another field or order would not survive being written again.
bool AttributeWritesBackAsRead(const BMessage& record)
{
	if (record.what != 0 || !IsSingle(record, 0, "name", B_STRING_TYPE)
		|| !IsSingle(record, 1, "type", B_INT32_TYPE))
		return false;
	int32 fields = FieldCount(record);
	return fields == 2
		|| (fields == 3
			&& CountOf(record, 2, "value", B_STRING_TYPE, kMaxAttributeValues) > 0);
}

char* WriteBytes(char* out, const void* bytes, size_t size)
{
	memcpy(out, bytes, size);
	return out + size;
}

char* WriteStringValue(char* out, const char* text, size_t length)
{
	// The stored length counts the terminating null, which is copied along with the text.
	out = WriteU32(out, uint32(length + 1));
	return WriteBytes(out, text, length + 1);
}

char* WriteStringField(char* out, const char* name, size_t nameLength, const char* text)
{
	out = WriteFieldHeader(out, B_STRING_TYPE, name, nameLength, 1);
	return WriteStringValue(out, text, strlen(text));
}

// A number has no length in front of it, unlike a string; a negative one is stored as its two's
// complement bits.
char* WriteInt32Field(char* out, const char* name, size_t nameLength, int32 value)
{
	out = WriteFieldHeader(out, B_INT32_TYPE, name, nameLength, 1);
	return WriteU32(out, uint32(value));
}

long CountAttributes(const TagTemplate& tag)
{
	TagAttribute* const* attributes = tag.Attributes();
	long count = 0;
	while (count < kMaxTagAttributes && attributes[count] != nullptr)
		count++;
	return count;
}

long CountValues(const TagAttribute& attribute)
{
	TagAttributeValue* const* values = attribute.Values();
	long count = 0;
	while (count < kMaxAttributeValues && values[count] != nullptr)
		count++;
	return count;
}

// Must equal what WriteAttributeBody writes. An attribute "id" without values takes 23 bytes for
// its name field and 20 for its type field, 43 after the body header.
size_t AttributeBodySize(const TagAttribute& attribute)
{
	size_t size = kBodyHeaderSize + StringFieldSize(4, strlen(attribute.Name()))
		+ kFieldHeaderSize + 4 + 4;
	long values = CountValues(attribute);
	if (values > 0) {
		size += kFieldHeaderSize + 5;
		for (long i = 0; i < values; i++)
			size += 4 + strlen(attribute.Values()[i]->Value()) + 1;
	}
	return size;
}

char* WriteAttributeBody(const TagAttribute& attribute, char* out)
{
	long values = CountValues(attribute);
	out = WriteU32(out, 0);
	// Without values the "value" field is left out altogether, so the field count has to change
	// with it.
	out = WriteU32(out, values > 0 ? 3 : 2);
	out = WriteStringField(out, "name", 4, attribute.Name());
	out = WriteInt32Field(out, "type", 4, attribute.Type());
	if (values > 0) {
		out = WriteFieldHeader(out, B_STRING_TYPE, "value", 5, uint32(values));
		for (long i = 0; i < values; i++) {
			const char* text = attribute.Values()[i]->Value();
			out = WriteStringValue(out, text, strlen(text));
		}
	}
	return out;
}

bool IsSingle(const FieldView& field, const char* name, type_code type)
{
	return field.type == type && field.count == 1 && IsNamed(field, name);
}

// Walks the fields of a checked body: false past the last.
class FieldWalk {
public:
	// The number of fields stands right after the four-byte command code.
	FieldWalk(const char* body, size_t size)
		: fAt(body + kBodyHeaderSize), fEnd(body + size), fLeft(ReadU32(body + 4))
	{
	}
	bool Next(FieldView* field)
	{
		// Stops at the field count or at the end of the body, whichever comes first.
		if (fLeft == 0 || fAt >= fEnd)
			return false;
		ReadField(fAt, field);
		fAt = field->end;
		fLeft--;
		return true;
	}

private:
	const char* fAt;
	const char* fEnd;
	uint32 fLeft;
};

bool AttributeBodyWritesBackAsRead(const char* body, size_t size)
{
	if (ReadU32(body) != 0)
		return false;
	FieldWalk walk(body, size);
	FieldView field;
	// Each Next overwrites field, so the order of these tests is the order the fields must have.
	if (!walk.Next(&field) || !IsSingle(field, "name", B_STRING_TYPE) || !walk.Next(&field)
		|| !IsSingle(field, "type", B_INT32_TYPE))
		return false;
	if (!walk.Next(&field))
		return true;
	// The final Next has to fail: a field after "value" has no place in the model and would be
	// lost.
	return field.type == B_STRING_TYPE && IsNamed(field, "value")
		&& field.count <= uint32(kMaxAttributeValues) && !walk.Next(&field);
}

} // namespace

// Puts the number together byte by byte, lowest first, so neither alignment nor the host's byte
// order matters: 2C 01 00 00 gives 300.
uint32 ReadU32(const char* at)
{
	const uint8* bytes = reinterpret_cast<const uint8*>(at);
	return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16
		| uint32(bytes[3]) << 24;
}

// Fills the view with pointers into the record and copies nothing, so it is valid as long as those
// bytes are. Its end is where the next field starts.
void ReadField(const char* at, FieldView* field)
{
	field->type = ReadU32(at);
	field->nameLength = ReadU32(at + 4);
	field->count = ReadU32(at + 8);
	field->name = at + kFieldHeaderSize;
	field->values = field->name + field->nameLength;
	// Values of a fixed size are skipped with one multiplication. Others carry their own length,
	// so the end is found by stepping over each of them.
	size_t fixed = BMessage::FixedValueSize(field->type);
	if (fixed != 0) {
		field->end = field->values + size_t(field->count) * fixed;
		return;
	}
	const char* end = field->values;
	for (uint32 i = 0; i < field->count; i++)
		end += 4 + ReadU32(end);
	field->end = end;
}

bool IsNamed(const FieldView& field, const char* name)
{
	// The stored name has no terminating null, so the lengths must agree before the bytes are
	// compared.
	return field.nameLength == strlen(name) && memcmp(field.name, name, field.nameLength) == 0;
}

// Expects "name", "pair_tag" and "type", then optionally "attribute" and the position, in that
// order. On success positionField points at the header of the position field, or stays null when
// the record has none.
bool BodyWritesBackAsRead(const char* body, size_t size, const char** positionField)
{
	*positionField = nullptr;
	if (ReadU32(body) != 0)
		return false;
	FieldWalk walk(body, size);
	FieldView field;
	if (!walk.Next(&field) || !IsSingle(field, "name", B_STRING_TYPE) || !walk.Next(&field)
		|| !IsSingle(field, "pair_tag", B_BOOL_TYPE) || !walk.Next(&field)
		|| !IsSingle(field, "type", B_INT32_TYPE))
		return false;
	if (!walk.Next(&field))
		return true;
	if (field.type == B_MESSAGE_TYPE && IsNamed(field, "attribute")) {
		if (field.count > uint32(kMaxTagAttributes))
			return false;
		const char* value = field.values;
		for (uint32 i = 0; i < field.count; i++) {
			uint32 length = ReadU32(value);
			if (!AttributeBodyWritesBackAsRead(value + 4, length))
				return false;
			// A nested record is a four-byte length followed by its body.
			value += 4 + length;
		}
		if (!walk.Next(&field))
			return true;
	}
	// Without an "attribute" field, field still holds the fourth one read; with it, the one after.
	// Either way it must be the position and the last.
	if (!IsSingle(field, kPositionField, B_INT32_TYPE) || walk.Next(&field))
		return false;
	*positionField = field.name - kFieldHeaderSize;
	return true;
}

// Takes the fields without the body header in front. The names passed on are views into these
// bytes, so a callback that keeps one longer than they last must copy it.
void ForEachKeptAttribute(const char* fields, size_t size, uint32 fieldCount,
	const std::function<void(std::string_view name, bool enumeratedWithoutValues)>& each)
{
	const char* end = fields + size;
	FieldView field;
	for (const char* at = fields; fieldCount > 0 && at < end; fieldCount--, at = field.end) {
		ReadField(at, &field);
		if (field.type != B_MESSAGE_TYPE || !IsNamed(field, "attribute"))
			continue;
		const char* value = field.values;
		for (uint32 i = 0; i < field.count; i++) {
			uint32 length = ReadU32(value);
			// Kept only as "name", "type" and at most one "value" field, in that order.
			FieldWalk walk(value + 4, length);
			FieldView name;
			FieldView type;
			FieldView values;
			walk.Next(&name);
			walk.Next(&type);
			// A "value" field that holds no values counts as having none.
			bool hasValues = walk.Next(&values) && values.count > 0;
			// A string value is its size, then its bytes with the terminating null.
			std::string_view text(name.values + 4, ReadU32(name.values) - 1);
			each(text, int32(ReadU32(type.values)) == ATTRIBUTE_ENUMERATED && !hasValues);
			value += 4 + length;
		}
	}
}

bool WritesBackAsRead(const BMessage& record)
{
	if (record.what != 0 || !IsSingle(record, 0, "name", B_STRING_TYPE)
		|| !IsSingle(record, 1, "pair_tag", B_BOOL_TYPE)
		|| !IsSingle(record, 2, "type", B_INT32_TYPE))
		return false;
	int32 fields = FieldCount(record);
	// The index of the first field not yet accounted for: 3 after the fixed ones, 4 with
	// attributes, 5 with a position too. An unexpected field stops it short of the field count,
	// and the test fails.
	int32 next = 3;
	int32 attributes = CountOf(record, next, "attribute", B_MESSAGE_TYPE, kMaxTagAttributes);
	if (attributes > 0) {
		for (int32 i = 0; i < attributes; i++) {
			const BMessage* attribute = nullptr;
			if (record.PeekMessage("attribute", i, &attribute) != B_OK
				|| !AttributeWritesBackAsRead(*attribute))
				return false;
		}
		next++;
	}
	if (next < fields && IsSingle(record, next, kPositionField, B_INT32_TYPE))
		next++;
	return next == fields;
}

// The 8, 4 and 9 added are the lengths of the names "pair_tag", "type" and "attribute". For a tag
// "b" without attributes the first three fields take 22 + 21 + 20 = 63 bytes. The record's own
// length prefix is not included; the caller adds it.
size_t ModelBodySize(const TagTemplate& tag)
{
	size_t size = kBodyHeaderSize + StringFieldSize(4, strlen(tag.Name()))
		+ kFieldHeaderSize + 8 + 1 + kFieldHeaderSize + 4 + 4 + kPositionFieldSize;
	long attributes = CountAttributes(tag);
	if (attributes > 0) {
		size += kFieldHeaderSize + 9;
		for (long i = 0; i < attributes; i++)
			size += 4 + AttributeBodySize(*tag.Attributes()[i]);
	}
	return size;
}

char* WriteModelBody(const TagTemplate& tag, int32 position, char* out)
{
	long attributes = CountAttributes(tag);
	out = WriteU32(out, 0);
	// The position is written for every tag and counts as a field: four without attributes, five
	// with them.
	out = WriteU32(out, attributes > 0 ? 5 : 4);
	out = WriteStringField(out, "name", 4, tag.Name());
	out = WriteFieldHeader(out, B_BOOL_TYPE, "pair_tag", 8, 1);
	*out++ = tag.IsPairTag() ? 1 : 0;
	out = WriteInt32Field(out, "type", 4, tag.Type());
	if (attributes > 0) {
		out = WriteFieldHeader(out, B_MESSAGE_TYPE, "attribute", 9, uint32(attributes));
		for (long i = 0; i < attributes; i++) {
			// The length goes in front once the body is written: no size is computed twice.
			char* body = out + 4;
			out = WriteAttributeBody(*tag.Attributes()[i], body);
			WriteU32(body - 4, uint32(out - body));
		}
	}
	// Goes last, where BodyWritesBackAsRead looks for it.
	return WritePosition(out, position);
}

char* WriteU32(char* out, uint32 value)
{
	// The reverse of ReadU32, lowest byte first: 300 gives 2C 01 00 00.
	for (int i = 0; i < 4; i++)
		out[i] = char(value >> (8 * i));
	return out + 4;
}

// The total size counts this header too, as TagContentRecord::Prepare sums it.
char* WriteHeader(char* out, uint32 totalSize)
{
	out = WriteU32(out, kMagic);
	out = WriteU32(out, 1);
	return WriteU32(out, totalSize);
}

// The name goes without a terminating null; its stored length tells a reader where the values
// begin.
char* WriteFieldHeader(char* out, type_code type, const char* name, size_t nameLength,
	uint32 count)
{
	out = WriteU32(out, type);
	out = WriteU32(out, uint32(nameLength));
	out = WriteU32(out, count);
	return WriteBytes(out, name, nameLength);
}

char* WritePosition(char* out, int32 position)
{
	// 8 is the length of kPositionField and must change with it.
	return WriteInt32Field(out, kPositionField, 8, position);
}

} // namespace tag_record
