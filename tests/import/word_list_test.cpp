// Word lists of other editors: Debian's own files (Geany's filetypes from geany-common, the
// word list of wamerican) and fixtures in the user-defined-language format.
#include "tests/import/ImportTestSupport.h"

#include "import/LanguageDataRecords.h"
#include "import/WordListImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs WordListImporter over the installed Geany filetypes, the system dictionary and small
// fixtures, and compares the resulting WordSets and ImportReport with what the input should give.
// The tests that expect success mostly go through the ImportFile helper, which records a failure
// but still returns the sets. Fixtures are written to a ScratchFolder under a chosen file name,
// which is part of the input: list.txt, for example, yields a set collection named "list". The
// last test works in the other direction and turns WordSets into BMessage records.
const std::string kGeanyFolder = "/usr/share/geany/filedefs/";

// Compares whole words with exact case; where in the set the word stands is not checked.
bool Contains(const std::vector<std::string>& words, const std::string& word)
{
	return std::find(words.begin(), words.end(), word) != words.end();
}

WordSets ImportFile(const std::string& path, ImportReport* report)
{
	WordSets words;
	std::string error;
	// EXPECT rather than ASSERT, because an ASSERT macro returns without a value and would not
	// compile in a function that returns WordSets. After a failed import the caller goes on with
	// whatever the sets hold.
	EXPECT_TRUE(WordListImporter::ImportFile(path, &words, report, &error)) << error;
	return words;
}

TEST(WordListImport, GeanysHtmlFiletypeGivesOneSetPerKeyInOrder)
{
	ImportReport report;
	WordSets words = ImportFile(kGeanyFolder + "filetypes.html", &report);
	EXPECT_EQ(words.name, "html");
	// html, javascript, vbscript, python, php, sgml.
	EXPECT_TRUE(Contains(words.sets[0], "abbr"));
	// The caret belongs to the stored word; the import must not strip it.
	EXPECT_TRUE(Contains(words.sets[0], "^aria-"));
	EXPECT_TRUE(Contains(words.sets[1], "charCodeAt"));
	EXPECT_TRUE(Contains(words.sets[2], "elseif"));
	EXPECT_TRUE(Contains(words.sets[3], "lambda"));
	EXPECT_TRUE(Contains(words.sets[4], "arrayaccess"));
	// The whole vector is compared here, so a changed order, a lost capital or an extra word fails
	// too.
	EXPECT_EQ(words.sets[5], (std::vector<std::string>{"ELEMENT", "DOCTYPE", "ATTLIST", "ENTITY",
		"NOTATION"}));
	// Six keys fill indexes 0 to 5, which makes 6 the first set without words.
	EXPECT_TRUE(words.sets[6].empty());
	EXPECT_TRUE(report.IsEmpty());
}

TEST(WordListImport, EveryGeanyFiletypeOfDebianImportsOrSaysItHasNoKeywords)
{
	DIR* folder = opendir(kGeanyFolder.c_str());
	// ASSERT stops the test here, since readdir must not be given a null folder.
	ASSERT_NE(folder, nullptr);
	int withKeywords = 0;
	int without = 0;
	while (dirent* entry = readdir(folder)) {
		std::string name = entry->d_name;
		// rfind with position 0 can match only at the start, so this is a prefix test. It also
		// skips "." and "..".
		if (name.rfind("filetypes.", 0) != 0)
			continue;
		std::string path = kGeanyFolder + name;
		std::ifstream in(path);
		// The extra parentheses around the first iterator keep the line from being parsed as a
		// function declaration.
		std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		WordSets words;
		ImportReport report;
		std::string error;
		bool read = WordListImporter::ImportFile(path, &words, &report, &error);
		// The raw text decides which outcome is expected, so no list of file names has to be kept.
		// The newline in front makes the group start its line: "#[keywords]" does not count.
		if (text.find("\n[keywords]") != std::string::npos) {
			EXPECT_TRUE(read) << error;
			withKeywords++;
		} else {
			EXPECT_FALSE(read) << name;
			EXPECT_NE(error.find("no [keywords] section"), std::string::npos) << error;
			without++;
		}
	}
	closedir(folder);
	// Both counters guard against a loop that passes because it met no files of one kind.
	EXPECT_GT(withKeywords, 50);
	EXPECT_GT(without, 0);
}

TEST(WordListImport, AGeanyFiletypeWithMoreThanNineKeysNamesTheRest)
{
	ScratchFolder folder;
	// The styling group puts a key=value line before the keywords; x=1 must not become the first
	// set.
	std::string text = "# a comment\n[styling]\nx=1\n[keywords]\n";
	// For i = 1 this adds the line key1=w1 x\sy. The blank and the \s both have to separate words,
	// which gives w1, x and y.
	for (int i = 1; i <= 11; i++)
		text += "key" + std::to_string(i) + "=w" + std::to_string(i) + " x\\sy\n";
	// Neither the translated key2[de] nor the key in the settings group may add a line to the
	// report, which is held to two lines below.
	text += "key2[de]=translated\n[settings]\nlexer_filetype=C\n";
	ImportReport report;
	WordSets words = ImportFile(folder.Write("filetypes.many", text), &report);
	EXPECT_EQ(words.sets[0], (std::vector<std::string>{"w1", "x", "y"}));
	// Nine sets exist, so key9 lands at index 8 and key10 and key11 are left for the report, with
	// three words apiece.
	EXPECT_EQ(words.sets[8], (std::vector<std::string>{"w9", "x", "y"}));
	ASSERT_EQ(report.Lines().size(), 2u);
	EXPECT_EQ(report.Lines()[0].rfind("key key10 (3 words): ", 0), 0u) << report.Lines()[0];
	EXPECT_EQ(report.Lines()[1].rfind("key key11 (3 words): ", 0), 0u);
}

TEST(WordListImport, APlainWordListIsOneSet)
{
	ImportReport report;
	WordSets words = ImportFile("/usr/share/dict/words", &report);
	EXPECT_EQ(words.name, "words");
	EXPECT_GT(words.sets[0].size(), 100000u);
	EXPECT_TRUE(Contains(words.sets[0], "zebra"));
	// Starts at 1 because set 0 holds the whole list.
	for (size_t set = 1; set < WordSets::kCount; set++)
		EXPECT_TRUE(words.sets[set].empty());

	ScratchFolder folder;
	// Leading and trailing blanks, a tab, a CRLF ending and an empty line must all act as
	// separators; a carriage return left on "else" would fail the comparison.
	words = ImportFile(folder.Write("list.txt", "  if\telse\r\n\nwhile  "), &report);
	EXPECT_EQ(words.sets[0], (std::vector<std::string>{"if", "else", "while"}));
	EXPECT_EQ(words.name, "list");
}

// Holds one example of each thing the import has to tell apart: a quoted single word, a quoted
// phrase with a blank, a list in prefix mode, filled and empty lists that have no set, styles, and
// a second language in the same file.
const char* const kUserLanguage = R"(<?xml version="1.0" encoding="UTF-8" ?>
<NotepadPlus>
    <UserLang name="Tiny" ext="tiny" udlVersion="2.1">
        <Settings>
            <Global caseIgnored="yes" allowFoldOfComments="no" foldCompact="no" />
            <Prefix Keywords1="no" Keywords2="yes" Keywords3="no" Keywords4="no" Keywords5="no" Keywords6="no" Keywords7="no" Keywords8="no" />
        </Settings>
        <KeywordLists>
            <Keywords name="Comments">00# 01 02 03/* 04*/</Keywords>
            <Keywords name="Numbers, prefix1"></Keywords>
            <Keywords name="Operators1">+ - * /</Keywords>
            <Keywords name="Folders in code1, open">{</Keywords>
            <Keywords name="Keywords1">if else &quot;end&quot;</Keywords>
            <Keywords name="Keywords2">$ @</Keywords>
            <Keywords name="Keywords3">&quot;else if&quot; loop</Keywords>
            <Keywords name="Keywords8">last</Keywords>
            <Keywords name="Delimiters"></Keywords>
        </KeywordLists>
        <Styles>
            <WordsStyle name="DEFAULT" fgColor="000000" bgColor="FFFFFF" fontStyle="0" />
            <WordsStyle name="KEYWORDS1" fgColor="0000FF" bgColor="FFFFFF" fontStyle="1" />
        </Styles>
    </UserLang>
    <UserLang name="Second" ext="two" udlVersion="2.1"><KeywordLists /></UserLang>
</NotepadPlus>
)";

TEST(WordListImport, AUserDefinedLanguageFillsTheCustomSetsAndNamesWhatHasNoPlace)
{
	ScratchFolder folder;
	ImportReport report;
	WordSets words = ImportFile(folder.Write("tiny.xml", kUserLanguage), &report);
	EXPECT_EQ(words.name, "Tiny");
	EXPECT_FALSE(words.caseSensitive);
	// KeywordsN goes to index N, so Keywords1 starts at 1 and Keywords8 ends at 8, while index 0
	// stays free.
	EXPECT_TRUE(words.sets[0].empty());
	EXPECT_EQ(words.sets[1], (std::vector<std::string>{"if", "else", "end"}));
	EXPECT_EQ(words.sets[2], (std::vector<std::string>{"$", "@"}));
	// "else if" contains a blank and cannot be one word of a set, so it is dropped here and must
	// be named in the report.
	EXPECT_EQ(words.sets[3], (std::vector<std::string>{"loop"}));
	EXPECT_EQ(words.sets[8], (std::vector<std::string>{"last"}));
	std::string text = report.Text();
	for (const char* named : {"language Second", "Keywords2 is in prefix mode", "Comments",
			"Operators1", "Folders in code1, open", "\"else if\"", "Styles: 2 styles"})
		EXPECT_NE(text.find(named), std::string::npos) << named << " in\n" << text;
	// Empty lists lose nothing and therefore must not be reported.
	EXPECT_EQ(text.find("Delimiters"), std::string::npos) << text;
	EXPECT_EQ(text.find("Numbers"), std::string::npos) << text;
}

TEST(WordListImport, TheCaseFlagOfAUserDefinedLanguageIsKept)
{
	std::string text = kUserLanguage;
	// 17 is the length of caseIgnored="yes", quotes included. If the fixture's text changes and
	// find fails, replace throws instead of leaving the flag as it was.
	text.replace(text.find("caseIgnored=\"yes\""), 17, "caseIgnored=\"no\"");
	ImportReport report;
	WordSets words;
	std::string error;
	ASSERT_TRUE(WordListImporter::ImportText(text,
		WordListImporter::Format::kUserDefinedLanguage, "tiny.xml", &words, &report, &error));
	// The flag is inverted on import: caseIgnored="no" means case sensitive.
	EXPECT_TRUE(words.caseSensitive);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores. The content is a std::string because one case needs a zero byte inside.
struct BadList {
	const char* name;
	const char* fileName;
	std::string content;
	const char* expected;
};

class BadWordLists : public testing::TestWithParam<BadList> {};

TEST_P(BadWordLists, GiveAClearErrorAndNoWords)
{
	ScratchFolder folder;
	std::string path = folder.Write(GetParam().fileName, GetParam().content);
	WordSets words;
	// A mark that shows whether a failed import wrote to the caller's sets.
	words.name = "untouched";
	ImportReport report;
	std::string error;
	EXPECT_FALSE(WordListImporter::ImportFile(path, &words, &report, &error));
	EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
	EXPECT_EQ(words.name, "untouched");
}

// The binary case passes the length 5 explicitly; without it the string would end at the zero byte
// and hold just "ab". The cases that expect "file:line: " also pin the line number, such as 2 for
// the bad line under [keywords].
INSTANTIATE_TEST_SUITE_P(Fixtures, BadWordLists,
	testing::Values(BadList{"empty_text", "none.txt", " \n\t", "no word"},
		BadList{"binary", "blob.txt", std::string("ab\0cd", 5), "not a text file"},
		BadList{"broken_xml", "x.xml", "<NotepadPlus><UserLang>", "x.xml:1: "},
		BadList{"other_xml", "x.xml", "<svg/>", "no <NotepadPlus>"},
		BadList{"no_keywords", "filetypes.none", "[styling]\na=b\n", "no [keywords] section"},
		BadList{"bad_line", "filetypes.bad", "[keywords]\njust words\n",
			"filetypes.bad:2: neither a group nor key=value"}),
	[](const testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

TEST(WordListImport, TheRecordsHoldOnlyTheSetsThatHaveWords)
{
	WordSets words;
	words.name = "n";
	words.caseSensitive = true;
	words.sets[0] = {"a", "b"};
	// Sets 0 and 7 have words, so the records stand at positions 0 and 1 and carry 0 and 7 as
	// their identification. Position and set number are not the same thing.
	words.sets[7] = {"c"};
	BMessage content;
	LanguageDataRecords::MakeWordSets(words, &content);
	BMessage set;
	ASSERT_EQ(content.FindMessage("wordset", 0, &set), B_OK);
	EXPECT_EQ(set.GetInt32("wordset_identification", -1), 0);
	ASSERT_EQ(content.FindMessage("wordset", 1, &set), B_OK);
	EXPECT_EQ(set.GetInt32("wordset_identification", -1), 7);
	EXPECT_STREQ(set.GetString("word", ""), "c");
	// A third record would mean that a set without words was written.
	EXPECT_NE(content.FindMessage("wordset", 2, &set), B_OK);
}

} // namespace
