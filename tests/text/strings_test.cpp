// String copying and comparison.
#include "text/TextUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(NewText, CopiesIntoFreshStorage)
{
	EXPECT_EQ(newtext(nullptr), nullptr);

	const char* empty = "";
	char* emptyCopy = newtext(empty);
	ASSERT_NE(emptyCopy, nullptr);
	// Even an empty text gets storage of its own, so the caller can delete[] every non-null result
	// without looking at its content.
	EXPECT_NE(emptyCopy, empty);
	EXPECT_STREQ(emptyCopy, "");
	delete[] emptyCopy;

	char source[] = "caf\xc3\xa9";
	char* copy = newtext(source);
	// Changing the source after the call shows that the copy does not share its bytes.
	source[0] = 'X';
	EXPECT_STREQ(copy, "caf\xc3\xa9");
	delete[] copy;
}

TEST(CaseFolding, ChangesAsciiLettersOnly)
{
	struct Case {
		const char* text;
		const char* lower;
		const char* upper;
	};
	const Case cases[] = {
		{"", "", ""},
		{"MiXeD 09_z", "mixed 09_z", "MIXED 09_Z"},
		// Latin-1 capitals, UTF-8 sequences and 0xff must survive in any locale.
		{"\xc0\xc9\xff", "\xc0\xc9\xff", "\xc0\xc9\xff"},
		{"\xc3\x89t\xc3\xa9", "\xc3\x89t\xc3\xa9", "\xc3\x89T\xc3\xa9"},
	};
	for (const Case& c : cases) {
		std::string lower = c.text;
		// Folding works in place and keeps the length, so it can run directly on the string's own
		// buffer.
		strtolower(lower.data());
		EXPECT_EQ(lower, c.lower) << c.text;
		std::string upper = c.text;
		strtoupper(upper.data());
		EXPECT_EQ(upper, c.upper) << c.text;
	}
	// Null is accepted and ignored; reaching the end of the test is the check.
	strtolower(nullptr);
	strtoupper(nullptr);
}

TEST(Comparison, TruthTable)
{
	// The prefix columns ask whether a is a prefix of b, not the reverse, so swapping the
	// arguments changes the answer: "" matches "a", but "a" does not match "".
	struct Case {
		const char* a;
		const char* b;
		bool exact;
		bool exactXCase;
		bool prefix;
		bool prefixXCase;
	};
	// A null on either side gives false in all four columns, even null against null, so null is
	// not treated as an empty text.
	const Case cases[] = {
		{"", "", true, true, true, true},
		{"", "a", false, false, true, true},
		{"a", "", false, false, false, false},
		{"abc", "abc", true, true, true, true},
		{"abc", "aBC", false, true, false, true},
		{"abc", "abcd", false, false, true, true},
		{"ABC", "abcd", false, false, false, true},
		// A longer first string never matches, even when the second is its prefix.
		{"abcd", "abc", false, false, false, false},
		{"abd", "abc", false, false, false, false},
		// Bytes above 127 compare as they are; case folding leaves them alone.
		{"\xc3\xa9", "\xc3\xa9", true, true, true, true},
		{"\xc3\xa9", "\xc3\x89", false, false, false, false},
		{"\xe9", "\xc9", false, false, false, false},
		{nullptr, "a", false, false, false, false},
		{"a", nullptr, false, false, false, false},
		{nullptr, nullptr, false, false, false, false},
		{"", nullptr, false, false, false, false},
	};
	for (const Case& c : cases) {
		// Constructing a std::string from a null pointer is undefined, so the trace substitutes a
		// visible text.
		SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
		EXPECT_EQ(strcmpexact(c.a, c.b), c.exact);
		EXPECT_EQ(strcmpexactxcase(c.a, c.b), c.exactXCase);
		EXPECT_EQ(strcmpa(c.a, c.b), c.prefix);
		EXPECT_EQ(strcmpxcase(c.a, c.b), c.prefixXCase);
	}
}

TEST(Comparison, CommonLength)
{
	struct Case {
		const char* a;
		const char* b;
		int32 exact;
		int32 xcase;
	};
	// The result counts bytes and not characters: \xc3\xa9 and \xc3\x89 share their lead byte and
	// give 1, in the middle of a character. "aBcD" and "AbCx" differ at once when case counts, but
	// agree for 3 bytes when folded.
	const Case cases[] = {
		{"abcd", "abxd", 2, 2},
		{"abc", "abcdef", 3, 3},
		{"abcdef", "abc", 3, 3},
		{"", "abc", 0, 0},
		{"abc", "", 0, 0},
		{"aBcD", "AbCx", 0, 3},
		{"\xc3\xa9x", "\xc3\xa9y", 2, 2},
		{"\xc3\xa9", "\xc3\x89", 1, 1},
		{nullptr, "abc", 0, 0},
		{"abc", nullptr, 0, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
		EXPECT_EQ(strcmplen(c.a, c.b), c.exact);
		EXPECT_EQ(strcmplenxcase(c.a, c.b), c.xcase);
	}
}

// A buffer filled with '#' so that every byte written, or not written, shows.
struct Buffer {
	char bytes[16];

	// Only the start text and its zero replace the filler, so start may be at most 15 bytes long.
	explicit Buffer(const char* start = "")
	{
		memset(bytes, '#', sizeof(bytes));
		memcpy(bytes, start, strlen(start) + 1);
	}

	// Takes an explicit length because the expected bytes contain zeros, at which a string built
	// from the pointer alone would stop.
	std::string Raw(size_t length) const { return std::string(bytes, length); }
};

TEST(BoundedCopy, Strncpy0)
{
	struct Case {
		const char* src;
		long count;
		std::string raw;
	};
	// For a positive count with a source, count + 1 bytes are written: "ab" with 4 gives two
	// letters, two padding zeros and the final zero at index 4. A count of 0 or less, or a null
	// source, writes just one zero. The "#" that follows shows where writing stopped.
	const Case cases[] = {
		{"abcdef", 3, std::string("abc\0#", 5)},
		{"ab", 4, std::string("ab\0\0\0#", 6)},
		{"abc", 3, std::string("abc\0#", 5)},
		{"\xc3\xa9t\xc3\xa9", 3, std::string("\xc3\xa9t\0#", 5)},
		{"abc", 0, std::string("\0####", 5)},
		{"abc", -1, std::string("\0####", 5)},
		{nullptr, 3, std::string("\0####", 5)},
	};
	for (const Case& c : cases) {
		Buffer dest;
		strncpy0(dest.bytes, c.src, c.count);
		EXPECT_EQ(dest.Raw(c.raw.size()), c.raw) << (c.src ? c.src : "(null)") << " " << c.count;
	}
	strncpy0(nullptr, "abc", 3);
}

TEST(BoundedCopy, AppendingCopies)
{
	struct Case {
		bool terminate;
		const char* src;
		long count;
		std::string raw;
	};
	// Copying starts at the zero that ends "ab". With "c" and 3, both functions write "c" and two
	// padding zeros, and endstrncpy0 adds one more. A null source or a count of 0 or less leaves
	// "ab" as it was.
	const Case cases[] = {
		{true, "cdef", 2, std::string("abcd\0#", 6)},
		{true, "c", 3, std::string("abc\0\0\0#", 7)},
		{true, "cdef", 0, std::string("ab\0#", 4)},
		{true, nullptr, 2, std::string("ab\0#", 4)},
		// Without its own zero, a source as long as the count leaves the end open.
		{false, "cdef", 2, std::string("abcd#", 5)},
		{false, "c", 3, std::string("abc\0\0#", 6)},
		{false, "cdef", -1, std::string("ab\0#", 4)},
		{false, nullptr, 2, std::string("ab\0#", 4)},
	};
	for (const Case& c : cases) {
		Buffer dest("ab");
		if (c.terminate)
			endstrncpy0(dest.bytes, c.src, c.count);
		else
			endstrncpy(dest.bytes, c.src, c.count);
		EXPECT_EQ(dest.Raw(c.raw.size()), c.raw)
			<< c.terminate << " " << (c.src ? c.src : "(null)") << " " << c.count;
	}
	endstrncpy0(nullptr, "abc", 3);
	endstrncpy(nullptr, "abc", 3);
}

TEST(BoundedCopy, EndstrcpysSkipsNullSources)
{
	Buffer dest;
	// A null is skipped and does not end the list, so "b" is still appended after it.
	endstrcpys(dest.bytes, "a", nullptr, "b", nullptr, nullptr, nullptr, nullptr, nullptr);
	EXPECT_EQ(dest.Raw(3), std::string("ab\0", 3));

	Buffer full("x");
	// All eight sources are used and join the text already there; the result takes ten bytes and a
	// zero, within the buffer's 16.
	endstrcpys(full.bytes, "1", "2", "3", "4", "5", "6", "7", "\xc3\xa9");
	EXPECT_STREQ(full.bytes, "x1234567\xc3\xa9");

	Buffer untouched("keep");
	// Sources left out of the call add nothing, just like the null given here, so the old text and
	// the filler behind it stay.
	endstrcpys(untouched.bytes, nullptr);
	EXPECT_EQ(untouched.Raw(6), std::string("keep\0#", 6));

	endstrcpys(nullptr, "a", "b");
}

} // namespace
