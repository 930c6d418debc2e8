/*
 * Encodes and decodes UTF-8 by hand, one code point at a time, between std::string and OpenSP's
 * character strings. Neither direction fails: input that cannot be converted is replaced or
 * carried over byte by byte.
 */
#include "import/OpenSPText.h"

std::string OpenSPText::ToUtf8(const OpenSP::Char* chars, size_t length)
{
	std::string text;
	text.reserve(length);
	for (size_t i = 0; i < length; i++) {
		unsigned long c = chars[i];
		if (c < 0x80) {
			text += static_cast<char>(c);
		} else if (c < 0x800) {
			// The lead byte takes the bits above the low six: U+00E9 gives 0xc0 | 3 and 0x80 |
			// 0x29, the bytes C3 A9.
			text += static_cast<char>(0xc0 | (c >> 6));
			text += static_cast<char>(0x80 | (c & 0x3f));
		} else if (c < 0x10000) {
			text += static_cast<char>(0xe0 | (c >> 12));
			text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
			text += static_cast<char>(0x80 | (c & 0x3f));
		} else if (c < 0x110000) {
			text += static_cast<char>(0xf0 | (c >> 18));
			text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
			text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
			text += static_cast<char>(0x80 | (c & 0x3f));
		} else {
			// Values beyond the Unicode range become U+FFFD, written here as its three UTF-8
			// bytes.
			text += "\xef\xbf\xbd";
		}
	}
	return text;
}

std::string OpenSPText::ToUtf8(const OpenSP::StringC& text)
{
	return ToUtf8(text.data(), text.size());
}

OpenSP::StringC OpenSPText::FromUtf8(const std::string& text)
{
	OpenSP::StringC result;
	size_t i = 0;
	while (i < text.size()) {
		unsigned char lead = static_cast<unsigned char>(text[i]);
		// The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
		// start one, such as a stray continuation byte.
		size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3
			: (lead >> 3) == 0x1e ? 4 : 0;
		// The length check keeps a sequence cut off at the end of the text from being read past
		// it.
		bool valid = length > 0 && i + length <= text.size();
		// The shift leaves the payload bits of the lead: 0x1f for two bytes, 0x0f for three, 0x07
		// for four.
		unsigned long c = length == 1 ? lead : lead & (0x7f >> length);
		for (size_t k = 1; valid && k < length; k++) {
			unsigned char next = static_cast<unsigned char>(text[i + k]);
			valid = (next & 0xc0) == 0x80;
			c = (c << 6) | (next & 0x3f);
		}
		if (!valid) {
			result += OpenSP::Char(lead);
			// One byte is consumed, not the whole presumed sequence, so a valid character right
			// after a broken lead is still decoded.
			i++;
			continue;
		}
		result += OpenSP::Char(c);
		i += length;
	}
	return result;
}
