// Reading and writing language data files through the page: the words of the boxes, the
// descriptor's fields, damaged files and what a save must keep.
#include "tests/harness/AlertResponder.h"
#include "tests/language_page/LanguagePageSupport.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace quorin_test;

namespace {

// Saves the page's fields and word boxes to resource files and loads them back, then checks the
// stored records, the texts shown, the alerts and the page's changed flag. SaveTo and LoadFrom
// drive the page, while WriteResources and ReadRecord make and inspect files without it, so that
// reading and writing can be tested apart. Scribble fills the fields before a load, which makes a
// field that the load forgets show up as stale text. ScriptedAlerts is created just before the
// call whose alerts are to be collected.
const char* const kNotALanguageFile =
	"This is not a valid language data file or it is corrupted.";
// Goes with a file whose descriptor could be read but whose word sets could not; the text above
// goes with an unreadable descriptor.
const char* const kDamagedFile = "The data file is damaged. It cannot be open.";

// Keeps just the texts, so that one comparison checks the number of alerts, their order and their
// wording.
std::vector<std::string> Texts(const std::vector<AlertRecord>& records)
{
	std::vector<std::string> texts;
	for (const AlertRecord& record : records)
		texts.push_back(record.text);
	return texts;
}

// The file is opened anew for every save and load, so what a load shows has to come from the
// stored bytes and not from a file object still open.
class DataFileTest : public LanguagePageTest {
protected:
	std::string Path(const char* name = "words.Language") const { return scratch / name; }

	void SaveTo(const std::string& path)
	{
		// No B_ERASE_FILE here: a save has to meet the resources already in the file, which the
		// tests about kept resources depend on.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		// A failed ASSERT in this helper leaves the helper alone; the calling test goes on.
		ASSERT_EQ(file.InitCheck(), B_OK);
		ASSERT_EQ(page->Save(&file), B_OK);
	}

	void LoadFrom(const std::string& path)
	{
		BFile file(path.c_str(), B_READ_WRITE);
		ASSERT_EQ(file.InitCheck(), B_OK);
		// The outcome is judged by the alerts and by what the page shows afterwards.
		page->Load(&file);
	}

	// A page that shows something in every field, so that a load has to clear it.
	void Scribble()
	{
		Access::Name(page)->SetText("old name");
		Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
		Access::Version(page)->SetText("9.9");
		// Round parentheses matter: they make kWordSetCount copies of the text, one for each box.
		FillBoxes(std::vector<std::string>(kWordSetCount, "stale words"));
	}

	// As Scribble left it.
	void ExpectScribbled()
	{
		// These values repeat those in Scribble, so a change there has to be made here too. The
		// check of IsChanged shows that a refused load does not reset the flag either.
		EXPECT_STREQ(Access::Name(page)->Text(), "old name");
		EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_ON);
		EXPECT_STREQ(Access::Version(page)->Text(), "9.9");
		EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, "stale words"));
		EXPECT_TRUE(page->IsChanged());
	}
};

TEST_F(DataFileTest, WordsAreSplitAtWhiteSpaceAndComeBackEachFollowedByOneBlank)
{
	// The position in this list is the set number, 0 to 8. Boxes 1 and 6 are empty while box 3
	// holds nothing but white space, and the two cases are stored differently.
	FillBoxes({
		"  if   else\nwhile  ",          // blanks and a newline around the words
		"",                              // empty: no record at all
		"a\tb\vc\fd\re",                 // every other white space byte
		" \n\t  ",                       // only white space: a record without words
		"echo echo  print echo",         // repeated words, all kept in order
		"gr\xC3\xB6\xC3\x9F" "e\tna\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC\n", // UTF-8 words
		"",
		"single",
		"tail\n\nlast",
	});
	SaveTo(Path());

	BMessage wordSets;
	ASSERT_TRUE(ReadRecord(Path(), kWordSetsName, &wordSets));
	struct Expected {
		int32 set;
		std::vector<std::string> words;
	};
	// Seven records for nine boxes: 1 and 6 are missing because they were empty, and 3 is there
	// without words. From record 1 on, the position and the set number therefore differ.
	const std::vector<Expected> expected = {
		{0, {"if", "else", "while"}},
		{2, {"a", "b", "c", "d", "e"}},
		{3, {}},
		{4, {"echo", "echo", "print", "echo"}},
		{5, {"gr\xC3\xB6\xC3\x9F" "e", "na\xC3\xAFve", "\xE6\x97\xA5\xE6\x9C\xAC"}},
		{7, {"single"}},
		{8, {"tail", "last"}},
	};
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(wordSets.GetInfo("wordset", &type, &count), B_OK);
	EXPECT_EQ(type, B_MESSAGE_TYPE);
	// ASSERT, because the loop below uses the stored count to index the expected records.
	ASSERT_EQ(count, static_cast<int32>(expected.size()));
	for (int32 i = 0; i < count; i++) {
		BMessage record;
		ASSERT_EQ(wordSets.FindMessage("wordset", i, &record), B_OK);
		int32 identification = -1;
		EXPECT_EQ(record.FindInt32("wordset_identification", &identification), B_OK);
		EXPECT_EQ(identification, expected[i].set) << "record " << i;
		EXPECT_EQ(Words(record), expected[i].words) << "record " << i;
		EXPECT_EQ(record.what, 0u);
	}
	// "wordset" is the one field name in the message, however many records it holds.
	EXPECT_EQ(wordSets.CountNames(B_ANY_TYPE), 1);

	ScriptedAlerts alerts;
	LoadFrom(Path());
	EXPECT_TRUE(alerts.records.empty());
	// The original spacing is gone: "  if   else\nwhile  " comes back as "if else while ", with
	// one blank after each word, the last included. Box 3 turns from white space into an empty
	// text.
	EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"if else while ", "", "a b c d e ", "",
		"echo echo print echo ",
		"gr\xC3\xB6\xC3\x9F" "e na\xC3\xAFve \xE6\x97\xA5\xE6\x9C\xAC ", "", "single ",
		"tail last "}));
	// Filling the boxes during a load must not count as an edit by the user.
	EXPECT_FALSE(page->IsChanged());
}

TEST_F(DataFileTest, TheCompanionToolReadsWhatThePageWrites)
{
	Access::Name(page)->SetText("Sample");
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	// Covers a box with words, an empty one, one with just white space and one with UTF-8, so the
	// tool meets each form of record that a save can leave or omit.
	FillBoxes({"if else", "", " \n ", "na\xC3\xAFve"});
	SaveTo(Path());
	const std::string output = scratch / "tool.txt";
	// The paths are in single quotes for the shell. Error output goes into the same file, so that
	// the tool's own message appears when a check fails.
	std::string command = std::string(QUORIN_BINARY_DIR "/tools/quorin-datafile check '") + Path()
		+ "' >'" + output + "' 2>&1";
	int status = std::system(command.c_str());
	// std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
	// WIFEXITED is true.
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
		<< storage_test::ReadBytes(output);
	EXPECT_NE(storage_test::ReadBytes(output).find("valid language data file"),
		std::string::npos)
		<< storage_test::ReadBytes(output);
}

TEST_F(DataFileTest, MakeWordSetGivesNullForAnEmptyBoxAndARecordOtherwise)
{
	EXPECT_EQ(page->MakeWordSet(Box(4), WORDSET_CUSTOM_4), nullptr);
	Box(4)->SetText(" one\ttwo ");
	// The caller owns the returned record, so it goes straight into a unique_ptr. Box 4 is read
	// but 6 is passed as the number, to show that the two are independent.
	std::unique_ptr<BMessage> record(page->MakeWordSet(Box(4), WORDSET_CUSTOM_6));
	ASSERT_NE(record, nullptr);
	int32 identification = -1;
	record->FindInt32("wordset_identification", &identification);
	// The identification is the value given, whichever box is read.
	EXPECT_EQ(identification, WORDSET_CUSTOM_6);
	EXPECT_EQ(Words(*record), (std::vector<std::string>{"one", "two"}));
}

TEST_F(DataFileTest, DescriptorHoldsTheFieldsInOrderAndTheVersionFollowsItsRule)
{
	Access::Name(page)->SetText("Sample \xC3\xA9");
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	Access::Version(page)->SetText("1.00");
	SaveTo(Path());
	BMessage descriptor;
	ASSERT_TRUE(ReadRecord(Path(), kDescriptorName, &descriptor));
	EXPECT_EQ(descriptor.what, 0u);
	// The list is in stored order: the loop below looks fields up by index and compares name and
	// type at that position.
	const std::vector<std::pair<std::string, type_code>> fields = {{"name", B_STRING_TYPE},
		{"case_sensitive", B_BOOL_TYPE}, {"version", B_FLOAT_TYPE},
		{"editor_version", B_FLOAT_TYPE}};
	ASSERT_EQ(descriptor.CountNames(B_ANY_TYPE), static_cast<int32>(fields.size()));
	for (int32 i = 0; i < static_cast<int32>(fields.size()); i++) {
		const char* name = nullptr;
		type_code type = 0;
		ASSERT_EQ(descriptor.GetInfo(B_ANY_TYPE, i, &name, &type), B_OK);
		EXPECT_EQ(name, fields[i].first);
		EXPECT_EQ(type, fields[i].second) << name;
	}
	const char* name = nullptr;
	bool caseSensitive = false;
	float editorVersion = 0;
	descriptor.FindString("name", &name);
	descriptor.FindBool("case_sensitive", &caseSensitive);
	descriptor.FindFloat("editor_version", &editorVersion);
	EXPECT_STREQ(name, "Sample \xC3\xA9");
	EXPECT_TRUE(caseSensitive);
	EXPECT_EQ(editorVersion, 1.0f);

	struct Case {
		const char* typed;
		float stored;
		const char* shown;
	};
	// The number at the start of the text counts and the rest is ignored: "-1.5x" gives -1.5, and
	// text without a number gives 0. The shown form is four characters long, so 12.345 is cut to
	// "12.3" and 100 keeps its point as "100.", although the file holds the full value.
	const Case cases[] = {
		{"1.00", 1.0f, "1.00"},
		{"2.5", 2.5f, "2.50"},
		{"12.345", 12.345f, "12.3"},
		{"100", 100.0f, "100."},
		{"  3", 3.0f, "3.00"},
		{"-1.5x", -1.5f, "-1.5"},
		{"1e1", 10.0f, "10.0"},
		{"not a number", 0.0f, "0.00"},
		{"", 0.0f, "0.00"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.typed);
		Access::Version(page)->SetText(c.typed);
		SaveTo(Path());
		ASSERT_TRUE(ReadRecord(Path(), kDescriptorName, &descriptor));
		// No case stores -42, so a lookup that leaves the variable alone cannot pass as a match.
		float stored = -42;
		EXPECT_EQ(descriptor.FindFloat("version", &stored), B_OK);
		// Exact comparison is meant: the typed text has to give the same float as the literal in
		// the table, 12.345f included.
		EXPECT_EQ(stored, c.stored);
		// The load is needed for the shown form, since until then the field still holds what was
		// typed.
		LoadFrom(Path());
		EXPECT_STREQ(Access::Version(page)->Text(), c.shown);
	}
}

// The GUI layer runs in the user's locale; a decimal comma there must not change the file.
TEST_F(DataFileTest, TheVersionIgnoresTheUsersDecimalComma)
{
	const std::string source = scratch / "comma";
	// A small locale source that defines numbers alone, with a comma as the decimal point, so the
	// test does not depend on which locales are installed.
	storage_test::WriteBytes(source,
		"LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
	const std::string command = "localedef -c -i '" + source + "' -f UTF-8 '"
		+ (scratch / "comma.UTF-8") + "' >/dev/null 2>&1";
	// Warnings about the categories left out make localedef fail; the files are there.
	(void)std::system(command.c_str());
	// Called with null, setlocale only reports the current name. It is copied into a string
	// because a later setlocale call may overwrite the returned buffer.
	std::string previous = std::setlocale(LC_NUMERIC, nullptr);
	// glibc looks in LOCPATH for compiled locales, which lets it find the one just built in the
	// scratch folder.
	setenv("LOCPATH", scratch.Path().c_str(), 1);
	bool comma = std::setlocale(LC_NUMERIC, "comma.UTF-8") != nullptr;
	char probe[16];
	// A successful setlocale is not enough; formatting 2.5 shows whether the comma is really in
	// use. Otherwise the test could pass without testing anything.
	std::snprintf(probe, sizeof probe, "%.1f", 2.5);
	comma = comma && std::strcmp(probe, "2,5") == 0;
	if (!comma) {
		// The locale is put back before the skip, because GTEST_SKIP returns from the test at
		// once.
		std::setlocale(LC_NUMERIC, previous.c_str());
		unsetenv("LOCPATH");
		GTEST_SKIP() << "no locale with a decimal comma could be made";
	}

	Access::Version(page)->SetText("2.5");
	// Both directions run under the comma: the save must read "2.5" as 2.5 and not stop at the
	// point, and the load must show "2.50" and not "2,50".
	SaveTo(Path());
	LoadFrom(Path());
	std::string shown = Access::Version(page)->Text();
	// Restored before the checks that follow, so that a failing ASSERT cannot leave the comma in
	// place for later tests.
	std::setlocale(LC_NUMERIC, previous.c_str());
	unsetenv("LOCPATH");

	BMessage descriptor;
	ASSERT_TRUE(ReadRecord(Path(), kDescriptorName, &descriptor));
	float stored = 0;
	descriptor.FindFloat("version", &stored);
	EXPECT_EQ(stored, 2.5f);
	EXPECT_EQ(shown, "2.50");
}

TEST_F(DataFileTest, MissingDescriptorFieldsLoadAsEmptyOffAndZero)
{
	// The field names are right but the types are not. Such a field counts as missing and is not
	// converted: the double 2.0 must load as "0.00", not "2.00".
	BMessage wrongTypes(0);
	wrongTypes.AddInt32("name", 7);
	wrongTypes.AddInt32("case_sensitive", 1);
	wrongTypes.AddDouble("version", 2.0);
	const BMessage descriptors[] = {BMessage(0), wrongTypes};
	for (const BMessage& descriptor : descriptors) {
		WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(descriptor)},
			{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(WordSets({WordSet(1, {"kept"})}))}});
		// Without the old texts, an empty name could just mean that the load left the field alone.
		Scribble();
		ScriptedAlerts alerts;
		LoadFrom(Path());
		EXPECT_TRUE(alerts.records.empty());
		EXPECT_STREQ(Access::Name(page)->Text(), "");
		EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
		EXPECT_STREQ(Access::Version(page)->Text(), "0.00");
		// The word sets still load, so a descriptor with no usable fields is not treated as
		// damage.
		EXPECT_STREQ(Box(1)->Text(), "kept ");
		EXPECT_FALSE(page->IsChanged());
	}
}

TEST_F(DataFileTest, AnUnreadableDescriptorGivesOnlyTheFirstAlertAndLeavesThePageAsItWas)
{
	const std::string sound = Flat(Descriptor("Lang", true, 2.5f));
	const std::string wordSets = Flat(WordSets({WordSet(0, {"if", "else"})}));
	struct Case {
		const char* what;
		std::vector<ResourceEntry> resources;
	};
	// The word sets are sound in all four cases, which leaves the descriptor as the sole reason
	// for the alert. The last case has sound bytes as well, but under the type 'TEXT', so the
	// lookup has to respect the type and not just the name.
	const std::vector<Case> cases = {
		{"no descriptor", {{B_MESSAGE_TYPE, 1, kWordSetsName, wordSets}}},
		{"descriptor not a record",
			{{B_MESSAGE_TYPE, 0, kDescriptorName, "this is no record"},
				{B_MESSAGE_TYPE, 1, kWordSetsName, wordSets}}},
		{"descriptor cut short",
			{{B_MESSAGE_TYPE, 0, kDescriptorName, sound.substr(0, sound.size() - 3)},
				{B_MESSAGE_TYPE, 1, kWordSetsName, wordSets}}},
		{"descriptor of another type",
			{{'TEXT', 0, kDescriptorName, sound}, {B_MESSAGE_TYPE, 1, kWordSetsName, wordSets}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		WriteResources(Path(), c.resources);
		Scribble();
		ScriptedAlerts alerts;
		LoadFrom(Path());
		// One alert, not two: after the descriptor fails, the load must not go on and complain
		// about the word sets.
		EXPECT_EQ(Texts(alerts.records), std::vector<std::string>{kNotALanguageFile});
		ASSERT_EQ(alerts.records.size(), 1u);
		EXPECT_EQ(alerts.records[0].title, "Alert");
		EXPECT_EQ(alerts.records[0].buttons, std::vector<std::string>{"OK"});
		// The descriptor is checked before anything on the page is touched, so even the unsaved
		// changes and their flag survive.
		ExpectScribbled();
	}

	// Not a resource file at all.
	storage_test::WriteBytes(Path(), "plain text, no resources");
	// Fills the page again, so this last case does not lean on the state left by the loop.
	Scribble();
	ScriptedAlerts alerts;
	LoadFrom(Path());
	EXPECT_EQ(Texts(alerts.records), std::vector<std::string>{kNotALanguageFile});
	ExpectScribbled();
}

TEST_F(DataFileTest, AnUnreadableWordSetRecordGivesTheSecondAlertWithTheDescriptorShown)
{
	const std::string descriptor = Flat(Descriptor("Lang", true, 2.5f));
	const std::string wordSets = Flat(WordSets({WordSet(0, {"if", "else"})}));
	// Three ways for the word sets to be unreadable: no record, half a record, and a whole record
	// followed by four extra bytes. The last shows that surplus bytes count as damage too.
	const std::vector<std::vector<ResourceEntry>> files = {
		{{B_MESSAGE_TYPE, 0, kDescriptorName, descriptor}},
		{{B_MESSAGE_TYPE, 0, kDescriptorName, descriptor},
			{B_MESSAGE_TYPE, 1, kWordSetsName, wordSets.substr(0, wordSets.size() / 2)}},
		{{B_MESSAGE_TYPE, 0, kDescriptorName, descriptor},
			{B_MESSAGE_TYPE, 1, kWordSetsName, wordSets + "tail"}},
	};
	for (const std::vector<ResourceEntry>& resources : files) {
		WriteResources(Path(), resources);
		Scribble();
		ScriptedAlerts alerts;
		LoadFrom(Path());
		EXPECT_EQ(Texts(alerts.records), std::vector<std::string>{kDamagedFile});
		// The descriptor is already on the page when the word sets fail, unlike in the test
		// before, where nothing was changed.
		EXPECT_STREQ(Access::Name(page)->Text(), "Lang");
		EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_ON);
		EXPECT_STREQ(Access::Version(page)->Text(), "2.50");
		// The boxes must not keep words of the earlier language beside the new name, so they end
		// up empty.
		EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, ""));
		// The page now stands as loaded, so the flag set by Scribble has to be cleared.
		EXPECT_FALSE(page->IsChanged());
	}
}

TEST_F(DataFileTest, SetsThatNoBoxShowsAreCountedInOneAlertAndLeaveThePageChanged)
{
	// Only the first record of each identification 0 to 8 has a box; the rest would be gone
	// at the next save, so the load says how many and the page counts as changed.
	BMessage withoutIdentification(0);
	withoutIdentification.AddString("word", "orphan");
	struct Case {
		const char* what;
		BMessage wordSets;
		std::vector<std::string> boxes;
		const char* alert;
	};
	// The first case leaves out four records: 9, -1, the one without a number and the second 2.
	// The empty record for set 0 has a box and is not counted. Of two records with the same number
	// the first is shown, so box 2 reads "first ". The second case pins the singular wording, and
	// the third shows that the order of records does not matter.
	const std::vector<Case> cases = {
		{"out of range, none, repeated",
			WordSets({WordSet(9, {"nine"}), WordSet(-1, {"minus"}), withoutIdentification,
				WordSet(5, {"five"}), WordSet(2, {"first"}), WordSet(2, {"second"}),
				WordSet(0, {})}),
			{"", "", "first ", "", "", "five ", "", "", ""},
			"4 word sets were left out: their numbers repeat an earlier set's or lie outside "
			"0 to 8. Saving will drop them."},
		{"one repeated",
			WordSets({WordSet(3, {"a"}), WordSet(3, {"b"})}),
			{"", "", "", "a ", "", "", "", "", ""},
			"1 word set was left out: its number repeats an earlier set's or lies outside "
			"0 to 8. Saving will drop it."},
		{"each once", WordSets({WordSet(8, {"z"}), WordSet(0, {"y"})}),
			{"y ", "", "", "", "", "", "", "", "z "}, nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The arguments 0 and 1 stand for a language that is not case sensitive and for version 1.
		WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(Descriptor("L", 0, 1))},
			{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(c.wordSets)}});
		ScriptedAlerts alerts;
		LoadFrom(Path());
		EXPECT_EQ(BoxTexts(), c.boxes);
		if (c.alert != nullptr)
			EXPECT_EQ(Texts(alerts.records), std::vector<std::string>{c.alert});
		else
			EXPECT_TRUE(alerts.records.empty());
		// The flag has to agree with the alert: what is on the page differs from the file exactly
		// when sets were left out.
		EXPECT_EQ(page->IsChanged(), c.alert != nullptr);
	}

	// OpenWordSet tells whether it found the set, and leaves the view alone when not.
	BMessage wordSets = WordSets({WordSet(3, {"x"})});
	Box(6)->SetText("untouched");
	EXPECT_FALSE(page->OpenWordSet(&wordSets, WORDSET_CUSTOM_6, Box(6)));
	EXPECT_STREQ(Box(6)->Text(), "untouched");
	// The box is emptied first, so the check below does not tell whether OpenWordSet replaces the
	// old text or adds to it.
	Box(6)->SetText("");
	// Set 3 is read into box 6: the number picks the record and the view is simply where the words
	// go.
	EXPECT_TRUE(page->OpenWordSet(&wordSets, WORDSET_CUSTOM_3, Box(6)));
	EXPECT_STREQ(Box(6)->Text(), "x ");
}

TEST_F(DataFileTest, AFileWithoutWordSetRecordsLoadsNineEmptyBoxes)
{
	// The word-set message is present and readable but holds no records. That is a valid file,
	// unlike one in which the message itself is missing.
	WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(Descriptor("L", 0, 1))},
		{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(BMessage(0))}});
	Scribble();
	ScriptedAlerts alerts;
	LoadFrom(Path());
	EXPECT_TRUE(alerts.records.empty());
	EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, ""));
	EXPECT_STREQ(Access::Name(page)->Text(), "L");
}

TEST_F(DataFileTest, SavingKeepsOtherResourcesAndReplacesItsOwn)
{
	BMessage other(0);
	other.AddString("owner", "someone else");
	// The page's own two resources stand between foreign ones and the ids are out of order, so a
	// save that removes and appends, or renumbers, changes the sequence checked below.
	WriteResources(Path(), {{'TEXT', 7, "notes", "keep me"},
		{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(Descriptor("Old", false, 3))},
		{B_MESSAGE_TYPE, 5, "other", Flat(other)},
		{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(WordSets({WordSet(0, {"old"})}))}});

	LoadFrom(Path());
	Access::Name(page)->SetText("New");
	Box(0)->SetText("fresh words");
	SaveTo(Path());
	// The second save meets a file the page has already written, which would reveal records that
	// pile up instead of being replaced.
	Box(8)->SetText("again");
	SaveTo(Path());

	BFile file(Path().c_str(), B_READ_ONLY);
	BResources resources(&file);
	std::vector<std::pair<type_code, int32>> found;
	type_code type = 0;
	int32 id = 0;
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, nullptr, nullptr); i++)
		found.emplace_back(type, id);
	// The same four entries in the same places: nothing was added, moved or renumbered by two
	// saves.
	EXPECT_EQ(found, (std::vector<std::pair<type_code, int32>>{{'TEXT', 7},
		{B_MESSAGE_TYPE, 0}, {B_MESSAGE_TYPE, 5}, {B_MESSAGE_TYPE, 1}}));
	size_t size = 0;
	const void* notes = resources.LoadResource('TEXT', 7, &size);
	ASSERT_NE(notes, nullptr);
	EXPECT_EQ(std::string(static_cast<const char*>(notes), size), "keep me");
	const void* kept = resources.LoadResource(B_MESSAGE_TYPE, "other", &size);
	ASSERT_NE(kept, nullptr);
	// Compared byte by byte, as the page has no business rewriting a record it does not know.
	EXPECT_EQ(std::string(static_cast<const char*>(kept), size), Flat(other));

	BMessage descriptor;
	ASSERT_TRUE(ReadRecord(Path(), kDescriptorName, &descriptor));
	const char* name = nullptr;
	descriptor.FindString("name", &name);
	EXPECT_STREQ(name, "New");
	BMessage wordSets;
	ASSERT_TRUE(ReadRecord(Path(), kWordSetsName, &wordSets));
	BMessage first;
	BMessage last;
	// Position 1 holds box 8, because the boxes between are empty and leave no record.
	ASSERT_EQ(wordSets.FindMessage("wordset", 0, &first), B_OK);
	ASSERT_EQ(wordSets.FindMessage("wordset", 1, &last), B_OK);
	EXPECT_EQ(Words(first), (std::vector<std::string>{"fresh", "words"}));
	EXPECT_EQ(Words(last), std::vector<std::string>{"again"});
}

TEST_F(DataFileTest, ASaveReplacesTheRecordThatWasReadAndNoOther)
{
	// The first "wordsets" (id 7) is what loads; a second one (id 3) and a foreign record at
	// the usual id 1 are not the page's to write.
	BMessage foreign(0);
	foreign.AddString("owner", "someone else");
	const std::string stale = Flat(WordSets({WordSet(0, {"stale"})}));
	// Order matters here: id 7 stands before id 3 in the file, so the first record by name is not
	// the one with the lowest id. A save that always wrote to id 1 would destroy the foreign
	// record.
	WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(Descriptor("L", 0, 1))},
		{B_MESSAGE_TYPE, 1, "foreign", Flat(foreign)},
		{B_MESSAGE_TYPE, 7, kWordSetsName, Flat(WordSets({WordSet(0, {"shown"})}))},
		{B_MESSAGE_TYPE, 3, kWordSetsName, stale}});

	LoadFrom(Path());
	ASSERT_EQ(BoxTexts()[0], "shown ");
	Box(4)->SetText("added");
	SaveTo(Path());
	// Loading again proves that the save went to the record a load picks; written to id 3, the
	// word "added" would not come back.
	LoadFrom(Path());
	EXPECT_EQ(BoxTexts()[0], "shown ");
	EXPECT_EQ(BoxTexts()[4], "added ");

	BFile file(Path().c_str(), B_READ_ONLY);
	BResources resources(&file);
	std::vector<int32> ids;
	int32 id = 0;
	for (int32 i = 0; resources.GetResourceInfo(B_MESSAGE_TYPE, i, &id, nullptr, nullptr); i++)
		ids.push_back(id);
	// Unchanged ids in unchanged order mean that the save wrote into id 7 and created no record of
	// its own.
	EXPECT_EQ(ids, (std::vector<int32>{0, 1, 7, 3}));
	size_t size = 0;
	const void* data = resources.LoadResource(B_MESSAGE_TYPE, 1, &size);
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(std::string(static_cast<const char*>(data), size), Flat(foreign));
	data = resources.LoadResource(B_MESSAGE_TYPE, 3, &size);
	ASSERT_NE(data, nullptr);
	// The second "wordsets" keeps its old bytes although it has the same name as the one replaced.
	EXPECT_EQ(std::string(static_cast<const char*>(data), size), stale);
}

TEST_F(DataFileTest, AFailedSaveIsReportedAndKeepsTheChanges)
{
	WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName, Flat(Descriptor("L", 0, 1))}});
	// Keeps the bytes, so that a save which fails halfway and leaves the file altered is noticed.
	const std::string before = storage_test::ReadBytes(Path());
	storage_test::WriteBytes(Path("garbage"), "not a resource file");

	Box(0)->SetText("unsaved");
	// Makes sure the flag is set to begin with; otherwise the checks after each failed save would
	// prove nothing.
	ASSERT_TRUE(page->IsChanged());
	{
		// Opened for reading only.
		BFile readOnly(Path().c_str(), B_READ_ONLY);
		ScriptedAlerts alerts;
		EXPECT_NE(page->Save(&readOnly), B_OK);
		EXPECT_EQ(Texts(alerts.records),
			std::vector<std::string>{
				"Could not save the file. You do not have permission to write there."});
		EXPECT_TRUE(page->IsChanged());
		EXPECT_EQ(storage_test::ReadBytes(Path()), before);
	}
	{
		// Something that must not be overwritten as if it were empty.
		BFile garbage(Path("garbage").c_str(), B_READ_WRITE);
		ScriptedAlerts alerts;
		EXPECT_NE(page->Save(&garbage), B_OK);
		// The number of alerts is checked but not the wording, which is pinned for the read-only
		// file alone.
		EXPECT_EQ(alerts.records.size(), 1u);
		EXPECT_TRUE(page->IsChanged());
		EXPECT_EQ(storage_test::ReadBytes(Path("garbage")), "not a resource file");
	}
	{
		// A file that could not be opened.
		BFile missing((scratch / "no/such/dir").c_str(), B_READ_WRITE);
		ScriptedAlerts alerts;
		// The file object is passed on although it was never opened, so Save has to notice this
		// itself and report it.
		EXPECT_NE(page->Save(&missing), B_OK);
		EXPECT_EQ(alerts.records.size(), 1u);
		EXPECT_TRUE(page->IsChanged());
	}
	// The same edit is saved after three failures, which shows that they did not leave the page
	// unable to save. Success is what finally clears the flag.
	SaveTo(Path());
	EXPECT_FALSE(page->IsChanged());
}

} // namespace
