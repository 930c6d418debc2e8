/*
 * Checks the string class operation by operation against literal results. Several tests carry one
 * string through a chain of edits, so a check there depends on the steps before it. Lengths and
 * offsets count bytes, and the UTF-8 samples show where bytes and characters part.
 */
#include <support/String.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BStringTest, ConstructionAndAssignment)
{
	BString empty;
	EXPECT_STREQ(empty.String(), "");
	EXPECT_EQ(empty.Length(), 0);
	BString fromNull(static_cast<const char*>(nullptr));
	EXPECT_STREQ(fromNull.String(), "");
	BString bounded("abcdef", 3);
	EXPECT_STREQ(bounded.String(), "abc");
	BString shortSource("ab", 10);
	EXPECT_STREQ(shortSource.String(), "ab");

	BString text("caf\xc3\xa9");
	// The last character takes two bytes, c3 a9, so three letters and one such character make 5
	// bytes but 4 characters.
	EXPECT_EQ(text.Length(), 5);
	EXPECT_EQ(text.CountChars(), 4);
	BString copy(text);
	copy += "s";
	EXPECT_STREQ(text.String(), "caf\xc3\xa9");
	copy = text;
	EXPECT_EQ(copy, text);
	copy = "other";
	EXPECT_STREQ(copy.String(), "other");
	copy.SetTo("abcdef", 2);
	EXPECT_STREQ(copy.String(), "ab");
	copy.SetTo(nullptr);
	EXPECT_STREQ(copy.String(), "");
}

TEST(BStringTest, Comparisons)
{
	struct Case {
		const char* a;
		const char* b;
		int compare;
		int icompare;
	} cases[] = {
		{"abc", "abc", 0, 0},
		{"abc", "abd", -1, -1},
		{"ABC", "abc", -1, 0},
		{"ab", "abc", -1, -1},
		{"b", "ABC", 1, 1},
		{"", "", 0, 0},
		// Bytes compare unsigned, so UTF-8 sorts after ASCII.
		{"\xc3\xa9", "z", 1, 1},
	};
	for (const Case& c : cases) {
		BString a(c.a);
		// Subtracting the two tests reduces a result to its sign, since the table records order
		// and not distance: a result of 5 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
		EXPECT_EQ((a.Compare(c.b) > 0) - (a.Compare(c.b) < 0), c.compare) << c.a << " " << c.b;
		EXPECT_EQ((a.ICompare(c.b) > 0) - (a.ICompare(c.b) < 0), c.icompare) << c.a << " " << c.b;
		EXPECT_EQ(a == c.b, c.compare == 0);
		EXPECT_EQ(a != BString(c.b), c.compare != 0);
		EXPECT_EQ(a < BString(c.b), c.compare < 0);
		EXPECT_EQ(c.b == a, c.compare == 0);
	}
	BString text("abcdef");
	// With a limit of 3 only abc is compared on both sides; a fourth byte brings in d against x.
	EXPECT_EQ(text.Compare("abcxyz", 3), 0);
	EXPECT_NE(text.Compare("abcxyz", 4), 0);
	EXPECT_EQ(text.ICompare("ABCX", 3), 0);
	EXPECT_EQ(text.Compare(static_cast<const char*>(nullptr)), 1);
}

TEST(BStringTest, Editing)
{
	BString text("world");
	text.Prepend("hello ");
	EXPECT_STREQ(text.String(), "hello world");
	text.Append("!!", 1);
	EXPECT_STREQ(text.String(), "hello world!");
	text.Insert("big ", 6);
	EXPECT_STREQ(text.String(), "hello big world!");
	// An offset past the end is clamped to it, so the text is appended; the negative offset below
	// changes nothing.
	text.Insert("?", 100);
	EXPECT_STREQ(text.String(), "hello big world!?");
	text.Insert("no", -1);
	EXPECT_STREQ(text.String(), "hello big world!?");
	// Bytes 5 to 8 are the space and the word big, which leaves the second space in place.
	text.Remove(5, 4);
	EXPECT_STREQ(text.String(), "hello world!?");
	text.Remove(11, 100);
	EXPECT_STREQ(text.String(), "hello world");
	text.Truncate(5);
	EXPECT_STREQ(text.String(), "hello");
	text.Truncate(50);
	EXPECT_STREQ(text.String(), "hello");
	text.Append('-', 3).Prepend('>', 1);
	EXPECT_STREQ(text.String(), ">hello---");
	text.ReplaceAll("-", "+=");
	EXPECT_STREQ(text.String(), ">hello+=+=+=");
	text.RemoveAll("+=");
	EXPECT_STREQ(text.String(), ">hello");
	// The source is the very string being grown, so the append must still read the old text if its
	// buffer moves.
	text += text;
	EXPECT_STREQ(text.String(), ">hello>hello");
}

TEST(BStringTest, Searching)
{
	BString text("abcabc");
	EXPECT_EQ(text.FindFirst("bc"), 1);
	EXPECT_EQ(text.FindFirst("bc", 2), 4);
	EXPECT_EQ(text.FindFirst("x"), B_ERROR);
	EXPECT_EQ(text.FindFirst('c'), 2);
	EXPECT_EQ(text.FindLast("bc"), 4);
	// A match must lie before the given offset: 4 passes over the bc at 4 and finds the one at 1,
	// while 1 leaves none.
	EXPECT_EQ(text.FindLast("bc", 4), 1);
	EXPECT_EQ(text.FindLast("bc", 1), B_ERROR);
	EXPECT_EQ(text.FindLast('a'), 3);
	EXPECT_EQ(text.FindLast('a', 3), 0);
	EXPECT_EQ(text.FindLast("abcabcabc"), B_ERROR);
	EXPECT_TRUE(text.Contains("cab"));
	EXPECT_FALSE(text.Contains("cba"));
	EXPECT_EQ(text.FindFirst(""), 0);
}

TEST(BStringTest, CaseChangesLeaveUtf8Alone)
{
	BString text("MiXed \xc3\x89t\xc3\xa9");
	text.ToLower();
	// Only ASCII letters change case: the byte pairs c3 89 and c3 a9 stay as they are, while the t
	// between them follows ToUpper.
	EXPECT_STREQ(text.String(), "mixed \xc3\x89t\xc3\xa9");
	text.ToUpper();
	EXPECT_STREQ(text.String(), "MIXED \xc3\x89T\xc3\xa9");
}

TEST(BStringTest, LockedBufferSetsTheLength)
{
	BString text("ab");
	char* buffer = text.LockBuffer(10);
	strcpy(buffer, "abcdefg");
	// Without an argument the length is read from the terminating zero that strcpy wrote, so the
	// direct write must end with one.
	text.UnlockBuffer();
	EXPECT_EQ(text.Length(), 7);
	EXPECT_STREQ(text.String(), "abcdefg");
	// Locking again keeps the current text, and the explicit length of 3 then cuts abcdefg to abc.
	text.LockBuffer(0);
	text.UnlockBuffer(3);
	EXPECT_STREQ(text.String(), "abc");
}

} // namespace
