// Inner working of BMessage, shared by its sources.
//
// Each field keeps its values in one block laid out exactly as in the flattened form (see
// docs/file-formats.md), so that flattening a field is one copy and unflattening one check and
// one copy. The exception is a nested-record field: its block holds 32-bit indexes into the
// record's `children`. Names and blocks live in a per-record arena whose chunks never move, so
// pointers handed out by FindString and FindData stay valid until their field changes.
#ifndef _APP_MESSAGE_DATA_H
#define _APP_MESSAGE_DATA_H

#include <app/Message.h>

#include <cstring>
#include <vector>

namespace message_internal {

// "QREC" in file order.
constexpr uint32 kMagic = 'Q' | ('R' << 8) | ('E' << 16) | (uint32('C') << 24);
constexpr uint16 kVersion = 1;
constexpr size_t kHeaderSize = 12;      // magic, version, reserved, total size
constexpr size_t kBodyHeaderSize = 8;   // what, field count
constexpr size_t kFieldHeaderSize = 12; // type, name length, value count
constexpr uint32 kNullText = 0xffffffff; // length of a missing entry_ref part

// Up to this many fields a record is searched linearly; beyond it, indexes are built lazily.
constexpr size_t kLinearFields = 8;
// Up to this many values a variable-size field is walked; beyond it, value offsets are kept.
constexpr uint32 kLinearValues = 8;

// Size of one value of a fixed-size type; 0 for the variable-size ones.
size_t FixedSize(type_code type);
// Width of the little-endian units inside a fixed-size value (1 for colours, 4 for points).
size_t UnitSize(type_code type);

inline uint32 LoadU32(const char* p)
{
	uint32 v;
	memcpy(&v, p, 4);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	v = __builtin_bswap32(v);
#endif
	return v;
}

inline void StoreU32(char* p, uint32 v)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	v = __builtin_bswap32(v);
#endif
	memcpy(p, &v, 4);
}

inline uint16 LoadU16(const char* p)
{
	uint16 v;
	memcpy(&v, p, 2);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	v = __builtin_bswap16(v);
#endif
	return v;
}

inline void StoreU16(char* p, uint16 v)
{
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
	v = __builtin_bswap16(v);
#endif
	memcpy(p, &v, 2);
}

// Copies fixed-size values between host order and the little-endian stored order (the same
// operation both ways).
void CopyFixed(void* to, const void* from, size_t size, size_t unit);

// Reads one part of a stored entry_ref (length or kNullText, then the bytes) and moves `at`
// past it; false when it runs past `end` or holds a NUL.
bool ReadRefText(const char*& at, const char* end, const char** text, size_t* length);
// Whether `size` bytes are exactly one stored entry_ref.
bool ValidRefPayload(const char* payload, size_t size);

inline uint32 HashName(const char* name, size_t length)
{
	uint32 hash = 2166136261u;
	for (size_t i = 0; i < length; i++)
		hash = (hash ^ static_cast<unsigned char>(name[i])) * 16777619u;
	return hash;
}

// Bump allocator of 8-aligned chunks that never move. Freed space is not reused before the
// record is copied or emptied.
class Arena {
public:
	Arena() = default;
	Arena(const Arena&) = delete;
	Arena& operator=(const Arena&) = delete;
	~Arena();

	// Makes sure that `bytes` more can be allocated without a new chunk.
	void Reserve(size_t bytes);
	char* Allocate(size_t size, size_t align);
	// Grows the most recent allocation in place when the chunk has room.
	bool Extend(const char* block, size_t oldSize, size_t newSize);

private:
	struct Chunk {
		Chunk* previous;
		size_t capacity;
		size_t used;
	};
	static char* Bytes(Chunk* chunk) { return reinterpret_cast<char*>(chunk + 1); }
	void NewChunk(size_t capacity);

	Chunk* fCurrent = nullptr;
};

struct Field {
	const char* name;      // NUL-terminated
	uint32 nameLength;
	uint32 hash;
	type_code type;
	uint32 count;
	char* data;            // value block
	uint32 size;           // bytes used in the block
	uint32 capacity;       // bytes reserved for the block
	mutable char* offsets; // start of every value (variable-size, many values), or null

	bool IsMessage() const { return type == B_MESSAGE_TYPE; }
	bool Is(const char* other, size_t length, uint32 otherHash) const
	{
		return hash == otherHash && nameLength == length && memcmp(name, other, length) == 0;
	}
};

struct TypeIndex {
	type_code type;
	std::vector<int32> fields;
};

} // namespace message_internal

struct BMessage::Data {
	std::vector<message_internal::Field> fields; // first-added order
	std::vector<BMessage> children;              // values of nested-record fields
	mutable message_internal::Arena arena; // mutable for the lazy value offsets
	// Open addressing over field indexes (-1: free), built past kLinearFields.
	mutable std::vector<int32> nameTable;
	// Fields of one type in order, built on the first GetInfo for that type.
	mutable std::vector<message_internal::TypeIndex> typeIndexes;
	bool wasDropped = false;
	BPoint dropPoint;
	BPoint dropOffset;

	int32 IndexOf(const char* name, size_t length, uint32 hash) const;
	int32 IndexOf(const char* name) const;
	// Keeps the indexes current after a field was appended to `fields`.
	void FieldAppended();
	// Drops the indexes after fields were removed; they are rebuilt when needed.
	void FieldsRemoved();
	// The index-th field of `type` (not B_ANY_TYPE), or -1.
	int32 IndexOfType(type_code type, int32 index) const;
	int32 CountType(type_code type) const;

	// Appends `extra` bytes to the field's block and returns where they go; null when the
	// block would outgrow 32 bits.
	char* Grow(message_internal::Field& field, size_t extra);
	// Start and payload length of value `index` of a variable-size field.
	const char* ValueAt(const message_internal::Field& field, uint32 index,
		uint32* payloadLength) const;
	BMessage& ChildAt(const message_internal::Field& field, uint32 index);
	const BMessage& ChildAt(const message_internal::Field& field, uint32 index) const;

	// Copies of the arena content, compacted.
	std::unique_ptr<Data> Clone() const;

private:
	const message_internal::TypeIndex& TypeIndexFor(type_code type) const;
	void BuildNameTable() const;
	void InsertName(int32 index) const;
};

// The bits of BMessage that the sources share.
struct MessageAccess {
	using Data = BMessage::Data;
	static BMessage::Data* DataOf(const BMessage& message) { return message.fData.get(); }
	static std::unique_ptr<BMessage::Data>& DataRef(BMessage& message) { return message.fData; }
	// Levels of nested records below `message` (0 when it holds none).
	static int32 Nesting(const BMessage& message);
};

#endif
