// UTF-8 as the text views see it: a character is a valid sequence, or a single byte that is
// not part of one (shown as U+FFFD). Offsets at character starts are the only places a text
// view inserts, deletes or puts its caret, so the bytes of an invalid text survive editing.
#ifndef PLATFORM_TEXT_UTF8_H
#define PLATFORM_TEXT_UTF8_H

#include <support/SupportDefs.h>

// Bytes of the character that starts at `offset` (1 for an invalid byte); 0 at the end.
int32 utf8_char_length(const char* text, int32 length, int32 offset);
// The start of the character holding byte `offset`, clamped to 0..length.
int32 utf8_char_start(const char* text, int32 length, int32 offset);
inline int32 utf8_next_char(const char* text, int32 length, int32 offset)
{
	return offset + utf8_char_length(text, length, offset);
}
inline int32 utf8_previous_char(const char* text, int32 length, int32 offset)
{
	return offset > 0 ? utf8_char_start(text, length, offset - 1) : 0;
}

// The code point of the character at `offset` (U+FFFD for an invalid byte, 0 at the end).
char32_t utf8_code_point(const char* text, int32 length, int32 offset);

// UTF-16 units of the characters in the first `bytes` bytes.
int32 utf16_units_in(const char* text, int32 bytes);
// The bytes that the first `units` UTF-16 units of the text stand for (never inside a
// character; at most `length`).
int32 utf8_bytes_for_units(const char* text, int32 length, int32 units);

#endif
