// Number, code, character and colour conversions.
#include "text/TextUtils.h"

#include <QString>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kUntouched = '\x7f';

// An output buffer pre-filled with a marker, to see how many bytes a conversion wrote.
struct Out {
	char bytes[16];
	Out() { memset(bytes, kUntouched, sizeof bytes); }
	// Counts back from the end to the last byte that is not the marker. Output that itself
	// contains 0x7f is still measured correctly as long as a zero follows: the text "\x7f" plus
	// its zero counts as 2.
	int Written() const
	{
		int count = static_cast<int>(sizeof bytes);
		while (count > 0 && bytes[count - 1] == kUntouched)
			count--;
		return count;
	}
};

// Shared by record_report() and ReportLog, because the hook is a plain function pointer and has no
// object to carry the messages.
std::vector<std::string> sReports;

void record_report(const char* message)
{
	sReports.push_back(message);
}

// Catches what the conversions report while it lives.
struct ReportLog {
	// Installing the hook returns the one before it, which the destructor puts back. The list is
	// cleared too, so each log starts empty.
	ReportLog() : previous(set_conversion_alert_hook(&record_report)) { sReports.clear(); }
	~ReportLog() { set_conversion_alert_hook(previous); }
	conversion_alert_hook previous;
};

TEST(Itoa, WritesTheDecimalTextOfEveryValue)
{
	const std::pair<int, const char*> cases[] = {{0, "0"}, {7, "7"}, {-42, "-42"},
		{100, "100"}, {-1000000, "-1000000"}, {INT_MAX, "2147483647"},
		{INT_MIN, "-2147483648"}};
	for (const auto& [value, text] : cases) {
		Out out;
		EXPECT_EQ(itoa(value, out.bytes), out.bytes);
		EXPECT_STREQ(out.bytes, text);
		// The extra byte is the terminating zero; anything written beyond it would raise the
		// count.
		EXPECT_EQ(out.Written(), static_cast<int>(strlen(text)) + 1) << text;
	}
	EXPECT_EQ(itoa(5, nullptr), nullptr);
}

TEST(Itoahex, WritesTwoDigitsOfTheMagnitudeAndReportsWhatDoesNotFit)
{
	struct Case {
		int value;
		const char* text;
		bool reported;
	};
	// The sign is dropped, so -10 gives "0A". A magnitude above 255 is clamped to "FF" and
	// reported, and that includes INT_MIN, whose magnitude does not fit in an int.
	const Case cases[] = {{0, "00", false}, {10, "0A", false}, {-10, "0A", false},
		{16, "10", false}, {171, "AB", false}, {255, "FF", false}, {-255, "FF", false},
		{256, "FF", true}, {-256, "FF", true}, {INT_MIN, "FF", true}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.value);
		ReportLog log;
		Out out;
		EXPECT_EQ(itoahex(c.value, out.bytes), out.bytes);
		EXPECT_STREQ(out.bytes, c.text);
		EXPECT_EQ(out.Written(), 3);
		EXPECT_EQ(sReports, c.reported
				? std::vector<std::string>{"itoahex can't convert numbers > 255"}
				: std::vector<std::string>{});
	}
	ReportLog log;
	// The null check comes before the range check: 300 would be reported, yet nothing is.
	EXPECT_EQ(itoahex(300, nullptr), nullptr);
	EXPECT_TRUE(sReports.empty());
}

TEST(Hexitoa, ReadsTwoBytesAsDigitsWithoutCheckingThem)
{
	// The first byte counts sixteenfold and a missing second one counts 0, so "7" gives 7 * 16 =
	// 112. A third byte is ignored. "7 " gives 112 + (32 - 48) = 96.
	const std::pair<const char*, int> cases[] = {{"ff", 255}, {"FF", 255}, {"0a", 10},
		{"00", 0}, {"7", 112}, {"A", 160}, {"fff", 255}, {"1f2", 31},
		// Not digits, read all the same: 'G' counts 16, a blank 32 - 48.
		{"G0", 256}, {"7 ", 96}};
	for (const auto& [text, value] : cases)
		EXPECT_EQ(hexitoa(text), value) << text;
	EXPECT_EQ(hexitoa(nullptr), 0);
	// Exactly one byte of storage: nothing past the zero may be read.
	std::unique_ptr<char[]> empty(new char[1]{});
	EXPECT_EQ(hexitoa(empty.get()), 0);

	// The round trip covers every value that fits two digits, using a buffer of exactly two digits
	// and the zero.
	for (int value = 0; value <= 255; value++) {
		char text[3];
		EXPECT_EQ(hexitoa(itoahex(value, text)), value);
	}
}

TEST(Bin, ReadsBase2DigitsGroupedByBlanks)
{
	// Blanks are skipped wherever they stand, but any other character makes the whole result 0:
	// "1012" does not yield the 5 of its valid start. Thirty-two ones fill the sign bit too and
	// give -1.
	const std::pair<const char*, int32> cases[] = {{"00000111 11000000", 0x7C0}, {"0", 0},
		{"1", 1}, {"101", 5}, {" 1 0 1 ", 5}, {"", 0}, {"11110000 00000000", 0xF000},
		{"2", 0}, {"1012", 0}, {"x101", 0}, {"11111111 11111111 11111111 11111111", -1},
		// A 33rd digit falls off.
		{"1 00000000 00000000 00000000 00000001", 1}};
	for (const auto& [text, value] : cases)
		EXPECT_EQ(bin(text), value) << text;
	EXPECT_EQ(bin(nullptr), 0);
}

TEST(CopyInt32AsString, WritesTheFourBytesMostSignificantFirst)
{
	const std::pair<long, const char*> cases[] = {
		{'MSGG', "MSGG"}, {0x41424344, "ABCD"}, {'abc ', "abc "}};
	for (const auto& [value, text] : cases) {
		Out out;
		EXPECT_EQ(CopyInt32AsString(out.bytes, value), out.bytes);
		EXPECT_STREQ(out.bytes, text);
		// Four characters and the terminating zero; the trailing blank of 'abc ' is kept as a
		// character.
		EXPECT_EQ(out.Written(), 5);
	}
	EXPECT_EQ(CopyInt32AsString(nullptr, 'MSGG'), nullptr);
}

TEST(MakeUTF8Char, EncodesTheBasicPlane)
{
	struct Case {
		long code;
		std::string bytes; // empty: nothing written, result 0
	};
	// The codes sit on both sides of each length change: 0x7F and 0x80, 0x7FF and 0x800, then
	// 0xFFFF as the last accepted code and 0x10000 as the first refused one.
	const Case cases[] = {
		{0x41, "A"},
		{0x7F, "\x7f"},
		{0x80, "\xc2\x80"},
		{0xE9, "\xc3\xa9"},
		{0x7FF, "\xdf\xbf"},
		{0x800, "\xe0\xa0\x80"},
		{0x20AC, "\xe2\x82\xac"},
		{0xFFFF, "\xef\xbf\xbf"},
		{-1, ""},
		{0x10000, ""},
		{0x1F600, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.code);
		Out out;
		EXPECT_EQ(MakeUTF8Char(c.code, out.bytes), static_cast<int32>(c.bytes.size()));
		if (c.bytes.empty()) {
			EXPECT_EQ(out.Written(), 0);
		} else {
			EXPECT_EQ(std::string(out.bytes), c.bytes);
			EXPECT_EQ(out.Written(), static_cast<int>(c.bytes.size()) + 1);
		}
	}
	EXPECT_EQ(MakeUTF8Char(0x41, nullptr), 0);

	// The zero code point is one zero byte, then the terminating zero.
	Out zero;
	// The returned length leaves out the terminating zero, which is why it is 1 while two bytes
	// are written.
	EXPECT_EQ(MakeUTF8Char(0, zero.bytes), 1);
	EXPECT_EQ(zero.Written(), 2);
	EXPECT_EQ(zero.bytes[0], '\0');

	// Every other code point of the plane, surrogates aside, as a reference encoder writes it.
	int mismatches = 0;
	for (long code = 1; code <= 0xFFFF; code++) {
		// A lone surrogate has no valid UTF-8 form, so there is no reference result to compare
		// with.
		if (code >= 0xD800 && code <= 0xDFFF)
			continue;
		// Three bytes are the longest sequence in this plane, and the fourth holds the zero.
		char out[4];
		int32 length = MakeUTF8Char(code, out);
		QByteArray expected = QString(QChar(static_cast<char16_t>(code))).toUtf8();
		if (length != expected.size() || std::string(out) != expected.toStdString())
			mismatches++;
	}
	EXPECT_EQ(mismatches, 0);
}

TEST(Rgbcmp, IsTrueOnlyWhenAllFourComponentsAgree)
{
	const rgb_color base = {216, 216, 216, 255};
	struct Case {
		rgb_color other;
		bool equal;
	};
	// Each unequal colour differs from the base in a single component, so leaving out any one
	// comparison fails a case. The loop also swaps the arguments.
	const Case cases[] = {{{216, 216, 216, 255}, true}, {{215, 216, 216, 255}, false},
		{{216, 217, 216, 255}, false}, {{216, 216, 0, 255}, false},
		{{216, 216, 216, 254}, false}};
	for (const Case& c : cases) {
		EXPECT_EQ(rgbcmp(base, c.other), c.equal);
		EXPECT_EQ(rgbcmp(c.other, base), c.equal);
	}
}

} // namespace
