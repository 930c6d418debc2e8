// The tag model: defaults, capacities, duplicates, removal, moving and renaming.
#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"
#include "tests/tags/TagTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(TagModel, NewObjectsStartEmptyWithTheirItems)
{
	// A writable array, changed after construction, shows that the tag holds a copy and not the
	// caller's pointer.
	char name[] = "p";
	TagTemplate tag(name);
	name[0] = 'x';
	EXPECT_STREQ(tag.Name(), "p");
	EXPECT_FALSE(tag.IsPairTag());
	EXPECT_EQ(tag.Type(), TAG_INLINE);
	EXPECT_EQ(tag.Attributes()[0], nullptr);
	ASSERT_NE(tag.ListItem(), nullptr);
	EXPECT_STREQ(tag.ListItem()->Text(), "p");
	// The item points back to its tag, which is how a selected list entry leads to the model
	// object.
	EXPECT_EQ(tag.ListItem()->Tag(), &tag);
	EXPECT_EQ(tag.ListItem()->OutlineLevel(), 0u);
	EXPECT_TRUE(tag.ListItem()->IsExpanded());

	// The tag passed in only sets the back pointer; the attribute enters the tag's array through
	// AddAttribute alone.
	TagAttribute attribute("href", &tag);
	EXPECT_EQ(attribute.Tag(), &tag);
	EXPECT_EQ(attribute.Type(), ATTRIBUTE_PLAIN_TEXT);
	EXPECT_EQ(attribute.Values()[0], nullptr);
	EXPECT_STREQ(attribute.ListItem()->Text(), "href");
	EXPECT_EQ(attribute.ListItem()->Attribute(), &attribute);
	// Created for a tag does not mean held by it.
	EXPECT_EQ(tag.Attributes()[0], nullptr);

	TagAttributeValue value("_blank", &attribute);
	EXPECT_EQ(value.Attribute(), &attribute);
	EXPECT_STREQ(value.ListItem()->Text(), "_blank");
	EXPECT_EQ(value.ListItem()->AttributeValue(), &value);
}

TEST(TagModel, NullNamesBecomeEmpty)
{
	// The cast picks the constructor that takes a name, since a tag can also be built from a
	// message pointer and a bare nullptr would fit both.
	TagTemplate tag(static_cast<const char*>(nullptr));
	TagAttribute attribute(static_cast<const char*>(nullptr), &tag);
	TagAttributeValue value(nullptr, &attribute);
	EXPECT_STREQ(tag.Name(), "");
	EXPECT_STREQ(attribute.Name(), "");
	EXPECT_STREQ(value.Value(), "");
	EXPECT_STREQ(tag.ListItem()->Text(), "");

	// A real name is set first, so the empty result shows that null replaces the old text in tag
	// and item instead of being ignored.
	tag.SetName("a");
	tag.SetName(nullptr);
	EXPECT_STREQ(tag.Name(), "");
	EXPECT_STREQ(tag.ListItem()->Text(), "");
}

TEST(TagModel, AttributesAreLimitedAndUniqueByExactName)
{
	TagTemplate tag("img");
	for (int i = 0; i < kMaxTagAttributes; i++) {
		std::string name = "a" + std::to_string(i);
		// A successful add gives the attribute to the tag, so nothing here deletes it.
		ASSERT_TRUE(tag.AddAttribute(new TagAttribute(name.c_str(), &tag))) << name;
	}
	// A refused attribute stays with the caller, so the unique_ptr keeps it and frees it at the
	// end of the test.
	std::unique_ptr<TagAttribute> extra(new TagAttribute("extra", &tag));
	EXPECT_FALSE(tag.AddAttribute(extra.get()));
	EXPECT_EQ(attributes_of(tag).size(), static_cast<size_t>(kMaxTagAttributes));
	// The array has one slot more than the limit, so a null ends it even when it is full. Loops
	// that run up to the first null rely on this.
	EXPECT_EQ(tag.Attributes()[kMaxTagAttributes], nullptr);
	EXPECT_EQ(tag.FindAttribute("extra"), -1);

	TagTemplate small("a");
	// Case and a trailing space make a name different, an exact repeat does not: the fourth entry
	// is refused and the other four stay in order, which puts "Src" at index 2.
	add_attributes(small, {"src", "SRC", "Src", "src", "src "});
	EXPECT_EQ(names_of(small), "src SRC Src src ");
	EXPECT_FALSE(small.AddAttribute(nullptr));
	// Adding an attribute the tag already holds is refused too, so it cannot appear twice in the
	// array and be freed twice.
	EXPECT_FALSE(small.AddAttribute(small.Attributes()[0]));
	EXPECT_EQ(small.FindAttribute("Src"), 2);
	EXPECT_EQ(small.FindAttribute("sRC"), -1);
	EXPECT_EQ(small.FindAttribute(nullptr), -1);
}

TEST(TagModel, ValuesAreLimitedAndUniqueByExactText)
{
	TagTemplate tag("input");
	TagAttribute attribute("type", &tag);
	for (int i = 0; i < kMaxAttributeValues; i++) {
		std::string text = "v" + std::to_string(i);
		ASSERT_TRUE(attribute.AddValue(new TagAttributeValue(text.c_str(), &attribute))) << text;
	}
	// As with attributes, the refused value still belongs to the caller.
	std::unique_ptr<TagAttributeValue> extra(new TagAttributeValue("extra", &attribute));
	EXPECT_FALSE(attribute.AddValue(extra.get()));
	EXPECT_EQ(values_of(attribute).size(), static_cast<size_t>(kMaxAttributeValues));
	EXPECT_EQ(attribute.Values()[kMaxAttributeValues], nullptr);

	TagAttribute small("align", &tag);
	// The two accented letters are the lower and upper case of one letter but differ in their
	// bytes, so both are kept; only the second "left" is refused.
	add_values(small, {"left", "Left", "left", "\xc3\xa9", "\xc3\x89"});
	EXPECT_EQ(texts_of(small), "left Left \xc3\xa9 \xc3\x89");
	EXPECT_FALSE(small.AddValue(nullptr));
	EXPECT_EQ(small.FindValue("Left"), 1);
	EXPECT_EQ(small.FindValue("LEFT"), -1);
}

TEST(TagModel, RemovingHandsTheObjectBack)
{
	TagTemplate tag("td");
	add_attributes(tag, {"a", "b", "c"});
	// The pointer is taken before the removal, because afterwards slot 0 holds "b".
	TagAttribute* first = tag.Attributes()[0];
	// The tag gives up ownership with the return value, so the unique_ptr is now the only owner.
	std::unique_ptr<TagAttribute> removed(tag.RemoveAttribute(first));
	EXPECT_EQ(removed.get(), first);
	EXPECT_EQ(names_of(tag), "b c");
	// Two attributes remain, so the null that ends the array has moved up to index 2.
	EXPECT_EQ(tag.Attributes()[2], nullptr);
	// The caller now has the attribute and its item; the tag no longer finds it.
	EXPECT_STREQ(removed->ListItem()->Text(), "a");
	EXPECT_EQ(tag.FindAttribute("a"), -1);
	// The object still exists but is no longer held: the call returns null and leaves the others
	// alone. Deleting such a result does nothing.
	EXPECT_EQ(tag.RemoveAttribute(removed.get()), nullptr);
	EXPECT_EQ(tag.RemoveAttribute(nullptr), nullptr);
	EXPECT_EQ(names_of(tag), "b c");

	TagAttribute* last = tag.Attributes()[1];
	delete tag.RemoveAttribute(last);
	EXPECT_EQ(names_of(tag), "b");

	TagAttribute* attribute = tag.Attributes()[0];
	add_values(*attribute, {"x", "y", "z"});
	// Values follow the same rules as attributes: the caller gets the object, and the rest close
	// up in order.
	std::unique_ptr<TagAttributeValue> value(attribute->RemoveValue(attribute->Values()[0]));
	ASSERT_NE(value, nullptr);
	EXPECT_STREQ(value->Value(), "x");
	EXPECT_EQ(texts_of(*attribute), "y z");
	EXPECT_EQ(attribute->Values()[2], nullptr);
	EXPECT_EQ(attribute->RemoveValue(value.get()), nullptr);
	EXPECT_EQ(texts_of(*attribute), "y z");
}

TEST(TagModel, RemovingFromAFullArrayClosesUp)
{
	TagTemplate tag("full");
	for (int i = 0; i < kMaxTagAttributes; i++)
		add_attributes(tag, {"a" + std::to_string(i)});
	// With 64 attributes, taking out index 10 moves a11 to a63 down by one. So a11 is at 10, a63
	// at 62 and the ending null at 63, and there is room for one more.
	std::unique_ptr<TagAttribute> removed(tag.RemoveAttribute(tag.Attributes()[10]));
	ASSERT_NE(removed, nullptr);
	EXPECT_EQ(attributes_of(tag).size(), static_cast<size_t>(kMaxTagAttributes - 1));
	EXPECT_STREQ(tag.Attributes()[10]->Name(), "a11");
	EXPECT_STREQ(tag.Attributes()[kMaxTagAttributes - 2]->Name(), "a63");
	EXPECT_EQ(tag.Attributes()[kMaxTagAttributes - 1], nullptr);
	EXPECT_TRUE(tag.AddAttribute(new TagAttribute("again", &tag)));
}

// The index names the place to insert before, counted in the order as it was before the move. With
// four elements, 4 means the end.
struct MoveCase {
	const char* element;
	long index;
	bool result;
	const char* order;
};

// Moving W to 2 puts it before Y, giving X W Y Z, although it ends up at index 1. Indexes 0 to 4
// are accepted; 5 and -1 are refused and leave the order as it was. A move to the element's own
// place still succeeds.
const MoveCase kMoves[] = {
	{"W", 2, true, "X W Y Z"},
	{"W", 4, true, "X Y Z W"},
	{"Z", 1, true, "W Z X Y"},
	{"Y", 0, true, "Y W X Z"},
	{"Z", 0, true, "Z W X Y"},
	{"X", 1, true, "W X Y Z"},
	// Just before the next one: the same place.
	{"X", 2, true, "W X Y Z"},
	{"Z", 4, true, "W X Y Z"},
	{"W", 5, false, "W X Y Z"},
	{"W", -1, false, "W X Y Z"},
};

TEST(TagModel, MoveAttributeTable)
{
	for (const MoveCase& c : kMoves) {
		// A new tag for each row, since a move changes the order that the next row starts from.
		TagTemplate tag("t");
		add_attributes(tag, {"W", "X", "Y", "Z"});
		const TagAttribute* element = tag.Attributes()[tag.FindAttribute(c.element)];
		EXPECT_EQ(tag.MoveAttribute(element, c.index), c.result) << c.element << " " << c.index;
		EXPECT_EQ(names_of(tag), c.order) << c.element << " " << c.index;
	}
}

TEST(TagModel, MoveValueTable)
{
	TagTemplate tag("t");
	for (const MoveCase& c : kMoves) {
		// The tag can be shared here because the attribute is never added to it; only the
		// attribute has to be new for each row.
		TagAttribute attribute("a", &tag);
		add_values(attribute, {"W", "X", "Y", "Z"});
		const TagAttributeValue* element = attribute.Values()[attribute.FindValue(c.element)];
		EXPECT_EQ(attribute.MoveValue(element, c.index), c.result) << c.element << " " << c.index;
		EXPECT_EQ(texts_of(attribute), c.order) << c.element << " " << c.index;
	}
}

TEST(TagModel, MoveRefusesWhatIsNotHeld)
{
	TagTemplate tag("t");
	add_attributes(tag, {"W", "X"});
	// Has the same name and the same tag pointer as a held attribute, but is not in the array. The
	// move must go by the object and not by its name.
	TagAttribute stranger("W", &tag);
	EXPECT_FALSE(tag.MoveAttribute(&stranger, 0));
	EXPECT_FALSE(tag.MoveAttribute(nullptr, 0));
	EXPECT_EQ(names_of(tag), "W X");

	TagAttribute* attribute = tag.Attributes()[0];
	add_values(*attribute, {"v"});
	TagAttributeValue other("v", attribute);
	EXPECT_FALSE(attribute->MoveValue(&other, 0));
	EXPECT_EQ(texts_of(*attribute), "v");
}

TEST(TagModel, MovesAmongEqualNamesKeepEveryEntry)
{
	// Equal names arise from renaming; each move must take the very element passed.
	TagTemplate tag("t");
	add_attributes(tag, {"A", "B", "C", "D"});
	// The pointers are taken before renaming, since afterwards a, b and d are all called "A" and a
	// name could no longer tell them apart.
	TagAttribute* a = tag.Attributes()[0];
	TagAttribute* b = tag.Attributes()[1];
	TagAttribute* c = tag.Attributes()[2];
	TagAttribute* d = tag.Attributes()[3];
	// Renaming does not refuse a name that another attribute has, unlike AddAttribute.
	b->SetName("A");
	d->SetName("A");
	struct Step {
		TagAttribute* element;
		long index;
		std::vector<TagAttribute*> order;
	};
	// The steps build on each other. From d a b c, moving b to 4 puts it last: d a c b. Then a
	// goes to the front, and b to 1, before d, which gives a b d c. The orders compare pointers,
	// so a swapped pair of equal names would fail.
	const Step steps[] = {
		{d, 0, {d, a, b, c}},
		{b, 4, {d, a, c, b}},
		{a, 0, {a, d, c, b}},
		{b, 1, {a, b, d, c}},
	};
	for (const Step& step : steps) {
		EXPECT_TRUE(tag.MoveAttribute(step.element, step.index));
		EXPECT_EQ(attributes_of(tag), step.order);
	}

	TagAttribute* attribute = a;
	add_values(*attribute, {"x", "y", "z"});
	TagAttributeValue* x = attribute->Values()[0];
	TagAttributeValue* y = attribute->Values()[1];
	TagAttributeValue* z = attribute->Values()[2];
	// Now two values read "x". After z has moved to the front, a search by text would find z
	// first, so moving x to the end shows that the pointer passed decides.
	z->SetValue("x");
	EXPECT_TRUE(attribute->MoveValue(z, 0));
	EXPECT_EQ(values_of(*attribute), (std::vector<TagAttributeValue*>{z, x, y}));
	EXPECT_TRUE(attribute->MoveValue(x, 3));
	EXPECT_EQ(values_of(*attribute), (std::vector<TagAttributeValue*>{z, y, x}));
}

TEST(TagModel, RenamingRenamesTheItem)
{
	TagTemplate tag("old");
	TagAttribute attribute("old", &tag);
	TagAttributeValue value("old", &attribute);
	// Taken before the renames, so the checks below see whether these very items changed, as a
	// list holding them would.
	const BStringItem* items[] = {tag.ListItem(), attribute.ListItem(), value.ListItem()};

	tag.SetName("tag \xc3\xa9");
	attribute.SetName("attribute");
	value.SetValue("value");
	EXPECT_STREQ(tag.Name(), "tag \xc3\xa9");
	EXPECT_STREQ(items[0]->Text(), "tag \xc3\xa9");
	EXPECT_STREQ(items[1]->Text(), "attribute");
	EXPECT_STREQ(items[2]->Text(), "value");
	// The object keeps its item across renames.
	EXPECT_EQ(tag.ListItem(), items[0]);

	// Renaming to its own current text must not read freed storage.
	tag.SetName(tag.Name());
	// The argument points into the value's own text, so the setter has to cope with a source that
	// it is about to replace.
	value.SetValue(value.Value());
	EXPECT_STREQ(items[0]->Text(), "tag \xc3\xa9");
	EXPECT_STREQ(items[2]->Text(), "value");
}

TEST(TagModel, KindsAreKeptAsSet)
{
	TagTemplate tag("t");
	tag.SetPairTag(true);
	tag.SetType(TAG_TABLE);
	EXPECT_TRUE(tag.IsPairTag());
	EXPECT_EQ(tag.Type(), TAG_TABLE);
	TagAttribute attribute("a", &tag);
	// The number is stored as given: SetType neither refuses it nor turns it into another kind.
	attribute.SetType(static_cast<tag_attribute_type>(9));
	EXPECT_EQ(attribute.Type(), 9);
}

} // namespace
