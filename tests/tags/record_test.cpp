// Tag and attribute records: reading, writing and the round trip.
#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tests/tags/TagTestSupport.h"

#include <app/Message.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Walks the record by field index until GetInfo fails past the last one, so the names come out in
// the record's own order and a comparison checks order as well as presence. A field holding
// several values is listed once: two "attribute" messages still give one "attribute".
std::vector<std::string> field_names(const BMessage& record)
{
	std::vector<std::string> names;
	const char* name;
	type_code type;
	for (int32 i = 0; record.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
		names.push_back(name);
	return names;
}

// Builds the record of one attribute with the values "v0", "v1" and so on. With a count of 0 the
// record gets no "value" field at all, which is different from a field holding an empty text.
BMessage attribute_record(const std::string& name, int32 values)
{
	BMessage record;
	record.AddString("name", name.c_str());
	record.AddInt32("type", ATTRIBUTE_ENUMERATED);
	for (int32 i = 0; i < values; i++)
		record.AddString("value", ("v" + std::to_string(i)).c_str());
	return record;
}

TEST(TagRecords, ReadingStopsAtSixtyFourEntries)
{
	BMessage record;
	record.AddString("name", "big");
	for (int32 i = 0; i < 70; i++) {
		// Entry 0 alone gets 70 values, so a single record goes over both limits, that on
		// attributes and that on values.
		BMessage attribute = attribute_record("a" + std::to_string(i), i == 0 ? 70 : 0);
		record.AddMessage("attribute", &attribute);
	}
	TagTemplate tag(&record);
	std::vector<TagAttribute*> attributes = attributes_of(tag);
	ASSERT_EQ(attributes.size(), static_cast<size_t>(kMaxTagAttributes));
	// The array ends with a null pointer even when full, so it needs one slot more than the limit.
	// Walks such as the one in the last test of this file rely on that null to stop.
	EXPECT_EQ(tag.Attributes()[kMaxTagAttributes], nullptr);
	EXPECT_STREQ(attributes.front()->Name(), "a0");
	// Entries are taken from the front: a0 to a63 stay and a64 to a69 are dropped.
	EXPECT_STREQ(attributes.back()->Name(), "a63");
	for (TagAttribute* attribute : attributes)
		EXPECT_EQ(attribute->Tag(), &tag);

	TagAttribute* first = attributes.front();
	std::vector<TagAttributeValue*> values = values_of(*first);
	ASSERT_EQ(values.size(), static_cast<size_t>(kMaxAttributeValues));
	EXPECT_EQ(first->Values()[kMaxAttributeValues], nullptr);
	EXPECT_STREQ(values.back()->Value(), "v63");
	EXPECT_EQ(values.back()->Attribute(), first);
	// A full array read from a file still refuses more.
	TagAttribute* extra = new TagAttribute("extra", &tag);
	// The name "extra" is new to the tag, so the refusal comes from the count and not from the
	// duplicate test. A refused attribute still belongs to the caller, hence the delete.
	EXPECT_FALSE(tag.AddAttribute(extra));
	delete extra;
}

TEST(TagRecords, MissingFieldsTakeDefaults)
{
	BMessage empty;
	TagTemplate tag(&empty);
	EXPECT_STREQ(tag.Name(), "");
	EXPECT_STREQ(tag.ListItem()->Text(), "");
	EXPECT_FALSE(tag.IsPairTag());
	EXPECT_EQ(tag.Type(), TAG_INLINE);
	EXPECT_EQ(tag.Attributes()[0], nullptr);

	TagAttribute attribute(&empty, &tag);
	EXPECT_STREQ(attribute.Name(), "");
	EXPECT_STREQ(attribute.ListItem()->Text(), "");
	EXPECT_EQ(attribute.Type(), ATTRIBUTE_PLAIN_TEXT);
	EXPECT_EQ(attribute.Values()[0], nullptr);

	// Fields of the wrong type count as missing.
	BMessage wrong;
	// One record serves as both a tag and an attribute, since the two share the field names "name"
	// and "type". Each field is present but holds another type than the reader asks for.
	wrong.AddInt32("name", 5);
	wrong.AddString("type", "block");
	wrong.AddInt32("value", 1);
	wrong.AddString("attribute", "x");
	TagTemplate wrongTag(&wrong);
	EXPECT_STREQ(wrongTag.Name(), "");
	EXPECT_EQ(wrongTag.Type(), TAG_INLINE);
	EXPECT_EQ(wrongTag.Attributes()[0], nullptr);
	TagAttribute wrongAttribute(&wrong, &tag);
	EXPECT_EQ(wrongAttribute.Values()[0], nullptr);

	// The cast gives the null pointer a type, so that overload resolution picks the constructor
	// reading a record and not one that takes a name.
	TagTemplate fromNull(static_cast<const BMessage*>(nullptr));
	EXPECT_STREQ(fromNull.Name(), "");
}

TEST(TagRecords, NamelessObjectsWriteAnEmptyName)
{
	BMessage record;
	// The attribute has a value but no name, and the record around it has no name either, so both
	// levels are written back from a missing name.
	BMessage nameless;
	nameless.AddString("value", "v");
	record.AddMessage("attribute", &nameless);
	TagTemplate tag(&record);

	BMessage written;
	tag.Archive(&written);
	const char* name = nullptr;
	// The status tells a field that is present but empty from one that is absent; comparing the
	// text alone could not separate the two.
	ASSERT_EQ(written.FindString("name", &name), B_OK);
	EXPECT_STREQ(name, "");
	BMessage attribute;
	ASSERT_EQ(written.FindMessage("attribute", 0, &attribute), B_OK);
	ASSERT_EQ(attribute.FindString("name", &name), B_OK);
	EXPECT_STREQ(name, "");
}

TEST(TagRecords, ReadingKeepsDuplicatesAndKindsAsTheyCome)
{
	BMessage record;
	record.AddString("name", "x");
	record.AddInt32("type", 7);
	for (int i = 0; i < 2; i++) {
		BMessage attribute = attribute_record("same", 0);
		// attribute_record() has already stored a type. Adding another would append a second value
		// under the same name and leave the first in front, so the field is replaced.
		attribute.ReplaceInt32("type", -3);
		attribute.AddString("value", "dup");
		attribute.AddString("value", "dup");
		record.AddMessage("attribute", &attribute);
	}
	TagTemplate tag(&record);
	// Numbers such as 7 here and -3 below come through reading unchanged; they are not mapped to a
	// default kind.
	EXPECT_EQ(tag.Type(), 7);
	EXPECT_EQ(names_of(tag), "same same");
	EXPECT_EQ(tag.Attributes()[1]->Type(), -3);
	EXPECT_EQ(texts_of(*tag.Attributes()[0]), "dup dup");
	// The duplicate test belongs to adding, not reading.
	TagAttribute* third = new TagAttribute("same", &tag);
	// With two attributes the tag is far from full, so it is the name that gets the third one
	// refused.
	EXPECT_FALSE(tag.AddAttribute(third));
	delete third;

	BMessage written;
	tag.Archive(&written);
	// The fallback 0 differs from the expected 7, so a missing field cannot pass for a correct
	// one.
	EXPECT_EQ(written.GetInt32("type", 0), 7);
}

TEST(TagRecords, ArchiveWritesFieldsInOrder)
{
	TagTemplate tag("table");
	tag.SetPairTag(true);
	tag.SetType(TAG_TABLE);
	add_attributes(tag, {"border", "align"});
	TagAttribute* align = tag.Attributes()[1];
	align->SetType(ATTRIBUTE_ENUMERATED);
	add_values(*align, {"left", "center", "right"});

	BMessage record;
	tag.Archive(&record);
	EXPECT_EQ(record.what, 0u);
	// Both attributes sit under the single name "attribute", which is why four names are expected
	// and the count of 2 is checked separately.
	EXPECT_EQ(field_names(record),
		(std::vector<std::string>{"name", "pair_tag", "type", "attribute"}));
	type_code type;
	int32 count = 0;
	ASSERT_EQ(record.GetInfo("attribute", &type, &count), B_OK);
	EXPECT_EQ(type, B_MESSAGE_TYPE);
	EXPECT_EQ(count, 2);
	ASSERT_EQ(record.GetInfo("type", &type, &count), B_OK);
	EXPECT_EQ(type, B_INT32_TYPE);
	ASSERT_EQ(record.GetInfo("pair_tag", &type, &count), B_OK);
	EXPECT_EQ(type, B_BOOL_TYPE);

	BMessage attribute;
	// Nested records keep the order of the tag's array, so index 1 is "align" and index 0 is
	// "border".
	ASSERT_EQ(record.FindMessage("attribute", 1, &attribute), B_OK);
	EXPECT_EQ(attribute.what, 0u);
	EXPECT_EQ(field_names(attribute), (std::vector<std::string>{"name", "type", "value"}));
	EXPECT_STREQ(attribute.GetString("name"), "align");
	EXPECT_EQ(attribute.GetInt32("type", -1), ATTRIBUTE_ENUMERATED);
	const char* text = nullptr;
	ASSERT_EQ(attribute.FindString("value", 2, &text), B_OK);
	EXPECT_STREQ(text, "right");

	BMessage valueless;
	ASSERT_EQ(record.FindMessage("attribute", 0, &valueless), B_OK);
	// An attribute without values writes no "value" field, matching what attribute_record() builds
	// for a count of 0.
	EXPECT_EQ(field_names(valueless), (std::vector<std::string>{"name", "type"}));

	// Archiving into null must simply return; the test passes by getting past these two calls.
	tag.Archive(nullptr);
	align->Archive(nullptr);
}

TEST(TagRecords, WriteThenReadGivesTheSameTag)
{
	TagTemplate original("select \xc3\xa9");
	original.SetPairTag(true);
	original.SetType(TAG_BLOCK);
	add_attributes(original, {"name", "size", "multiple", "color", "empty"});
	const tag_attribute_type kinds[] = {ATTRIBUTE_PLAIN_TEXT, ATTRIBUTE_ENUMERATED,
		ATTRIBUTE_BOOLEAN, ATTRIBUTE_COLOR, ATTRIBUTE_ENUMERATED};
	for (int i = 0; i < 5; i++)
		original.Attributes()[i]->SetType(kinds[i]);
	// The order "1", "2", "10" is not the order of a text sort, which would give "1", "10", "2",
	// so any sorting on the way would show.
	add_values(*original.Attributes()[1], {"1", "2", "10"});
	add_values(*original.Attributes()[3], {"#ff0000", "red"});
	// Renamed into a duplicate: the record must carry it anyway.
	original.Attributes()[0]->SetName("size");

	BMessage record;
	original.Archive(&record);
	// Through the flattened form too, as the data file stores it.
	ssize_t size = record.FlattenedSize();
	// This has to stop the test before the size is used: a negative error code cast to size_t
	// would ask for an enormous vector.
	ASSERT_GT(size, 0);
	std::vector<char> bytes(static_cast<size_t>(size));
	ASSERT_EQ(record.Flatten(bytes.data(), size), B_OK);
	BMessage read;
	ASSERT_EQ(read.Unflatten(bytes.data(), size), B_OK);

	TagTemplate copy(&read);
	EXPECT_STREQ(copy.Name(), original.Name());
	EXPECT_STREQ(copy.ListItem()->Text(), original.Name());
	EXPECT_EQ(copy.IsPairTag(), original.IsPairTag());
	EXPECT_EQ(copy.Type(), original.Type());
	EXPECT_EQ(names_of(copy), "size size multiple color empty");
	// An assertion and not an expectation, because the loop below indexes five entries of the
	// copy.
	ASSERT_EQ(attributes_of(copy).size(), 5u);
	for (int i = 0; i < 5; i++) {
		const TagAttribute* mine = original.Attributes()[i];
		const TagAttribute* theirs = copy.Attributes()[i];
		EXPECT_EQ(theirs->Type(), mine->Type()) << i;
		EXPECT_EQ(texts_of(*theirs), texts_of(*mine)) << i;
		EXPECT_STREQ(theirs->ListItem()->Text(), mine->Name()) << i;
		EXPECT_EQ(theirs->Tag(), &copy);
	}
	// The loop compares the two tags through the same helper and would also pass if both sides
	// were empty, so one list is checked against literal text.
	EXPECT_EQ(texts_of(*copy.Attributes()[3]), "#ff0000 red");
}

} // namespace

TEST(TagRecords, AttributesReadLaterAreThereForWhateverComesFirst)
{
	// The attributes of a read tag are built when first needed; every way in must find them.
	BMessage source;
	source.AddString("name", "img");
	BMessage src = attribute_record("src", 0);
	BMessage alt = attribute_record("alt", 2);
	source.AddMessage("attribute", &src);
	source.AddMessage("attribute", &alt);
	// Each case names the first operation done on a freshly read tag and the attribute names
	// expected afterwards. The "walk" case does nothing, which makes the checking loop itself the
	// first access.
	struct Case {
		const char* what;
		std::function<void(TagTemplate&)> first;
		std::vector<std::string> names;
	};
	const Case cases[] = {
		{"walk", [](TagTemplate&) {}, {"src", "alt"}},
		{"find", [](TagTemplate& t) { EXPECT_EQ(t.FindAttribute("alt"), 1); }, {"src", "alt"}},
		{"add duplicate",
			[](TagTemplate& t) {
				// The name clashes with one that exists only in the record so far, so the refusal
				// shows that adding looks at the record's attributes first.
				TagAttribute* extra = new TagAttribute("src", &t);
				EXPECT_FALSE(t.AddAttribute(extra));
				delete extra;
			},
			{"src", "alt"}},
		{"add", [](TagTemplate& t) { EXPECT_TRUE(t.AddAttribute(new TagAttribute("w", &t))); },
			{"src", "alt", "w"}},
		{"archive",
			[](TagTemplate& t) {
				BMessage record;
				t.Archive(&record);
				BMessage second;
				EXPECT_EQ(record.FindMessage("attribute", 1, &second), B_OK);
				EXPECT_STREQ(second.GetString("name"), "alt");
			},
			{"src", "alt"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage copy(source);
		TagTemplate read(&copy);
		// The outer braces matter: with parentheses the line would declare a function taking a
		// BMessage named source.
		TagTemplate moved{BMessage(source)};
		// The copying constructor keeps nothing of the record it was given.
		copy.MakeEmpty();
		// Both tags are first used after the record behind "read" has been emptied, so whatever
		// they deliver must have been kept by the tags themselves.
		for (TagTemplate* tag : {&read, &moved}) {
			c.first(*tag);
			std::vector<std::string> names;
			for (TagAttribute* const* a = tag->Attributes(); *a != nullptr; a++) {
				names.push_back((*a)->Name());
				EXPECT_EQ((*a)->Tag(), tag);
			}
			EXPECT_EQ(names, c.names);
			EXPECT_STREQ(tag->Name(), "img");
		}
		// Values nested inside an attribute must survive as well: "alt" was built with two, so
		// index 1 holds "v1".
		EXPECT_STREQ(moved.Attributes()[1]->Values()[1]->Value(), "v1");
	}

	// Removing and moving, first thing on a tag read from a record.
	TagTemplate other(&source);
	TagAttribute* second = other.Attributes()[1];
	TagTemplate fresh(&source);
	// Removal goes by object and not by name: fresh has an "alt" of its own, but this pointer
	// belongs to other, so nothing is removed and null comes back.
	EXPECT_EQ(fresh.RemoveAttribute(second), nullptr);
	// Moving index 1 to 0 turns "src", "alt" into "alt", "src".
	EXPECT_TRUE(fresh.MoveAttribute(fresh.Attributes()[1], 0));
	EXPECT_STREQ(fresh.Attributes()[0]->Name(), "alt");
	// A successful removal returns the same pointer and hands ownership to the caller, who deletes
	// it. The array closes up, leaving null at index 1.
	EXPECT_EQ(other.RemoveAttribute(second), second);
	delete second;
	EXPECT_STREQ(other.Attributes()[0]->Name(), "src");
	EXPECT_EQ(other.Attributes()[1], nullptr);
}
