// A message record: a command code and named, typed, multi-valued fields.
//
// Fields keep the order of their first addition. Lookup by name is constant time on average;
// GetInfo(type, index) is constant time too, so walking every field of one type is linear.
#ifndef _APP_MESSAGE_H
#define _APP_MESSAGE_H

#include <interface/Point.h>
#include <interface/Rect.h>
#include <storage/EntryRef.h>
#include <support/SupportDefs.h>
#include <support/TypeConstants.h>

#include <memory>

class BString;

// Levels of records below the outermost one: a record that holds no nested record has nesting
// 0. Deeper nesting is refused by Unflatten (and by AddMessage and ReplaceMessage), so that a
// hostile input cannot exhaust the stack.
#define B_MESSAGE_MAX_NESTING 64

class BMessage {
public:
	uint32 what;

	BMessage();
	explicit BMessage(uint32 command);
	BMessage(const BMessage& other);
	BMessage(BMessage&& other) noexcept;
	virtual ~BMessage();

	BMessage& operator=(const BMessage& other);
	BMessage& operator=(BMessage&& other) noexcept;

	// Statistics and information.
	// The index-th field of the given type (B_ANY_TYPE: of any type) in first-added order.
	status_t GetInfo(type_code typeRequested, int32 index, char** nameFound, type_code* typeFound,
		int32* countFound = nullptr) const;
	status_t GetInfo(type_code typeRequested, int32 index, const char** nameFound,
		type_code* typeFound, int32* countFound = nullptr) const;
	status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
	status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
	int32 CountNames(type_code type) const;
	bool IsEmpty() const;
	// Same command code and the same fields with the same values, byte for byte (so a NaN
	// equals itself). Nested records are compared only when `deep` is true; otherwise only
	// their number per field.
	bool HasSameData(const BMessage& other, bool ignoreFieldOrder = false,
		bool deep = false) const;
	void PrintToStream() const;

	status_t MakeEmpty();
	status_t RemoveName(const char* name);
	status_t RemoveData(const char* name, int32 index = 0);

	// Drag and drop. The drop machinery marks a delivered drop with the point (screen
	// coordinates) where it landed. The mark is delivery state, not content: copies and moves
	// keep it; it is not flattened and not compared by HasSameData; MakeEmpty and Unflatten
	// clear it, as they return the record to a fresh state.
	bool WasDropped() const;
	BPoint DropPoint(BPoint* offset = nullptr) const;
	void _SetDropped(BPoint screenPoint, BPoint offset = BPoint());

	// Flattening. The layout is our own, see docs/file-formats.md.
	ssize_t FlattenedSize() const;
	status_t Flatten(char* buffer, ssize_t size) const;
	// Reads exactly `size` bytes; trailing bytes, truncation and any inconsistency fail with
	// B_BAD_DATA (or B_BAD_VALUE for a null buffer) and leave the record empty.
	status_t Unflatten(const char* buffer, ssize_t size);
	// Trusts the total size written in the header; prefer the sized form for outside bytes.
	status_t Unflatten(const char* flatBuffer);
	// What Unflatten(buffer, size) would return, without building the record: for a reader
	// that walks the accepted bytes itself.
	static status_t CheckFlattened(const char* buffer, ssize_t size);
	// The size of one flattened value of a fixed-size type; 0 for the types whose values are
	// framed by their own size (strings, records, raw data).
	static size_t FixedValueSize(type_code type);

	// Adding data. A new name starts a field of the value's type; adding to an existing name
	// of another type fails with B_BAD_TYPE.
	status_t AddString(const char* name, const char* string);
	status_t AddString(const char* name, const BString& string);
	status_t AddBool(const char* name, bool value);
	status_t AddInt8(const char* name, int8 value);
	status_t AddInt16(const char* name, int16 value);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddFloat(const char* name, float value);
	status_t AddDouble(const char* name, double value);
	status_t AddPoint(const char* name, BPoint point);
	status_t AddRect(const char* name, BRect rect);
	status_t AddRef(const char* name, const entry_ref* ref);
	status_t AddMessage(const char* name, const BMessage* message); // stores a copy
	// Takes the record over instead of copying it, leaving `message` empty; for a writer that
	// builds records only to add them. `message` must not be one held inside this record.
	status_t AddMessage(const char* name, BMessage&& message);
	status_t AddPointer(const char* name, const void* pointer);
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
		bool isFixedSize = true, int32 count = 1);

	// Finding data: B_OK and the value, or B_NAME_NOT_FOUND, B_BAD_TYPE or B_BAD_INDEX with
	// the output untouched.
	status_t FindString(const char* name, const char** string) const;
	status_t FindString(const char* name, int32 index, const char** string) const;
	status_t FindString(const char* name, BString* string) const;
	status_t FindString(const char* name, int32 index, BString* string) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindBool(const char* name, int32 index, bool* value) const;
	status_t FindInt8(const char* name, int8* value) const;
	status_t FindInt8(const char* name, int32 index, int8* value) const;
	status_t FindInt16(const char* name, int16* value) const;
	status_t FindInt16(const char* name, int32 index, int16* value) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindInt64(const char* name, int32 index, int64* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindFloat(const char* name, int32 index, float* value) const;
	status_t FindDouble(const char* name, double* value) const;
	status_t FindDouble(const char* name, int32 index, double* value) const;
	status_t FindPoint(const char* name, BPoint* point) const;
	status_t FindPoint(const char* name, int32 index, BPoint* point) const;
	status_t FindRect(const char* name, BRect* rect) const;
	status_t FindRect(const char* name, int32 index, BRect* rect) const;
	status_t FindRef(const char* name, entry_ref* ref) const;
	status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
	status_t FindMessage(const char* name, BMessage* message) const;
	status_t FindMessage(const char* name, int32 index, BMessage* message) const;
	// Moves entry `index` of the nested-record field `name` into `message`, leaving an empty
	// record in its place (the field keeps its entries' count): for a reader that takes a
	// record apart and would otherwise copy every nested record it keeps.
	status_t TakeMessage(const char* name, int32 index, BMessage* message);
	// Entry `index` of the nested-record field `name` itself, not a copy: owned by this record
	// and valid until it changes. For a reader that only looks into nested records.
	status_t PeekMessage(const char* name, int32 index, const BMessage** message) const;
	status_t FindPointer(const char* name, void** pointer) const;
	status_t FindPointer(const char* name, int32 index, void** pointer) const;
	// For every type but B_MESSAGE_TYPE: the stored bytes (owned by the record, valid until the
	// field changes). A nested record has no stored bytes; use FindMessage.
	status_t FindData(const char* name, type_code type, const void** data,
		ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, int32 index, const void** data,
		ssize_t* numBytes) const;

	// Replacing data: the value at `index` (0 by default) must exist.
	status_t ReplaceString(const char* name, const char* string);
	status_t ReplaceString(const char* name, int32 index, const char* string);
	status_t ReplaceBool(const char* name, bool value);
	status_t ReplaceBool(const char* name, int32 index, bool value);
	status_t ReplaceInt32(const char* name, int32 value);
	status_t ReplaceInt32(const char* name, int32 index, int32 value);
	status_t ReplaceFloat(const char* name, float value);
	status_t ReplaceFloat(const char* name, int32 index, float value);
	status_t ReplacePoint(const char* name, BPoint point);
	status_t ReplacePoint(const char* name, int32 index, BPoint point);
	status_t ReplaceRef(const char* name, const entry_ref* ref);
	status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
	status_t ReplaceMessage(const char* name, const BMessage* message);
	status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);
	status_t ReplaceData(const char* name, type_code type, const void* data, ssize_t numBytes);
	status_t ReplaceData(const char* name, type_code type, int32 index, const void* data,
		ssize_t numBytes);

	bool HasString(const char* name, int32 index = 0) const;
	bool HasBool(const char* name, int32 index = 0) const;
	bool HasInt32(const char* name, int32 index = 0) const;
	bool HasFloat(const char* name, int32 index = 0) const;
	bool HasPoint(const char* name, int32 index = 0) const;
	bool HasRef(const char* name, int32 index = 0) const;
	bool HasMessage(const char* name, int32 index = 0) const;
	bool HasData(const char* name, type_code type, int32 index = 0) const;

	// Convenience getters with a default, for code that treats a missing field as a default.
	const char* GetString(const char* name, const char* defaultValue = nullptr) const;
	bool GetBool(const char* name, bool defaultValue = false) const;
	int32 GetInt32(const char* name, int32 defaultValue) const;
	float GetFloat(const char* name, float defaultValue) const;

private:
	// Fields, values, nested records, lazy indexes and drop state. An empty record has none,
	// so creating, moving and destroying one allocates nothing. The lazy indexes are built by
	// const methods: a record may be read by one thread at a time only.
	struct Data;
	friend struct MessageAccess;

	std::unique_ptr<Data> fData;
};

#endif
