/*
 * Implements a byte string on top of a std::string, fText, with editing, comparing and searching.
 * Text pointers go through safe(), so null acts as an empty string. Lengths and offsets count
 * bytes, while CountChars() counts UTF-8 characters. Comparisons end in compare_bytes() or
 * icompare_bytes(), with limit() and bounded_length() cutting both sides to a requested length.
 * Searches return a byte offset or B_ERROR, and the editing methods return the string itself so
 * that calls can be chained.
 */
#include <support/String.h>

#include <algorithm>
#include <cstring>

namespace {

const char* safe(const char* text)
{
	return text != nullptr ? text : "";
}

// Bytes of `text`, but no more than `length` and never past its terminator.
size_t bounded_length(const char* text, int32 length)
{
	if (text == nullptr || length <= 0)
		return 0;
	// Looks at no more than length bytes, so text needs no terminator if it is at least that long.
	// "abcdef" with 3 gives 3; "ab" with 5 stops at the terminator and gives 2.
	const void* end = memchr(text, '\0', size_t(length));
	return end != nullptr ? size_t(static_cast<const char*>(end) - text) : size_t(length);
}

// memcmp promises just the sign of its result, so this reduces it to -1, 0 or 1.
int sign(int value)
{
	return (value > 0) - (value < 0);
}

int compare_bytes(const char* a, size_t aLength, const char* b, size_t bLength)
{
	int result = memcmp(a, b, std::min(aLength, bLength));
	if (result != 0)
		return sign(result);
	// The common part is equal, so the shorter string sorts first: "ab" against "abc" gives 0 - 1
	// = -1.
	return (aLength > bLength) - (aLength < bLength);
}

// Folds ASCII letters alone. Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences
// intact.
unsigned char fold(unsigned char c)
{
	return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

int icompare_bytes(const char* a, size_t aLength, const char* b, size_t bLength)
{
	size_t common = std::min(aLength, bLength);
	for (size_t i = 0; i < common; i++) {
		// Unsigned, so that bytes from 0x80 up sort after ASCII, as they do with memcmp in
		// compare_bytes().
		unsigned char ca = fold(static_cast<unsigned char>(a[i]));
		unsigned char cb = fold(static_cast<unsigned char>(b[i]));
		if (ca != cb)
			return ca < cb ? -1 : 1;
	}
	return (aLength > bLength) - (aLength < bLength);
}

// A negative maximum counts as zero, so a comparison with a negative length finds two empty ranges
// and returns 0.
size_t limit(size_t length, int32 maximum)
{
	return maximum < 0 ? 0 : std::min(length, size_t(maximum));
}

} // namespace

BString::BString() = default;

BString::BString(const char* text)
	: fText(safe(text))
{
}

BString::BString(const char* text, int32 maxLength)
	: fText(safe(text), bounded_length(text, maxLength))
{
}

BString::BString(const BString& other) = default;
BString::BString(BString&& other) noexcept = default;
BString::~BString() = default;
BString& BString::operator=(const BString& other) = default;
BString& BString::operator=(BString&& other) noexcept = default;

BString& BString::operator=(const char* text)
{
	return SetTo(text);
}

BString& BString::operator=(char c)
{
	return SetTo(c, 1);
}

BString& BString::SetTo(const char* text)
{
	fText.assign(safe(text));
	return *this;
}

BString& BString::SetTo(const char* text, int32 length)
{
	fText.assign(safe(text), bounded_length(text, length));
	return *this;
}

BString& BString::SetTo(const BString& other)
{
	fText = other.fText;
	return *this;
}

BString& BString::SetTo(char c, int32 count)
{
	// A count of zero or less empties the string.
	fText.assign(count > 0 ? size_t(count) : 0, c);
	return *this;
}

int32 BString::CountChars() const
{
	int32 count = 0;
	for (char c : fText) {
		// UTF-8 continuation bytes have the form 10xxxxxx and are skipped. A two-byte character
		// such as C3 A9 counts once: C3 masks to C0, A9 to 80.
		if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
			count++;
	}
	return count;
}

int BString::Compare(const BString& other) const
{
	return compare_bytes(fText.data(), fText.size(), other.fText.data(), other.fText.size());
}

int BString::Compare(const char* text) const
{
	text = safe(text);
	return compare_bytes(fText.data(), fText.size(), text, strlen(text));
}

int BString::Compare(const BString& other, int32 length) const
{
	return compare_bytes(fText.data(), limit(fText.size(), length), other.fText.data(),
		limit(other.fText.size(), length));
}

int BString::Compare(const char* text, int32 length) const
{
	return compare_bytes(fText.data(), limit(fText.size(), length), safe(text),
		bounded_length(text, length));
}

int BString::ICompare(const BString& other) const
{
	return icompare_bytes(fText.data(), fText.size(), other.fText.data(), other.fText.size());
}

int BString::ICompare(const char* text) const
{
	text = safe(text);
	return icompare_bytes(fText.data(), fText.size(), text, strlen(text));
}

int BString::ICompare(const BString& other, int32 length) const
{
	return icompare_bytes(fText.data(), limit(fText.size(), length), other.fText.data(),
		limit(other.fText.size(), length));
}

int BString::ICompare(const char* text, int32 length) const
{
	return icompare_bytes(fText.data(), limit(fText.size(), length), safe(text),
		bounded_length(text, length));
}

BString& BString::Append(const BString& other)
{
	fText.append(other.fText);
	return *this;
}

BString& BString::Append(const char* text)
{
	fText.append(safe(text));
	return *this;
}

BString& BString::Append(const BString& other, int32 length)
{
	fText.append(other.fText, 0, limit(other.fText.size(), length));
	return *this;
}

BString& BString::Append(const char* text, int32 length)
{
	fText.append(safe(text), bounded_length(text, length));
	return *this;
}

BString& BString::Append(char c, int32 count)
{
	if (count > 0)
		fText.append(size_t(count), c);
	return *this;
}

BString& BString::Prepend(const BString& other)
{
	fText.insert(0, other.fText);
	return *this;
}

BString& BString::Prepend(const char* text)
{
	fText.insert(0, safe(text));
	return *this;
}

BString& BString::Prepend(const char* text, int32 length)
{
	fText.insert(0, safe(text), bounded_length(text, length));
	return *this;
}

BString& BString::Prepend(char c, int32 count)
{
	if (count > 0)
		fText.insert(size_t(0), size_t(count), c);
	return *this;
}

BString& BString::Insert(const char* text, int32 position)
{
	text = safe(text);
	// Passes the full length, so bounded_length() in the other overload cuts nothing off.
	return Insert(text, int32(strlen(text)), position);
}

BString& BString::Insert(const char* text, int32 length, int32 position)
{
	if (position < 0)
		return *this;
	// A position past the end appends: position 10 in "abc" becomes 3. A negative one was refused
	// above, before the cast could turn it into a huge number.
	size_t at = std::min(size_t(position), fText.size());
	fText.insert(at, safe(text), bounded_length(text, length));
	return *this;
}

BString& BString::Insert(const BString& other, int32 position)
{
	if (position < 0)
		return *this;
	// Inserting a string into itself: std::string copes, since insert takes a copy first.
	fText.insert(std::min(size_t(position), fText.size()), other.fText);
	return *this;
}

BString& BString::Insert(char c, int32 count, int32 position)
{
	if (position < 0 || count <= 0)
		return *this;
	fText.insert(std::min(size_t(position), fText.size()), size_t(count), c);
	return *this;
}

// Shortens but never lengthens. With lazy set, the spare memory is kept for later growth;
// otherwise the string is asked to give it back.
BString& BString::Truncate(int32 newLength, bool lazy)
{
	if (newLength < 0)
		newLength = 0;
	if (size_t(newLength) < fText.size())
		fText.resize(size_t(newLength));
	if (!lazy)
		fText.shrink_to_fit();
	return *this;
}

BString& BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || size_t(from) >= fText.size())
		return *this;
	// erase() stops at the end by itself: from 4 with length 10 turns "abcdef" into "abcd".
	fText.erase(size_t(from), size_t(length));
	return *this;
}

BString& BString::RemoveFirst(const char* text)
{
	text = safe(text);
	size_t length = strlen(text);
	if (length == 0)
		return *this;
	size_t at = fText.find(text, 0, length);
	if (at != std::string::npos)
		fText.erase(at, length);
	return *this;
}

BString& BString::RemoveAll(const char* text)
{
	return ReplaceAll(text, "");
}

BString& BString::ReplaceAll(const char* oldText, const char* newText)
{
	oldText = safe(oldText);
	newText = safe(newText);
	size_t oldLength = strlen(oldText);
	// An empty search text would match without moving from forward, and the loop below would never
	// end.
	if (oldLength == 0)
		return *this;
	// Building the result apart means inserted text is not searched again: replacing "a" by "aa"
	// in "aa" gives "aaaa". It also leaves fText untouched until the swap, so arguments pointing
	// into it stay readable.
	std::string result;
	result.reserve(fText.size());
	size_t from = 0;
	for (size_t at; (at = fText.find(oldText, from, oldLength)) != std::string::npos;
			from = at + oldLength) {
		result.append(fText, from, at - from);
		result.append(newText);
	}
	result.append(fText, from, std::string::npos);
	fText.swap(result);
	return *this;
}

int32 BString::FindFirst(const BString& text) const
{
	return FindFirst(text.String(), 0);
}

int32 BString::FindFirst(const char* text) const
{
	return FindFirst(text, 0);
}

int32 BString::FindFirst(const BString& text, int32 fromOffset) const
{
	return FindFirst(text.String(), fromOffset);
}

int32 BString::FindFirst(const char* text, int32 fromOffset) const
{
	// An offset equal to the length is allowed; an empty text is found there.
	if (fromOffset < 0 || size_t(fromOffset) > fText.size())
		return B_ERROR;
	size_t at = fText.find(safe(text), size_t(fromOffset));
	return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindFirst(char c) const
{
	return FindFirst(c, 0);
}

int32 BString::FindFirst(char c, int32 fromOffset) const
{
	if (fromOffset < 0)
		return B_ERROR;
	size_t at = fText.find(c, size_t(fromOffset));
	return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindLast(const BString& text) const
{
	return FindLast(text.String(), Length());
}

int32 BString::FindLast(const char* text) const
{
	return FindLast(text, Length());
}

int32 BString::FindLast(const BString& text, int32 beforeOffset) const
{
	return FindLast(text.String(), beforeOffset);
}

int32 BString::FindLast(const char* text, int32 beforeOffset) const
{
	text = safe(text);
	size_t length = strlen(text);
	if (beforeOffset < 0)
		return B_ERROR;
	size_t before = std::min(size_t(beforeOffset), fText.size());
	// An empty text matches right at the clamped offset.
	if (length == 0)
		return int32(before);
	// Nothing can start before offset 0, and before - 1 would wrap around. Otherwise, in "abcabc"
	// with offset 3, the search begins at 2 and finds 0.
	if (before == 0)
		return B_ERROR;
	// rfind looks for a match starting at or before the given position.
	size_t at = fText.rfind(text, before - 1, length);
	return at == std::string::npos ? B_ERROR : int32(at);
}

int32 BString::FindLast(char c) const
{
	return FindLast(c, Length());
}

int32 BString::FindLast(char c, int32 beforeOffset) const
{
	// Guards the subtraction below, which would wrap around for a zero offset or an empty string.
	if (beforeOffset <= 0 || fText.empty())
		return B_ERROR;
	size_t start = std::min(size_t(beforeOffset), fText.size()) - 1;
	size_t at = fText.rfind(c, start);
	return at == std::string::npos ? B_ERROR : int32(at);
}

BString& BString::ToLower()
{
	for (char& c : fText)
		c = static_cast<char>(fold(static_cast<unsigned char>(c)));
	return *this;
}

BString& BString::ToUpper()
{
	for (char& c : fText) {
		if (c >= 'a' && c <= 'z')
			c = static_cast<char>(c - ('a' - 'A'));
	}
	return *this;
}

char BString::ByteAt(int32 index) const
{
	if (index < 0 || size_t(index) >= fText.size())
		return '\0';
	return fText[size_t(index)];
}

// Hands out the buffer for direct writing. It grows to maxLength if needed, filled with zero
// bytes, and never shrinks. UnlockBuffer() has to follow to set the real length; until then the
// padding counts as part of the string.
char* BString::LockBuffer(int32 maxLength)
{
	if (maxLength > 0 && size_t(maxLength) > fText.size())
		fText.resize(size_t(maxLength));
	return &fText[0];
}

BString& BString::UnlockBuffer(int32 length)
{
	// A negative length asks for measuring up to the first zero byte. After LockBuffer(10) and
	// writing "hello", this finds 5.
	if (length < 0)
		length = int32(strnlen(fText.data(), fText.size()));
	// The length cannot exceed the size that was locked, so the string is never extended here.
	fText.resize(std::min(size_t(length), fText.size()));
	return *this;
}

bool operator==(const char* text, const BString& string)
{
	return string == text;
}

bool operator!=(const char* text, const BString& string)
{
	return string != text;
}

bool operator<(const char* text, const BString& string)
{
	// The operands swap sides, so the comparison turns round as well.
	return string > text;
}

int Compare(const BString& a, const BString& b)
{
	return a.Compare(b);
}

int ICompare(const BString& a, const BString& b)
{
	return a.ICompare(b);
}
