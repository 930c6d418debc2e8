// Word scanning and fitting.
#include "text/TextUtils.h"

#include <interface/Font.h>

#include <cstring>

namespace {

// ASCII classes, independent of the user's locale.
inline bool is_word_byte(char c)
{
	return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline bool is_hyphen_word_byte(char c)
{
	return is_word_byte(c) || c == '-';
}

inline bool is_space_byte(char c)
{
	return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool is_not_space_byte(char c)
{
	return c != '\0' && !is_space_byte(c);
}

char* copy_bytes(const char* text, size_t length)
{
	char* copy = new char[length + 1];
	memcpy(copy, text, length);
	copy[length] = '\0';
	return copy;
}

// Skips the bytes that `skipped` accepts, then takes the run that `taken` accepts.
template<typename Skip, typename Take>
char* scan(const char* text, long* consumed, Skip skipped, Take taken)
{
	if (text == nullptr)
		return nullptr;
	size_t skip = 0;
	while (text[skip] != '\0' && skipped(text[skip]))
		skip++;
	size_t length = 0;
	while (text[skip + length] != '\0' && taken(text[skip + length]))
		length++;
	if (consumed != nullptr)
		*consumed = static_cast<long>(skip + length);
	return length > 0 ? copy_bytes(text + skip, length) : nullptr;
}

} // namespace

char* GetWord(const char* text, long* consumed)
{
	return scan(text, consumed, [](char c) { return !is_word_byte(c); }, is_word_byte);
}

char* GetHyphenWord(const char* text, long* consumed)
{
	return scan(text, consumed, [](char c) { return !is_word_byte(c); }, is_hyphen_word_byte);
}

char* GetString(const char* text, long* consumed)
{
	return scan(text, consumed, is_space_byte, is_not_space_byte);
}

char* GetStringSpaceSep(const char* text, long* consumed)
{
	return GetString(text, consumed);
}

char* GetWordCommaSep(const char* text, long* consumed)
{
	if (text == nullptr)
		return nullptr;
	size_t skip = 0;
	while (text[skip] != '\0' && !is_word_byte(text[skip]))
		skip++;
	const char* entry = text + skip;
	size_t length = 0;
	while (entry[length] != '\0' && entry[length] != ',')
		length++;
	if (consumed != nullptr)
		*consumed = static_cast<long>(skip + length);
	// Blanks and brackets before a comma are separators; the last entry is taken as it is.
	if (entry[length] == ',') {
		while (length > 0 && !is_word_byte(entry[length - 1]))
			length--;
	}
	return length > 0 ? copy_bytes(entry, length) : nullptr;
}

long CountCharsFit(const char* text, float width, const BFont* font)
{
	if (text == nullptr)
		return 0;
	if (font == nullptr)
		font = be_plain_font;
	long length = static_cast<long>(strlen(text));
	float remaining = width;
	long count = 0;
	while (count < length && remaining > 0) {
		remaining -= font->StringWidth(text + count, 1);
		count++;
	}
	// The last byte measured overran the width; one that used it up exactly still fits.
	if (remaining < 0)
		count--;
	return count < 0 ? 0 : count;
}
