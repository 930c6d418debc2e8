// A byte string. String() is never null ("" when empty); a null const char* argument counts as
// the empty string. Lengths and offsets count bytes, not characters.
#ifndef _SUPPORT_STRING_H
#define _SUPPORT_STRING_H

#include <support/SupportDefs.h>

#include <string>

class BString {
public:
	BString();
	BString(const char* text);
	BString(const char* text, int32 maxLength);
	BString(const BString& other);
	BString(BString&& other) noexcept;
	~BString();

	BString& operator=(const BString& other);
	BString& operator=(BString&& other) noexcept;
	BString& operator=(const char* text);
	BString& operator=(char c);

	BString& SetTo(const char* text);
	// At most `length` bytes of `text`, fewer when it ends earlier.
	BString& SetTo(const char* text, int32 length);
	BString& SetTo(const BString& other);
	BString& SetTo(char c, int32 count);

	const char* String() const { return fText.c_str(); }
	int32 Length() const { return static_cast<int32>(fText.size()); }
	bool IsEmpty() const { return fText.empty(); }
	// UTF-8 characters: bytes that do not continue a sequence.
	int32 CountChars() const;

	// Byte-wise comparison: negative, zero or positive like strcmp. The forms with a length
	// compare at most that many bytes.
	int Compare(const BString& other) const;
	int Compare(const char* text) const;
	int Compare(const BString& other, int32 length) const;
	int Compare(const char* text, int32 length) const;
	// The same, with ASCII letters folded to lower case.
	int ICompare(const BString& other) const;
	int ICompare(const char* text) const;
	int ICompare(const BString& other, int32 length) const;
	int ICompare(const char* text, int32 length) const;

	bool operator==(const BString& other) const { return fText == other.fText; }
	bool operator!=(const BString& other) const { return fText != other.fText; }
	bool operator<(const BString& other) const { return Compare(other) < 0; }
	bool operator<=(const BString& other) const { return Compare(other) <= 0; }
	bool operator>(const BString& other) const { return Compare(other) > 0; }
	bool operator>=(const BString& other) const { return Compare(other) >= 0; }
	bool operator==(const char* text) const { return Compare(text) == 0; }
	bool operator!=(const char* text) const { return Compare(text) != 0; }
	bool operator<(const char* text) const { return Compare(text) < 0; }
	bool operator<=(const char* text) const { return Compare(text) <= 0; }
	bool operator>(const char* text) const { return Compare(text) > 0; }
	bool operator>=(const char* text) const { return Compare(text) >= 0; }

	BString& operator+=(const BString& other) { return Append(other); }
	BString& operator+=(const char* text) { return Append(text); }
	BString& operator+=(char c) { return Append(c, 1); }

	BString& Append(const BString& other);
	BString& Append(const char* text);
	BString& Append(const BString& other, int32 length);
	BString& Append(const char* text, int32 length);
	BString& Append(char c, int32 count);
	BString& Prepend(const BString& other);
	BString& Prepend(const char* text);
	BString& Prepend(const char* text, int32 length);
	BString& Prepend(char c, int32 count);
	// A position past the end appends; a negative one is refused (no change).
	BString& Insert(const char* text, int32 position);
	BString& Insert(const char* text, int32 length, int32 position);
	BString& Insert(const BString& other, int32 position);
	BString& Insert(char c, int32 count, int32 position);

	// Keeps the first `newLength` bytes; a longer length changes nothing.
	BString& Truncate(int32 newLength, bool lazy = true);
	// Removes up to `length` bytes starting at `from`.
	BString& Remove(int32 from, int32 length);
	BString& RemoveFirst(const char* text);
	BString& RemoveAll(const char* text);
	BString& ReplaceAll(const char* oldText, const char* newText);

	// Offsets of the first or last occurrence, or B_ERROR. An empty needle is found at the
	// starting offset.
	int32 FindFirst(const BString& text) const;
	int32 FindFirst(const char* text) const;
	int32 FindFirst(const BString& text, int32 fromOffset) const;
	int32 FindFirst(const char* text, int32 fromOffset) const;
	int32 FindFirst(char c) const;
	int32 FindFirst(char c, int32 fromOffset) const;
	// `beforeOffset`: only occurrences that start before it.
	int32 FindLast(const BString& text) const;
	int32 FindLast(const char* text) const;
	int32 FindLast(const BString& text, int32 beforeOffset) const;
	int32 FindLast(const char* text, int32 beforeOffset) const;
	int32 FindLast(char c) const;
	int32 FindLast(char c, int32 beforeOffset) const;
	bool Contains(const char* text) const { return FindFirst(text) >= 0; }
	bool Contains(const BString& text) const { return FindFirst(text) >= 0; }

	// ASCII letters only; bytes of UTF-8 sequences are left alone.
	BString& ToLower();
	BString& ToUpper();

	char operator[](int32 index) const { return fText[static_cast<size_t>(index)]; }
	char ByteAt(int32 index) const;

	// Direct access: LockBuffer returns room for `maxLength` bytes plus a terminator (the
	// current length when maxLength is smaller); UnlockBuffer sets the length (-1: up to the
	// first NUL).
	char* LockBuffer(int32 maxLength);
	BString& UnlockBuffer(int32 length = -1);

private:
	std::string fText;
};

bool operator==(const char* text, const BString& string);
bool operator!=(const char* text, const BString& string);
bool operator<(const char* text, const BString& string);
int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);

#endif
