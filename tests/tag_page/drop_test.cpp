// Reordering the lists by dropping a dragged item: offscreen Qt cannot drag, so the drop
// records are marked as the drop machinery marks them and delivered through the queue.
#include "TagPageTestSupport.h"

#include "interface/DragDrop.h"

using namespace quorin_test;

namespace {

enum Where { kOnItem, kBelowLast, kAboveTop };

} // namespace

class TagDropTest : public TagPageTest {
protected:
	using TagPageTest::Post;

	// Drops a drag of item `from` begun in `source` onto `list`, at item `onto` or beyond the
	// ends; `from` < 0 leaves "index" out.
	void Drop(BListView* list, int32 from, Where where, int32 onto, const BView* source)
	{
		// The record is built by hand, with the drop point in screen coordinates and the source
		// view as the mark. A null source stands for a drag from another program.
		BMessage drag(kMsgListDrag);
		if (from >= 0)
			drag.AddInt32("index", from);
		BPoint point;
		if (where == kOnItem) {
			BRect frame = list->ItemFrame(onto);
			// Aims at the middle of the item's height, well away from its neighbours.
			point = BPoint(frame.left + 10, (frame.top + frame.bottom) / 2);
		} else if (where == kBelowLast)
			point = BPoint(10, list->ItemFrame(list->CountItems() - 1).bottom + 20);
		else
			point = BPoint(10, -4);
		mark_dropped(&drag, list->ConvertToScreen(point), BPoint(), source);
		Post(&drag, list);
	}

	// Sends a whole message to a given handler. The using-declaration above keeps the inherited
	// Post() visible beside this overload, which would otherwise hide it.
	void Post(BMessage* message, BHandler* target)
	{
		ASSERT_EQ(window->PostMessage(message, target), B_OK);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void DropOwn(BListView* list, int32 from, Where where, int32 onto = 0)
	{
		Drop(list, from, where, onto, list);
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
	// An item dropped on another lands in front of it when moving down: W from 0 onto 2 is taken
	// out first, leaving X, Y, Z, and goes in at 1, giving X, W, Y, Z. Moving up, Z from 3 onto 1
	// takes index 1. A record without "index" moves the item at 0.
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
		// Attributes and values get the same texts, so one expected order serves both lists.
		AddTagWith("t", {"W", "X", "Y", "Z"}, {"W", "X", "Y", "Z"});
		SelectAttribute(0);
		Access::ResetChangedFlag(page);
		DropOwn(Access::AttributeList(page), c.from, c.where, c.onto);
		EXPECT_EQ(Attributes(), c.order);
		EXPECT_EQ(attribute_names(Access::CurrentTag(page)), c.order);
		// Expected in every case, including the drop of item 1 onto itself, which leaves the order
		// as it was.
		EXPECT_TRUE(Access::ChangedFlag(page));

		Access::ResetChangedFlag(page);
		DropOwn(Access::ValueList(page), c.from, c.where, c.onto);
		EXPECT_EQ(Values(), c.order);
		EXPECT_EQ(value_texts(Access::CurrentAttribute(page)), c.order);
		EXPECT_TRUE(Access::ChangedFlag(page));
	}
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
	EXPECT_TRUE(ValueGroupHidden());
}

TEST_F(TagDropTest, ReorderedTagsAreSavedInTheNewOrderWithoutMarkingTheDocument)
{
	AddTag("a");
	AddTag("b");
	AddTag("c");
	Access::ResetChangedFlag(page);
	DropOwn(Access::TagList(page), 2, kAboveTop);
	EXPECT_EQ(Tags(), (std::vector<std::string>{"c", "a", "b"}));
	// Unlike attribute and value drops, a tag drop leaves the flag alone, though the archive below
	// already follows the new order.
	EXPECT_FALSE(Access::ChangedFlag(page));

	std::unique_ptr<BMessage> archive(page->GenerateTagArchive());
	const char* name = nullptr;
	type_code type = 0;
	ASSERT_EQ(archive->GetInfo(B_MESSAGE_TYPE, 0, &name, &type), B_OK);
	EXPECT_STREQ(name, "c");
}

TEST_F(TagDropTest, DropsFromAnotherListOrProgramAreIgnored)
{
	AddTagWith("t", {"W", "X", "Y"});
	AddTag("u");
	SelectTag(0);
	Access::ResetChangedFlag(page);
	struct Case {
		const char* what;
		const BView* source;
	};
	const Case cases[] = {
		{"the tag list", Access::TagList(page)},
		{"the value list", Access::ValueList(page)},
		{"another program", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The same drop with the attribute list as its own source would give X, Y, W, so an
		// unchanged order shows that the source decided.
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
	drag.AddInt32("index", 0);
	// The code and index are valid, but mark_dropped() was not called, so the list must not move
	// anything.
	Post(&drag, Access::AttributeList(page));
	EXPECT_EQ(Attributes(), (std::vector<std::string>{"W", "X", "Y"}));
}
