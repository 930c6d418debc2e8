/*
 * Holds the storage and lookup side of a record: byte-order copying, an arena that owns names and
 * value blocks, and searches over the fields. Room for a new value comes from Grow, which draws on
 * the arena; a read finds its field through IndexOf or IndexOfType, then its value through ValueAt
 * or ChildAt. Const lookups can still write, since the name table, type indexes and value offsets
 * are filled on first use. Code that changes `fields` has to follow up with FieldAppended or
 * FieldsRemoved, or those indexes go stale.
 */
#include "app/MessageData.h"

#include <algorithm>
#include <new>

namespace message_internal {

size_t FixedSize(type_code type)
{
	switch (type) {
		case B_BOOL_TYPE:
		case B_CHAR_TYPE:
		case B_INT8_TYPE:
		case B_UINT8_TYPE:
			return 1;
		case B_INT16_TYPE:
		case B_UINT16_TYPE:
			return 2;
		case B_INT32_TYPE:
		case B_UINT32_TYPE:
		case B_FLOAT_TYPE:
		case B_RGB_COLOR_TYPE:
			return 4;
		case B_INT64_TYPE:
		case B_UINT64_TYPE:
		case B_DOUBLE_TYPE:
		case B_POINT_TYPE:
		case B_POINTER_TYPE:
			return 8;
		case B_RECT_TYPE:
			return 16;
		default:
			return 0;
	}
}

// Points and rectangles are made of 4-byte floats, so an 8-byte point is swapped as two units and
// never as one 8-byte number.
size_t UnitSize(type_code type)
{
	switch (type) {
		case B_POINT_TYPE:
		case B_RECT_TYPE:
			return 4;
		case B_RGB_COLOR_TYPE:
			return 1;
		default:
			return FixedSize(type);
	}
}

// `size` must be a multiple of a non-zero `unit`. On big-endian hosts a point (size 8, unit 4) has
// bytes 0-3 and 4-7 reversed separately.
void CopyFixed(void* to, const void* from, size_t size, size_t unit)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	char* out = static_cast<char*>(to);
	const char* in = static_cast<const char*>(from);
	for (size_t i = 0; i < size; i += unit) {
		for (size_t b = 0; b < unit; b++)
			out[i + b] = in[i + unit - 1 - b];
	}
#else
	(void)unit;
	memcpy(to, from, size);
#endif
}

bool ReadRefText(const char*& at, const char* end, const char** text, size_t* length)
{
	if (end - at < 4)
		return false;
	uint32 stored = LoadU32(at);
	at += 4;
	// Has to come before the bounds check, which would take the marker for a huge length and fail.
	// A stored length of 0 is different: it gives a non-null text of length 0.
	if (stored == kNullText) {
		*text = nullptr;
		*length = 0;
		return true;
	}
	if (size_t(end - at) < stored || memchr(at, '\0', stored) != nullptr)
		return false;
	*text = at;
	*length = stored;
	at += stored;
	return true;
}

bool ValidRefPayload(const char* payload, size_t size)
{
	const char* at = payload;
	const char* end = payload + size;
	const char* text;
	size_t length;
	// The second read starts where the first left `at`; the final comparison rejects trailing
	// bytes.
	return ReadRefText(at, end, &text, &length) && ReadRefText(at, end, &text, &length)
		&& at == end;
}

Arena::~Arena()
{
	while (fCurrent != nullptr) {
		// The link lives inside the chunk, so it is read before the chunk is freed.
		Chunk* previous = fCurrent->previous;
		::operator delete(fCurrent);
		fCurrent = previous;
	}
}

void Arena::NewChunk(size_t capacity)
{
	Chunk* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + capacity));
	chunk->previous = fCurrent;
	chunk->capacity = capacity;
	chunk->used = 0;
	fCurrent = chunk;
}

void Arena::Reserve(size_t bytes)
{
	if (fCurrent == nullptr || fCurrent->capacity - fCurrent->used < bytes)
		NewChunk(bytes);
}

// `align` must be a power of two for the mask to work: with 5 bytes used and align 4, start is (5
// + 3) & ~3 = 8.
char* Arena::Allocate(size_t size, size_t align)
{
	if (fCurrent != nullptr) {
		size_t start = (fCurrent->used + align - 1) & ~(align - 1);
		// Comparing `start` first keeps the unsigned subtraction from wrapping when the padding
		// alone passes the end of the chunk.
		if (start <= fCurrent->capacity && fCurrent->capacity - start >= size) {
			fCurrent->used = start + size;
			return Bytes(fCurrent) + start;
		}
	}
	// Chunks double so that a record built value by value needs few of them; a large block
	// gets a chunk of its own size.
	size_t capacity = fCurrent != nullptr ? fCurrent->capacity * 2 : 128;
	NewChunk(std::max(capacity, size));
	fCurrent->used = size;
	return Bytes(fCurrent);
}

bool Arena::Extend(const char* block, size_t oldSize, size_t newSize)
{
	// Only the block that ends exactly at the used mark can grow, so `oldSize` must be the full
	// size allocated, not the part filled. `newSize` must not be smaller than `oldSize`.
	if (fCurrent == nullptr || block + oldSize != Bytes(fCurrent) + fCurrent->used)
		return false;
	size_t extra = newSize - oldSize;
	if (fCurrent->capacity - fCurrent->used < extra)
		return false;
	fCurrent->used += extra;
	return true;
}

} // namespace message_internal

using namespace message_internal;

int32 BMessage::Data::IndexOf(const char* name, size_t length, uint32 hash) const
{
	if (fields.size() <= kLinearFields) {
		for (size_t i = 0; i < fields.size(); i++) {
			if (fields[i].Is(name, length, hash))
				return int32(i);
		}
		return -1;
	}
	if (nameTable.empty())
		BuildNameTable();
	size_t mask = nameTable.size() - 1;
	// The loop has no other bound than a free slot; it ends because the table is never more than
	// half full.
	for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
		int32 index = nameTable[slot];
		if (index < 0)
			return -1;
		if (fields[size_t(index)].Is(name, length, hash))
			return index;
	}
}

int32 BMessage::Data::IndexOf(const char* name) const
{
	size_t length = strlen(name);
	return IndexOf(name, length, HashName(name, length));
}

void BMessage::Data::BuildNameTable() const
{
	// The size stays a power of two so that `size - 1` works as a mask. Nine fields need 18 slots
	// and get 32, which lasts until the 17th field.
	size_t size = 16;
	while (size < fields.size() * 2)
		size *= 2;
	nameTable.assign(size, -1);
	for (size_t i = 0; i < fields.size(); i++)
		InsertName(int32(i));
}

void BMessage::Data::InsertName(int32 index) const
{
	size_t mask = nameTable.size() - 1;
	size_t slot = fields[size_t(index)].hash & mask;
	while (nameTable[slot] >= 0)
		slot = (slot + 1) & mask;
	nameTable[slot] = index;
}

void BMessage::Data::FieldAppended()
{
	// Expects the new field to be in `fields` already. Its index is the highest, so pushing it at
	// the end keeps each type list in order.
	int32 index = int32(fields.size() - 1);
	if (!nameTable.empty()) {
		// Keep the table at most half full so that probes stay short.
		if (fields.size() * 2 > nameTable.size())
			BuildNameTable();
		else
			InsertName(index);
	}
	type_code type = fields.back().type;
	for (TypeIndex& typeIndex : typeIndexes) {
		if (typeIndex.type == type)
			typeIndex.fields.push_back(index);
	}
}

void BMessage::Data::FieldsRemoved()
{
	// A removal shifts the indexes of later fields, so the stored ones can't be patched one by
	// one.
	nameTable.clear();
	typeIndexes.clear();
}

const TypeIndex& BMessage::Data::TypeIndexFor(type_code type) const
{
	for (const TypeIndex& typeIndex : typeIndexes) {
		if (typeIndex.type == type)
			return typeIndex;
	}
	TypeIndex typeIndex{type, {}};
	// One pass over the fields: reserving for all of them is cheaper than counting first.
	typeIndex.fields.reserve(fields.size());
	for (size_t i = 0; i < fields.size(); i++) {
		if (fields[i].type == type)
			typeIndex.fields.push_back(int32(i));
	}
	// Types without fields are cached too. The push may move the vector's elements, so a returned
	// reference holds only until the next type is added.
	typeIndexes.push_back(std::move(typeIndex));
	return typeIndexes.back();
}

int32 BMessage::Data::IndexOfType(type_code type, int32 index) const
{
	if (index < 0)
		return -1;
	if (fields.size() <= kLinearFields) {
		for (size_t i = 0; i < fields.size(); i++) {
			// `index` counts down on matching fields only: for types A, B, A and index 1, the
			// first A lowers it to 0 and the second returns 2.
			if (fields[i].type == type && index-- == 0)
				return int32(i);
		}
		return -1;
	}
	const TypeIndex& typeIndex = TypeIndexFor(type);
	return size_t(index) < typeIndex.fields.size() ? typeIndex.fields[size_t(index)] : -1;
}

int32 BMessage::Data::CountType(type_code type) const
{
	if (fields.size() > kLinearFields)
		return int32(TypeIndexFor(type).fields.size());
	int32 count = 0;
	for (const Field& field : fields)
		count += field.type == type;
	return count;
}

// Raises `size` but leaves `count` to the caller. The returned bytes are uninitialized.
char* BMessage::Data::Grow(Field& field, size_t extra)
{
	size_t needed = size_t(field.size) + extra;
	// Blocks are measured in 32 bits, as in the flattened form.
	if (needed > UINT32_MAX - 16)
		return nullptr;
	if (needed > field.capacity) {
		// Doubling keeps repeated appends cheap: a full 16-byte block that needs 4 more asks for
		// 32. In-place growth is tried with that size, then with the bare need, before the block
		// is moved.
		size_t capacity = std::max<size_t>(std::max<size_t>(needed, size_t(field.capacity) * 2), 16);
		if (capacity > UINT32_MAX - 16)
			capacity = needed;
		if (field.data != nullptr && arena.Extend(field.data, field.capacity, capacity)) {
			field.capacity = uint32(capacity);
		} else if (field.data != nullptr && arena.Extend(field.data, field.capacity, needed)) {
			field.capacity = uint32(needed);
		} else {
			size_t align = FixedSize(field.type) != 0 ? UnitSize(field.type) : 4;
			char* block = arena.Allocate(capacity, align);
			if (field.size != 0)
				memcpy(block, field.data, field.size);
			field.data = block;
			field.capacity = uint32(capacity);
		}
	}
	char* at = field.data + field.size;
	field.size = uint32(needed);
	// The offsets describe the old set of values, so ValueAt must build them again.
	field.offsets = nullptr;
	return at;
}

// `index` must be below `count`. Each value is a 4-byte length and its payload, so after a first
// payload of 3 bytes, value 1 starts at 7 and its payload at 11.
const char* BMessage::Data::ValueAt(const Field& field, uint32 index,
	uint32* payloadLength) const
{
	const char* at = field.data;
	if (index > 0) {
		if (field.count <= kLinearValues) {
			for (uint32 i = 0; i < index; i++)
				at += 4 + LoadU32(at);
		} else {
			if (field.offsets == nullptr) {
				// This allocation lands after the field's block, so the block can no longer be
				// extended in place and moves when it next outgrows its capacity.
				char* offsets = arena.Allocate(size_t(field.count) * 4, 4);
				uint32 offset = 0;
				for (uint32 i = 0; i < field.count; i++) {
					StoreU32(offsets + size_t(i) * 4, offset);
					offset += 4 + LoadU32(field.data + offset);
				}
				field.offsets = offsets;
			}
			at = field.data + LoadU32(field.offsets + size_t(index) * 4);
		}
	}
	*payloadLength = LoadU32(at);
	return at + 4;
}

BMessage& BMessage::Data::ChildAt(const Field& field, uint32 index)
{
	return children[LoadU32(field.data + size_t(index) * 4)];
}

const BMessage& BMessage::Data::ChildAt(const Field& field, uint32 index) const
{
	return children[LoadU32(field.data + size_t(index) * 4)];
}

std::unique_ptr<BMessage::Data> BMessage::Data::Clone() const
{
	std::unique_ptr<Data> copy(new Data);
	copy->wasDropped = wasDropped;
	copy->dropPoint = dropPoint;
	copy->dropOffset = dropOffset;
	if (fields.empty())
		return copy;

	size_t bytes = 0;
	size_t childCount = 0;
	for (const Field& field : fields) {
		// Name, its NUL and up to 7 bytes of padding before the value block, so that everything
		// fits in the one reserved chunk.
		bytes += field.nameLength + 1 + 7;
		if (field.IsMessage()) {
			bytes += size_t(field.count) * 4;
			childCount += field.count;
		} else {
			bytes += field.size;
		}
	}
	copy->arena.Reserve(bytes);
	copy->fields.reserve(fields.size());
	copy->children.reserve(childCount);
	for (const Field& field : fields) {
		// The copied struct still points into the source's arena; name, data and offsets are all
		// replaced below.
		Field out = field;
		char* name = copy->arena.Allocate(field.nameLength + 1, 1);
		memcpy(name, field.name, field.nameLength + 1);
		out.name = name;
		out.offsets = nullptr;
		if (field.IsMessage()) {
			out.size = field.count * 4;
			out.data = copy->arena.Allocate(out.size, 4);
			for (uint32 i = 0; i < field.count; i++) {
				// Children are renumbered in field order, so those that no field refers to are
				// left behind.
				StoreU32(out.data + size_t(i) * 4, uint32(copy->children.size()));
				copy->children.push_back(ChildAt(field, i));
			}
		} else {
			size_t align = FixedSize(field.type) != 0 ? UnitSize(field.type) : 4;
			out.data = copy->arena.Allocate(field.size, align);
			memcpy(out.data, field.data, field.size);
		}
		// Must equal the allocated size, because Grow passes it to Extend as the old size.
		out.capacity = out.size;
		copy->fields.push_back(out);
	}
	return copy;
}

int32 MessageAccess::Nesting(const BMessage& message)
{
	const BMessage::Data* data = message.fData.get();
	if (data == nullptr)
		return 0;
	int32 deepest = 0;
	for (const Field& field : data->fields) {
		if (!field.IsMessage())
			continue;
		// An empty nested record still counts as one level: a record holding a record that holds
		// an empty one gives 2.
		for (uint32 i = 0; i < field.count; i++)
			deepest = std::max(deepest, 1 + Nesting(data->ChildAt(field, i)));
	}
	return deepest;
}
