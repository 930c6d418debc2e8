// String copying and comparison.
#include "text/TextUtils.h"

#include <cstring>

namespace {

// ASCII only, so that the result does not follow the user's locale.
inline unsigned char fold_lower(char c)
{
	// Going through unsigned char makes a byte of 128 or above compare as larger than 'Z', so it
	// comes back unchanged. For 'Q' the sum is 81 - 65 + 97 = 113, which is 'q'.
	unsigned char byte = static_cast<unsigned char>(c);
	return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

inline unsigned char fold_upper(char c)
{
	unsigned char byte = static_cast<unsigned char>(c);
	return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

inline bool same_byte(char a, char b, bool ignoreCase)
{
	return ignoreCase ? fold_lower(a) == fold_lower(b) : a == b;
}

// Both arguments must hold at least length bytes; exact and prefix make sure of that first. A
// length of 0 gives true, which is how an empty prefix matches.
bool equal_bytes(const char* a, const char* b, size_t length, bool ignoreCase)
{
	for (size_t i = 0; i < length; i++) {
		if (!same_byte(a[i], b[i], ignoreCase))
			return false;
	}
	return true;
}

bool exact(const char* a, const char* b, bool ignoreCase)
{
	if (a == nullptr || b == nullptr)
		return false;
	size_t length = strlen(a);
	return length == strlen(b) && equal_bytes(a, b, length, ignoreCase);
}

// The shorter text comes first: "ab" is a prefix of "abc", not the other way round. The length
// test keeps equal_bytes from reading past the end of b.
bool prefix(const char* a, const char* b, bool ignoreCase)
{
	if (a == nullptr || b == nullptr)
		return false;
	size_t length = strlen(a);
	return strlen(b) >= length && equal_bytes(a, b, length, ignoreCase);
}

// Stops at the first difference or at the end of the shorter text: "abcd" and "abxd" give 2,
// although the last bytes match again.
int32 common_length(const char* a, const char* b, bool ignoreCase)
{
	if (a == nullptr || b == nullptr)
		return 0;
	int32 count = 0;
	while (a[count] != '\0' && b[count] != '\0' && same_byte(a[count], b[count], ignoreCase))
		count++;
	return count;
}

} // namespace

char* newtext(const char* text)
{
	if (text == nullptr)
		return nullptr;
	size_t size = strlen(text) + 1;
	char* copy = new char[size];
	memcpy(copy, text, size);
	return copy;
}

void strtolower(char* text)
{
	if (text == nullptr)
		return;
	for (; *text != '\0'; text++)
		*text = static_cast<char>(fold_lower(*text));
}

void strtoupper(char* text)
{
	if (text == nullptr)
		return;
	for (; *text != '\0'; text++)
		*text = static_cast<char>(fold_upper(*text));
}

void strncpy0(char* dest, const char* src, long count)
{
	if (dest == nullptr || src == nullptr || count < 1)
		return;
	// strncpy stores no zero when src has count bytes or more, so the next line always sets one.
	strncpy(dest, src, static_cast<size_t>(count));
	dest[count] = '\0';
}

void endstrncpy0(char* dest, const char* src, long count)
{
	if (dest == nullptr || src == nullptr || count < 1)
		return;
	// The old length has to be taken before strncpy overwrites the old zero, because a long src
	// leaves none to measure by.
	size_t end = strlen(dest);
	strncpy(dest + end, src, static_cast<size_t>(count));
	dest[end + static_cast<size_t>(count)] = '\0';
}

void endstrncpy(char* dest, const char* src, long count)
{
	if (dest == nullptr || src == nullptr || count < 1)
		return;
	strncpy(dest + strlen(dest), src, static_cast<size_t>(count));
}

void endstrcpys(char* dest, const char* s1, const char* s2, const char* s3, const char* s4,
	const char* s5, const char* s6, const char* s7, const char* s8)
{
	if (dest == nullptr)
		return;
	const char* sources[] = {s1, s2, s3, s4, s5, s6, s7, s8};
	// The end moves along with each source, and the zero is stored once after the loop. No source
	// may lie inside dest, as the first copy overwrites the zero that ended it.
	char* end = dest + strlen(dest);
	for (const char* source : sources) {
		if (source == nullptr)
			continue;
		size_t length = strlen(source);
		memcpy(end, source, length);
		end += length;
	}
	*end = '\0';
}

bool strcmpexact(const char* a, const char* b)
{
	return exact(a, b, false);
}

bool strcmpexactxcase(const char* a, const char* b)
{
	return exact(a, b, true);
}

bool strcmpa(const char* a, const char* b)
{
	return prefix(a, b, false);
}

bool strcmpxcase(const char* a, const char* b)
{
	return prefix(a, b, true);
}

int32 strcmplen(const char* a, const char* b)
{
	return common_length(a, b, false);
}

int32 strcmplenxcase(const char* a, const char* b)
{
	return common_length(a, b, true);
}
