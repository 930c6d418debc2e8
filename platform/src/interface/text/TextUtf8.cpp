#include "interface/text/TextUtf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xbf)
{
	return byte >= low && byte <= high;
}

// The length and code point of the sequence at `at`; 1 and U+FFFD for an invalid byte.
int32 decode(const unsigned char* text, int32 length, int32 at, char32_t* point)
{
	unsigned char lead = text[at];
	int32 left = length - at;
	*point = 0xfffd;
	if (lead < 0x80) {
		*point = lead;
		return 1;
	}
	int32 size = 0;
	unsigned char low = 0x80;
	unsigned char high = 0xbf;
	if (lead >= 0xc2 && lead <= 0xdf) {
		size = 2;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		size = 3;
		// No overlong forms, no surrogates.
		if (lead == 0xe0)
			low = 0xa0;
		else if (lead == 0xed)
			high = 0x9f;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		size = 4;
		if (lead == 0xf0)
			low = 0x90;
		else if (lead == 0xf4)
			high = 0x8f;
	} else {
		return 1;
	}
	if (left < size || !continuation(text[at + 1], low, high))
		return 1;
	for (int32 i = 2; i < size; i++) {
		if (!continuation(text[at + i]))
			return 1;
	}
	char32_t value = lead & (0x7f >> size);
	for (int32 i = 1; i < size; i++)
		value = (value << 6) | (text[at + i] & 0x3f);
	*point = value;
	return size;
}

const unsigned char* bytes(const char* text)
{
	return reinterpret_cast<const unsigned char*>(text);
}

} // namespace

int32 utf8_char_length(const char* text, int32 length, int32 offset)
{
	if (offset < 0 || offset >= length)
		return 0;
	char32_t point;
	return decode(bytes(text), length, offset, &point);
}

int32 utf8_char_start(const char* text, int32 length, int32 offset)
{
	if (offset <= 0)
		return 0;
	if (offset >= length)
		return length;
	// Every byte that is not a continuation byte starts a character; a continuation byte
	// belongs to the sequence of the lead byte at most three bytes before it, if that
	// sequence is valid and reaches it, and is a character of its own otherwise.
	const unsigned char* data = bytes(text);
	if (!continuation(data[offset]))
		return offset;
	for (int32 lead = offset - 1; lead >= 0 && lead >= offset - 3; lead--) {
		if (continuation(data[lead]))
			continue;
		char32_t point;
		return lead + decode(data, length, lead, &point) > offset ? lead : offset;
	}
	return offset;
}

char32_t utf8_code_point(const char* text, int32 length, int32 offset)
{
	if (offset < 0 || offset >= length)
		return 0;
	char32_t point;
	decode(bytes(text), length, offset, &point);
	return point;
}

int32 utf16_units_in(const char* text, int32 count)
{
	int32 units = 0;
	for (int32 at = 0; at < count;) {
		// Eight ASCII bytes at a time: a long text is counted for every caret move that
		// assistive technology hears of.
		uint64_t eight;
		if (count - at >= 8) {
			memcpy(&eight, text + at, sizeof(eight));
			if ((eight & 0x8080808080808080ull) == 0) {
				at += 8;
				units += 8;
				continue;
			}
		}
		char32_t point;
		at += decode(bytes(text), count, at, &point);
		units += point >= 0x10000 ? 2 : 1;
	}
	return units;
}

int32 utf8_bytes_for_units(const char* text, int32 length, int32 units)
{
	int32 at = 0;
	while (at < length && units > 0) {
		uint64_t eight;
		if (length - at >= 8 && units >= 8) {
			memcpy(&eight, text + at, sizeof(eight));
			if ((eight & 0x8080808080808080ull) == 0) {
				at += 8;
				units -= 8;
				continue;
			}
		}
		char32_t point;
		at += decode(bytes(text), length, at, &point);
		units -= point >= 0x10000 ? 2 : 1;
	}
	return at;
}
