// Word scanning and fitting.
#include "text/TextUtils.h"

#include <interface/Font.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The scanners share this signature, so one table can drive them. The result is a new[] string the
// caller must free, or null when nothing was found, and the second argument receives the number of
// bytes passed over.
typedef char* (*Scanner)(const char*, long*);

struct Scanned {
	bool found;
	std::string text;
	long consumed;
};

// Starting consumed at -1, which no case expects, exposes a scanner that never writes it. The
// unique_ptr frees the result with delete[], and a null result becomes empty text with found
// false, because a std::string must not be built from a null pointer.
Scanned scan(Scanner scanner, const char* text)
{
	long consumed = -1;
	std::unique_ptr<char[]> result(scanner(text, &consumed));
	return {result != nullptr, result ? result.get() : "", consumed};
}

TEST(Scanners, Table)
{
	struct Case {
		const char* name;
		Scanner scanner;
		const char* text;
		const char* expected; // null: nothing found
		long consumed;
	};
	// consumed counts skipped leading bytes as well as the word: two spaces and "hello" make 7.
	// GetWordCommaSep also passes what trails an entry but stops at the comma, so " (a b) ,c"
	// gives 7 with the comma at index 7 unread. The literal before "a1" is split because \xa9
	// would otherwise take the a and the 1 as further hex digits.
	const Case cases[] = {
		{"GetWord", GetWord, "  hello, world", "hello", 7},
		{"GetWord", GetWord, ", world", "world", 7},
		{"GetWord", GetWord, "x-ray", "x", 1},
		{"GetWord", GetWord, "caf\xc3\xa9 au", "caf", 3},
		{"GetWord", GetWord, "\xc3\xa9\xc3\xa9" "a1", "a1", 6},
		{"GetWord", GetWord, "", nullptr, 0},
		{"GetWord", GetWord, " ,.;\xc3\xa9 ", nullptr, 7},
		{"GetHyphenWord", GetHyphenWord, "--x-ray!", "x-ray", 7},
		{"GetHyphenWord", GetHyphenWord, "a--b- c", "a--b-", 5},
		{"GetHyphenWord", GetHyphenWord, "---", nullptr, 3},
		{"GetString", GetString, "\t abc def", "abc", 5},
		{"GetString", GetString, "\n\v\f\r(a,b)\xc3\xa9 x", "(a,b)\xc3\xa9", 11},
		{"GetString", GetString, " \t\r\n", nullptr, 4},
		{"GetString", GetString, "", nullptr, 0},
		{"GetStringSpaceSep", GetStringSpaceSep, "\t abc def", "abc", 5},
		{"GetStringSpaceSep", GetStringSpaceSep, "   ", nullptr, 3},
		{"GetWordCommaSep", GetWordCommaSep, " (a b) ,c", "a b", 7},
		{"GetWordCommaSep", GetWordCommaSep, ",c", "c", 2},
		// The last entry keeps whatever trails it.
		{"GetWordCommaSep", GetWordCommaSep, "a, b  ", "a", 1},
		{"GetWordCommaSep", GetWordCommaSep, ", b  ", "b  ", 5},
		{"GetWordCommaSep", GetWordCommaSep, "x\xc3\xa9 ,y", "x", 4},
		{"GetWordCommaSep", GetWordCommaSep, "\xc3\xa9x\xc3\xa9", "x\xc3\xa9", 5},
		{"GetWordCommaSep", GetWordCommaSep, ",, ;,", nullptr, 5},
		{"GetWordCommaSep", GetWordCommaSep, "", nullptr, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.name) + " on \"" + c.text + "\"");
		Scanned result = scan(c.scanner, c.text);
		EXPECT_EQ(result.found, c.expected != nullptr);
		if (c.expected != nullptr) {
			EXPECT_EQ(result.text, c.expected);
		}
		// Checked even when nothing was found: the scanner has then run to the end, so the count
		// is the length of the text.
		EXPECT_EQ(result.consumed, c.consumed);
	}
}

TEST(Scanners, NullTextLeavesConsumedAlone)
{
	const Scanner scanners[]
		= {GetWord, GetHyphenWord, GetString, GetStringSpaceSep, GetWordCommaSep};
	for (Scanner scanner : scanners) {
		// 42 is only a marker; it shows that null text returns before anything is written.
		long consumed = 42;
		EXPECT_EQ(scanner(nullptr, &consumed), nullptr);
		EXPECT_EQ(consumed, 42);
		EXPECT_EQ(scanner(nullptr, nullptr), nullptr);
	}
	char* word = GetWord(" a", nullptr);
	EXPECT_STREQ(word, "a");
	delete[] word;
}

// Each call starts at the comma where the last one stopped, so the offsets run 5, 13, 23, 35. The
// empty entry in ",," is skipped, and the fifth call sees an empty string, returns null and ends
// the walk.
TEST(Scanners, WalkACommaSeparatedList)
{
	const char* text = "(red), green ,blue-ish ,, last one ";
	std::string entries;
	long offset = 0;
	// The guard ends the loop should a scanner return entries without moving on.
	for (int guard = 0; guard < 10; guard++) {
		long consumed = 0;
		std::unique_ptr<char[]> entry(GetWordCommaSep(text + offset, &consumed));
		offset += consumed;
		if (!entry)
			break;
		entries += std::string("[") + entry.get() + "]";
	}
	EXPECT_EQ(entries, "[red][green][blue-ish][last one ]");
	EXPECT_EQ(offset, static_cast<long>(strlen(text)));
}

// Width of the first `count` bytes, each measured alone, summed as CountCharsFit does.
float byte_widths(const char* text, long count, const BFont* font = be_plain_font)
{
	float width = 0;
	for (long i = 0; i < count; i++)
		width += font->StringWidth(text + i, 1);
	return width;
}

TEST(CountCharsFit, WidthRules)
{
	const char* text = "Wide text";
	const long length = static_cast<long>(strlen(text));
	const float two = byte_widths(text, 2);
	// With a first byte of no width, the case that halves it would ask for zero width and test
	// nothing new.
	ASSERT_GT(be_plain_font->StringWidth(text, 1), 0);
	struct Case {
		const char* label;
		float width;
		long expected;
	};
	// The quarter-unit steps must stay smaller than the width of the second and third bytes, or
	// the neighbouring counts would change.
	const Case cases[] = {
		{"zero width", 0, 0},
		{"negative width", -5, 0},
		{"narrower than the first byte", be_plain_font->StringWidth(text, 1) / 2, 0},
		{"exact fit of two bytes", two, 2},
		{"just short of two bytes", two - 0.25f, 1},
		{"just over two bytes", two + 0.25f, 2},
		{"exactly the whole text", byte_widths(text, length), length},
		{"wider than the whole text", be_plain_font->StringWidth(text) + 100, length},
	};
	for (const Case& c : cases)
		EXPECT_EQ(CountCharsFit(text, c.width, be_plain_font), c.expected) << c.label;

	// Null and empty text both give 0, even with no font passed.
	EXPECT_EQ(CountCharsFit(nullptr, 100, nullptr), 0);
	EXPECT_EQ(CountCharsFit("", 100, nullptr), 0);
}

TEST(CountCharsFit, CountsBytesOfMultiByteCharacters)
{
	// Each byte of a two-byte character is measured on its own, so half of it can fit.
	const char* text = "\xc3\xa9\xc3\xa9";
	const float first = be_plain_font->StringWidth(text, 1);
	ASSERT_GT(first, 0);
	EXPECT_EQ(CountCharsFit(text, first, nullptr), 1);
	EXPECT_EQ(CountCharsFit(text, byte_widths(text, 3), nullptr), 3);
	EXPECT_EQ(CountCharsFit(text, byte_widths(text, 4) + 1, nullptr), 4);
}

TEST(CountCharsFit, NullFontIsThePlainFont)
{
	// At three times the size, two large letters are about as wide as six plain ones. A null font
	// that counts more than 2 in that width must therefore be measuring with the plain font.
	BFont large(be_plain_font);
	large.SetSize(be_plain_font->Size() * 3);
	const char* text = "mmmmmmmmmmmmmmmmmmmm";
	const float plainWidth = byte_widths(text, 6);
	EXPECT_EQ(CountCharsFit(text, plainWidth, nullptr), 6);
	EXPECT_EQ(CountCharsFit(text, plainWidth, be_plain_font), 6);
	const float largeWidth = byte_widths(text, 2, &large);
	EXPECT_EQ(CountCharsFit(text, largeWidth, &large), 2);
	EXPECT_GT(CountCharsFit(text, largeWidth, nullptr), 2);
}

} // namespace
