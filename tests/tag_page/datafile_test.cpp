// The tag data file: saving the page, reading it back, and what a damaged file does.
#include "tests/tag_page/TagPageTestSupport.h"

#include "storage/SystemCalls.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <cerrno>
#include <cstring>
#include <malloc.h>
#include <memory>

using namespace quorin_test;
using storage_test::ScratchDir;

namespace {

// The three alert texts are compared whole, so a change of wording on the page has to be made here
// too.
const char* const kNotValid = "This is not a valid tag data file or it is corrupted.";
const char* const kDamaged = "The data file is damaged. It cannot be open.";
const char* const kCouldNotSave = "Could not save the file.";

// Checks the title and the single OK button of each recorded alert, then returns the texts in the
// order shown. The checks are EXPECTs because an ASSERT cannot be used in a function that returns
// a value.
std::vector<std::string> alert_texts(const ScriptedAlerts& alerts)
{
	std::vector<std::string> texts;
	for (const AlertRecord& record : alerts.records) {
		EXPECT_EQ(record.title, "Alert");
		EXPECT_EQ(record.buttons, std::vector<std::string>{"OK"});
		texts.push_back(record.text);
	}
	return texts;
}

// Flattens the message and adds it under both an id and a name. A failed ASSERT leaves only this
// helper and the calling test goes on. The callers still have to Sync() the resources and check
// the result.
void add_record(BResources* resources, int32 id, const char* name, const BMessage& record)
{
	std::string bytes(record.FlattenedSize(), '\0');
	ASSERT_EQ(record.Flatten(bytes.data(), bytes.size()), B_OK);
	ASSERT_EQ(resources->AddResource(B_MESSAGE_TYPE, id, bytes.data(), bytes.size(), name),
		B_OK);
}

// Reads a record straight from the file, without the page, so a save and a load that share the
// same mistake cannot hide it. A missing record fails the calling test and gives an empty message.
BMessage read_record(const std::string& path, const char* name)
{
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	size_t size = 0;
	// The bytes belong to the BResources object, so they are unflattened here while it is still
	// alive.
	const void* data = resources.LoadResource(B_MESSAGE_TYPE, name, &size);
	BMessage record;
	EXPECT_NE(data, nullptr) << name;
	if (data != nullptr) {
		EXPECT_EQ(record.Unflatten(static_cast<const char*>(data), size), B_OK);
	}
	return record;
}

// Stands in for write() on a full disk: it writes nothing and reports the error through errno, as
// the real call does.
ssize_t failing_write(int, const void*, size_t)
{
	errno = ENOSPC;
	return -1;
}

} // namespace

class TagDataFileTest : public TagPageTest {
protected:
	std::string Path(const char* name) { return scratch / name; }

	// Opens the file without B_ERASE_FILE. A file that exists keeps its content until the page
	// writes, and the tests about foreign resources and refused files depend on that.
	status_t SaveTo(const std::string& path)
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		EXPECT_EQ(file.InitCheck(), B_OK);
		return page->Save(&file);
	}

	// Loads the file, then runs the loopers until the queues are empty, so that messages posted
	// during the load are handled before a test looks at the page.
	void LoadFrom(const std::string& path)
	{
		BFile file(path.c_str(), B_READ_WRITE);
		page->Load(&file);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// The three tags of the round trip: kinds, flags, attributes, kinds and values.
	void ThreeTags()
	{
		// The values go to "border", the first attribute. Making "align" a colour below therefore
		// leaves them alone.
		AddTagWith("table", {"border", "align"}, {"left", "center", "right"});
		Post(kMsgTagTable);
		SelectAttribute(1);
		Post(kMsgAttributeColor);
		AddTag("br");
		// SetValue() only changes the box and sends no message, so the command it would send is
		// posted by hand.
		Access::PairTag(page)->SetValue(B_CONTROL_OFF);
		Post(kMsgPairTag);
		AddTagWith("p", {"class"});
		Post(kMsgTagBlock);
	}

	ScratchDir scratch;
};

// Saves, checks the file independently, then loads it into the page that still holds the same
// tags. Three tags afterwards, not six, show that a load replaces the list instead of adding to
// it.
TEST_F(TagDataFileTest, ThreeTagsComeBackInOrderWithTheFirstSelected)
{
	ThreeTags();
	Access::Name(page)->SetText("XHTML 1.0");
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	Access::DoctypeName(page)->SetText("html");
	Access::DoctypeVersion(page)->SetText("1.0");
	Access::DoctypeDTD(page)->SetText("Strict");
	Access::Version(page)->SetText("2.5");
	ASSERT_TRUE(page->IsChanged());
	ASSERT_EQ(SaveTo(Path("three.Tag")), B_OK);
	// A successful save clears the changed mark; the failing saves in the tests below must leave
	// it set.
	EXPECT_FALSE(page->IsChanged());

	// The file as another reader sees it.
	BMessage descriptor = read_record(Path("three.Tag"), "Quorin_tag_data_file_descriptor");
	EXPECT_STREQ(descriptor.GetString("name"), "XHTML 1.0");
	EXPECT_TRUE(descriptor.GetBool("case_sensitive"));
	EXPECT_STREQ(descriptor.GetString("doctype_DTD"), "Strict");
	// The version is typed as text but stored as a float, so "2.5" comes back as "2.50" after the
	// load.
	EXPECT_FLOAT_EQ(descriptor.GetFloat("version", 0), 2.5f);
	EXPECT_FLOAT_EQ(descriptor.GetFloat("editor_version", 0), 1.0f);

	ScriptedAlerts alerts;
	LoadFrom(Path("three.Tag"));
	EXPECT_TRUE(alerts.records.empty());
	EXPECT_FALSE(page->IsChanged());
	EXPECT_STREQ(Access::Name(page)->Text(), "XHTML 1.0");
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_ON);
	EXPECT_STREQ(Access::DoctypeName(page)->Text(), "html");
	EXPECT_STREQ(Access::DoctypeVersion(page)->Text(), "1.0");
	EXPECT_STREQ(Access::DoctypeDTD(page)->Text(), "Strict");
	EXPECT_STREQ(Access::Version(page)->Text(), "2.50");

	ASSERT_EQ(Tags(), (std::vector<std::string>{"table", "br", "p"}));
	// The load selects the first tag, and with it the first attribute, which is why the values of
	// "border" can be checked without selecting anything.
	EXPECT_EQ(Access::TagList(page)->CurrentSelection(), 0);
	const TagTemplate* table = Access::CurrentTag(page);
	EXPECT_EQ(table->Type(), TAG_TABLE);
	EXPECT_TRUE(table->IsPairTag());
	EXPECT_EQ(attribute_names(table), (std::vector<std::string>{"border", "align"}));
	EXPECT_EQ(table->Attributes()[1]->Type(), ATTRIBUTE_COLOR);
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"border", "align"}));
	EXPECT_EQ(Values(), (std::vector<std::string>{"left", "center", "right"}));
	// "br" was made a single tag without attributes, so this catches a pair flag or an attribute
	// list carried over from "table".
	SelectTag(1);
	EXPECT_FALSE(Access::CurrentTag(page)->IsPairTag());
	EXPECT_TRUE(Attributes().empty());
	SelectTag(2);
	EXPECT_EQ(Access::CurrentTag(page)->Type(), TAG_BLOCK);
	// "class" was given neither values nor a kind, so it keeps the plain text kind it was created
	// with.
	EXPECT_EQ(Access::CurrentAttribute(page)->Type(), ATTRIBUTE_PLAIN_TEXT);
}

TEST_F(TagDataFileTest, TagsOfTheSameNameComeBackInTheListsOrder)
{
	// The record keys tags by name: equal names share a field, and each record says where its
	// tag stood in the list.
	AddTagWith("td", {"one"});
	AddTagWith("tr", {"x"});
	AddTagWith("td", {"two"});
	// The clone of the first "td" goes to the end of the list. The list now has "td" at 0, 2 and 3
	// and "tr" at 1.
	SelectTag(0);
	Post(kMsgCloneTag);
	ASSERT_EQ(Tags(), (std::vector<std::string>{"td", "tr", "td", "td"}));
	ASSERT_EQ(SaveTo(Path("same.Tag")), B_OK);

	BMessage tags = read_record(Path("same.Tag"), "tags");
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(tags.GetInfo("td", &type, &count), B_OK);
	EXPECT_EQ(count, 3);
	// Collected field by field: the three "td" records give 0, 2, 3 and then "tr" gives 1, hence
	// 0, 2, 3, 1 and not a rising sequence.
	std::vector<int32> positions;
	for (const char* name : {"td", "tr"}) {
		BMessage record;
		for (int32 i = 0; tags.FindMessage(name, i, &record) == B_OK; i++)
			positions.push_back(record.GetInt32("position", -1));
	}
	EXPECT_EQ(positions, (std::vector<int32>{0, 2, 3, 1}));

	// Labels each tag with its first attribute, as the names alone cannot tell one "td" from
	// another. Each tag in the list needs at least one attribute, because element 0 is read
	// without a check.
	auto firstAttributes = [this] {
		std::vector<std::string> names;
		for (int32 i = 0; i < Access::TagList(page)->CountItems(); i++) {
			auto* item = static_cast<TagListItem*>(Access::TagList(page)->ItemAt(i));
			names.push_back(std::string(item->Tag()->Name()) + " "
				+ attribute_names(item->Tag())[0]);
		}
		return names;
	};
	LoadFrom(Path("same.Tag"));
	EXPECT_EQ(firstAttributes(),
		(std::vector<std::string>{"td one", "tr x", "td two", "td one"}));

	// Files of earlier versions have no positions: they read field by field, as does a file
	// in which any record lacks one.
	struct Case {
		const char* what;
		std::vector<int32> positions; // of td one, td two, tr x; -1: none
		std::vector<std::string> order;
	};
	// The positions are sort keys, not indexes: they may be negative, have gaps or repeat. With 0,
	// -2 and 7 the order is "td two" (-2), "td one" (0), "tr x" (7). In "one without" the 0 and 2
	// are ignored, since a single missing position switches the whole file to field order.
	const Case cases[] = {
		{"no positions", {-1, -1, -1}, {"td one", "td two", "tr x"}},
		{"one without", {0, 2, -1}, {"td one", "td two", "tr x"}},
		{"every one", {0, 2, 1}, {"td one", "tr x", "td two"}},
		{"the other way round", {2, 0, 1}, {"td two", "tr x", "td one"}},
		{"equal ones keep the field order", {5, 5, 5}, {"td one", "td two", "tr x"}},
		{"negative ones", {0, -2, 7}, {"td two", "td one", "tr x"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage records;
		const char* const names[][2] = {{"td", "one"}, {"td", "two"}, {"tr", "x"}};
		for (size_t i = 0; i < 3; i++) {
			TagTemplate tag(names[i][0]);
			tag.AddAttribute(new TagAttribute(names[i][1], &tag));
			BMessage record;
			tag.Archive(&record);
			// Only -1 means that the field is left out. The -2 in the last case is written as a
			// real position.
			if (c.positions[i] != -1)
				record.AddInt32("position", c.positions[i]);
			records.AddMessage(names[i][0], &record);
		}
		page->Clear();
		page->OpenTagArchive(&records);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(firstAttributes(), c.order);
	}
}

// Either record can be sound, damaged or absent without deciding what happens to the other. The
// descriptor is reported before the tags, and a sound record is still used when the other one is
// not.
TEST_F(TagDataFileTest, DamagedAndMissingRecordsAreReportedInOrder)
{
	BMessage descriptor;
	descriptor.AddString("name", "Mine");
	descriptor.AddFloat("version", 12.5f);
	BMessage tag;
	tag.AddString("name", "b");
	BMessage tags;
	tags.AddMessage("b", &tag);
	// These bytes do not unflatten as a BMessage, so the resource is found but cannot be read.
	const std::string garbage = "not a flattened record";

	struct Case {
		const char* what;
		bool descriptorSound;
		bool descriptorThere;
		bool tagsSound;
		bool tagsThere;
		std::vector<std::string> alerts;
		std::vector<std::string> tagNames;
		const char* name;
		const char* version;
	};
	// The order of the rows matters. "both missing" expects just "left over" because "damaged
	// tags" before it ended with an empty list and the name "Mine". One record that is present,
	// even a damaged one, is enough to clear the page: "tags missing" ends without "left over",
	// although that tag was added right before the load.
	const Case cases[] = {
		{"both sound", true, true, true, true, {}, {"b"}, "Mine", "12.5"},
		{"damaged descriptor", false, true, true, true, {kNotValid}, {"b"}, "", "1.00"},
		{"damaged tags", true, true, false, true, {kDamaged}, {}, "Mine", "12.5"},
		// Nothing to read: the page stays as the case before left it, with the tag added.
		{"both missing", false, false, false, false, {kNotValid, kDamaged}, {"left over"},
			"Mine", "12.5"},
		{"tags missing", true, true, false, false, {kDamaged}, {}, "Mine", "12.5"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::string path = Path(c.what);
		{
			// The inner block closes the file before LoadFrom() opens it again.
			BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
			BResources resources(&file);
			// Something else in the file, so that it is a resource file in every case.
			ASSERT_EQ(resources.AddResource('ICON', 5, "icon", 4, "icon"), B_OK);
			if (c.descriptorThere && c.descriptorSound)
				add_record(&resources, 0, "Quorin_tag_data_file_descriptor", descriptor);
			else if (c.descriptorThere)
				resources.AddResource(B_MESSAGE_TYPE, 0, garbage.data(), garbage.size(),
					"Quorin_tag_data_file_descriptor");
			if (c.tagsThere && c.tagsSound)
				add_record(&resources, 1, "tags", tags);
			else if (c.tagsThere)
				resources.AddResource(B_MESSAGE_TYPE, 1, garbage.data(), garbage.size(),
					"tags");
			ASSERT_EQ(resources.Sync(), B_OK);
		}
		// Gives the page a tag and a changed mark, so that a load which clears them can be told
		// from one that leaves the page alone.
		AddTag("left over");
		ScriptedAlerts alerts;
		LoadFrom(path);
		EXPECT_EQ(alert_texts(alerts), c.alerts);
		EXPECT_EQ(Tags(), c.tagNames);
		EXPECT_STREQ(Access::Name(page)->Text(), c.name);
		EXPECT_STREQ(Access::Version(page)->Text(), c.version);
		// The page stays changed only if neither record was there. A damaged record still counts
		// as a load and resets the mark.
		EXPECT_EQ(page->IsChanged(), !c.descriptorThere && !c.tagsThere);
	}
}

// A sound descriptor may lack fields. Those read as empty, off or zero without an alert, and what
// the page held before does not show through.
TEST_F(TagDataFileTest, MissingDescriptorFieldsLeaveTheirFieldsEmpty)
{
	std::string path = Path("sparse.Tag");
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		BResources resources(&file);
		BMessage descriptor;
		descriptor.AddString("doctype_name", "svg");
		add_record(&resources, 0, "Quorin_tag_data_file_descriptor", descriptor);
		// An empty message is a valid "tags" record. It means no tags, whereas a missing record
		// would bring up the damaged file alert.
		add_record(&resources, 1, "tags", BMessage());
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	// Switched on first, so that the off state checked below can only come from the load.
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	ScriptedAlerts alerts;
	LoadFrom(path);
	EXPECT_TRUE(alerts.records.empty());
	EXPECT_STREQ(Access::Name(page)->Text(), "");
	EXPECT_STREQ(Access::DoctypeName(page)->Text(), "svg");
	EXPECT_STREQ(Access::DoctypeDTD(page)->Text(), "");
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	// A descriptor without a version gives 0.00, unlike a damaged descriptor, which leaves the
	// 1.00 of a cleared page.
	EXPECT_STREQ(Access::Version(page)->Text(), "0.00");
	EXPECT_TRUE(Tags().empty());
	EXPECT_EQ(Access::CurrentTag(page), nullptr);
}

// The text is read up to the first character that does not belong to a number, so "  3.25x" is
// stored as 3.25 and a text without a number as 0.
TEST_F(TagDataFileTest, TheVersionFieldIsReadAsANumber)
{
	struct Case {
		const char* text;
		float stored;
		const char* shown;
	};
	// What a load shows is the number with two decimals, cut to four characters: 123456 becomes
	// "123456.00" and shows as "1234", and -1 becomes "-1.00" and shows as "-1.0". The stored
	// float is not cut.
	const Case cases[] = {
		{"2.5", 2.5f, "2.50"},
		{"  3.25x", 3.25f, "3.25"},
		{"not a number", 0.0f, "0.00"},
		{"", 0.0f, "0.00"},
		{"-1", -1.0f, "-1.0"},
		{"123456", 123456.0f, "1234"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		page->Clear();
		Access::Version(page)->SetText(c.text);
		ASSERT_EQ(SaveTo(Path("version.Tag")), B_OK);
		BMessage descriptor = read_record(Path("version.Tag"), "Quorin_tag_data_file_descriptor");
		// The default of 99 is in no case, so a version missing from the record cannot pass for a
		// stored 0.
		EXPECT_FLOAT_EQ(descriptor.GetFloat("version", 99), c.stored);
		LoadFrom(Path("version.Tag"));
		EXPECT_STREQ(Access::Version(page)->Text(), c.shown);
	}
}

TEST_F(TagDataFileTest, OtherResourcesSurviveAndASecondSaveReplacesTheFirst)
{
	std::string path = Path("shared.Tag");
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		BResources resources(&file);
		ASSERT_EQ(resources.AddResource('ICON', 1, "pixels", 6, "icon"), B_OK);
		// Has the same type code as the page's own records but is no flattened message, so a save
		// has to go by more than the type to leave it alone.
		ASSERT_EQ(resources.AddResource(B_MESSAGE_TYPE, 7, "x", 1, "foreign"), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	AddTag("first");
	ASSERT_EQ(SaveTo(path), B_OK);
	page->Clear();
	AddTag("second");
	ASSERT_EQ(SaveTo(path), B_OK);

	// Opened only after both saves, so this reads what is on disk and not an earlier view of it.
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	size_t size = 0;
	const void* icon = resources.LoadResource('ICON', 1, &size);
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(std::string(static_cast<const char*>(icon), size), "pixels");
	EXPECT_TRUE(resources.HasResource(B_MESSAGE_TYPE, 7));
	int32 messages = 0;
	int32 id = 0;
	const char* name = nullptr;
	for (int32 i = 0; resources.GetResourceInfo(B_MESSAGE_TYPE, i, &id, &name, &size); i++)
		messages++;
	// One foreign record, one descriptor and one tag record. If the second save added its records
	// instead of replacing the first ones, there would be five.
	EXPECT_EQ(messages, 3);
	BMessage tags = read_record(path, "tags");
	EXPECT_TRUE(tags.HasMessage("second"));
	EXPECT_FALSE(tags.HasMessage("first"));
}

TEST_F(TagDataFileTest, ASaveReplacesTheRecordThatWasReadAndNoOther)
{
	// The first "tags" in the file (id 7) is what loads; a second one (id 3) and a foreign
	// record at the usual content id 1 are not the page's to write.
	std::string path = Path("shadowed.Tag");
	BMessage descriptor;
	descriptor.AddString("name", "L");
	BMessage current;
	TagTemplate shown("shown");
	BMessage shownRecord;
	shown.Archive(&shownRecord);
	current.AddMessage("shown", &shownRecord);
	BMessage stale;
	// A record without any message field. Had the reload below picked this one, the list would
	// come up without "shown" and "added".
	stale.AddString("stale", "x");
	BMessage foreign;
	foreign.AddString("owner", "someone else");
	{
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		BResources resources(&file);
		add_record(&resources, 0, "Quorin_tag_data_file_descriptor", descriptor);
		add_record(&resources, 1, "foreign", foreign);
		add_record(&resources, 7, "tags", current);
		add_record(&resources, 3, "tags", stale);
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	// Opens the file afresh on each call, so the bytes are those on disk at that moment. A record
	// that has gone gives "missing", which then differs from the bytes taken earlier.
	auto bytes_of = [&](int32 id) {
		BFile file(path.c_str(), B_READ_ONLY);
		BResources resources(&file);
		size_t size = 0;
		const void* data = resources.LoadResource(B_MESSAGE_TYPE, id, &size);
		return data != nullptr ? std::string(static_cast<const char*>(data), size) : "missing";
	};
	const std::string foreignBytes = bytes_of(1);
	const std::string staleBytes = bytes_of(3);

	LoadFrom(path);
	ASSERT_EQ(Tags(), std::vector<std::string>{"shown"});
	AddTag("added");
	ASSERT_EQ(SaveTo(path), B_OK);

	// Loading again shows that "added" went into the record that a load reads, and not into a copy
	// behind it.
	LoadFrom(path);
	EXPECT_EQ(Tags(), (std::vector<std::string>{"shown", "added"}));
	EXPECT_EQ(bytes_of(1), foreignBytes);
	EXPECT_EQ(bytes_of(3), staleBytes);
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	std::vector<int32> ids;
	int32 id = 0;
	for (int32 i = 0; resources.GetResourceInfo(B_MESSAGE_TYPE, i, &id, nullptr, nullptr); i++)
		ids.push_back(id);
	// The order counts as much as the ids. If a save removed record 7 and added it again at the
	// end, record 3 would become the first "tags" and the next load would read the stale one.
	EXPECT_EQ(ids, (std::vector<int32>{0, 1, 7, 3}));
}

// A file with other content is refused by both directions. A new, still empty file is accepted by
// a save, as the other tests show.
TEST_F(TagDataFileTest, AFileThatIsNoResourceFileGivesBothAlertsAndIsNeverWritten)
{
	std::string path = Path("plain.txt");
	storage_test::WriteBytes(path, "just some text\n");
	AddTag("kept");
	{
		// The block ends this set of scripted alerts, so the save below starts with an empty list
		// of records.
		ScriptedAlerts alerts;
		LoadFrom(path);
		EXPECT_EQ(alert_texts(alerts), (std::vector<std::string>{kNotValid, kDamaged}));
		// Nothing was read, so nothing was cleared.
		EXPECT_EQ(Tags(), std::vector<std::string>{"kept"});
		EXPECT_TRUE(page->IsChanged());
	}

	AddTag("new");
	ScriptedAlerts alerts;
	// The file was opened for writing, so it is the content that makes the save fail, not the open
	// mode.
	EXPECT_NE(SaveTo(path), B_OK);
	EXPECT_EQ(alert_texts(alerts),
		std::vector<std::string>{
			std::string(kCouldNotSave) + " It is not a data file, so it was left as it was."});
	EXPECT_TRUE(page->IsChanged());
	EXPECT_EQ(storage_test::ReadBytes(path), "just some text\n");
}

TEST_F(TagDataFileTest, ASaveThatFailsIsReportedAndKeepsTheChanges)
{
	std::string path = Path("full.Tag");
	AddTag("old");
	ASSERT_EQ(SaveTo(path), B_OK);
	std::string before = storage_test::ReadBytes(path);

	AddTag("new");
	ScriptedAlerts alerts;
	// The table of system calls is global. It is put back straight after the save and before the
	// first check, or later writes in the same process would fail as well.
	BPrivate::gStorageSystemCalls.write = failing_write;
	status_t status = SaveTo(path);
	BPrivate::reset_storage_system_calls();
	EXPECT_NE(status, B_OK);
	EXPECT_EQ(alert_texts(alerts),
		std::vector<std::string>{std::string(kCouldNotSave) + " The disk is full."});
	EXPECT_TRUE(page->IsChanged());
	// The old file is intact byte for byte: a failed save must not cost the user the version
	// already on disk.
	EXPECT_EQ(storage_test::ReadBytes(path), before);

	// A read-only file cannot be written either.
	BFile readOnly(path.c_str(), B_READ_ONLY);
	// Called directly because SaveTo() would open the file for writing.
	EXPECT_NE(page->Save(&readOnly), B_OK);
	// The records add up over the test: one alert for the full disk and one for the read-only
	// file.
	EXPECT_EQ(alerts.records.size(), 2u);
	EXPECT_TRUE(page->IsChanged());
}

TEST_F(TagDataFileTest, AnEmptyDocumentSavesAnEmptyRecordAndLoadsToNoSelection)
{
	ASSERT_EQ(SaveTo(Path("empty.Tag")), B_OK);
	EXPECT_TRUE(read_record(Path("empty.Tag"), "tags").IsEmpty());
	// Without this tag an empty list after the load would prove nothing.
	AddTag("gone");
	ScriptedAlerts alerts;
	LoadFrom(Path("empty.Tag"));
	EXPECT_TRUE(alerts.records.empty());
	EXPECT_TRUE(Tags().empty());
	EXPECT_EQ(Access::CurrentTag(page), nullptr);
	// With no tag selected there is nothing to give a type to, so the field is disabled.
	EXPECT_FALSE(Access::TagType(page)->IsEnabled());
}

TEST_F(TagDataFileTest, GeneratedRecordKeepsListOrderAndUnnamedTags)
{
	BMessage tags;
	BMessage unnamed;
	// This record has no "name". The field it is stored under, "q", is not used in its place, so
	// the tag appears in the list with an empty name.
	unnamed.AddInt32("type", TAG_BLOCK);
	BMessage named;
	named.AddString("name", "n");
	tags.AddMessage("z", &named);
	tags.AddMessage("q", &unnamed);
	// A field that is not a message is skipped on reading, and is therefore gone from the
	// generated record too.
	tags.AddInt32("not a tag", 5);
	page->OpenTagArchive(&tags);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_EQ(Tags(), (std::vector<std::string>{"n", ""}));

	// Reordered tags are written in the list's order; the unnamed one is not dropped.
	Access::TagList(page)->MoveItem(1, 0);
	// The caller owns the message that GenerateTagArchive() returns.
	std::unique_ptr<BMessage> generated(page->GenerateTagArchive());
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	// The first field is asked for by index, as the test makes no assumption about the key an
	// unnamed tag is written under.
	ASSERT_EQ(generated->GetInfo(B_MESSAGE_TYPE, 0, &name, &type, &count), B_OK);
	BMessage first;
	ASSERT_EQ(generated->FindMessage(name, &first), B_OK);
	EXPECT_EQ(first.GetInt32("type", -1), TAG_BLOCK);
	ASSERT_EQ(generated->GetInfo(B_MESSAGE_TYPE, 1, &name, &type, &count), B_OK);
	EXPECT_STREQ(name, "n");
	EXPECT_EQ(generated->CountNames(B_MESSAGE_TYPE), 2);

	page->Clear();
	page->OpenTagArchive(generated.get());
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(Tags(), (std::vector<std::string>{"", "n"}));
}

TEST_F(TagDataFileTest, AFileWithMoreThanATagKeepsSaysHowMuchWasLeftOut)
{
	const std::string limits = "This file holds more than a tag keeps (at most 64 attributes, "
							   "each with at most 64 values). Left out: ";
	const std::string after = ". Saving writes the file without them.";
	struct Case {
		const char* what;
		// Per tag: its number of attributes, and the values of each of them.
		std::vector<std::pair<int, int>> tags;
		const char* leftOut;
	};
	// Values are counted only for attributes that are kept. In "both", the first tag drops 2 of 66
	// attributes, and the 64 that remain lose 2 values each, which makes 128; the second tag loses
	// 1, so 129 in all. In "values too many in two tags" it is 2 times 1 plus 6, which is 8.
	const Case cases[] = {
		{"within the limits", {{64, 64}, {3, 2}}, nullptr},
		{"one attribute too many", {{65, 1}}, "1 attribute"},
		{"values too many in two tags", {{2, 65}, {1, 70}}, "8 values"},
		{"both", {{66, 66}, {1, 65}}, "2 attributes and 129 values"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage tags;
		for (size_t t = 0; t < c.tags.size(); t++) {
			BMessage tag;
			tag.AddString("name", ("tag" + std::to_string(t)).c_str());
			for (int a = 0; a < c.tags[t].first; a++) {
				BMessage attribute;
				attribute.AddString("name", ("a" + std::to_string(a)).c_str());
				attribute.AddInt32("type", ATTRIBUTE_ENUMERATED);
				for (int v = 0; v < c.tags[t].second; v++)
					attribute.AddString("value", ("v" + std::to_string(v)).c_str());
				tag.AddMessage("attribute", &attribute);
			}
			tags.AddMessage(tag.GetString("name"), &tag);
		}
		BMessage descriptor;
		descriptor.AddString("name", "Big");
		const std::string path = Path("big.Tag");
		{
			BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
			BResources resources(&file, true);
			add_record(&resources, 0, "Quorin_tag_data_file_descriptor", descriptor);
			add_record(&resources, 1, "tags", tags);
			ASSERT_EQ(resources.Sync(), B_OK);
		}
		{
			ScriptedAlerts alerts;
			LoadFrom(path);
			if (c.leftOut == nullptr) {
				EXPECT_TRUE(alerts.records.empty());
			} else {
				EXPECT_EQ(alert_texts(alerts),
					std::vector<std::string>{limits + c.leftOut + after});
			}
		}
		// Saving would drop them: the user decides.
		EXPECT_EQ(page->IsChanged(), c.leftOut != nullptr);
		EXPECT_EQ(Tags().size(), c.tags.size());
		// The page shows the first tag and its first attribute after a load, so the lists are
		// compared with the first pair of the case.
		const int kept = std::min(c.tags[0].first, 64);
		EXPECT_EQ(Attributes().size(), size_t(kept));
		EXPECT_EQ(Values().size(), size_t(std::min(c.tags[0].second, 64)));

		// Saved to a second file. Loading that one without an alert shows that the file written
		// holds no more than the limits allow.
		ASSERT_EQ(SaveTo(Path("saved.Tag")), B_OK);
		BMessage saved = read_record(Path("saved.Tag"), "tags");
		BMessage first;
		ASSERT_EQ(saved.FindMessage("tag0", &first), B_OK);
		type_code type = 0;
		int32 count = 0;
		ASSERT_EQ(first.GetInfo("attribute", &type, &count), B_OK);
		EXPECT_EQ(count, kept);
		ScriptedAlerts alerts;
		LoadFrom(Path("saved.Tag"));
		EXPECT_TRUE(alerts.records.empty());
		EXPECT_FALSE(page->IsChanged());
	}
}

namespace {

// A tag data file holding `content` and a descriptor, written as another program would.
void write_tag_file(const std::string& path, const BMessage& content)
{
	BMessage descriptor;
	descriptor.AddString("name", "Markup");
	descriptor.AddBool("case_sensitive", false);
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file);
	add_record(&resources, 0, "Quorin_tag_data_file_descriptor", descriptor);
	add_record(&resources, 1, "tags", content);
	ASSERT_EQ(resources.Sync(), B_OK);
}

// Builds a tag whose pair flag and kinds follow from the numbers: big_tag(5, 1, 70) is a single
// tag of type 2 with one attribute of type 0 and 70 values. The values are added whatever the
// attribute's type, so types that show no value list carry them too.
BMessage big_tag(int32 number, int32 attributes, int32 values)
{
	BMessage tag;
	tag.AddString("name", ("tag" + std::to_string(number)).c_str());
	tag.AddBool("pair_tag", number % 2 == 0);
	tag.AddInt32("type", number % 3);
	for (int32 a = 0; a < attributes; a++) {
		BMessage attribute;
		attribute.AddString("name", ("attribute" + std::to_string(a)).c_str());
		attribute.AddInt32("type", a % 4);
		for (int32 v = 0; v < values; v++)
			attribute.AddString("value", ("value" + std::to_string(v)).c_str());
		tag.AddMessage("attribute", &attribute);
	}
	return tag;
}

// Reads the whole file from offset 0. A short read or an error fails the calling test, because the
// count must equal the size.
std::string file_bytes(const std::string& path)
{
	BFile file(path.c_str(), B_READ_ONLY);
	off_t size = 0;
	file.GetSize(&size);
	std::string bytes(size_t(size), '\0');
	EXPECT_EQ(file.ReadAt(0, bytes.data(), bytes.size()), ssize_t(size));
	return bytes;
}

// glibc counts large blocks that it maps separately in hblkhd and not in uordblks, so the two are
// added.
size_t heap_in_use()
{
	struct mallinfo2 info = mallinfo2();
	return info.uordblks + info.hblkhd;
}

} // namespace

// Every kind of tag record a file may hold: the save writes what archiving the loaded tags
// anew gives, and a file the editor wrote comes back byte for byte.
TEST_F(TagDataFileTest, ASaveWritesTheBytesOfTheLoadedTagsArchivedAnew)
{
	BMessage content;
	BMessage plain = big_tag(0, 0, 0);
	// Exactly at both limits, so nothing of it may be dropped.
	BMessage full = big_tag(1, 64, 64);
	// Shares the name "tag1" with the tag above. A BMessage keeps equal names in one field, so
	// without positions it is read directly after that tag, although it is added later.
	BMessage twin = big_tag(1, 2, 0);
	BMessage nameless = big_tag(3, 1, 1);
	nameless.ReplaceString("name", "");
	BMessage extra = big_tag(4, 1, 1);
	extra.AddString("comment", "not kept");
	// Six values over the limit. The alerts this causes are caught by the scripted alerts below.
	BMessage tooMany = big_tag(5, 1, 70);
	// The type comes before the name and there is no "pair_tag", so copying the record as it
	// stands would not give the bytes of a fresh archive.
	BMessage disordered;
	disordered.AddInt32("type", 2);
	disordered.AddString("name", "disordered");
	content.AddMessage("tag0", &plain);
	content.AddMessage("tag1", &full);
	content.AddMessage("tag3", &nameless);
	content.AddMessage("tag1", &twin);
	content.AddMessage("tag4", &extra);
	content.AddMessage("tag5", &tooMany);
	content.AddMessage("odd", &disordered);
	std::string path = Path("kinds.Tag");
	write_tag_file(path, content);

	// The same file read by a second page, whose archive is the one a save used to flatten.
	ScriptedAlerts alerts;
	TagEditorView* other = new TagEditorView(tabs);
	{
		BFile file(path.c_str(), B_READ_WRITE);
		other->Load(&file);
	}
	ASSERT_TRUE(RunLoopersUntilIdle());
	std::unique_ptr<BMessage> expected(other->GenerateTagArchive());
	LoadFrom(path);
	std::string saved = Path("saved.Tag");
	ASSERT_EQ(SaveTo(saved), B_OK);
	BFile file(saved.c_str(), B_READ_ONLY);
	BResources resources(&file);
	size_t size = 0;
	// The pointer stays valid only as long as `resources` does, which lives until the end of the
	// test.
	const char* tags
		= static_cast<const char*>(resources.LoadResource(B_MESSAGE_TYPE, "tags", &size));
	ASSERT_NE(tags, nullptr);
	std::string flat(size_t(expected->FlattenedSize()), '\0');
	ASSERT_EQ(expected->Flatten(flat.data(), ssize_t(flat.size())), B_OK);
	// Compared with == inside EXPECT_TRUE, so that a failure does not print both records in full.
	EXPECT_TRUE(std::string(tags, size) == flat);

	// Written by the editor: loaded and saved again, nothing moves.
	std::string before = file_bytes(saved);
	LoadFrom(saved);
	ASSERT_EQ(SaveTo(saved), B_OK);
	EXPECT_TRUE(file_bytes(saved) == before);
}

TEST_F(TagDataFileTest, ALoadedTagHoldsAtMostHalfAgainItsBytesInTheFile)
{
	// With 16 attributes of 8 values each this makes 256,000 values, enough for the cost per value
	// to outweigh what the page and its lists need anyway.
	const int32 kTags = 2000;
	// The message is built and written in its own block, so its memory is released before the
	// first measurement.
	std::string path = Path("many.Tag");
	{
		BMessage content;
		for (int32 t = 0; t < kTags; t++) {
			BMessage tag = big_tag(t, 16, 8);
			content.AddMessage(("tag" + std::to_string(t)).c_str(), &tag);
		}
		write_tag_file(path, content);
	}
	size_t fileSize = file_bytes(path).size();
	malloc_trim(0);
	size_t before = heap_in_use();
	LoadFrom(path);
	ASSERT_EQ(Access::TagList(page)->CountItems(), kTags);
	// Includes whatever the load keeps, list items as well as tags. The subtraction is unsigned,
	// so a heap that had shrunk would give a huge number and fail the check.
	size_t held = heap_in_use() - before;
	// A file of 10 MB, for example, may lead to at most 15 MB of heap.
	EXPECT_LE(double(held), 1.5 * double(fileSize)) << held << " bytes for a file of " << fileSize;
}
