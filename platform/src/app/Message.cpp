// Construction, adding, finding, replacing and removing values of a message record.
#include "app/MessageData.h"

#include <support/String.h>

#include <cstring>
#include <utility>

using namespace message_internal;
using Data = MessageAccess::Data;

namespace {

// Anything bigger cannot be framed by a 32-bit length next to the rest of its block.
constexpr size_t kMaxValue = UINT32_MAX / 2;

// A record allocates its Data only when a first field or a drop point is stored, so one that
// carries just `what` has a null fData. The reading paths therefore test for null, and the adding
// paths come through here first.
Data& Ensure(BMessage& message)
{
	std::unique_ptr<Data>& data = MessageAccess::DataRef(message);
	if (!data)
		data.reset(new Data);
	return *data;
}

// Fields are found by name, so a null or empty name is refused before anything is allocated for
// it.
bool ValidName(const char* name)
{
	return name != nullptr && name[0] != '\0';
}

// Types without a fixed size get 4 because their blocks are made of 32-bit words: the length in
// front of each value, or the child index of a nested record. Fixed types are aligned to their
// unit.
size_t BlockAlign(type_code type)
{
	return FixedSize(type) != 0 ? UnitSize(type) : 4;
}

// The field `name` for appending a value of `type`, created (with room for `reserve` bytes
// right behind its name, so that it can grow in place) when it is new.
status_t FieldForAdd(BMessage& message, const char* name, type_code type, size_t reserve,
	Field** out)
{
	if (!ValidName(name))
		return B_BAD_VALUE;
	size_t length = strlen(name);
	if (length > kMaxValue)
		return B_BAD_VALUE;
	// Hashed once, for the search here and for keeping in the new field below.
	uint32 hash = HashName(name, length);
	Data& data = Ensure(message);
	int32 index = data.IndexOf(name, length, hash);
	if (index >= 0) {
		Field& field = data.fields[size_t(index)];
		// The first value decides a field's type. Adding another type under the same name fails
		// and leaves the stored values alone.
		if (field.type != type)
			return B_BAD_TYPE;
		*out = &field;
		return B_OK;
	}
	Field field{};
	// The name is copied with its terminator ("size" takes 5 bytes), so the caller's string may go
	// away after the call.
	char* copy = data.arena.Allocate(length + 1, 1);
	memcpy(copy, name, length + 1);
	field.name = copy;
	field.nameLength = uint32(length);
	field.hash = hash;
	field.type = type;
	// Only the capacity is set; size and count stay 0 from the initialiser. Callers claim the room
	// through Grow and raise the count once the value is written.
	if (reserve > 0) {
		field.data = data.arena.Allocate(reserve, BlockAlign(type));
		field.capacity = uint32(reserve);
	}
	// Callers get a pointer into data.fields, so it must be used before another field is added or
	// erased.
	data.fields.push_back(field);
	data.FieldAppended();
	*out = &data.fields.back();
	return B_OK;
}

// `value` in host order.
status_t AddFixed(BMessage& message, const char* name, type_code type, const void* value,
	int32 countHint = 1)
{
	size_t size = FixedSize(type);
	// The hint matters only when the field is new. Five int32 values reserve 20 bytes; a hint of
	// 1024 or more, or below 2, counts as 1 and reserves 4, and later values then rely on Grow.
	size_t reserve = size * size_t(countHint > 1 && countHint < 1024 ? countHint : 1);
	Field* field;
	status_t status = FieldForAdd(message, name, type, reserve, &field);
	if (status != B_OK)
		return status;
	// DataOf cannot be null here, since FieldForAdd has gone through Ensure.
	char* at = MessageAccess::DataOf(message)->Grow(*field, size);
	if (at == nullptr)
		return B_NO_MEMORY;
	CopyFixed(at, value, size, UnitSize(type));
	// Counted only after the bytes are in place, so a failed Grow never leaves a value that
	// lookups would accept.
	field->count++;
	return B_OK;
}

// Appends one length-framed value whose payload `write` fills in.
template<typename Writer>
status_t AddVariable(BMessage& message, const char* name, type_code type, size_t payload,
	Writer write)
{
	// The bound is 2147483647, so adding the 4 bytes of the length below still fits in 32 bits.
	if (payload > kMaxValue)
		return B_NO_MEMORY;
	Field* field;
	status_t status = FieldForAdd(message, name, type, 4 + payload, &field);
	if (status != B_OK)
		return status;
	char* at = MessageAccess::DataOf(message)->Grow(*field, 4 + payload);
	if (at == nullptr)
		return B_NO_MEMORY;
	// Each value is a 32-bit payload length followed by the payload. The text "abc" has a payload
	// of 4 with its terminator and takes 8 bytes in all. RemoveData and ReplaceVariable step back
	// 4 bytes from a payload to reach this length.
	StoreU32(at, uint32(payload));
	write(at + 4);
	field->count++;
	return B_OK;
}

// The terminator is stored and counted in the payload, which lets FindString hand out a pointer
// straight into the block.
status_t AddText(BMessage& message, const char* name, const char* text, size_t length)
{
	return AddVariable(message, name, B_STRING_TYPE, length + 1, [&](char* out) {
		memcpy(out, text, length);
		out[length] = '\0';
	});
}

// Must give exactly the number of bytes WriteRef writes, as the block is sized from it. There are
// two 4-byte lengths and the texts without terminators: "/home" and "a.txt" give 8 + 5 + 5 = 18.
size_t RefPayload(const entry_ref& ref)
{
	return 8 + (ref.directory != nullptr ? strlen(ref.directory) : 0)
		+ (ref.name != nullptr ? strlen(ref.name) : 0);
}

char* WriteRefText(char* out, const char* text)
{
	// A null text is the marker alone, with no bytes after it, while "" is written as a length of
	// 0.
	if (text == nullptr) {
		StoreU32(out, kNullText);
		return out + 4;
	}
	size_t length = strlen(text);
	StoreU32(out, uint32(length));
	memcpy(out + 4, text, length);
	return out + 4 + length;
}

// The inner call returns the position just behind the directory, which is where the name starts.
void WriteRef(char* out, const entry_ref& ref)
{
	WriteRefText(WriteRefText(out, ref.directory), ref.name);
}

// The length is passed in because ref texts are stored without a terminator. The copy comes from
// new[] and belongs to the caller, matching the delete[] in FindRef; null stays null.
char* CopyText(const char* text, size_t length)
{
	if (text == nullptr)
		return nullptr;
	char* copy = new char[length + 1];
	memcpy(copy, text, length);
	copy[length] = '\0';
	return copy;
}

// Finds a field without creating anything. B_ANY_TYPE accepts whatever type the field has, any
// other type must match exactly: no value is converted. The field handed out can be written to
// even though the message is const, which the replacing functions use.
status_t Lookup(const BMessage& message, const char* name, type_code type, Field** out)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	Data* data = MessageAccess::DataOf(message);
	if (data == nullptr)
		return B_NAME_NOT_FOUND;
	int32 index = data->IndexOf(name);
	if (index < 0)
		return B_NAME_NOT_FOUND;
	Field& field = data->fields[size_t(index)];
	if (type != B_ANY_TYPE && field.type != type)
		return B_BAD_TYPE;
	*out = &field;
	return B_OK;
}

// A missing name or wrong type is reported before a bad index. The sign is tested before the cast,
// as -1 would otherwise turn into a huge unsigned number. With two values, index 1 is the last
// that passes.
status_t LookupValue(const BMessage& message, const char* name, type_code type, int32 index,
	Field** out)
{
	status_t status = Lookup(message, name, type, out);
	if (status == B_OK && (index < 0 || uint32(index) >= (*out)->count))
		return B_BAD_INDEX;
	return status;
}

// `value` receives host order.
status_t FindFixed(const BMessage& message, const char* name, type_code type, int32 index,
	void* value)
{
	if (value == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(message, name, type, index, &field);
	if (status != B_OK)
		return status;
	size_t size = FixedSize(type);
	// Fixed values lie back to back without lengths, so int32 number 3 starts at byte 12. On any
	// failure above, `value` has not been touched.
	CopyFixed(value, field->data + size * size_t(index), size, UnitSize(type));
	return B_OK;
}

// Overwrites the value where it lies. Size, count and the positions of the other values stay as
// they are, so no allocation is needed.
status_t ReplaceFixed(BMessage& message, const char* name, type_code type, int32 index,
	const void* value)
{
	Field* field;
	status_t status = LookupValue(message, name, type, index, &field);
	if (status != B_OK)
		return status;
	size_t size = FixedSize(type);
	CopyFixed(field->data + size * size_t(index), value, size, UnitSize(type));
	return B_OK;
}

// Replaces the payload of value `index` of a variable-size field.
template<typename Writer>
status_t ReplaceVariable(BMessage& message, const char* name, type_code type, int32 index,
	size_t payload, Writer write)
{
	if (payload > kMaxValue)
		return B_NO_MEMORY;
	Field* field;
	status_t status = LookupValue(message, name, type, index, &field);
	if (status != B_OK)
		return status;
	Data& data = *MessageAccess::DataOf(message);
	uint32 oldPayload;
	const char* old = data.ValueAt(*field, uint32(index), &oldPayload);
	// The offset of the value's length word, which sits 4 bytes before its payload.
	size_t start = size_t(old - 4 - field->data);
	// With an equal payload size the length word is already right and nothing behind it moves, so
	// the new bytes go straight over the old ones. Pointers handed out earlier for this value then
	// show the new content.
	if (oldPayload == payload) {
		write(field->data + start + 4);
		return B_OK;
	}
	// `end` is where the next value starts. In a 24-byte field, replacing a payload of 4 at start
	// 8 by one of 7 gives end 16 and size 27: 8 bytes of head, 4 + 7 for the new value, and the
	// 8-byte tail copied to offset 19.
	size_t end = start + 4 + oldPayload;
	size_t size = field->size - oldPayload + payload;
	if (size > UINT32_MAX - 16)
		return B_NO_MEMORY;
	// A fresh block: the old one stays readable until the copy is done.
	char* block = data.arena.Allocate(size, 4);
	memcpy(block, field->data, start);
	StoreU32(block + start, uint32(payload));
	write(block + start + 4);
	memcpy(block + start + 4 + payload, field->data + end, field->size - end);
	field->data = block;
	field->size = uint32(size);
	field->capacity = uint32(size);
	// The values behind this one have shifted, so offsets worked out for the old block no longer
	// hold.
	field->offsets = nullptr;
	return B_OK;
}

// Nested records are emptied to release their contents, but their slots in `children` stay: other
// message fields refer to their records by position there, and closing a gap would make them point
// at the wrong ones. Any Field pointer held by the caller is stale afterwards.
void EraseField(Data& data, size_t index)
{
	Field& field = data.fields[index];
	if (field.IsMessage()) {
		for (uint32 i = 0; i < field.count; i++)
			data.ChildAt(field, i) = BMessage();
	}
	data.fields.erase(data.fields.begin() + ptrdiff_t(index));
	data.FieldsRemoved();
}

} // namespace

BMessage::BMessage()
	: what(0)
{
}

BMessage::BMessage(uint32 command)
	: what(command)
{
}

// A deep copy: the fields are cloned, not shared. A record without data copies as one without
// data.
BMessage::BMessage(const BMessage& other)
	: what(other.what), fData(other.fData ? other.fData->Clone() : nullptr)
{
}

// The source keeps its `what` but loses its fields. Code here that wants a truly blank source
// assigns BMessage() to it afterwards.
BMessage::BMessage(BMessage&& other) noexcept
	: what(other.what), fData(std::move(other.fData))
{
}

// Defaulted here, where Data is a complete type, because the unique_ptr needs that to delete it.
BMessage::~BMessage() = default;

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		// Clone first: `other` may be one of our own nested records.
		std::unique_ptr<Data> copy = other.fData ? other.fData->Clone() : nullptr;
		// Read before fData is replaced: if `other` is nested in this record, the next line
		// destroys it.
		what = other.what;
		fData = std::move(copy);
	}
	return *this;
}

BMessage& BMessage::operator=(BMessage&& other) noexcept
{
	if (this != &other) {
		// `what` comes first here too. The pointer is released from `other` before the old data
		// are deleted, so moving a nested record over its own parent works.
		what = other.what;
		fData = std::move(other.fData);
	}
	return *this;
}

status_t BMessage::MakeEmpty()
{
	// The drop information goes with the fields; `what` is kept.
	fData.reset();
	return B_OK;
}

status_t BMessage::RemoveName(const char* name)
{
	Field* field;
	status_t status = Lookup(*this, name, B_ANY_TYPE, &field);
	if (status != B_OK)
		return status;
	// The lookup gives a pointer, erasing needs an index; the distance from the start of the field
	// array is that index.
	EraseField(*fData, size_t(field - fData->fields.data()));
	return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index)
{
	Field* field;
	status_t status = LookupValue(*this, name, B_ANY_TYPE, index, &field);
	if (status != B_OK)
		return status;
	// The last value takes the whole field with it, so removal never leaves a name with no values,
	// and the name may then be added again with another type.
	if (field->count == 1) {
		EraseField(*fData, size_t(field - fData->fields.data()));
		return B_OK;
	}
	size_t start;
	size_t length;
	if (field->IsMessage()) {
		// The nested record is emptied but its slot in `children` stays; only the 4-byte index
		// that refers to it is cut out of the field.
		fData->ChildAt(*field, uint32(index)) = BMessage();
		start = size_t(index) * 4;
		length = 4;
	} else if (size_t size = FixedSize(field->type)) {
		start = size * size_t(index);
		length = size;
	} else {
		uint32 payload;
		const char* value = fData->ValueAt(*field, uint32(index), &payload);
		// Back up over the length word, so that it is removed together with the payload.
		start = size_t(value - 4 - field->data);
		length = 4 + size_t(payload);
	}
	// Closes the gap; source and target may overlap, hence memmove. Removing index 1 from the
	// int32 values 10, 20, 30 has start 4 and length 4, moves the last 4 bytes down and leaves a
	// size of 8.
	memmove(field->data + start, field->data + start + length, field->size - start - length);
	field->size -= uint32(length);
	field->count--;
	// Later values have moved, so stored offsets must not be used again.
	field->offsets = nullptr;
	return B_OK;
}

bool BMessage::WasDropped() const
{
	return fData && fData->wasDropped;
}

BPoint BMessage::DropPoint(BPoint* offset) const
{
	// A record without data was never dropped: the default point is returned and `*offset` is left
	// as it was.
	if (!fData)
		return BPoint();
	if (offset != nullptr)
		*offset = fData->dropOffset;
	return fData->dropPoint;
}

void BMessage::_SetDropped(BPoint screenPoint, BPoint offset)
{
	// Ensure is needed because a record that has only a `what` can be dropped as well.
	Data& data = Ensure(*this);
	data.wasDropped = true;
	data.dropPoint = screenPoint;
	data.dropOffset = offset;
}

// Adding.

status_t BMessage::AddString(const char* name, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	return AddText(*this, name, string, strlen(string));
}

status_t BMessage::AddString(const char* name, const BString& string)
{
	return AddText(*this, name, string.String(), size_t(string.Length()));
}

status_t BMessage::AddBool(const char* name, bool value)
{
	// Stored as exactly 0 or 1, the same two values AddData and ReplaceData accept for this type.
	uint8 byte = value ? 1 : 0;
	return AddFixed(*this, name, B_BOOL_TYPE, &byte);
}

status_t BMessage::AddInt8(const char* name, int8 value)
{
	return AddFixed(*this, name, B_INT8_TYPE, &value);
}

status_t BMessage::AddInt16(const char* name, int16 value)
{
	return AddFixed(*this, name, B_INT16_TYPE, &value);
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	return AddFixed(*this, name, B_INT32_TYPE, &value);
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return AddFixed(*this, name, B_INT64_TYPE, &value);
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return AddFixed(*this, name, B_FLOAT_TYPE, &value);
}

status_t BMessage::AddDouble(const char* name, double value)
{
	return AddFixed(*this, name, B_DOUBLE_TYPE, &value);
}

status_t BMessage::AddPoint(const char* name, BPoint point)
{
	// Stored as x, then y; FindPoint and ReplacePoint rely on this order.
	float values[2] = {point.x, point.y};
	return AddFixed(*this, name, B_POINT_TYPE, values);
}

status_t BMessage::AddRect(const char* name, BRect rect)
{
	// The order left, top, right, bottom is the one FindRect passes to Set.
	float values[4] = {rect.left, rect.top, rect.right, rect.bottom};
	return AddFixed(*this, name, B_RECT_TYPE, values);
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref)
{
	// Only the ref itself must be non-null. Its directory and name may be null, and FindRef then
	// gives null back.
	if (ref == nullptr)
		return B_BAD_VALUE;
	return AddVariable(*this, name, B_REF_TYPE, RefPayload(*ref),
		[&](char* out) { WriteRef(out, *ref); });
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// The added record ends up one level deeper, hence the + 1: one whose nesting already equals
	// the limit is refused. Checked before the copy, so that a refused record is not cloned.
	if (MessageAccess::Nesting(*message) + 1 > B_MESSAGE_MAX_NESTING)
		return B_BAD_VALUE;
	// Copy before touching our own fields: `message` may be this record or one inside it.
	BMessage copy(*message);
	return AddMessage(name, std::move(copy));
}

status_t BMessage::AddMessage(const char* name, BMessage&& message)
{
	// A record cannot be moved into its own fields. The pointer form can add a record to itself,
	// because it passes a copy.
	if (&message == this)
		return B_BAD_VALUE;
	if (MessageAccess::Nesting(message) + 1 > B_MESSAGE_MAX_NESTING)
		return B_BAD_VALUE;
	Field* field;
	// A message field holds a 4-byte index into `children` for each value; the records themselves
	// live there.
	status_t status = FieldForAdd(*this, name, B_MESSAGE_TYPE, 4, &field);
	if (status != B_OK)
		return status;
	char* at = fData->Grow(*field, 4);
	if (at == nullptr)
		return B_NO_MEMORY;
	// Taken before the push_back, when the size equals the position the new record will get: with
	// two children so far, the value is 2.
	StoreU32(at, uint32(fData->children.size()));
	fData->children.push_back(std::move(message));
	// Moving takes the fields but not `what`, so this blanks the rest. On the failures above, the
	// caller's record has not been changed.
	message = BMessage();
	field->count++;
	return B_OK;
}

status_t BMessage::AddPointer(const char* name, const void* pointer)
{
	// Widened to 64 bits, so the field has one size whatever the width of a pointer. Only the
	// address is kept; nothing is copied from or owned behind it.
	uint64 value = reinterpret_cast<uintptr_t>(pointer);
	return AddFixed(*this, name, B_POINTER_TYPE, &value);
}

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	bool, int32 count)
{
	if (numBytes < 0 || (data == nullptr && numBytes > 0))
		return B_BAD_VALUE;
	// B_ANY_TYPE is the wildcard of the lookups and so cannot be the type of a stored field.
	if (type == B_ANY_TYPE)
		return B_BAD_TYPE;
	const char* bytes = static_cast<const char*>(data);
	size_t size = size_t(numBytes);
	// The bytes are a flattened record. They are unpacked into a temporary first, so malformed
	// data leave this record unchanged, and the nesting limit is then checked by AddMessage.
	if (type == B_MESSAGE_TYPE) {
		BMessage nested;
		status_t status = nested.Unflatten(bytes, numBytes);
		return status != B_OK ? status : AddMessage(name, &nested);
	}
	if (size_t fixed = FixedSize(type)) {
		// The size is compared first, so bytes[0] is read only when there is a byte to read.
		if (size != fixed || (type == B_BOOL_TYPE && uint8(bytes[0]) > 1))
			return B_BAD_VALUE;
		return AddFixed(*this, name, type, bytes, count);
	}
	if (type == B_STRING_TYPE) {
		// Taken with or without its terminator, as FindData hands it out with one.
		if (size > 0 && bytes[size - 1] == '\0')
			size--;
		// A NUL inside the text would end it early for every reader of the C string. The three
		// bytes "ab" plus NUL are taken as "ab", while 'a', NUL, 'b' are refused.
		if (size > 0 && memchr(bytes, '\0', size) != nullptr)
			return B_BAD_VALUE;
		// With no bytes `data` may be null, so "" stands in for it as the copy's source.
		return AddText(*this, name, size > 0 ? bytes : "", size);
	}
	// Checked on the way in because FindRef reads the parts back without checking them again.
	if (type == B_REF_TYPE && !ValidRefPayload(bytes, size))
		return B_BAD_VALUE;
	// Other types are kept as opaque bytes. An empty value is allowed and consists of its length
	// word alone.
	return AddVariable(*this, name, type, size, [&](char* out) {
		if (size > 0)
			memcpy(out, bytes, size);
	});
}

// Finding.

status_t BMessage::FindString(const char* name, const char** string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const
{
	if (string == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_STRING_TYPE, index, &field);
	if (status != B_OK)
		return status;
	// The text is not copied: the pointer leads into the record's own block. Removing a value of
	// this field or replacing this one by a text of equal length writes over these bytes, so copy
	// the text if it must outlive such changes.
	uint32 payload;
	*string = fData->ValueAt(*field, uint32(index), &payload);
	return B_OK;
}

status_t BMessage::FindString(const char* name, BString* string) const
{
	return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, BString* string) const
{
	if (string == nullptr)
		return B_BAD_VALUE;
	const char* text;
	status_t status = FindString(name, index, &text);
	// SetTo copies the text, so this form does not depend on the record afterwards. On failure the
	// caller's string keeps its content.
	if (status == B_OK)
		string->SetTo(text);
	return status;
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	return FindBool(name, 0, value);
}

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	// Read as a byte and turned into a bool only on success, so a failed lookup leaves `*value`
	// alone.
	uint8 byte;
	status_t status = FindFixed(*this, name, B_BOOL_TYPE, index, &byte);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}

status_t BMessage::FindInt8(const char* name, int8* value) const
{
	// A null `value` is refused inside FindFixed, which is why the plain number forms have no
	// check of their own.
	return FindFixed(*this, name, B_INT8_TYPE, 0, value);
}

status_t BMessage::FindInt8(const char* name, int32 index, int8* value) const
{
	return FindFixed(*this, name, B_INT8_TYPE, index, value);
}

status_t BMessage::FindInt16(const char* name, int16* value) const
{
	return FindFixed(*this, name, B_INT16_TYPE, 0, value);
}

status_t BMessage::FindInt16(const char* name, int32 index, int16* value) const
{
	return FindFixed(*this, name, B_INT16_TYPE, index, value);
}

status_t BMessage::FindInt32(const char* name, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
	return FindFixed(*this, name, B_INT64_TYPE, 0, value);
}

status_t BMessage::FindInt64(const char* name, int32 index, int64* value) const
{
	return FindFixed(*this, name, B_INT64_TYPE, index, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
	return FindFixed(*this, name, B_FLOAT_TYPE, 0, value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const
{
	return FindFixed(*this, name, B_FLOAT_TYPE, index, value);
}

status_t BMessage::FindDouble(const char* name, double* value) const
{
	return FindFixed(*this, name, B_DOUBLE_TYPE, 0, value);
}

status_t BMessage::FindDouble(const char* name, int32 index, double* value) const
{
	return FindFixed(*this, name, B_DOUBLE_TYPE, index, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const
{
	return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const
{
	if (point == nullptr)
		return B_BAD_VALUE;
	// Goes through a local array, so the caller's point changes only when the lookup succeeds.
	float values[2];
	status_t status = FindFixed(*this, name, B_POINT_TYPE, index, values);
	if (status == B_OK)
		point->Set(values[0], values[1]);
	return status;
}

status_t BMessage::FindRect(const char* name, BRect* rect) const
{
	return FindRect(name, 0, rect);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const
{
	if (rect == nullptr)
		return B_BAD_VALUE;
	float values[4];
	status_t status = FindFixed(*this, name, B_RECT_TYPE, index, values);
	if (status == B_OK)
		rect->Set(values[0], values[1], values[2], values[3]);
	return status;
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const
{
	return FindRef(name, 0, ref);
}

status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_REF_TYPE, index, &field);
	if (status != B_OK)
		return status;
	uint32 payload;
	// The first ReadRefText moves `at` past the directory, so the two reads must stay in this
	// order.
	const char* at = fData->ValueAt(*field, uint32(index), &payload);
	const char* end = at + payload;
	const char* directory;
	const char* entryName;
	size_t directoryLength;
	size_t nameLength;
	// Stored refs were checked when they came in.
	ReadRefText(at, end, &directory, &directoryLength);
	ReadRefText(at, end, &entryName, &nameLength);
	// Reached only after a successful lookup, so a failure keeps the old ref. The texts being
	// replaced must be null or come from new[]; the new ones belong to `ref`.
	delete[] ref->directory;
	delete[] ref->name;
	ref->directory = CopyText(directory, directoryLength);
	ref->name = CopyText(entryName, nameLength);
	return B_OK;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	return FindMessage(name, 0, message);
}

// Gives the caller a deep copy. PeekMessage avoids the copy by pointing into this record, and
// TakeMessage avoids it by moving the nested record out.
status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	// Through a copy, since `message` may be this record.
	BMessage copy(fData->ChildAt(*field, uint32(index)));
	*message = std::move(copy);
	return B_OK;
}

// Moves the nested record out and leaves an empty one in its place. The field's count does not
// change, so a loop over the indexes can take one after the other.
status_t BMessage::TakeMessage(const char* name, int32 index, BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	BMessage& child = fData->ChildAt(*field, uint32(index));
	// The target is the stored record itself, which already holds the result; going on would blank
	// and refill it for nothing.
	if (&child == message)
		return B_OK;
	// Moved to a local first, since `message` may be this very record: assigning to it destroys
	// the child and everything else stored here.
	BMessage taken(std::move(child));
	child = BMessage();
	*message = std::move(taken);
	return B_OK;
}

// No copy is made. The record pointed to still belongs to this one, and replacing, taking or
// removing the value changes what the pointer shows.
status_t BMessage::PeekMessage(const char* name, int32 index, const BMessage** message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	*message = &fData->ChildAt(*field, uint32(index));
	return B_OK;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const
{
	return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const
{
	if (pointer == nullptr)
		return B_BAD_VALUE;
	uint64 value;
	status_t status = FindFixed(*this, name, B_POINTER_TYPE, index, &value);
	if (status == B_OK)
		*pointer = reinterpret_cast<void*>(uintptr_t(value));
	return status;
}

status_t BMessage::FindData(const char* name, type_code type, const void** data,
	ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
	ssize_t* numBytes) const
{
	if (data == nullptr || numBytes == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, type, index, &field);
	if (status != B_OK)
		return status;
	// The field's bytes are only indexes into `children`, which mean nothing to a caller, so
	// nested records are refused even when B_ANY_TYPE was asked for.
	if (field->IsMessage())
		return B_BAD_TYPE;
	// Uses the type of the field, not the argument, which may be B_ANY_TYPE. Either way the
	// pointer leads into the record; for a string the byte count includes the terminator, so "abc"
	// reports 4.
	if (size_t size = FixedSize(field->type)) {
		*data = field->data + size * size_t(index);
		*numBytes = ssize_t(size);
	} else {
		uint32 payload;
		*data = fData->ValueAt(*field, uint32(index), &payload);
		*numBytes = ssize_t(payload);
	}
	return B_OK;
}

// Replacing.

status_t BMessage::ReplaceString(const char* name, const char* string)
{
	return ReplaceString(name, 0, string);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* string)
{
	if (string == nullptr)
		return B_BAD_VALUE;
	size_t length = strlen(string);
	// The terminator is part of the payload, as in AddText. Replacing never creates a field: a
	// missing name gives B_NAME_NOT_FOUND.
	return ReplaceVariable(*this, name, B_STRING_TYPE, index, length + 1,
		[&](char* out) { memcpy(out, string, length + 1); });
}

status_t BMessage::ReplaceBool(const char* name, bool value)
{
	return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value)
{
	uint8 byte = value ? 1 : 0;
	return ReplaceFixed(*this, name, B_BOOL_TYPE, index, &byte);
}

status_t BMessage::ReplaceInt32(const char* name, int32 value)
{
	return ReplaceFixed(*this, name, B_INT32_TYPE, 0, &value);
}

status_t BMessage::ReplaceInt32(const char* name, int32 index, int32 value)
{
	return ReplaceFixed(*this, name, B_INT32_TYPE, index, &value);
}

status_t BMessage::ReplaceFloat(const char* name, float value)
{
	return ReplaceFixed(*this, name, B_FLOAT_TYPE, 0, &value);
}

status_t BMessage::ReplaceFloat(const char* name, int32 index, float value)
{
	return ReplaceFixed(*this, name, B_FLOAT_TYPE, index, &value);
}

status_t BMessage::ReplacePoint(const char* name, BPoint point)
{
	return ReplacePoint(name, 0, point);
}

status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint point)
{
	// Same order as in AddPoint.
	float values[2] = {point.x, point.y};
	return ReplaceFixed(*this, name, B_POINT_TYPE, index, values);
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref)
{
	return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	// Unless the new ref needs exactly as many bytes as the old one, the whole field moves to a
	// new block.
	return ReplaceVariable(*this, name, B_REF_TYPE, index, RefPayload(*ref),
		[&](char* out) { WriteRef(out, *ref); });
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message)
{
	return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	Field* field;
	status_t status = LookupValue(*this, name, B_MESSAGE_TYPE, index, &field);
	if (status != B_OK)
		return status;
	if (MessageAccess::Nesting(*message) + 1 > B_MESSAGE_MAX_NESTING)
		return B_BAD_VALUE;
	// Copied before the assignment because `message` may be the stored record itself, one inside
	// it, or this record.
	BMessage copy(*message);
	// The new record takes over the old one's slot, so the index stored in the field stays valid
	// and its bytes need no change.
	fData->ChildAt(*field, uint32(index)) = std::move(copy);
	return B_OK;
}

status_t BMessage::ReplaceData(const char* name, type_code type, const void* data,
	ssize_t numBytes)
{
	return ReplaceData(name, type, 0, data, numBytes);
}

status_t BMessage::ReplaceData(const char* name, type_code type, int32 index, const void* data,
	ssize_t numBytes)
{
	if (numBytes < 0 || (data == nullptr && numBytes > 0))
		return B_BAD_VALUE;
	const char* bytes = static_cast<const char*>(data);
	size_t size = size_t(numBytes);
	if (type == B_MESSAGE_TYPE) {
		// Unpacked before the field is looked up, so malformed bytes are reported ahead of a
		// missing name, and the old value stays.
		BMessage nested;
		status_t status = nested.Unflatten(bytes, numBytes);
		return status != B_OK ? status : ReplaceMessage(name, index, &nested);
	}
	if (size_t fixed = FixedSize(type)) {
		if (size != fixed || (type == B_BOOL_TYPE && uint8(bytes[0]) > 1))
			return B_BAD_VALUE;
		// The size was checked above because ReplaceFixed gets no length and copies as many bytes
		// as the type has.
		return ReplaceFixed(*this, name, type, index, bytes);
	}
	if (type == B_STRING_TYPE) {
		if (size > 0 && bytes[size - 1] == '\0')
			size--;
		if (size > 0 && memchr(bytes, '\0', size) != nullptr)
			return B_BAD_VALUE;
		// The terminator dropped or missing above is always written again, so the stored payload
		// is one byte longer than the text.
		return ReplaceVariable(*this, name, type, index, size + 1, [&](char* out) {
			if (size > 0)
				memcpy(out, bytes, size);
			out[size] = '\0';
		});
	}
	if (type == B_REF_TYPE && !ValidRefPayload(bytes, size))
		return B_BAD_VALUE;
	return ReplaceVariable(*this, name, type, index, size, [&](char* out) {
		if (size > 0)
			memcpy(out, bytes, size);
	});
}

// Presence and defaults.

bool BMessage::HasString(const char* name, int32 index) const
{
	return HasData(name, B_STRING_TYPE, index);
}

bool BMessage::HasBool(const char* name, int32 index) const
{
	return HasData(name, B_BOOL_TYPE, index);
}

bool BMessage::HasInt32(const char* name, int32 index) const
{
	return HasData(name, B_INT32_TYPE, index);
}

bool BMessage::HasFloat(const char* name, int32 index) const
{
	return HasData(name, B_FLOAT_TYPE, index);
}

bool BMessage::HasPoint(const char* name, int32 index) const
{
	return HasData(name, B_POINT_TYPE, index);
}

bool BMessage::HasRef(const char* name, int32 index) const
{
	return HasData(name, B_REF_TYPE, index);
}

bool BMessage::HasMessage(const char* name, int32 index) const
{
	return HasData(name, B_MESSAGE_TYPE, index);
}

// The typed forms above all end here. With B_ANY_TYPE only the name and index count; a null name
// or a negative index is simply false.
bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	Field* field;
	return LookupValue(*this, name, type, index, &field) == B_OK;
}

// Returns either a pointer into the record, with the lifetime described in FindString, or the
// caller's own default pointer. Nothing is allocated, so the result must not be freed.
const char* BMessage::GetString(const char* name, const char* defaultValue) const
{
	const char* value;
	return FindString(name, 0, &value) == B_OK ? value : defaultValue;
}

bool BMessage::GetBool(const char* name, bool defaultValue) const
{
	bool value;
	return FindBool(name, 0, &value) == B_OK ? value : defaultValue;
}

int32 BMessage::GetInt32(const char* name, int32 defaultValue) const
{
	int32 value;
	// The default covers every failure alike: no such field, another type or a null name. Callers
	// that must tell these apart need FindInt32 and its status.
	return FindInt32(name, 0, &value) == B_OK ? value : defaultValue;
}

float BMessage::GetFloat(const char* name, float defaultValue) const
{
	float value;
	// Types are not converted: a field added with AddInt32 fails the lookup with B_BAD_TYPE, and
	// the default is returned.
	return FindFloat(name, 0, &value) == B_OK ? value : defaultValue;
}
