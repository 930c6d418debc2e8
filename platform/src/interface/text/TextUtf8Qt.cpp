/*
 * Converts UTF-8 to a QString character by character, writing code points beyond U+FFFF as two
 * UTF-16 units.
 */
#include "interface/text/TextUtf8Qt.h"

#include "interface/text/TextUtf8.h"

QString utf8_to_qt(const char* text, int32 length)
{
	QString result;
	result.reserve(length);
	for (int32 at = 0; at < length; at = utf8_next_char(text, length, at)) {
		// ASCII without decoding: most of a word set is.
		if (static_cast<unsigned char>(text[at]) < 0x80) {
			result.append(QChar(static_cast<char16_t>(text[at])));
			continue;
		}
		char32_t point = utf8_code_point(text, length, at);
		if (point >= 0x10000) {
			// U+1F600 leaves 0xf600 after the subtraction, whose upper and lower ten bits give
			// 0xd83d and 0xde00.
			result.append(QChar(static_cast<char16_t>(0xd800 + ((point - 0x10000) >> 10))));
			result.append(QChar(static_cast<char16_t>(0xdc00 + ((point - 0x10000) & 0x3ff))));
		} else {
			result.append(QChar(static_cast<char16_t>(point)));
		}
	}
	return result;
}
