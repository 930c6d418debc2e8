// Walking, comparing and printing message records.
#include "app/MessageData.h"

#include <cinttypes>
#include <cstdio>

using namespace message_internal;
using Data = MessageAccess::Data;

namespace {

bool SameFields(const Data& a, const Field& fieldA, const Data& b, const Field& fieldB,
	bool ignoreFieldOrder, bool deep)
{
	// The name is compared here as well because HasSameData may have paired the fields by position
	// alone.
	if (fieldA.type != fieldB.type || fieldA.count != fieldB.count
		|| fieldA.nameLength != fieldB.nameLength
		|| memcmp(fieldA.name, fieldB.name, fieldA.nameLength) != 0)
		return false;
	// Compares bytes, not numbers: 0.0 and -0.0 differ, while a NaN equals another with the same
	// bits.
	if (!fieldA.IsMessage())
		return fieldA.size == fieldB.size && memcmp(fieldA.data, fieldB.data, fieldA.size) == 0;
	// A shallow comparison is content with the same name, type and number of nested messages.
	if (!deep)
		return true;
	for (uint32 i = 0; i < fieldA.count; i++) {
		// Values are paired by index even when ignoreFieldOrder is set; the flag only concerns the
		// fields inside each nested message.
		if (!a.ChildAt(fieldA, i).HasSameData(b.ChildAt(fieldB, i), ignoreFieldOrder, true))
			return false;
	}
	return true;
}

void PrintCode(uint32 code)
{
	// Prints four characters if each byte is printable ASCII, else hexadecimal: 0x41424344 gives
	// 'ABCD' and 1 gives 0x00000001.
	bool printable = true;
	for (int shift = 24; shift >= 0; shift -= 8) {
		unsigned char c = static_cast<unsigned char>(code >> shift);
		printable = printable && c >= 0x20 && c < 0x7f;
	}
	if (printable) {
		printf("'%c%c%c%c'", char(code >> 24), char(code >> 16), char(code >> 8), char(code));
	} else {
		printf("0x%08" PRIx32, code);
	}
}

// Declared ahead because PrintRecord and PrintValue call each other for nested messages.
void PrintValue(const Data& data, const Field& field, uint32 index, int indent);

void PrintRecord(const BMessage& message, int indent)
{
	printf("BMessage(");
	PrintCode(message.what);
	printf(") {\n");
	if (const Data* data = MessageAccess::DataOf(message)) {
		for (const Field& field : data->fields) {
			for (uint32 i = 0; i < field.count; i++) {
				// The empty string padded to a width makes the indent: 4 spaces for the outermost
				// fields, 8 for those one level down.
				printf("%*s%s[%" PRIu32 "] ", indent + 4, "", field.name, i);
				PrintCode(field.type);
				printf(" = ");
				PrintValue(*data, field, i, indent + 4);
				printf("\n");
			}
		}
	}
	printf("%*s}", indent, "");
}

// T must have the size of the field's stored values, as the offset is counted in units of it.
template<typename T>
T Stored(const Field& field, uint32 index)
{
	T value;
	CopyFixed(&value, field.data + sizeof(T) * index, sizeof(T), sizeof(T));
	return value;
}

void PrintValue(const Data& data, const Field& field, uint32 index, int indent)
{
	switch (field.type) {
		case B_MESSAGE_TYPE:
			PrintRecord(data.ChildAt(field, index), indent);
			return;
		case B_STRING_TYPE: {
			uint32 length;
			// The stored string includes its terminator, so %s finds the end and the length goes
			// unused.
			printf("\"%s\"", data.ValueAt(field, index, &length));
			return;
		}
		case B_BOOL_TYPE:
			printf("%s", field.data[index] != 0 ? "true" : "false");
			return;
		case B_INT8_TYPE:
			printf("%d", int(Stored<int8>(field, index)));
			return;
		case B_INT16_TYPE:
			printf("%d", int(Stored<int16>(field, index)));
			return;
		case B_INT32_TYPE:
			printf("%" PRId32, Stored<int32>(field, index));
			return;
		case B_INT64_TYPE:
			printf("%" PRId64, Stored<int64>(field, index));
			return;
		case B_FLOAT_TYPE:
			printf("%g", double(Stored<float>(field, index)));
			return;
		case B_DOUBLE_TYPE:
			printf("%g", Stored<double>(field, index));
			return;
		case B_POINT_TYPE: {
			// A point is two 4-byte floats, so the one at index 3 starts at byte 24.
			float values[2];
			CopyFixed(values, field.data + 8 * index, 8, 4);
			printf("(%g, %g)", double(values[0]), double(values[1]));
			return;
		}
		case B_RECT_TYPE: {
			float values[4];
			CopyFixed(values, field.data + 16 * index, 16, 4);
			printf("(%g, %g, %g, %g)", double(values[0]), double(values[1]), double(values[2]),
				double(values[3]));
			return;
		}
		case B_REF_TYPE: {
			uint32 length;
			const char* at = data.ValueAt(field, index, &length);
			const char* end = at + length;
			const char* directory;
			const char* name;
			size_t directoryLength;
			size_t nameLength;
			// The directory is stored before the name, so the two reads can't change places.
			ReadRefText(at, end, &directory, &directoryLength);
			ReadRefText(at, end, &name, &nameLength);
			// A missing text prints as (null), and 6 is the length of that word.
			printf("entry_ref(%.*s, %.*s)", int(directory ? directoryLength : 6),
				directory ? directory : "(null)", int(name ? nameLength : 6),
				name ? name : "(null)");
			return;
		}
		default: {
			// A type without a case of its own is dumped as hex, at most 32 bytes: a value of 40
			// bytes prints its length, 32 bytes and dots.
			size_t size = FixedSize(field.type);
			const char* bytes;
			uint32 length;
			if (size != 0) {
				bytes = field.data + size * index;
				length = uint32(size);
			} else {
				bytes = data.ValueAt(field, index, &length);
			}
			printf("%" PRIu32 " bytes:", length);
			for (uint32 i = 0; i < length && i < 32; i++)
				printf(" %02x", static_cast<unsigned char>(bytes[i]));
			if (length > 32)
				printf(" ...");
			return;
		}
	}
}

} // namespace

status_t BMessage::GetInfo(type_code typeRequested, int32 index, char** nameFound,
	type_code* typeFound, int32* countFound) const
{
	// The name found is still the message's own storage; the cast only fits the older signature,
	// and the caller must not write through it.
	const char* name = nullptr;
	status_t status = GetInfo(typeRequested, index, &name, typeFound, countFound);
	if (status == B_OK && nameFound != nullptr)
		*nameFound = const_cast<char*>(name);
	return status;
}

status_t BMessage::GetInfo(type_code typeRequested, int32 index, const char** nameFound,
	type_code* typeFound, int32* countFound) const
{
	if (index < 0)
		return B_BAD_INDEX;
	const Data* data = fData.get();
	int32 found = -1;
	if (data != nullptr) {
		// With a type given, the index counts only fields of that type: among string, int32,
		// string, index 1 for B_STRING_TYPE is the third field.
		if (typeRequested == B_ANY_TYPE)
			found = size_t(index) < data->fields.size() ? index : -1;
		else
			found = data->IndexOfType(typeRequested, index);
	}
	// Tells a type with no fields at all from an index that is too high. An empty message
	// therefore gives B_BAD_TYPE, even for B_ANY_TYPE.
	if (found < 0)
		return CountNames(typeRequested) == 0 ? B_BAD_TYPE : B_BAD_INDEX;
	const Field& field = data->fields[size_t(found)];
	if (nameFound != nullptr)
		*nameFound = field.name;
	if (typeFound != nullptr)
		*typeFound = field.type;
	if (countFound != nullptr)
		*countFound = int32(field.count);
	return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	// A message that has never held a field may have no data at all, which counts as the name not
	// being there.
	int32 index = fData ? fData->IndexOf(name) : -1;
	if (index < 0)
		return B_NAME_NOT_FOUND;
	const Field& field = fData->fields[size_t(index)];
	if (typeFound != nullptr)
		*typeFound = field.type;
	if (countFound != nullptr)
		*countFound = int32(field.count);
	return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const
{
	type_code type;
	// The cast picks the int32 overload; a bare nullptr would fit the bool one just as well and
	// not compile.
	status_t status = GetInfo(name, &type, static_cast<int32*>(nullptr));
	if (status != B_OK)
		return status;
	if (typeFound != nullptr)
		*typeFound = type;
	if (fixedSize != nullptr)
		*fixedSize = FixedSize(type) != 0;
	return B_OK;
}

int32 BMessage::CountNames(type_code type) const
{
	if (!fData)
		return 0;
	if (type == B_ANY_TYPE)
		return int32(fData->fields.size());
	return fData->CountType(type);
}

bool BMessage::IsEmpty() const
{
	// The what code plays no part: a message that has only that is empty.
	return !fData || fData->fields.empty();
}

bool BMessage::HasSameData(const BMessage& other, bool ignoreFieldOrder, bool deep) const
{
	if (this == &other)
		return true;
	if (what != other.what || CountNames(B_ANY_TYPE) != other.CountNames(B_ANY_TYPE))
		return false;
	// The counts are equal, so both are empty here. This must come before the dereferences below,
	// as either data pointer may be null.
	if (IsEmpty())
		return true;
	const Data& a = *fData;
	const Data& b = *other.fData;
	// Walking one side is enough: the counts match and names are unique, so if each field here has
	// its equal there, none is left over.
	for (size_t i = 0; i < a.fields.size(); i++) {
		const Field& field = a.fields[i];
		const Field* match = &b.fields[i];
		if (ignoreFieldOrder) {
			int32 index = b.IndexOf(field.name, field.nameLength, field.hash);
			if (index < 0)
				return false;
			match = &b.fields[size_t(index)];
		}
		if (!SameFields(a, field, b, *match, ignoreFieldOrder, deep))
			return false;
	}
	return true;
}

void BMessage::PrintToStream() const
{
	PrintRecord(*this, 0);
	printf("\n");
}
