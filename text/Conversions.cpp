// Number, code, character and colour conversions.
#include "text/TextUtils.h"

namespace {

// Shared by all conversions in the program. While it is null, reports are dropped silently.
conversion_alert_hook sConversionAlert = nullptr;

void report(const char* message)
{
	if (sConversionAlert != nullptr)
		sConversionAlert(message);
}

// The magnitude in unsigned arithmetic, so that INT32_MIN has one too.
inline uint32 magnitude(int value)
{
	// INT32_MIN gives 2147483648, which an int cannot hold.
	return value < 0 ? 0u - static_cast<uint32>(value) : static_cast<uint32>(value);
}

// Expects 0 to 15 and writes letters in upper case.
inline char hex_digit(uint32 digit)
{
	return static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
}

// ASCII only, like the rest of the toolkit.
inline int hex_value(char c)
{
	// Through unsigned char, so that bytes above 127 do not turn negative. Lower case is folded to
	// upper: 'f' is 102, becomes 70, and 70 - 55 = 15.
	int code = static_cast<unsigned char>(c);
	if (code >= 'a' && code <= 'z')
		code -= 'a' - 'A';
	return code > '@' ? code - 55 : code - '0';
}

} // namespace

// Returns the hook that was set before, so a caller can put it back later.
conversion_alert_hook set_conversion_alert_hook(conversion_alert_hook hook)
{
	conversion_alert_hook previous = sConversionAlert;
	sConversionAlert = hook;
	return previous;
}

// The buffer needs 12 bytes: sign, ten digits and the terminator. Digits come out lowest first and
// are copied in reverse: -120 yields 0, 2, 1 and is written as "-120".
char* itoa(int value, char* out)
{
	if (out == nullptr)
		return nullptr;
	char digits[10];
	int count = 0;
	uint32 rest = magnitude(value);
	// Runs at least once, so that 0 becomes "0".
	do {
		digits[count++] = static_cast<char>('0' + rest % 10);
		rest /= 10;
	} while (rest != 0);
	char* next = out;
	if (value < 0)
		*next++ = '-';
	while (count > 0)
		*next++ = digits[--count];
	*next = '\0';
	return out;
}

// Writes two digits and a terminator. The sign is lost: -5 gives "05". A magnitude above 255 is
// reported and then written as "FF".
char* itoahex(int value, char* out)
{
	if (out == nullptr)
		return nullptr;
	uint32 number = magnitude(value);
	if (number > 255) {
		report("itoahex can't convert numbers > 255");
		number = 255;
	}
	out[0] = hex_digit(number / 16);
	out[1] = hex_digit(number % 16);
	out[2] = '\0';
	return out;
}

int hexitoa(const char* text)
{
	if (text == nullptr || text[0] == '\0')
		return 0;
	// The first digit is the high one even when it stands alone: "A" gives 160, not 10. Characters
	// after the second are ignored.
	int high = hex_value(text[0]);
	if (text[1] == '\0')
		return 16 * high;
	return 16 * high + hex_value(text[1]);
}

int32 bin(const char* text)
{
	if (text == nullptr)
		return 0;
	const char* end = text;
	while (*end != '\0')
		end++;
	// Unsigned, so that a 32nd digit sets the sign bit and later ones fall off.
	uint32 result = 0;
	uint32 weight = 1;
	// Reads from the right, doubling the weight per digit. Spaces leave the weight alone, so "1
	// 01" gives 5; any other character makes the whole result 0.
	while (end != text) {
		switch (*--end) {
			case '1':
				result += weight;
				weight <<= 1;
				break;
			case '0':
				weight <<= 1;
				break;
			case ' ':
				break;
			default:
				return 0;
		}
	}
	return static_cast<int32>(result);
}

// Puts the highest byte first, so 0x41424344 becomes "ABCD". The buffer needs 5 bytes.
char* CopyInt32AsString(char* out, long value)
{
	if (out == nullptr)
		return nullptr;
	uint32 code = static_cast<uint32>(value);
	for (int index = 0; index < 4; index++)
		out[index] = static_cast<char>((code >> (24 - 8 * index)) & 0xff);
	out[4] = '\0';
	return out;
}

// Returns the byte count without the terminator; 0 means that nothing was written. The buffer
// needs up to 4 bytes. For 0xE9 the top bits give 0xC3 and the low six give 0xA9, so the length is
// 2.
int32 MakeUTF8Char(long code, char* out)
{
	if (out == nullptr || code < 0 || code > 0xFFFF)
		return 0;
	uint32 point = static_cast<uint32>(code);
	int32 length;
	// The masks are spelt in bits, a byte apart, to show which bits go where.
	if (point <= 0x7F) {
		out[0] = static_cast<char>(point);
		length = 1;
	} else if (point <= 0x7FF) {
		out[0] = static_cast<char>(0b11000000 | ((point & 0b00000111'11000000) >> 6));
		out[1] = static_cast<char>(0b10000000 | (point & 0b00111111));
		length = 2;
	} else {
		out[0] = static_cast<char>(0b11100000 | ((point & 0b11110000'00000000) >> 12));
		out[1] = static_cast<char>(0b10000000 | ((point & 0b00001111'11000000) >> 6));
		out[2] = static_cast<char>(0b10000000 | (point & 0b00111111));
		length = 3;
	}
	out[length] = '\0';
	return length;
}

bool rgbcmp(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}
