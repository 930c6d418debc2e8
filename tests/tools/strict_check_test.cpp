// `check --strict`: one line for each likely mistake of a valid data file, exit 1; nothing and
// exit 0 for a file without any. Plain `check` still passes such files.
#include "tests/tools/ToolRunner.h"

#include <app/Message.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// `type` holds one of the k constants below; `values` may be empty even for an enumerated
// attribute, which is one of the mistakes tested.
struct Attribute {
	const char* name;
	int32 type;
	std::vector<const char*> values;
};

struct Tag {
	const char* name;
	std::vector<Attribute> attributes;
};

// A word set by its number.
struct WordSet {
	// The expected texts in the table print 0 as "Keywords" and another number n as "Custom set
	// n".
	int32 number;
	std::vector<const char*> words;
};

// A row fills either `tags` or `wordSets`. Empty `wordSets` makes WriteFixture write a tag file,
// so a row with both would be written as a language file.
struct Fixture {
	const char* name;
	bool caseSensitive;
	std::vector<Tag> tags;
	std::vector<WordSet> wordSets;
	// What --strict prints after "FILE: ", line by line.
	std::vector<std::string> problems;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const Fixture& fixture, std::ostream* out)
{
	*out << fixture.name;
}

enum : int32 { kPlain = 0, kEnumerated = 1, kBoolean = 2 };

// Clean rows mark the borders of the mistakes: names apart in case pass when the file is
// case-sensitive, and a word repeated inside one set passes in either case. The order of
// `problems` counts, because the output is compared as one string. In the two-set rows the words
// are reported in the order they first appear, "if" before "do", and the first spelling, "Begin",
// is the one printed.
const Fixture kFixtures[] = {
	{"clean tag file", true,
		{{"td", {{"align", kEnumerated, {"left"}}, {"Align", kPlain, {}}}}, {"TD", {}}}, {}, {}},
	{"clean language file", true, {}, {{0, {"if", "else"}}, {1, {"If", "then"}}}, {}},
	{"words repeated in one set", false, {}, {{0, {"if", "if", "IF"}}}, {}},
	{"tags of one name", true, {{"td", {}}, {"tr", {}}, {"td", {}}, {"td", {}}}, {},
		{"tag \"td\" appears 3 times"}},
	{"tags apart in case only, case-insensitive", false, {{"td", {}}, {"TD", {}}}, {},
		{"tags \"td\", \"TD\" differ only in case"}},
	{"attributes of one name", true,
		{{"a", {{"href", kPlain, {}}, {"id", kPlain, {}}, {"href", kBoolean, {}}}}}, {},
		{"tag \"a\": attribute \"href\" appears 2 times"}},
	{"attributes apart in case only, case-insensitive", false,
		{{"a", {{"href", kPlain, {}}, {"HREF", kPlain, {}}, {"Href", kPlain, {}}}}}, {},
		{"tag \"a\": attributes \"href\", \"HREF\", \"Href\" differ only in case"}},
	{"enumerated attribute without values", true,
		{{"p", {{"align", kEnumerated, {}}, {"dir", kEnumerated, {"ltr"}}}}}, {},
		{"tag \"p\": enumerated attribute \"align\" has no values"}},
	{"words with white space", true, {}, {{0, {"one word", "tab\tbed", "fine"}}, {2, {""}}},
		{"Keywords: word \"one word\" holds a space",
			"Keywords: word \"tab\\tbed\" holds a tab", "Custom set 2: an empty word"}},
	{"a word in two sets", true, {},
		{{0, {"if", "do"}}, {3, {"do", "if"}}, {8, {"if"}}},
		{"word \"if\" is in Keywords, Custom set 3 and Custom set 8",
			"word \"do\" is in Keywords and Custom set 3"}},
	{"a word in two sets apart in case, case-insensitive", false, {},
		{{1, {"Begin"}}, {2, {"BEGIN"}}}, {"word \"Begin\" is in Custom set 1 and Custom set 2"}},
};

class StrictCheck : public ToolRunner, public testing::WithParamInterface<Fixture> {
protected:
	// Flatten needs a buffer of the full size beforehand, so the string is sized from
	// FlattenedSize and then overwritten.
	static std::string Flat(const BMessage& record)
	{
		std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
		EXPECT_EQ(record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())), B_OK);
		return bytes;
	}

	std::string WriteFixture(const Fixture& fixture) const
	{
		// Chooses the descriptor, the resource names and the file extension together; they have to
		// agree for the file to pass plain `check`.
		bool tagFile = fixture.wordSets.empty();
		BMessage descriptor(0);
		descriptor.AddString("name", "Sample");
		descriptor.AddBool("case_sensitive", fixture.caseSensitive);
		BMessage content(0);
		for (const Tag& tag : fixture.tags) {
			BMessage record;
			record.AddString("name", tag.name);
			for (const Attribute& attribute : tag.attributes) {
				BMessage attributeRecord;
				attributeRecord.AddString("name", attribute.name);
				attributeRecord.AddInt32("type", attribute.type);
				// Adding under a name already used appends, so the values become one repeated
				// field in their given order.
				for (const char* value : attribute.values)
					attributeRecord.AddString("value", value);
				record.AddMessage("attribute", &attributeRecord);
			}
			// The tag's name is itself the field name. For td, tr, td, td the content gets a "td"
			// field with three records and a "tr" field with one, hence "appears 3 times".
			content.AddMessage(tag.name, &record);
		}
		for (const WordSet& set : fixture.wordSets) {
			BMessage record;
			record.AddInt32("wordset_identification", set.number);
			for (const char* word : set.words)
				record.AddString("word", word);
			// Unlike tags, all sets share one field name and are told apart by their stored
			// number.
			content.AddMessage("wordset", &record);
		}
		std::string path = PathOf(tagFile ? "fixture.Tag" : "fixture.Language");
		// Erasing the old content and passing true to BResources below starts each fixture from an
		// empty resource file.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		BResources resources(&file, true);
		std::string descriptorBytes = Flat(descriptor);
		std::string contentBytes = Flat(content);
		EXPECT_EQ(resources.AddResource(B_MESSAGE_TYPE, 0, descriptorBytes.data(),
					  descriptorBytes.size(),
					  tagFile ? "Quorin_tag_data_file_descriptor"
							  : "Quorin_language_data_file_descriptor"),
			B_OK);
		EXPECT_EQ(resources.AddResource(B_MESSAGE_TYPE, 1, contentBytes.data(),
					  contentBytes.size(), tagFile ? "tags" : "wordsets"),
			B_OK);
		// Added resources stay in memory until they are synced, while the check opens the file by
		// its path.
		EXPECT_EQ(resources.Sync(), B_OK);
		return path;
	}
};

INSTANTIATE_TEST_SUITE_P(Fixtures, StrictCheck, testing::ValuesIn(kFixtures),
	[](const auto& info) {
		// GoogleTest accepts letters, digits and underscores in a test name and needs each to be
		// unique. "clean tag file" becomes clean_tag_file; two rows differing in punctuation alone
		// would collide.
		std::string name;
		for (const char* c = info.param.name; *c != '\0'; c++)
			name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
		return name;
	});

TEST_P(StrictCheck, PrintsOneLinePerMistake)
{
	const Fixture& fixture = GetParam();
	std::string path = WriteFixture(fixture);

	// Run first to prove that the fixture is valid, so that an exit of 1 below comes from the
	// strict findings.
	Result plain = Run({"check", path});
	EXPECT_EQ(plain.exitCode, 0) << plain.err;

	Result strict = Run({"check", "--strict", path});
	std::string expected;
	for (const std::string& problem : fixture.problems)
		expected += path + ": " + problem + "\n";
	// Findings go to standard output, and standard error stays empty even when the exit code is 1.
	EXPECT_EQ(strict.out, expected);
	EXPECT_EQ(strict.err, "");
	EXPECT_EQ(strict.exitCode, fixture.problems.empty() ? 0 : 1);
}

// Needs no row of the table, so it runs on ToolRunner directly.
TEST_F(ToolRunner, StrictCheckOfAnInvalidFileSaysWhyAsCheckDoes)
{
	std::string path = Write("broken.Tag", "no resource file");
	Result plain = Run({"check", path});
	Result strict = Run({"check", "--strict", path});
	EXPECT_EQ(strict.exitCode, 1);
	EXPECT_EQ(strict.out, "");
	// An unreadable file is an error and not a finding: the message goes to standard error, the
	// same with and without the option.
	EXPECT_EQ(strict.err, plain.err);
	EXPECT_NE(strict.err, "");
}

} // namespace
