// Reordering the lists by dropping a dragged item: offscreen Qt cannot drag, so the drop
// records are marked as the drop machinery marks them and delivered through the queue.
#include "tests/tag_page/TagPageTestSupport.h"

#include "interface/view/DragDrop.h"

using namespace quorin_test;

namespace {

// The item number passed along with a Where counts only for kOnItem. The other two aim outside the
// items.
enum Where { kOnItem, kBelowLast, kAboveTop };

// Both tables are indexed by the Type() of a tag or attribute, so their order has to follow the
// type constants.
const char* const kTagKinds[] = {"Inline", "Block", "Table"};
const char* const kAttributeKinds[] = {"Plain text", "Enumerated", "Boolean", "Color"};

// A tag record of `kind` with attributes of the given names and kinds; every enumerated one
// holds `values`, each prefixed with the attribute's name.
BMessage tag_record(const char* name, int32 kind, bool pairTag,
	std::vector<std::pair<const char*, int32>> attributes,
	std::vector<const char*> values = {"1", "2"})
{
	BMessage tag;
	tag.AddString("name", name);
	tag.AddBool("pair_tag", pairTag);
	tag.AddInt32("type", kind);
	for (const auto& [attributeName, attributeKind] : attributes) {
		BMessage attribute;
		attribute.AddString("name", attributeName);
		attribute.AddInt32("type", attributeKind);
		if (attributeKind == ATTRIBUTE_ENUMERATED) {
			for (const char* value : values)
				attribute.AddString("value", (std::string(attributeName) + value).c_str());
		}
		tag.AddMessage("attribute", &attribute);
	}
	return tag;
}

} // namespace

class TagDropTest : public TagPageTest {
protected:
	using TagPageTest::Post;

	// Drops a drag of item `from` begun in `source` onto `list`, at item `onto` or beyond the
	// ends; `from` < 0 leaves "index" out.
	void Drop(BListView* list, int32 from, Where where, int32 onto, const BView* source)
	{
		// Without an index the list falls back on its selected item, as the case with -1 in the
		// first test shows.
		BMessage drag(kMsgListDrag);
		if (from >= 0)
			drag.AddInt32("index", from);
		BPoint point;
		// Item frames are in the list's own coordinates. The point is taken 10 to the right and at
		// half the height of the item, clear of its edges.
		if (where == kOnItem) {
			BRect frame = list->ItemFrame(onto);
			point = BPoint(frame.left + 10, (frame.top + frame.bottom) / 2);
		} else if (where == kBelowLast)
			point = BPoint(10, list->ItemFrame(list->CountItems() - 1).bottom + 20);
		else
			point = BPoint(10, -4);
		// The drop point is handed over in screen coordinates. The source view is what lets the
		// list tell its own drags from foreign ones.
		mark_dropped(&drag, list->ConvertToScreen(point), BPoint(), source);
		Post(&drag, list);
	}

	// Posts a whole message to a given handler. Declaring it hides the base class's Post() for
	// command codes, which the using-declaration brings back.
	void Post(BMessage* message, BHandler* target)
	{
		ASSERT_EQ(window->PostMessage(message, target), B_OK);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// A drag that starts and ends in the same list, the only sort that reorders it.
	void DropOwn(BListView* list, int32 from, Where where, int32 onto = 0)
	{
		Drop(list, from, where, onto, list);
	}

	using ListView = Access::ListView;

	// Looks the tag up by name, since the drags change its index. Returns null if there is none;
	// the test that calls it adds "cell" first.
	TagTemplate* cell_tag()
	{
		ListView* tags = Access::TagList(page);
		for (int32 i = 0; i < tags->CountItems(); i++) {
			TagTemplate* tag = static_cast<TagListItem*>(tags->ItemAt(i))->Tag();
			if (std::string(tag->Name()) == "cell")
				return tag;
		}
		return nullptr;
	}

	// What the page shows and edits is the highlighted tag and attribute: the current
	// definitions, the attribute and value lists, both type fields and the pair tag box.
	void ExpectPageShowsTheHighlightedItems()
	{
		ListView* tags = Access::TagList(page);
		// These ASSERTs protect the ItemAt() calls from an index of -1. The helper therefore suits
		// only tags that have an attribute, and enumerated attributes that have a value.
		ASSERT_GE(tags->CurrentSelection(), 0);
		TagTemplate* tag = static_cast<TagListItem*>(tags->ItemAt(tags->CurrentSelection()))->Tag();
		EXPECT_EQ(Access::CurrentTag(page), tag) << "highlighted: " << tag->Name();
		EXPECT_EQ(marked_label(Access::TagType(page)), kTagKinds[tag->Type()]);
		EXPECT_EQ(Access::PairTag(page)->Value() != B_CONTROL_OFF, tag->IsPairTag());
		EXPECT_EQ(Attributes(), attribute_names(tag));

		ListView* attributes = Access::AttributeList(page);
		ASSERT_GE(attributes->CurrentSelection(), 0);
		TagAttribute* attribute = static_cast<AttributeListItem*>(
			attributes->ItemAt(attributes->CurrentSelection()))->Attribute();
		// Compares pointers, not names, so a different attribute with the same name would not
		// pass.
		EXPECT_EQ(Access::CurrentAttribute(page), attribute);
		EXPECT_EQ(marked_label(Access::AttributeType(page)), kAttributeKinds[attribute->Type()]);
		if (attribute->Type() == ATTRIBUTE_ENUMERATED) {
			EXPECT_TRUE(ValueGroupShown());
			EXPECT_EQ(Values(), value_texts(attribute));
			EXPECT_GE(Access::ValueList(page)->CurrentSelection(), 0);
		} else
			EXPECT_TRUE(ValueGroupHidden());
	}
};

TEST_F(TagDropTest, ADroppedAttributeOrValueMovesInTheListAndInTheModel)
{
	using V = std::vector<std::string>;
	struct Case {
		int32 from;
		Where where;
		int32 onto;
		V order;
	};
	// The item lands in front of the one it is dropped on, with the index counted before it is
	// taken out: 0 onto 2 puts W in front of Y, at index 1. With -1 the selected W moves in front
	// of Z. A drop in place keeps the order but still marks the page as changed.
	const Case cases[] = {
		{3, kOnItem, 1, {"W", "Z", "X", "Y"}},
		{0, kBelowLast, 0, {"X", "Y", "Z", "W"}},
		{0, kOnItem, 2, {"X", "W", "Y", "Z"}},
		{1, kOnItem, 1, {"W", "X", "Y", "Z"}},
		{2, kAboveTop, 0, {"Y", "W", "X", "Z"}},
		{-1, kOnItem, 3, {"X", "Y", "W", "Z"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.from << " " << c.where << " " << c.onto);
		page->Clear();
		// The attributes and the values of W have the same names, so one expected order serves
		// both lists.
		AddTagWith("t", {"W", "X", "Y", "Z"}, {"W", "X", "Y", "Z"});
		SelectAttribute(0);
		// Adding the tag marked the page as changed. The mark is cleared so that only the drop can
		// set it again.
		Access::ResetChangedFlag(page);
		DropOwn(Access::AttributeList(page), c.from, c.where, c.onto);
		EXPECT_EQ(Attributes(), c.order);
		EXPECT_EQ(attribute_names(Access::CurrentTag(page)), c.order);
		EXPECT_TRUE(Access::ChangedFlag(page));

		// The dropped attribute is the current one now; the values are W's.
		SelectAttribute(static_cast<int32>(Access::CurrentTag(page)->FindAttribute("W")));
		Access::ResetChangedFlag(page);
		DropOwn(Access::ValueList(page), c.from, c.where, c.onto);
		EXPECT_EQ(Values(), c.order);
		EXPECT_EQ(value_texts(Access::CurrentAttribute(page)), c.order);
		EXPECT_TRUE(Access::ChangedFlag(page));
	}
}

// Each drag as a user makes it: the press selects the item, then the drop arrives. After every
// one the dragged item is highlighted, the page shows its data, and the next command acts on it.
TEST_F(TagDropTest, AfterEveryDragThePageShowsAndEditsTheDraggedItem)
{
	BMessage tags;
	// All names differ from tag to tag, and the kinds vary with the index. Data left over from
	// another tag therefore shows up in at least one field.
	for (int32 i = 0; i < 6; i++) {
		std::string name = "t" + std::to_string(i);
		std::string a = "a" + std::to_string(i);
		std::string b = "b" + std::to_string(i);
		BMessage tag = tag_record(name.c_str(), i % 3, i % 2 == 0,
			{{a.c_str(), ATTRIBUTE_ENUMERATED}, {b.c_str(), i % 4}});
		tags.AddMessage(name.c_str(), &tag);
	}
	BMessage cell = tag_record("cell", TAG_TABLE, false, {{"W", ATTRIBUTE_ENUMERATED},
		{"X", ATTRIBUTE_BOOLEAN}, {"Y", ATTRIBUTE_ENUMERATED}, {"Z", ATTRIBUTE_COLOR}},
		{"1", "2", "3", "4"});
	tags.AddMessage("cell", &cell);
	page->OpenTagArchive(&tags);
	ASSERT_TRUE(RunLoopersUntilIdle());

	enum Which { kTags, kAttributes, kValues };
	struct Case {
		const char* what;
		Which list;
		int32 from;
		Where where;
		int32 onto;
		std::vector<std::string> order;
	};
	// Each row starts from the order the row before it left in the same list. "down" takes t0 from
	// index 1 and drops it on t2 at index 3, where it ends in front of t2 at index 2.
	const Case cases[] = {
		{"up", kTags, 5, kOnItem, 4, {"t0", "t1", "t2", "t3", "t5", "t4", "cell"}},
		// The press lands where the last drag's item was picked up.
		{"to the top", kTags, 5, kOnItem, 0, {"t4", "t0", "t1", "t2", "t3", "t5", "cell"}},
		{"down", kTags, 1, kOnItem, 3, {"t4", "t1", "t0", "t2", "t3", "t5", "cell"}},
		{"in place", kTags, 3, kOnItem, 3, {"t4", "t1", "t0", "t2", "t3", "t5", "cell"}},
		{"onto the last", kTags, 0, kOnItem, 6, {"t1", "t0", "t2", "t3", "t5", "t4", "cell"}},
		{"to the end", kTags, 0, kBelowLast, 0, {"t0", "t2", "t3", "t5", "t4", "cell", "t1"}},
		{"up", kAttributes, 3, kOnItem, 1, {"W", "Z", "X", "Y"}},
		{"to the top", kAttributes, 2, kOnItem, 0, {"X", "W", "Z", "Y"}},
		{"down", kAttributes, 0, kOnItem, 2, {"W", "X", "Z", "Y"}},
		{"in place", kAttributes, 2, kOnItem, 2, {"W", "X", "Z", "Y"}},
		{"onto the last", kAttributes, 0, kOnItem, 3, {"X", "Z", "W", "Y"}},
		{"to the end", kAttributes, 0, kBelowLast, 0, {"Z", "W", "Y", "X"}},
		{"up", kValues, 3, kOnItem, 1, {"W1", "W4", "W2", "W3"}},
		{"to the top", kValues, 2, kAboveTop, 0, {"W2", "W1", "W4", "W3"}},
		{"down", kValues, 0, kOnItem, 2, {"W1", "W2", "W4", "W3"}},
		{"in place", kValues, 1, kOnItem, 1, {"W1", "W2", "W4", "W3"}},
		{"onto the last", kValues, 0, kOnItem, 3, {"W2", "W4", "W1", "W3"}},
		{"to the end", kValues, 1, kBelowLast, 0, {"W2", "W1", "W3", "W4"}},
	};
	int32 command = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.what << " in list " << c.list);
		// The tag drags end with t1 current, and the attribute drags with X. The attribute and
		// value rows need "cell" and its attribute "W", so these are selected when the list
		// changes.
		if (c.list == kAttributes && Access::CurrentTag(page) != cell_tag()) {
			SelectTag(Access::TagList(page)->IndexOf(cell_tag()->ListItem()));
			ASSERT_EQ(Access::CurrentTag(page), cell_tag());
		}
		if (c.list == kValues && std::string(Access::CurrentAttribute(page)->Name()) != "W") {
			SelectAttribute(static_cast<int32>(cell_tag()->FindAttribute("W")));
			ASSERT_STREQ(Access::CurrentAttribute(page)->Name(), "W");
		}
		ListView* list = c.list == kTags ? Access::TagList(page)
			: c.list == kAttributes ? Access::AttributeList(page) : Access::ValueList(page);
		// The item is remembered by pointer, as its index changes with the drop.
		BListItem* dragged = list->ItemAt(c.from);
		list->Select(c.from);
		// The selection message has to be handled before the drop arrives, as it would be between
		// a press and a release.
		ASSERT_TRUE(RunLoopersUntilIdle());
		Access::ResetChangedFlag(page);
		DropOwn(list, c.from, c.where, c.onto);

		EXPECT_EQ(item_texts(list), c.order);
		EXPECT_EQ(list->CurrentSelection(), list->IndexOf(dragged));
		EXPECT_TRUE(Access::ChangedFlag(page));
		ExpectPageShowsTheHighlightedItems();

		std::string name = "n" + std::to_string(command++);
		if (c.list == kTags) {
			TagTemplate* tag = static_cast<TagListItem*>(dragged)->Tag();
			std::vector<std::string> before = attribute_names(tag);
			// The new attribute must go to the dragged tag. If the page still had another tag as
			// current, it would turn up there.
			AddAttribute(name.c_str());
			EXPECT_EQ(attribute_names(tag).back(), name);
			// Taken out again: each command leaves the document as the cases expect it.
			Post(kMsgRemoveAttribute);
			EXPECT_EQ(attribute_names(tag), before);
		} else if (c.list == kAttributes) {
			TagAttribute* attribute = static_cast<AttributeListItem*>(dragged)->Attribute();
			std::string same = attribute->Name();
			// Renames the attribute and then gives it its old name back, so that the orders
			// expected by later rows still hold.
			Enter(Access::AttributeName(page), name.c_str(), kMsgRenameAttribute);
			EXPECT_EQ(attribute->Name(), name);
			Enter(Access::AttributeName(page), same.c_str(), kMsgRenameAttribute);
		} else {
			TagAttributeValue* value = static_cast<ValueListItem*>(dragged)->AttributeValue();
			std::string same = value->Value();
			Enter(Access::Value(page), name.c_str(), kMsgChangeValue);
			EXPECT_EQ(value->Value(), name);
			Enter(Access::Value(page), same.c_str(), kMsgChangeValue);
		}
		// Checked a second time, because the commands refill lists and fields as well.
		ExpectPageShowsTheHighlightedItems();
	}
}

// A selection the page never heard of (here: made while the list sent nothing): the drop
// still shows the dropped item.
TEST_F(TagDropTest, ADroppedItemIsShownWhateverThePageShowedBefore)
{
	AddTagWith("a", {"x"});
	AddTagWith("b", {"y", "z"});
	SelectTag(0);
	for (ListView* list : {Access::TagList(page), Access::AttributeList(page)}) {
		SCOPED_TRACE(list == Access::TagList(page) ? "tags" : "attributes");
		// The code is read first, as the list owns its selection message and deletes it when
		// another is set.
		uint32 code = list->SelectionMessage()->what;
		list->SetSelectionMessage(nullptr);
		// With no message to send, the list highlights item 1 while the page still works on item
		// 0.
		list->Select(1);
		list->SetSelectionMessage(new BMessage(code));
		ASSERT_TRUE(RunLoopersUntilIdle());
		BListItem* dragged = list->ItemAt(1);
		// Dropped onto itself, so the order stays and only the page's idea of the current item has
		// to change.
		DropOwn(list, 1, kOnItem, 1);
		EXPECT_EQ(list->CurrentSelection(), list->IndexOf(dragged));
		ExpectPageShowsTheHighlightedItems();
	}
	// The first round made "b" current, so the second one worked on its attributes "y" and "z".
	EXPECT_STREQ(Access::CurrentTag(page)->Name(), "b");
	EXPECT_STREQ(Access::CurrentAttribute(page)->Name(), "z");
}

TEST_F(TagDropTest, AfterAnAttributeDropTheNextSelectionIsHandledWhateverItsIndex)
{
	AddTagWith("t", {"a", "b"}, {"1"});
	SelectAttribute(0);
	DropOwn(Access::AttributeList(page), 0, kBelowLast);
	ASSERT_EQ(Attributes(), (std::vector<std::string>{"b", "a"}));
	// "a" moved to index 1 and stays selected; selecting index 0 must refill.
	SelectAttribute(0);
	EXPECT_STREQ(Access::CurrentAttribute(page)->Name(), "b");
	// "b" has no values. A page that took the selection for one already handled would still show
	// the value group of "a".
	EXPECT_TRUE(ValueGroupHidden());
}

TEST_F(TagDropTest, ReorderedTagsAreSavedInTheNewOrderAndMarkTheDocument)
{
	AddTag("a");
	AddTag("b");
	AddTag("c");
	Access::ResetChangedFlag(page);
	DropOwn(Access::TagList(page), 2, kAboveTop);
	EXPECT_EQ(Tags(), (std::vector<std::string>{"c", "a", "b"}));
	EXPECT_TRUE(Access::ChangedFlag(page));

	std::unique_ptr<BMessage> archive(page->GenerateTagArchive());
	const char* name = nullptr;
	type_code type = 0;
	// Fields of a message are numbered in the order they were added, so index 0 is the tag written
	// first.
	ASSERT_EQ(archive->GetInfo(B_MESSAGE_TYPE, 0, &name, &type), B_OK);
	EXPECT_STREQ(name, "c");
}

TEST_F(TagDropTest, DropsFromAnotherListOrProgramAreIgnored)
{
	AddTagWith("t", {"W", "X", "Y"});
	AddTag("u");
	// "u" was added last and has no attributes, so "t" is selected to fill the attribute list
	// again.
	SelectTag(0);
	Access::ResetChangedFlag(page);
	struct Case {
		const char* what;
		const BView* source;
	};
	// A null source stands for a drag that did not begin in a view of this program.
	const Case cases[] = {
		{"the tag list", Access::TagList(page)},
		{"the value list", Access::ValueList(page)},
		{"another program", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// From the attribute list itself this same drop would give X, Y, W, so an unchanged order
		// shows that the source decided.
		Drop(Access::AttributeList(page), 0, kBelowLast, 0, c.source);
		EXPECT_EQ(Attributes(), (std::vector<std::string>{"W", "X", "Y"}));
		EXPECT_EQ(attribute_names(Access::CurrentTag(page)),
			(std::vector<std::string>{"W", "X", "Y"}));
		EXPECT_FALSE(Access::ChangedFlag(page));
	}
	Drop(Access::TagList(page), 0, kBelowLast, 0, Access::AttributeList(page));
	EXPECT_EQ(Tags(), (std::vector<std::string>{"t", "u"}));

	// A record of the same code that was not dropped at all.
	BMessage drag(kMsgListDrag);
	// Code and index are right, but without the drop mark the record is an ordinary message and
	// must not move anything.
	drag.AddInt32("index", 0);
	Post(&drag, Access::AttributeList(page));
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"W", "X", "Y"}));
}
