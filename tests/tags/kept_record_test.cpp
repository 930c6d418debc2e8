// A tag read from a file keeps its record's bytes until it changes: what a save writes of it,
// beside what archiving the same tag gives.
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagContentRecord.h"
#include "tags/TagTemplate.h"
#include "tests/tags/TagTestSupport.h"

#include <app/Message.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Builds a record with its fields in the order a tag archives them; the byte comparisons below
// depend on that order. Attribute types cycle through 0 to 3, so a1 and a5 have type 1, the
// enumerated kind.
BMessage tag_record(const char* name, int32 attributes, int32 values)
{
	BMessage record;
	record.AddString("name", name);
	record.AddBool("pair_tag", true);
	record.AddInt32("type", TAG_BLOCK);
	for (int32 a = 0; a < attributes; a++) {
		BMessage attribute;
		attribute.AddString("name", ("a" + std::to_string(a)).c_str());
		attribute.AddInt32("type", a % 4);
		// With no values the field is left out altogether, which makes a1 an enumerated attribute
		// without values.
		for (int32 v = 0; v < values; v++)
			attribute.AddString("value", ("v" + std::to_string(v)).c_str());
		record.AddMessage("attribute", &attribute);
	}
	return record;
}

// The buffer has exactly the size the record announces, so a difference between that size and what
// is written would show up in the comparisons.
std::string flatten(const BMessage& record)
{
	std::string bytes(size_t(record.FlattenedSize()), '\0');
	EXPECT_EQ(record.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	return bytes;
}

// The tags read as a load reads them: from the checked bytes of a content record.
std::vector<std::unique_ptr<TagTemplate>> read_tags(const BMessage& content)
{
	// These bytes serve the check only. The tags are read below from each record flattened by
	// itself.
	std::string bytes = flatten(content);
	EXPECT_EQ(BMessage::CheckFlattened(bytes.data(), ssize_t(bytes.size())), B_OK);
	std::vector<std::unique_ptr<TagTemplate>> tags;
	// Goes by distinct names, then by entries under a name, so records with equal names come out
	// together. The two "td" records of the first test are entries 0 and 1 of one name.
	for (int32 i = 0; i < content.CountNames(B_MESSAGE_TYPE); i++) {
		const char* name = nullptr;
		type_code type = 0;
		int32 count = 0;
		content.GetInfo(B_MESSAGE_TYPE, i, &name, &type, &count);
		for (int32 entry = 0; entry < count; entry++) {
			const BMessage* record = nullptr;
			content.PeekMessage(name, entry, &record);
			// Shared, because the tag may keep pointing into these bytes after the loop has moved
			// on; the owner is handed over along with the pointer.
			auto flat = std::make_shared<std::string>(flatten(*record));
			bool positioned = false;
			int32 position = 0;
			// Pointer and length move by the same 12 bytes, so the body still ends where the
			// record ends.
			TagTemplate* tag = TagTemplate::FromRecordBody(flat->data() + 12, flat->size() - 12,
				flat, &positioned, &position);
			// Null means that the bytes cannot be kept as they are, and the tag is then built from
			// the message. Either way the vector owns it.
			tags.emplace_back(tag != nullptr ? tag : new TagTemplate(record));
		}
	}
	return tags;
}

// What a save writes of the tags, in list order.
std::string written(const std::vector<std::unique_ptr<TagTemplate>>& tags)
{
	// Prepare comes before Bytes, and the size the record announces must match what it really
	// gives.
	TagContentRecord record;
	for (size_t i = 0; i < tags.size(); i++)
		record.AddTag(tags[i].get(), int32(i));
	EXPECT_EQ(record.Prepare(), B_OK);
	std::string bytes = record.Bytes();
	EXPECT_EQ(bytes.size(), record.FlattenedSize());
	return bytes;
}

// The same tags archived anew, as the page's archive of its list does.
std::string archived(const std::vector<std::unique_ptr<TagTemplate>>& tags)
{
	// The position goes in after the tag's own fields, and a nameless tag is filed under
	// "unnamed". A save must agree with both to give equal bytes.
	BMessage content;
	for (size_t i = 0; i < tags.size(); i++) {
		BMessage record;
		tags[i]->Archive(&record);
		record.AddInt32("position", int32(i));
		content.AddMessage(tags[i]->Name()[0] != '\0' ? tags[i]->Name() : "unnamed", &record);
	}
	return flatten(content);
}

TEST(KeptTagRecords, UnopenedTagsAreWrittenAsReadInTheBytesOfANewArchive)
{
	BMessage content;
	// 64 attributes fill a tag completely and can still be kept; the 65 further down are one too
	// many.
	BMessage big = tag_record("big", 64, 64);
	BMessage plain = tag_record("p", 0, 0);
	BMessage noValues = tag_record("td", 3, 0);
	BMessage positioned = tag_record("td", 2, 2);
	// The 7 must not survive: a save writes the place in the list, which is 3 for this tag.
	positioned.AddInt32("position", 7);
	BMessage nameless = tag_record("", 1, 1);
	// Not what a tag writes back: read as a record, archived anew.
	BMessage extra = tag_record("x", 1, 1);
	extra.AddString("comment", "dropped by a save");
	BMessage tooMany = tag_record("many", 65, 1);
	for (BMessage* record : { &big, &plain, &noValues, &positioned, &nameless, &extra, &tooMany })
		content.AddMessage(record->GetString("name", "unnamed")[0] != '\0'
				? record->GetString("name", "")
				: "unnamed",
			record);

	std::vector<std::unique_ptr<TagTemplate>> tags = read_tags(content);
	ASSERT_EQ(tags.size(), 7u);
	size_t ignored = 0;
	uint32 fields = 0;
	uint32 crc = 0;
	// A non-null answer means that the tag still holds the bytes it was read from. The out values
	// do not matter here.
	EXPECT_NE(tags[0]->KeptRecordFields(&ignored, &fields, &crc), nullptr);
	EXPECT_NE(tags[2]->KeptRecordFields(&ignored, &fields, &crc), nullptr);
	EXPECT_EQ(tags[5]->KeptRecordFields(&ignored, &fields, &crc), nullptr);
	EXPECT_EQ(tags[6]->KeptRecordFields(&ignored, &fields, &crc), nullptr);
	// Must be taken before archiving, which builds the tags and drops their kept bytes. Otherwise
	// both sides would come from built attributes and the kept path would go untested.
	std::string saved = written(tags);
	EXPECT_TRUE(saved == archived(tags));
	// Archiving built every tag: what is written now comes from the attributes alone.
	EXPECT_EQ(tags[0]->KeptRecordFields(&ignored, &fields, &crc), nullptr);
	EXPECT_TRUE(written(tags) == saved);
}

// Calling Attributes() already builds the tag and ends its kept record, so edits made through here
// start from a built tag. Renaming, pair flag, kind and adding an attribute act on one still
// holding its bytes.
TagAttribute* first_attribute(TagTemplate& tag)
{
	return tag.Attributes()[0];
}

// Every way the model changes a tag: none may leave the bytes it was read from to be written.
TEST(KeptTagRecords, EveryEditOfATagIsWrittenNotTheBytesItWasReadFrom)
{
	// Each edit must differ from what tag_record gives: a pair tag of block type whose first
	// attribute has type 0. Moving a0 to 2 puts it before a2, giving a1 a0 a2; moving to 1 would
	// change nothing.
	const std::vector<std::pair<const char*, std::function<void(TagTemplate&)>>> edits = {
		{ "rename", [](TagTemplate& tag) { tag.SetName("renamed"); } },
		{ "pair flag", [](TagTemplate& tag) { tag.SetPairTag(false); } },
		{ "kind", [](TagTemplate& tag) { tag.SetType(TAG_TABLE); } },
		{ "add attribute",
			[](TagTemplate& tag) { tag.AddAttribute(new TagAttribute("new", &tag)); } },
		{ "remove attribute",
			[](TagTemplate& tag) { delete tag.RemoveAttribute(first_attribute(tag)); } },
		{ "move attribute",
			[](TagTemplate& tag) { tag.MoveAttribute(first_attribute(tag), 2); } },
		{ "rename attribute",
			[](TagTemplate& tag) { first_attribute(tag)->SetName("renamed"); } },
		{ "attribute kind",
			[](TagTemplate& tag) { first_attribute(tag)->SetType(ATTRIBUTE_COLOR); } },
		{ "add value",
			[](TagTemplate& tag) {
				TagAttribute* attribute = first_attribute(tag);
				attribute->AddValue(new TagAttributeValue("new", attribute));
			} },
		{ "remove value",
			[](TagTemplate& tag) {
				TagAttribute* attribute = first_attribute(tag);
				// Removal hands the value back to the caller, so it is deleted here.
				delete attribute->RemoveValue(attribute->Values()[0]);
			} },
		{ "move value",
			[](TagTemplate& tag) {
				TagAttribute* attribute = first_attribute(tag);
				attribute->MoveValue(attribute->Values()[0], 2);
			} },
		{ "change value",
			[](TagTemplate& tag) { first_attribute(tag)->Values()[1]->SetValue("changed"); } },
	};
	for (const auto& [what, edit] : edits) {
		SCOPED_TRACE(what);
		BMessage content;
		BMessage first = tag_record("first", 3, 3);
		BMessage second = tag_record("second", 3, 3);
		content.AddMessage("first", &first);
		content.AddMessage("second", &second);
		std::vector<std::unique_ptr<TagTemplate>> tags = read_tags(content);
		ASSERT_EQ(tags.size(), 2u);
		std::string before = written(tags);
		// Only the second tag is edited. The first keeps its bytes, so the next save mixes a kept
		// record with a newly built one.
		edit(*tags[1]);
		std::string after = written(tags);
		// Both checks are needed: the first shows that something of the edit was written, the
		// second that all of it was, in an archive's form.
		EXPECT_TRUE(after != before) << "the edit is not in what a save writes";
		EXPECT_TRUE(after == archived(tags)) << "a save writes other bytes than an archive";
	}
}

} // namespace

TEST(KeptTagRecords, ALookAtTheAttributeNamesReadsTheKeptBytesAndBuildsNothing)
{
	BMessage content;
	BMessage noValues = tag_record("td", 3, 0);
	BMessage withValues = tag_record("th", 5, 2);
	content.AddMessage("td", &noValues);
	content.AddMessage("th", &withValues);
	std::vector<std::unique_ptr<TagTemplate>> tags = read_tags(content);
	ASSERT_EQ(tags.size(), 2u);

	using Seen = std::vector<std::pair<std::string, bool>>;
	// The names are copied because a view may point into the kept bytes, which are gone once the
	// tag is built.
	auto look = [](const TagTemplate& tag) {
		Seen seen;
		tag.ForEachAttributeName([&](std::string_view name, bool enumeratedWithoutValues) {
			seen.emplace_back(std::string(name), enumeratedWithoutValues);
		});
		return seen;
	};
	size_t size = 0;
	uint32 fields = 0;
	uint32 crc = 0;
	std::vector<Seen> kept;
	for (const auto& tag : tags) {
		kept.push_back(look(*tag));
		// Still non-null after the look, so reading the names has not built the attributes.
		EXPECT_NE(tag->KeptRecordFields(&size, &fields, &crc), nullptr) << tag->Name();
	}
	// The second attribute of each is enumerated; only "td" has no values for it.
	EXPECT_EQ(kept[0], (Seen{{"a0", false}, {"a1", true}, {"a2", false}}));
	// Types run 0, 1, 2, 3, 0, so a1 is again the only enumerated one, and its two values make the
	// flag false.
	EXPECT_EQ(kept[1], (Seen{{"a0", false}, {"a1", false}, {"a2", false}, {"a3", false},
		{"a4", false}}));
	// Built, the tags answer the same.
	for (size_t i = 0; i < tags.size(); i++) {
		// This call is what builds the tag, so it has to come before the check that the kept
		// record is gone.
		ASSERT_NE(tags[i]->Attributes()[0], nullptr);
		EXPECT_EQ(tags[i]->KeptRecordFields(&size, &fields, &crc), nullptr);
		EXPECT_EQ(look(*tags[i]), kept[i]);
	}
}
