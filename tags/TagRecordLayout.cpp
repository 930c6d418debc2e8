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
	while (record.GetInfo(B_ANY_TYPE, count, &name, &type) == B_OK)
		count++;
	return count;
}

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
	out = WriteU32(out, uint32(length + 1));
	return WriteBytes(out, text, length + 1);
}

char* WriteStringField(char* out, const char* name, size_t nameLength, const char* text)
{
	out = WriteFieldHeader(out, B_STRING_TYPE, name, nameLength, 1);
	return WriteStringValue(out, text, strlen(text));
}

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

} // namespace

bool WritesBackAsRead(const BMessage& record)
{
	if (record.what != 0 || !IsSingle(record, 0, "name", B_STRING_TYPE)
		|| !IsSingle(record, 1, "pair_tag", B_BOOL_TYPE)
		|| !IsSingle(record, 2, "type", B_INT32_TYPE))
		return false;
	int32 fields = FieldCount(record);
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
	return WritePosition(out, position);
}

char* WriteU32(char* out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out[i] = char(value >> (8 * i));
	return out + 4;
}

char* WriteHeader(char* out, uint32 totalSize)
{
	out = WriteU32(out, kMagic);
	out = WriteU32(out, 1);
	return WriteU32(out, totalSize);
}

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
	return WriteInt32Field(out, kPositionField, 8, position);
}

} // namespace tag_record
