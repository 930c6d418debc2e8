// The word tools of the word-set boxes: sorting, dropping repeated words and finding a word,
// each in both case rules.
#include "text/WordLists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WordListsTest, SortingIsByBytesAndKeepsEqualWordsInTheirOrder)
{
	struct Case {
		const char* text;
		bool caseSensitive;
		const char* sorted;
	};
	const Case cases[] = {
		{"", true, ""},
		{" \n\t ", false, ""},
		{"b a\nc", true, "a b c "},
		// Upper case sorts first by its bytes; folded, equal words keep their order.
		{"b B a A", true, "A B a b "},
		{"b B a A", false, "a A b B "},
		{"B b A a", false, "A a B b "},
		{"ab a abc", false, "a ab abc "},
		// Bytes of UTF-8 characters sort after ASCII and do not fold.
		{"\xc3\xa9t\xc3\xa9 Z z", false, "Z z \xc3\xa9t\xc3\xa9 "},
		// Letters fold to lower case, so they come after "[" and "_".
		{"_x [ Ab", false, "[ _x Ab "},
		{"_x [ Ab", true, "Ab [ _x "},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(sorted_words(c.text, c.caseSensitive), c.sorted);
	}
}

TEST(WordListsTest, RemovingRepeatedWordsKeepsTheFirstAndTheRestOfTheText)
{
	struct Case {
		const char* text;
		bool caseSensitive;
		const char* kept;
	};
	const Case cases[] = {
		{"a b a c", true, "a b c"},
		{"a\nb a\tc a ", true, "a\nb\tc "},
		{"  If if IF x", true, "  If if IF x"},
		{"  If if IF x", false, "  If x"},
		{"x X\n", false, "x\n"},
		{"\xc3\xa9 \xc3\x89 \xc3\xa9", false, "\xc3\xa9 \xc3\x89"},
		{"one", false, "one"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(without_duplicate_words(c.text, c.caseSensitive), c.kept);
	}
}

TEST(WordListsTest, FindingAWholeWordGoesRoundTheEnd)
{
	const std::string text = "elif if IF fi if";
	struct Case {
		const char* word;
		int32 from;
		bool forward;
		bool caseSensitive;
		int32 found;
	};
	const Case cases[] = {
		{"if", 0, true, true, 5},
		{"if", 6, true, true, 14},
		{"if", 15, true, true, 5},
		{"if", 6, true, false, 8},
		{"if", 5, false, true, 14},
		{"if", 14, false, false, 8},
		{"IF", 0, true, true, 8},
		{"el", 0, true, false, -1},
		{"", 0, true, false, -1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.word) + " from " + std::to_string(c.from));
		EXPECT_EQ(find_word(text, c.word, c.from, c.forward, c.caseSensitive), c.found);
	}
}

} // namespace
