// Flattening and unflattening of message records; the layout is in docs/file-formats.md.
#include "app/MessageData.h"

#include <new>
#include <vector>

using namespace message_internal;
using Data = MessageAccess::Data;

namespace {

// The smallest field: its header, a one-byte name and a one-byte value.
constexpr size_t kMinField = kFieldHeaderSize + 2;

// The sum is kept in 64 bits so that an oversized message shows as a large number instead of
// wrapping; FlattenedSize holds it against the 32-bit limit. A message without data counts as a
// bare body header, just what WriteBody writes for it.
uint64 BodySize(const BMessage& message)
{
	uint64 size = kBodyHeaderSize;
	const Data* data = MessageAccess::DataOf(message);
	if (data == nullptr)
		return size;
	for (const Field& field : data->fields) {
		size += kFieldHeaderSize + field.nameLength;
		if (field.IsMessage()) {
			// Each child costs a 4-byte length word plus its body. The field's own size is no use
			// here, as it counts the table of child indexes in the arena.
			for (uint32 i = 0; i < field.count; i++)
				size += 4 + BodySize(data->ChildAt(field, i));
		} else {
			size += field.size;
		}
	}
	return size;
}

// Writes the body and returns its end. A nested record's length is filled in after the record
// is written, so that no size is computed twice.
char* WriteBody(const BMessage& message, char* out)
{
	// No bounds are checked on the way: Flatten has already compared the buffer with
	// FlattenedSize, so a change to what is written here needs the same change in BodySize.
	const Data* data = MessageAccess::DataOf(message);
	StoreU32(out, message.what);
	StoreU32(out + 4, data != nullptr ? uint32(data->fields.size()) : 0);
	out += kBodyHeaderSize;
	if (data == nullptr)
		return out;
	for (const Field& field : data->fields) {
		StoreU32(out, field.type);
		StoreU32(out + 4, field.nameLength);
		StoreU32(out + 8, field.count);
		out += kFieldHeaderSize;
		// The name goes out without a terminator, as its length stands in the field header.
		memcpy(out, field.name, field.nameLength);
		out += field.nameLength;
		if (field.IsMessage()) {
			for (uint32 i = 0; i < field.count; i++) {
				// Leaves 4 bytes free for the length. With `out` at offset 100 the child starts at
				// 104, and if it ends at 130, the word at 100 becomes 26.
				char* body = out + 4;
				out = WriteBody(data->ChildAt(field, i), body);
				StoreU32(body - 4, uint32(out - body));
			}
		} else {
			// Variable-size values already carry their length words in the arena, so one copy
			// serves both kinds.
			memcpy(out, field.data, field.size);
			out += field.size;
		}
	}
	return out;
}

// Smallest flattened value of a variable-size type, its length word included.
size_t MinValue(type_code type)
{
	// CheckValues divides by this to refuse impossible counts early. Too small a number only
	// leaves the refusal to its loop, but too large a number would refuse valid input.
	switch (type) {
		case B_STRING_TYPE:
			return 4 + 1;
		case B_REF_TYPE:
			return 4 + 8;
		case B_MESSAGE_TYPE:
			return 4 + kBodyHeaderSize;
		default:
			return 4;
	}
}

// Checks the values of one field, leaving `at` behind them. Nested bodies are only framed
// here; they are read when the record is built.
bool CheckValues(type_code type, uint32 count, const char*& at, const char* end)
{
	size_t remaining = size_t(end - at);
	if (size_t fixed = FixedSize(type)) {
		// Dividing avoids an overflow in the product: with 10 bytes left and 4-byte values, 10 / 4
		// = 2, so a count of 3 is refused.
		if (count > remaining / fixed)
			return false;
		size_t size = size_t(count) * fixed;
		// Any other byte copied into a C++ bool would be undefined behaviour.
		if (type == B_BOOL_TYPE) {
			for (size_t i = 0; i < size; i++) {
				if (uint8(at[i]) > 1)
					return false;
			}
		}
		at += size;
		return true;
	}
	if (count > remaining / MinValue(type))
		return false;
	for (uint32 i = 0; i < count; i++) {
		// The test above assumed the smallest values; longer ones may have used up the bytes by
		// now.
		if (end - at < 4)
			return false;
		uint32 length = LoadU32(at);
		at += 4;
		if (length > size_t(end - at))
			return false;
		switch (type) {
			case B_STRING_TYPE:
				// The terminator is counted and must be the only zero byte, so "ab" has length 3.
				// Zero is refused first because length - 1 would wrap.
				if (length == 0 || at[length - 1] != '\0'
					|| memchr(at, '\0', length - 1) != nullptr)
					return false;
				break;
			case B_REF_TYPE:
				if (!ValidRefPayload(at, length))
					return false;
				break;
			case B_MESSAGE_TYPE:
				if (length < kBodyHeaderSize)
					return false;
				break;
			default:
				break;
		}
		at += length;
	}
	return true;
}

// Reads one body of exactly `size` bytes into `into`, which is empty. Two passes: the first
// checks every field against the bytes and sizes the arena, the second copies into it.
status_t ReadBody(BMessage& into, const char* body, size_t size, int32 depth)
{
	// The outermost record has depth 0 and each nested one adds 1, which bounds the recursion. The
	// size test has to precede the header loads.
	if (depth > B_MESSAGE_MAX_NESTING || size < kBodyHeaderSize)
		return B_BAD_DATA;
	const char* at = body + kBodyHeaderSize;
	const char* end = body + size;
	uint32 fieldCount = LoadU32(body + 4);
	// Keeps the reserve below in proportion to the bytes really present, whatever count the header
	// claims.
	if (fieldCount > (size - kBodyHeaderSize) / kMinField)
		return B_BAD_DATA;
	// Set before the fields are checked; Unflatten puts it back to 0 if a later check fails.
	into.what = LoadU32(body);
	if (fieldCount == 0)
		return at == end ? B_OK : B_BAD_DATA;

	// Held locally until the end, so an early return frees it and leaves `into` without fields.
	std::unique_ptr<Data> data(new Data);
	data->fields.reserve(fieldCount);
	size_t arenaBytes = 0;
	size_t childCount = 0;
	for (uint32 n = 0; n < fieldCount; n++) {
		if (size_t(end - at) < kFieldHeaderSize)
			return B_BAD_DATA;
		Field field{};
		field.type = LoadU32(at);
		field.nameLength = LoadU32(at + 4);
		field.count = LoadU32(at + 8);
		at += kFieldHeaderSize;
		// The order counts: memchr may read the name only once its length is known to fit.
		if (field.type == B_ANY_TYPE || field.nameLength == 0 || field.count == 0
			|| field.nameLength > size_t(end - at)
			|| memchr(at, '\0', field.nameLength) != nullptr)
			return B_BAD_DATA;
		// Still points into the input, without a terminator; the second pass replaces it with a
		// terminated copy.
		field.name = at;
		field.hash = HashName(at, field.nameLength);
		// Names are unique within a record, which HasSameData relies on when it pairs fields by
		// name.
		if (data->IndexOf(at, field.nameLength, field.hash) >= 0)
			return B_BAD_DATA;
		at += field.nameLength;
		const char* block = at;
		if (!CheckValues(field.type, field.count, at, end))
			return B_BAD_DATA;
		// Until the second pass, data and size frame the value bytes in the input.
		field.data = const_cast<char*>(block);
		field.size = uint32(at - block);
		// One byte for the terminator and up to 7 for alignment: a 5-byte name with 12 bytes of
		// values asks for 5 + 1 + 7 + 12 = 25.
		arenaBytes += field.nameLength + 1 + 7;
		if (field.IsMessage()) {
			arenaBytes += size_t(field.count) * 4;
			childCount += field.count;
		} else {
			arenaBytes += field.size;
		}
		data->fields.push_back(field);
		data->FieldAppended();
	}
	if (at != end)
		return B_BAD_DATA;

	data->arena.Reserve(arenaBytes);
	data->children.reserve(childCount);
	for (Field& field : data->fields) {
		char* name = data->arena.Allocate(field.nameLength + 1, 1);
		memcpy(name, field.name, field.nameLength);
		name[field.nameLength] = '\0';
		field.name = name;
		const char* source = field.data;
		if (field.IsMessage()) {
			// Holds each child's position in data->children: two children read after three others
			// are stored as 3 and 4.
			char* indexes = data->arena.Allocate(size_t(field.count) * 4, 4);
			for (uint32 i = 0; i < field.count; i++) {
				uint32 length = LoadU32(source);
				StoreU32(indexes + size_t(i) * 4, uint32(data->children.size()));
				data->children.emplace_back();
				// The length is known to lie inside the block, but the body behind it is first
				// read here. A failure drops the whole record, finished children included.
				status_t status = ReadBody(data->children.back(), source + 4, length, depth + 1);
				if (status != B_OK)
					return status;
				source += 4 + length;
			}
			field.data = indexes;
			field.size = field.count * 4;
		} else {
			// Variable-size values begin with a length word, hence the 4.
			size_t align = FixedSize(field.type) != 0 ? UnitSize(field.type) : 4;
			field.data = data->arena.Allocate(field.size, align);
			memcpy(field.data, source, field.size);
		}
		field.capacity = field.size;
	}
	MessageAccess::DataRef(into) = std::move(data);
	return B_OK;
}

// ReadBody's checks without the record: the same bytes are refused for the same reasons.
status_t CheckBody(const char* body, size_t size, int32 depth)
{
	// Must stay in step with ReadBody, test for test. Names are kept as pointers into the input,
	// and no values are copied.
	if (depth > B_MESSAGE_MAX_NESTING || size < kBodyHeaderSize)
		return B_BAD_DATA;
	const char* at = body + kBodyHeaderSize;
	const char* end = body + size;
	uint32 fieldCount = LoadU32(body + 4);
	if (fieldCount > (size - kBodyHeaderSize) / kMinField)
		return B_BAD_DATA;
	struct Name {
		const char* name;
		uint32 length;
		uint32 hash;
	};
	std::vector<Name> names;
	names.reserve(fieldCount);
	std::vector<int32> table;
	// Larger records look names up in an open-addressed table. For 100 fields, 16 doubles until it
	// is at least 200 and ends at 256.
	if (fieldCount > kLinearFields) {
		size_t buckets = 16;
		while (buckets < size_t(fieldCount) * 2)
			buckets *= 2;
		table.assign(buckets, -1);
	}
	for (uint32 n = 0; n < fieldCount; n++) {
		if (size_t(end - at) < kFieldHeaderSize)
			return B_BAD_DATA;
		type_code type = LoadU32(at);
		uint32 nameLength = LoadU32(at + 4);
		uint32 count = LoadU32(at + 8);
		at += kFieldHeaderSize;
		if (type == B_ANY_TYPE || nameLength == 0 || count == 0
			|| nameLength > size_t(end - at) || memchr(at, '\0', nameLength) != nullptr)
			return B_BAD_DATA;
		Name name = { at, nameLength, HashName(at, nameLength) };
		if (table.empty()) {
			for (const Name& other : names) {
				if (other.hash == name.hash && other.length == name.length
					&& memcmp(other.name, name.name, name.length) == 0)
					return B_BAD_DATA;
			}
		} else {
			// The bucket count is a power of two, so the mask wraps the probe. At most half the
			// slots are used, so the search always meets a free one.
			size_t mask = table.size() - 1;
			size_t slot = name.hash & mask;
			for (; table[slot] >= 0; slot = (slot + 1) & mask) {
				const Name& other = names[size_t(table[slot])];
				if (other.hash == name.hash && other.length == name.length
					&& memcmp(other.name, name.name, name.length) == 0)
					return B_BAD_DATA;
			}
			table[slot] = int32(names.size());
		}
		names.push_back(name);
		at += nameLength;
		const char* block = at;
		if (!CheckValues(type, count, at, end))
			return B_BAD_DATA;
		if (type == B_MESSAGE_TYPE) {
			// CheckValues has moved `at` past the values; `block` walks them again from the first
			// length word.
			for (uint32 i = 0; i < count; i++) {
				uint32 length = LoadU32(block);
				status_t status = CheckBody(block + 4, length, depth + 1);
				if (status != B_OK)
					return status;
				block += 4 + length;
			}
		}
	}
	return at == end ? B_OK : B_BAD_DATA;
}

} // namespace

size_t BMessage::FixedValueSize(type_code type)
{
	return message_internal::FixedSize(type);
}

status_t BMessage::CheckFlattened(const char* buffer, ssize_t size)
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	// The length is tested first so that the loads stay inside the buffer. The size word must
	// equal `size` exactly, so trailing bytes are refused too.
	if (size_t(size) < kHeaderSize + kBodyHeaderSize || LoadU32(buffer) != kMagic
		|| LoadU16(buffer + 4) != kVersion || LoadU16(buffer + 6) != 0
		|| LoadU32(buffer + 8) != uint64(size))
		return B_BAD_DATA;
	try {
		return CheckBody(buffer + kHeaderSize, size_t(size) - kHeaderSize, 0);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
}

ssize_t BMessage::FlattenedSize() const
{
	uint64 size = kHeaderSize + BodySize(*this);
	if (size > UINT32_MAX)
		return B_BUFFER_OVERFLOW;
	return ssize_t(size);
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	ssize_t needed = FlattenedSize();
	if (needed < 0)
		return status_t(needed);
	if (size < needed)
		return B_BUFFER_OVERFLOW;
	StoreU32(buffer, kMagic);
	StoreU16(buffer + 4, kVersion);
	StoreU16(buffer + 6, 0);
	// Stores the bytes used, not the buffer's size: 100 bytes written into a buffer of 256 store
	// 100, and Unflatten must be given 100 as well.
	StoreU32(buffer + 8, uint32(needed));
	WriteBody(*this, buffer + kHeaderSize);
	return B_OK;
}

status_t BMessage::Unflatten(const char* buffer, ssize_t size)
{
	// The old contents go first, so every failure leaves an empty message.
	fData.reset();
	what = 0;
	if (buffer == nullptr || size < 0)
		return B_BAD_VALUE;
	if (size_t(size) < kHeaderSize + kBodyHeaderSize || LoadU32(buffer) != kMagic
		|| LoadU16(buffer + 4) != kVersion || LoadU16(buffer + 6) != 0
		|| LoadU32(buffer + 8) != uint64(size))
		return B_BAD_DATA;
	status_t status = ReadBody(*this, buffer + kHeaderSize, size_t(size) - kHeaderSize, 0);
	if (status != B_OK) {
		fData.reset();
		what = 0;
	}
	return status;
}

status_t BMessage::Unflatten(const char* flatBuffer)
{
	if (flatBuffer == nullptr) {
		MakeEmpty();
		what = 0;
		return B_BAD_VALUE;
	}
	// Look at the magic before believing the size next to it.
	if (LoadU32(flatBuffer) != kMagic) {
		MakeEmpty();
		what = 0;
		return B_BAD_DATA;
	}
	// The size comes from the header itself, so the caller must provide a complete flattened
	// message.
	return Unflatten(flatBuffer, ssize_t(LoadU32(flatBuffer + 8)));
}
