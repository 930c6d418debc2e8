// The page's editing commands through the window's queue, and the selection chain.
#include "tests/tag_page/TagPageTestSupport.h"

#include <functional>

using namespace quorin_test;

namespace {

// Drives the tag page by posting its command codes through the window's queue, then compares the
// list views, the entry fields, the current tag and attribute, and the changed flag with what is
// expected. Posting runs the loopers until idle, so selection messages set off by a command are
// handled before the checks run. Two tests walk tables of commands, rebuilding the same small
// document before each row so that rows stay independent. The others follow one longer editing
// story each, or vary one rule such as removal, cloning, refusal or uncommitted edits. The model
// and the list views are often checked separately, because one can be right while the other is
// stale.
struct CommandCase {
	const char* what;
	uint32 command;
	// Expected state of the changed flag after the command. It is compared both ways, so a command
	// that only navigates must leave the flag clear.
	bool setsChanged;
	// Takes the fixture by reference because the lambdas capture nothing. It is null in the table
	// of stopped commands, whose loop makes its own checks and never calls it.
	std::function<void(TagPageTest&)> check;
};

} // namespace

// Adds a known starting document and short access to the current tag and attribute, which are null
// when nothing is current.
class TagCommandTest : public TagPageTest {
protected:
	// Tag "a" with attributes x (enumerated: values 1 and 2, 2 selected) and y; the entry
	// fields hold "new" and the flag is clear.
	void Standard()
	{
		// Drops whatever the previous row left, so that a row's result does not depend on its
		// place in the table.
		page->Clear();
		// Adding an item selects it, so y would be current after both attributes. AddTagWith goes
		// back to x before adding the values, and 2, added last, ends up selected at index 1.
		AddTagWith("a", {"x", "y"}, {"1", "2"});
		// The fields are filled only now because each successful add above empties the field it
		// read.
		Access::TagName(page)->SetText("new");
		Access::AttributeName(page)->SetText("new");
		Access::Value(page)->SetText("new");
		// Has to come last: building the document goes through the same commands and sets the
		// flag, which would fail the rows that expect it clear.
		Access::ResetChangedFlag(page);
	}

	TagTemplate* Tag() { return Access::CurrentTag(page); }
	TagAttribute* Attribute() { return Access::CurrentAttribute(page); }
};

// One row per command code, each run against the document made by Standard().
TEST_F(TagCommandTest, EveryCodeThroughTheQueue)
{
	using V = std::vector<std::string>;
	// Choosing the kind already in force still counts as a change: a new tag is Inline and x is
	// already enumerated, yet the "tag inline" and "attribute enumerated" rows expect the flag to
	// be set.
	const CommandCase cases[] = {
		{"add tag", kMsgAddTag, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Tags(), (V{"a", "new"}));
				EXPECT_EQ(Access::TagList(t.page)->CurrentSelection(), 1);
				EXPECT_STREQ(Access::CurrentTag(t.page)->Name(), "new");
				EXPECT_STREQ(Access::TagName(t.page)->Text(), "");
			}},
		{"rename tag", kMsgRenameTag, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Tags(), (V{"new"}));
				EXPECT_STREQ(Access::CurrentTag(t.page)->Name(), "new");
				EXPECT_STREQ(Access::TagName(t.page)->Text(), "");
			}},
		{"clone tag", kMsgCloneTag, true,
			[](TagPageTest& t) {
				// Tag names need not be unique; the clone carries the name of its source and goes
				// to the end of the list.
				EXPECT_EQ(t.Tags(), (V{"a", "a"}));
				EXPECT_EQ(Access::TagList(t.page)->CurrentSelection(), 1);
				// Cloning does not read the name field, so the text waiting there must survive,
				// unlike after adding or renaming.
				EXPECT_STREQ(Access::TagName(t.page)->Text(), "new");
			}},
		{"remove tag", kMsgRemoveTag, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Tags(), V{});
				// "a" was the only tag, so there is no neighbour to select and the current tag
				// must become null rather than point at the removed one.
				EXPECT_EQ(Access::CurrentTag(t.page), nullptr);
			}},
		{"pair flag", kMsgPairTag, true,
			[](TagPageTest& t) {
				// The box was left unchecked before the command came.
				EXPECT_FALSE(Access::CurrentTag(t.page)->IsPairTag());
			}},
		{"tag inline", kMsgTagInline, true,
			[](TagPageTest& t) { EXPECT_EQ(Access::CurrentTag(t.page)->Type(), TAG_INLINE); }},
		{"tag block", kMsgTagBlock, true,
			[](TagPageTest& t) { EXPECT_EQ(Access::CurrentTag(t.page)->Type(), TAG_BLOCK); }},
		{"tag table", kMsgTagTable, true,
			[](TagPageTest& t) { EXPECT_EQ(Access::CurrentTag(t.page)->Type(), TAG_TABLE); }},
		{"add attribute", kMsgAddAttribute, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Attributes(), (V{"x", "y", "new"}));
				EXPECT_EQ(attribute_names(Access::CurrentTag(t.page)), (V{"x", "y", "new"}));
				EXPECT_STREQ(Access::CurrentAttribute(t.page)->Name(), "new");
				EXPECT_STREQ(Access::AttributeName(t.page)->Text(), "");
			}},
		{"rename attribute", kMsgRenameAttribute, true,
			[](TagPageTest& t) {
				// Renaming acts on the current attribute, x at index 0, and leaves the order
				// alone.
				EXPECT_EQ(t.Attributes(), (V{"new", "y"}));
				EXPECT_STREQ(Access::AttributeName(t.page)->Text(), "");
			}},
		{"remove attribute", kMsgRemoveAttribute, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Attributes(), (V{"y"}));
				EXPECT_EQ(attribute_names(Access::CurrentTag(t.page)), (V{"y"}));
				// With x gone, y moves to index 0 and becomes current. It is plain text, which is
				// why the value group disappears as well.
				EXPECT_STREQ(Access::CurrentAttribute(t.page)->Name(), "y");
				EXPECT_TRUE(t.ValueGroupHidden());
			}},
		{"attribute plain text", kMsgAttributePlainText, true,
			[](TagPageTest& t) {
				EXPECT_EQ(Access::CurrentAttribute(t.page)->Type(), ATTRIBUTE_PLAIN_TEXT);
				EXPECT_TRUE(t.ValueGroupHidden());
			}},
		{"attribute enumerated", kMsgAttributeEnumerated, true,
			[](TagPageTest& t) {
				EXPECT_EQ(Access::CurrentAttribute(t.page)->Type(), ATTRIBUTE_ENUMERATED);
				EXPECT_TRUE(t.ValueGroupShown());
			}},
		{"attribute boolean", kMsgAttributeBoolean, true,
			[](TagPageTest& t) {
				EXPECT_EQ(Access::CurrentAttribute(t.page)->Type(), ATTRIBUTE_BOOLEAN);
				EXPECT_TRUE(t.ValueGroupHidden());
				// The values stay in the model, and in the list until the next selection.
				EXPECT_EQ(value_texts(Access::CurrentAttribute(t.page)), (V{"1", "2"}));
				EXPECT_EQ(t.Values(), (V{"1", "2"}));
			}},
		{"attribute color", kMsgAttributeColor, true,
			[](TagPageTest& t) {
				EXPECT_EQ(Access::CurrentAttribute(t.page)->Type(), ATTRIBUTE_COLOR);
				EXPECT_TRUE(t.ValueGroupHidden());
			}},
		{"add value", kMsgAddValue, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Values(), (V{"1", "2", "new"}));
				EXPECT_EQ(Access::ValueList(t.page)->CurrentSelection(), 2);
				EXPECT_STREQ(Access::Value(t.page)->Text(), "");
			}},
		{"change value", kMsgChangeValue, true,
			[](TagPageTest& t) {
				// The selected value, 2 at index 1, is replaced in place.
				EXPECT_EQ(t.Values(), (V{"1", "new"}));
				EXPECT_EQ(value_texts(Access::CurrentAttribute(t.page)), (V{"1", "new"}));
			}},
		{"remove value", kMsgRemoveValue, true,
			[](TagPageTest& t) {
				EXPECT_EQ(t.Values(), (V{"1"}));
				EXPECT_EQ(value_texts(Access::CurrentAttribute(t.page)), (V{"1"}));
				// Index 1 was the last one, so the selection steps back to 0.
				EXPECT_EQ(Access::ValueList(t.page)->CurrentSelection(), 0);
			}},
		{"tag selected again", kMsgTagSelected, false,
			[](TagPageTest& t) { EXPECT_EQ(t.Values(), (V{"1", "2"})); }},
		{"tag invoked again", kMsgTagInvoked, false,
			[](TagPageTest& t) { EXPECT_EQ(t.Values(), (V{"1", "2"})); }},
		{"attribute invoked again", kMsgAttributeInvoked, false,
			[](TagPageTest& t) {
				// Selecting an attribute afresh puts the value selection at 0. Finding it still at
				// 1 shows that the double click did not refill the list.
				EXPECT_EQ(Access::ValueList(t.page)->CurrentSelection(), 1);
			}},
		{"value selected", kMsgValueSelected, false,
			[](TagPageTest& t) { EXPECT_EQ(t.Values(), (V{"1", "2"})); }},
		{"value invoked", kMsgValueInvoked, false,
			[](TagPageTest& t) { EXPECT_EQ(t.Values(), (V{"1", "2"})); }},
		{"panel closed", B_CANCEL, false,
			[](TagPageTest& t) { EXPECT_EQ(t.Tags(), (V{"a"})); }},
		{"unknown code", 'zzzz', false,
			[](TagPageTest& t) { EXPECT_EQ(t.Tags(), (V{"a"})); }},
	};
	for (const CommandCase& c : cases) {
		SCOPED_TRACE(c.what);
		Standard();
		// A new tag is a pair tag with the box checked. Unchecking it here gives the "pair flag"
		// row a state to carry into the model; for the other rows the box alone must not set the
		// changed flag.
		Access::PairTag(page)->SetValue(B_CONTROL_OFF);
		Post(c.command);
		c.check(*this);
		EXPECT_EQ(Access::ChangedFlag(page), c.setsChanged);
	}
}

// Covers the two ways a command can lack what it needs: an empty entry field while a tag,
// attribute and value are selected, and filled fields while the document is empty.
TEST_F(TagCommandTest, CommandsStopWithoutTheirInput)
{
	// Each stops before any change: empty field, no selection, nothing current.
	const CommandCase cases[] = {
		{"add tag, empty field", kMsgAddTag, false, nullptr},
		{"rename tag, empty field", kMsgRenameTag, false, nullptr},
		{"add attribute, empty field", kMsgAddAttribute, false, nullptr},
		{"rename attribute, empty field", kMsgRenameAttribute, false, nullptr},
		{"add value, empty field", kMsgAddValue, false, nullptr},
		{"change value, empty field", kMsgChangeValue, false, nullptr},
	};
	for (const CommandCase& c : cases) {
		SCOPED_TRACE(c.what);
		Standard();
		// Standard() leaves "new" in all three fields, which would let these commands succeed.
		Access::TagName(page)->SetText("");
		Access::AttributeName(page)->SetText("");
		Access::Value(page)->SetText("");
		Post(c.command);
		EXPECT_EQ(Tags(), std::vector<std::string>{"a"});
		EXPECT_EQ(Attributes(), (std::vector<std::string>{"x", "y"}));
		EXPECT_EQ(Values(), (std::vector<std::string>{"1", "2"}));
		EXPECT_FALSE(Access::ChangedFlag(page));
	}

	// With nothing in the document, the commands that need a tag or attribute do nothing.
	page->Clear();
	// Filled so that an empty field cannot be what stops the commands; only the missing tag or
	// attribute can.
	Access::TagName(page)->SetText("t");
	Access::AttributeName(page)->SetText("n");
	Access::Value(page)->SetText("v");
	// kMsgAddTag is left out because it needs nothing but a name and would succeed here.
	for (uint32 command : {kMsgRenameTag, kMsgCloneTag, kMsgRemoveTag, kMsgPairTag,
			 kMsgTagBlock, kMsgAddAttribute, kMsgRenameAttribute, kMsgRemoveAttribute,
			 kMsgAttributeEnumerated, kMsgAddValue, kMsgChangeValue, kMsgRemoveValue}) {
		Post(command);
		EXPECT_FALSE(Access::ChangedFlag(page)) << command;
	}
	EXPECT_TRUE(Tags().empty());
	// A command that did nothing must not consume the typed text either.
	EXPECT_STREQ(Access::TagName(page)->Text(), "t");
	EXPECT_TRUE(ValueGroupHidden());
}

// Follows one document step by step: selecting a tag refills the attributes, selecting an
// attribute refills the values, and each level decides which controls are enabled or visible.
// Later steps rely on the state left by earlier ones.
TEST_F(TagCommandTest, WhatThePageShowsFollowsTheSelectionChain)
{
	// Freshly built.
	EXPECT_TRUE(Attributes().empty());
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_FALSE(Access::TagType(page)->IsEnabled());
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	EXPECT_FALSE(shown(Access::PairTag(page)));
	EXPECT_EQ(marked_label(Access::TagType(page)), "");

	// A new tag: a pair tag of kind Inline, with no attributes.
	AddTag("p");
	EXPECT_TRUE(shown(Access::PairTag(page)));
	EXPECT_EQ(Access::PairTag(page)->Value(), B_CONTROL_ON);
	EXPECT_TRUE(Access::TagType(page)->IsEnabled());
	EXPECT_EQ(marked_label(Access::TagType(page)), "Inline");
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	EXPECT_TRUE(ValueGroupHidden());

	// A plain attribute: its kind marked, no values shown.
	AddAttribute("class");
	EXPECT_TRUE(Access::AttributeType(page)->IsEnabled());
	EXPECT_EQ(marked_label(Access::AttributeType(page)), "Plain text");
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_TRUE(Values().empty());

	// Retyped to Enumerated: the group shows the list as it was, filled at the next selection.
	Access::AttributeType(page)->Menu()->FindItem(kMsgAttributeEnumerated)->SetMarked(true);
	// Posting the code directly bypasses the menu, which would otherwise mark the chosen item
	// itself, so the mark was set by hand first.
	Post(kMsgAttributeEnumerated);
	EXPECT_TRUE(ValueGroupShown());
	EXPECT_TRUE(Values().empty());
	AddValue("left");
	AddValue("right");
	AddAttribute("id");
	// "id" became current when added and is plain text, so the group hides although "class" still
	// holds its two values.
	EXPECT_TRUE(ValueGroupHidden());
	SelectAttribute(0);
	EXPECT_TRUE(ValueGroupShown());
	EXPECT_EQ(Values(), (std::vector<std::string>{"left", "right"}));
	// "right" was selected when it was added; coming back to the attribute starts again at the
	// first value.
	EXPECT_EQ(Access::ValueList(page)->CurrentSelection(), 0);
	EXPECT_EQ(marked_label(Access::AttributeType(page)), "Enumerated");

	// Another tag, then back: the first attribute is selected and its values shown.
	Post(kMsgTagBlock);
	// The first tag was just made Block while this new one starts as Inline, so returning to the
	// first must visibly move the mark.
	AddTag("q");
	EXPECT_TRUE(Attributes().empty());
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	EXPECT_EQ(marked_label(Access::AttributeType(page)), "") << "no attribute, no kind";
	SelectTag(0);
	EXPECT_EQ(marked_label(Access::TagType(page)), "Block");
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"class", "id"}));
	EXPECT_EQ(Access::AttributeList(page)->CurrentSelection(), 0);
	EXPECT_STREQ(Access::CurrentAttribute(page)->Name(), "class");
	EXPECT_EQ(Values(), (std::vector<std::string>{"left", "right"}));
	EXPECT_TRUE(ValueGroupShown());

	// A double click on the selected tag changes nothing.
	SelectAttribute(1);
	Post(kMsgTagInvoked);
	// "id" sits at index 1. Had the double click run the selection chain again, "class" at index 0
	// would be current.
	EXPECT_STREQ(Access::CurrentAttribute(page)->Name(), "id");

	// The only tag removed: nothing current, both type fields off and blank, nothing of it
	// shown.
	page->Clear();
	// An enumerated attribute with a value gives each level something to show, so leftovers at any
	// of them would be noticed after the removal.
	AddTagWith("only", {"e"}, {"v"});
	Post(kMsgRemoveTag);
	EXPECT_EQ(Access::CurrentTag(page), nullptr);
	EXPECT_EQ(Access::CurrentAttribute(page), nullptr);
	EXPECT_FALSE(Access::TagType(page)->IsEnabled());
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	EXPECT_EQ(marked_label(Access::TagType(page)), "");
	EXPECT_EQ(marked_label(Access::AttributeType(page)), "");
	EXPECT_FALSE(shown(Access::PairTag(page)));
	EXPECT_TRUE(Attributes().empty());
	EXPECT_TRUE(Values().empty());
	EXPECT_TRUE(ValueGroupHidden());
}

// Loads kinds that have no menu item, 7 for a tag and 9 for an attribute, and checks that the page
// copes without altering the model.
TEST_F(TagCommandTest, AKindOutsideTheKnownOnesMarksNothingAnew)
{
	// In the archive each tag is a message stored under its own name, with its attributes nested
	// under "attribute". AddMessage copies the message, so each inner one must be complete before
	// it is added to the outer one.
	BMessage tags;
	BMessage odd;
	odd.AddString("name", "odd");
	odd.AddInt32("type", 7);
	BMessage attribute;
	attribute.AddString("name", "w");
	attribute.AddInt32("type", 9);
	odd.AddMessage("attribute", &attribute);
	BMessage plain;
	plain.AddString("name", "plain");
	plain.AddInt32("type", TAG_TABLE);
	tags.AddMessage("plain", &plain);
	tags.AddMessage("odd", &odd);
	page->OpenTagArchive(&tags);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// "plain" was added first and is selected on opening, so its mark is the one in place before
	// the odd tag is shown.
	EXPECT_EQ(marked_label(Access::TagType(page)), "Table");

	SelectTag(1);
	EXPECT_EQ(Access::CurrentTag(page)->Type(), 7);
	// No item matches 7, so the mark stays where the previously selected tag put it, while the
	// model keeps the 7 unchanged.
	EXPECT_EQ(marked_label(Access::TagType(page)), "Table");
	EXPECT_TRUE(Access::AttributeType(page)->IsEnabled());
	// A kind other than enumerated shows no values, and 9 is no exception.
	EXPECT_TRUE(ValueGroupHidden());
}

// The selection keeps the removed index unless that was the last one, in which case it moves back
// by one. From A, B, C, removing index 1 selects C at 1, and removing index 2 selects B at 1.
TEST_F(TagCommandTest, RemovalSelectsTheNextItemOrTheNewLast)
{
	struct Case {
		int32 removed;
		std::vector<std::string> left;
		// Index into `left`, that is, counted after the removal.
		int32 selected;
	};
	const Case cases[] = {
		{0, {"B", "C"}, 0},
		{1, {"A", "C"}, 1},
		{2, {"A", "B"}, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.removed);
		page->Clear();
		// Tag, attribute and value share one letter, so the contents of the lower lists tell which
		// tag they were filled from.
		AddTagWith("A", {"A"}, {"A"});
		AddTagWith("B", {"B"}, {"B"});
		AddTagWith("C", {"C"}, {"C"});
		SelectTag(c.removed);
		Post(kMsgRemoveTag);
		EXPECT_EQ(Tags(), c.left);
		ASSERT_EQ(Access::TagList(page)->CurrentSelection(), c.selected);
		// The chain refilled the lists from the tag now selected.
		EXPECT_EQ(Access::CurrentTag(page)->Name(), c.left[c.selected]);
		EXPECT_EQ(Attributes(), std::vector<std::string>{c.left[c.selected]});
		EXPECT_EQ(Values(), std::vector<std::string>{c.left[c.selected]});

		// The same rule for attributes and values.
		page->Clear();
		// Only the first attribute gets the values; B and C stay plain text.
		AddTagWith("t", {"A", "B", "C"}, {"A", "B", "C"});
		SelectAttribute(c.removed);
		Post(kMsgRemoveAttribute);
		EXPECT_EQ(Attributes(), c.left);
		EXPECT_EQ(attribute_names(Access::CurrentTag(page)), c.left);
		EXPECT_EQ(Access::AttributeList(page)->CurrentSelection(), c.selected);
		EXPECT_EQ(Access::CurrentAttribute(page)->Name(), c.left[c.selected]);

		page->Clear();
		AddTagWith("t", {"e"}, {"A", "B", "C"});
		// AddTagWith leaves the last value selected, so the one to remove has to be chosen
		// explicitly, and the queue run, before the command is posted.
		Access::ValueList(page)->Select(c.removed);
		ASSERT_TRUE(RunLoopersUntilIdle());
		Post(kMsgRemoveValue);
		EXPECT_EQ(Values(), c.left);
		EXPECT_EQ(value_texts(Access::CurrentAttribute(page)), c.left);
		EXPECT_EQ(Access::ValueList(page)->CurrentSelection(), c.selected);
	}

	// The only attribute: the value group goes with it.
	page->Clear();
	AddTagWith("t", {"e"}, {"v"});
	Post(kMsgRemoveAttribute);
	EXPECT_TRUE(Attributes().empty());
	EXPECT_TRUE(Values().empty());
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_EQ(Access::CurrentAttribute(page), nullptr);
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	// Removing an attribute must not disturb the tag that held it.
	EXPECT_STREQ(Access::CurrentTag(page)->Name(), "t");

	// The only value: the list is empty and the group stays.
	page->Clear();
	AddTagWith("t", {"e"}, {"v"});
	Post(kMsgRemoveValue);
	EXPECT_TRUE(Values().empty());
	// BListView reports -1 when nothing is selected.
	EXPECT_EQ(Access::ValueList(page)->CurrentSelection(), -1);
	// Visibility depends on the attribute's kind, not on how many values it has, so a new first
	// value can still be entered.
	EXPECT_TRUE(ValueGroupShown());
}

// Builds a tag with repeated attribute and value names, which cloning has to fold, and differing
// kinds, which it has to carry over.
TEST_F(TagCommandTest, CloneCopiesEverythingAndKeepsTheFirstOfRepeatedNames)
{
	AddTagWith("img", {"align", "border", "alt"}, {"left", "right"});
	Post(kMsgTagTable);
	// The command takes the state from the box, so the box is set before the command is posted.
	Access::PairTag(page)->SetValue(B_CONTROL_OFF);
	Post(kMsgPairTag);
	SelectAttribute(1);
	Post(kMsgAttributeColor);
	// Names repeat after renaming: "alt" becomes "align", and value "right" becomes "left".
	SelectAttribute(2);
	// Renaming allows a name the tag already has, whereas adding one is refused. It is the way to
	// get repeats here.
	Enter(Access::AttributeName(page), "align", kMsgRenameAttribute);
	SelectAttribute(0);
	Access::ValueList(page)->Select(1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	Enter(Access::Value(page), "left", kMsgChangeValue);
	// The values are now left, left, center, which the clone should reduce to left, center.
	AddValue("center");
	// A second tag in between shows that the clone is appended at index 2 rather than placed next
	// to its source.
	AddTag("other");
	SelectTag(0);

	Post(kMsgCloneTag);
	ASSERT_EQ(Tags(), (std::vector<std::string>{"img", "other", "img"}));
	EXPECT_EQ(Access::TagList(page)->CurrentSelection(), 2);
	TagTemplate* clone = Access::CurrentTag(page);
	TagTemplate* source = static_cast<TagListItem*>(Access::TagList(page)->ItemAt(0))->Tag();
	ASSERT_NE(clone, source);
	EXPECT_FALSE(clone->IsPairTag());
	EXPECT_EQ(clone->Type(), TAG_TABLE);
	// The source keeps its repeated name; only the copy is reduced.
	EXPECT_EQ(attribute_names(source), (std::vector<std::string>{"align", "border", "align"}));
	EXPECT_EQ(attribute_names(clone), (std::vector<std::string>{"align", "border"}));
	// The first "align" is enumerated and the renamed one is plain text, so the kind proves which
	// of the two was kept.
	EXPECT_EQ(clone->Attributes()[0]->Type(), ATTRIBUTE_ENUMERATED);
	EXPECT_EQ(clone->Attributes()[1]->Type(), ATTRIBUTE_COLOR);
	EXPECT_EQ(value_texts(clone->Attributes()[0]), (std::vector<std::string>{"left", "center"}));
	// The copied attribute must point back to the clone; a pointer to the source would tie it to
	// the wrong tag.
	EXPECT_EQ(clone->Attributes()[0]->Tag(), clone);
	EXPECT_NE(clone->Attributes()[0], source->Attributes()[0]);
	// The chain shows the clone.
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"align", "border"}));
	EXPECT_EQ(Values(), (std::vector<std::string>{"left", "center"}));
}

// Checks the limits of 64 and the ban on repeated names when adding. A refusal shows one alert and
// leaves model, field and flag alone; an accepted entry does the opposite.
TEST_F(TagCommandTest, ARefusedAttributeOrValueKeepsItsTextAndSaysWhy)
{
	// Two tags of the same name are accepted, so from here on they are told apart by index.
	AddTag("t");
	AddTag("t");
	EXPECT_EQ(Tags(), (std::vector<std::string>{"t", "t"}));

	// The first tag full, its first attribute too; the second tag with one attribute "x" of
	// one value "v".
	auto enumerate = [this] {
		// The kind applies to the current attribute, which after a run of adds is the last one, so
		// the first is selected beforehand.
		SelectAttribute(0);
		Access::AttributeType(page)->Menu()->FindItem(kMsgAttributeEnumerated)->SetMarked(true);
		Post(kMsgAttributeEnumerated);
	};
	SelectTag(0);
	for (int i = 0; i < 64; i++)
		AddAttribute(("a" + std::to_string(i)).c_str());
	// The "65th" rows mean what they say only if all 64 adds succeeded, so the test stops here
	// otherwise.
	ASSERT_EQ(Attributes().size(), 64u);
	enumerate();
	for (int i = 0; i < 64; i++)
		AddValue(("v" + std::to_string(i)).c_str());
	ASSERT_EQ(Values().size(), 64u);
	SelectTag(1);
	AddAttribute("x");
	enumerate();
	AddValue("v");

	struct Case {
		const char* what;
		int32 tag;
		// True adds the text as a value of the tag's first attribute, false as an attribute of the
		// tag.
		bool value;
		const char* text;
		// Empty when the page takes it.
		const char* refusal;
	};
	// The document is not rebuilt between rows, so accepted entries remain: after the fourth row
	// the second tag holds "x", "X" and "x ". A new row must allow for what the earlier ones
	// added.
	const Case cases[] = {
		{"a 65th attribute", 0, false, "a64", "A tag holds at most 64 attributes."},
		{"an attribute name the tag has", 1, false, "x",
			"This tag already has an attribute of that name."},
		// Names compare exactly.
		{"another letter case", 1, false, "X", ""},
		{"a trailing blank", 1, false, "x ", ""},
		{"a 65th value", 0, true, "v64", "An attribute holds at most 64 values."},
		{"a value the attribute has", 1, true, "v", "This attribute already has that value."},
		{"a value in another letter case", 1, true, "V", ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		SelectTag(c.tag);
		// An accepted attribute becomes current, so without this the value rows would go to "x "
		// instead of the enumerated "x".
		SelectAttribute(0);
		BTextControl* field = c.value ? Access::Value(page) : Access::AttributeName(page);
		// Taken before the add so that the value rows compare the same attribute before and after.
		TagAttribute* attribute = Access::CurrentAttribute(page);
		const std::vector<std::string> before = c.value ? value_texts(attribute)
														: attribute_names(Access::CurrentTag(page));
		Access::ResetChangedFlag(page);
		// Created anew for each row, after the selections, so the records hold only alerts raised
		// by this one add.
		ScriptedAlerts alerts;
		if (c.value)
			AddValue(c.text);
		else
			AddAttribute(c.text);
		std::vector<std::string> after = c.value ? value_texts(attribute)
												 : attribute_names(Access::CurrentTag(page));
		std::vector<std::string> shownItems = c.value ? Values() : Attributes();
		// The list on screen must match the model whether or not the entry was taken.
		EXPECT_EQ(shownItems, after);
		if (c.refusal[0] != '\0') {
			// Stops here on a mismatch, since the next checks read the first record.
			ASSERT_EQ(alerts.records.size(), 1u);
			EXPECT_EQ(alerts.records[0].text, c.refusal);
			EXPECT_EQ(alerts.records[0].buttons, std::vector<std::string>{"OK"});
			EXPECT_EQ(after, before);
			// The refused text stays in the field so the user can correct it instead of typing it
			// again.
			EXPECT_STREQ(field->Text(), c.text);
			EXPECT_FALSE(Access::ChangedFlag(page));
		} else {
			EXPECT_TRUE(alerts.records.empty());
			EXPECT_EQ(after.size(), before.size() + 1);
			EXPECT_EQ(after.back(), c.text);
			EXPECT_STREQ(field->Text(), "");
			EXPECT_TRUE(Access::ChangedFlag(page));
		}
		field->SetText("");
	}
}

// Tells apart two signs of change: IsChanged() already notices text that differs in a field, while
// the flag is set once the edit is committed by its message.
TEST_F(TagCommandTest, EditsOfTheLanguageFieldsMarkTheDocumentChanged)
{
	struct Case {
		const char* what;
		std::function<void(TagEditorView*)> edit;
	};
	const Case cases[] = {
		{"name", [](TagEditorView* p) { Access::Name(p)->SetText("XHTML"); }},
		{"case", [](TagEditorView* p) { Access::CaseSensitive(p)->SetValue(B_CONTROL_ON); }},
		{"doctype name", [](TagEditorView* p) { Access::DoctypeName(p)->SetText("h"); }},
		{"doctype version", [](TagEditorView* p) { Access::DoctypeVersion(p)->SetText("5"); }},
		{"dtd", [](TagEditorView* p) { Access::DoctypeDTD(p)->SetText("Strict"); }},
		{"version", [](TagEditorView* p) { Access::Version(p)->SetText("2.00"); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Undoes the previous row's edit; otherwise IsChanged() would already be true before this
		// field is touched.
		page->Clear();
		ASSERT_FALSE(page->IsChanged());
		c.edit(page);
		// Not yet committed by the user, still a change that closing must not lose.
		EXPECT_TRUE(page->IsChanged());
		Post(kMsgLanguageFieldEdited);
		EXPECT_TRUE(Access::ChangedFlag(page));
	}

	// Committing a field whose text is as it was changes nothing.
	page->Clear();
	// The commit message alone is not a change; a field must really differ.
	Post(kMsgLanguageFieldEdited);
	EXPECT_FALSE(page->IsChanged());
}
