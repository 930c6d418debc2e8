// Selection and invocation: from code and from the user through Qt's event path, sent through
// the window's queue; the drag hook; what assistive technology sees of a list.
#include "tests/platform/interface/list/ListTestSupport.h"

#include <QAccessible>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace quorin_test;

namespace {

class ListSelectionTest : public ListFixture {};

// Runs its tests on the same fixture, with a list that can hold several selected items.
class MultipleSelectionTest : public ListFixture {
protected:
	list_view_type ListType() const override { return B_MULTIPLE_SELECTION_LIST; }
};

} // namespace

TEST_F(ListSelectionTest, SelectMarksAtOnceAndTheHandlerHearsOfItThroughTheQueue)
{
	AddItems({"a", "b", "c"});
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Drops whatever setting up has logged, so that the counts below belong to the calls under
	// test.
	log.clear();

	list->Select(2);
	EXPECT_EQ(list->CurrentSelection(0), 2);
	EXPECT_EQ(list->FullListCurrentSelection(0), 2);
	// The argument counts through the selected items, not through the list; -1 marks the end,
	// which is how a caller's loop stops.
	EXPECT_EQ(list->CurrentSelection(1), -1);
	EXPECT_TRUE(items[2]->IsSelected());
	// The hook runs inside Select(), before the message is delivered, so code in it already sees
	// the new selection.
	EXPECT_EQ(list->selectionChanges, 1);
	EXPECT_TRUE(log.empty()) << "the handler runs later, from the queue";

	ASSERT_TRUE(RunLoopersUntilIdle());
	std::vector<Delivery> sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_TRUE(sent[0].wasCurrent);
	EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{2});
	void* source = nullptr;
	EXPECT_EQ(sent[0].message.FindPointer("source", &source), B_OK);
	// The message holds an untyped pointer, so the list is compared as the BListView it is known
	// by there; a class with several bases can have another address for each of them.
	EXPECT_EQ(source, static_cast<BListView*>(list));
	EXPECT_TRUE(sent[0].message.HasData("when", B_INT64_TYPE));

	// Selecting another item moves the selection; what is selected already, or what is not
	// there, sends nothing.
	log.clear();
	// Of these four calls only the first sends. The second finds item 0 selected, and -1 and 3 lie
	// outside the valid 0 to 2; they leave the selection alone too, as the check of index 0 below
	// shows.
	list->Select(0);
	list->Select(0);
	list->Select(-1);
	list->Select(3);
	ASSERT_TRUE(RunLoopersUntilIdle());
	sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{0});
	EXPECT_FALSE(items[2]->IsSelected());
	EXPECT_EQ(list->CurrentSelection(0), 0);

	log.clear();
	list->DeselectAll();
	// The second call has nothing left to deselect, so a single message comes of the two.
	list->DeselectAll();
	EXPECT_EQ(list->CurrentSelection(0), -1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	// An empty selection is told by leaving the field out, not by an index of -1. A handler has to
	// check for the field before it uses a value.
	EXPECT_FALSE(sent[0].message.HasInt32("index"));
}

TEST_F(ListSelectionTest, TakingItemsOutDeselectsThemWithoutSendingOrSelectingANeighbour)
{
	AddItems({"a", "b", "c", "d"});
	list->Select(1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	log.clear();
	// The Select() above has run the hook already, so the check below compares with this count and
	// not with zero.
	int changes = list->selectionChanges;

	// Removing hands the item back without deleting it. `items` keeps the order of adding while
	// the list's indexes move up: from here on items[2] is at index 1.
	ASSERT_EQ(list->RemoveItem(1), items[1].get());
	EXPECT_EQ(list->CurrentSelection(0), -1);
	// The mark is kept in the item, so it has to be cleared on the way out, or the item would come
	// back selected if it were added again.
	EXPECT_FALSE(items[1]->IsSelected());
	EXPECT_FALSE(items[2]->IsSelected());
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(Received(kSelectionCode).empty());
	EXPECT_EQ(list->selectionChanges, changes);

	// The page then selects the item that moved up, and must hear of it.
	list->Select(1);
	// The index is 1 as it was before the removal, but the item is another one. A list that
	// compared with a remembered index would take this for no change and send nothing.
	ASSERT_TRUE(RunLoopersUntilIdle());
	std::vector<Delivery> sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{1});
	EXPECT_EQ(list->ItemAt(1), items[2].get());

	// Taking out an item above the selection keeps the same item selected.
	log.clear();
	ASSERT_EQ(list->RemoveItem(0), items[0].get());
	// The item "c" moves from index 1 to 0 and the selection goes with it; an index left at 1
	// would now mean "d".
	EXPECT_EQ(list->CurrentSelection(0), 0);
	EXPECT_EQ(list->ItemAt(0), items[2].get());
	list->MakeEmpty();
	EXPECT_EQ(list->CurrentSelection(0), -1);
	// Emptying the list clears the marks as well, and the items live on for their owner to read.
	EXPECT_FALSE(items[2]->IsSelected());
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Neither the selection's move to another index nor its loss by emptying the list is sent.
	EXPECT_TRUE(Received(kSelectionCode).empty());
}

TEST_F(MultipleSelectionTest, ExtendingAddsToTheSelectionAndTheRecordNamesEveryIndex)
{
	AddItems({"a", "b", "c", "d"});
	list->Select(3);
	list->Select(1, true);
	// The indexes come in the list's order, not in that of selecting: 3 was selected first, yet 1
	// is named first.
	EXPECT_EQ(list->CurrentSelection(0), 1);
	EXPECT_EQ(list->CurrentSelection(1), 3);
	EXPECT_EQ(list->CurrentSelection(2), -1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	std::vector<Delivery> sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 2u);
	// Each message carries the whole selection as it now stands, not only the item that was added.
	EXPECT_EQ(Indexes(sent[1].message), (std::vector<int32>{1, 3}));

	// Without the second argument the selection is replaced, even in a list that allows several.
	list->Select(2);
	EXPECT_EQ(list->CurrentSelection(0), 2);
	EXPECT_EQ(list->CurrentSelection(1), -1);
}

TEST_F(ListSelectionTest, ExtendingASingleSelectionListReplacesTheSelection)
{
	AddItems({"a", "b", "c"});
	list->Select(0);
	list->Select(2, true);
	// The request to extend is not refused: the new item is selected and the old one dropped,
	// which keeps at most one selected.
	EXPECT_EQ(list->CurrentSelection(0), 2);
	EXPECT_EQ(list->CurrentSelection(1), -1);
}

TEST_F(ListSelectionTest, AClickSelectsWithoutTakingTheFocusAndADoubleClickInvokes)
{
	AddItems({"a", "b", "c"});
	BView* field = new BView(BRect(150, 10, 249, 29), "field", B_FOLLOW_NONE, B_NAVIGABLE);
	page->AddChild(field);
	// The field holds the focus beforehand, so that a click which took it away would show.
	field->MakeFocus();
	ASSERT_TRUE(RunLoopersUntilIdle());
	log.clear();

	Click(WindowPointOf(2));
	EXPECT_EQ(list->CurrentSelection(0), 2);
	EXPECT_EQ(list->selectionChanges, 1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	std::vector<Delivery> sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{2});
	EXPECT_TRUE(field->IsFocus()) << "the focus stays where it was";
	EXPECT_FALSE(Widget()->hasFocus());

	log.clear();
	QPoint second = WindowPointOf(1);
	// Qt reports the second press of a double click as MouseButtonDblClick in place of a press, so
	// the sequence is a full click, the double click and its release.
	Click(second);
	Mouse(QEvent::MouseButtonDblClick, second, Qt::LeftButton, Qt::LeftButton);
	Mouse(QEvent::MouseButtonRelease, second, Qt::LeftButton, Qt::NoButton);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// The first click selects item 1 and sends that; the double click only invokes, as the item is
	// selected already.
	EXPECT_EQ(codes(log), (std::vector<uint32>{kSelectionCode, kInvocationCode}));
	std::vector<Delivery> invoked = Received(kInvocationCode);
	ASSERT_EQ(invoked.size(), 1u);
	EXPECT_EQ(Indexes(invoked[0].message), std::vector<int32>{1});
	EXPECT_TRUE(invoked[0].message.HasData("source", B_POINTER_TYPE));

	// Enter invokes the selection too; a click below the items deselects.
	log.clear();
	// The event goes straight to the widget, which does not have the focus here. It lives on the
	// stack and is sent again below, as sendEvent takes no ownership.
	QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
	QApplication::sendEvent(Widget(), &enter);
	Click(WindowPointOf(2) + QPoint(0, 100));
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(log), (std::vector<uint32>{kInvocationCode, kSelectionCode}));
	// The message names the selection as it was when Enter was pressed, although the click after
	// it has emptied the list's selection by now.
	EXPECT_EQ(Indexes(log[0].message), std::vector<int32>{1});
	EXPECT_EQ(list->CurrentSelection(0), -1);

	// With nothing selected Enter invokes nothing.
	log.clear();
	QApplication::sendEvent(Widget(), &enter);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(log.empty());
}

TEST_F(ListSelectionTest, TheArrowKeysMoveTheSelectionAndSendIt)
{
	AddItems({"a", "b", "c"});
	list->Select(0);
	ASSERT_TRUE(RunLoopersUntilIdle());
	log.clear();
	QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
	QApplication::sendEvent(Widget(), &down);
	EXPECT_EQ(list->CurrentSelection(0), 1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	std::vector<Delivery> sent = Received(kSelectionCode);
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{1});
}

TEST_F(ListSelectionTest, PressingOnAnItemAndMovingAFewPixelsAsksForADrag)
{
	AddItems({"a", "b", "c", "d"});
	ASSERT_TRUE(RunLoopersUntilIdle());
	// The distance is asked of Qt and not written down, so the moves below cross the limit
	// whatever it is set to.
	int distance = QApplication::startDragDistance();
	QPoint start = WindowPointOf(1);

	Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
	Mouse(QEvent::MouseMove, start + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
	EXPECT_TRUE(list->drags.empty()) << "one pixel is no drag yet";
	// With a distance of 10 this move is at (10, 1) from the press and asks for the drag; the
	// next, at (13, 1), lies beyond the limit as well and must not ask again.
	Mouse(QEvent::MouseMove, start + QPoint(distance, 1), Qt::NoButton, Qt::LeftButton);
	Mouse(QEvent::MouseMove, start + QPoint(distance + 3, 1), Qt::NoButton, Qt::LeftButton);
	Mouse(QEvent::MouseButtonRelease, start + QPoint(distance + 3, 1), Qt::LeftButton,
		Qt::NoButton);
	ASSERT_EQ(list->drags.size(), 1u) << "once per press";
	const DragCall& first = list->drags[0];
	EXPECT_EQ(first.index, 1);
	// The hook is told whether the item was selected before the press, not after it; the press
	// itself has selected it since.
	EXPECT_FALSE(first.wasSelected);
	EXPECT_TRUE(first.locked);
	// Window coordinates become screen coordinates by adding the window's corner, and the list
	// turns those into its own.
	BPoint pressed = list->ConvertFromScreen(window->Frame().LeftTop()
		+ BPoint(start.x(), start.y()));
	// The point is where the button went down, not where the pointer crossed the limit, so it
	// still lies on the item named by the index.
	EXPECT_EQ(first.point, pressed);
	EXPECT_EQ(list->IndexOf(first.point), 1);

	// The item is selected now; with a list that starts a drag, the press is the drag's: the
	// pointer moving on over other items selects none of them.
	list->startDrag = true;
	Mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
	Mouse(QEvent::MouseMove, start + QPoint(0, distance + 2), Qt::NoButton, Qt::LeftButton);
	QPoint last = WindowPointOf(3);
	Mouse(QEvent::MouseMove, last, Qt::NoButton, Qt::LeftButton);
	Mouse(QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
	ASSERT_EQ(list->drags.size(), 2u);
	// This time the item was selected before the press, by the first gesture.
	EXPECT_TRUE(list->drags[1].wasSelected);
	// Had the moves gone on selecting, the pointer's way to item 3 would have taken the selection
	// along.
	EXPECT_EQ(list->CurrentSelection(0), 1);
	ASSERT_TRUE(RunLoopersUntilIdle());

	// A press below the items is no drag of an item.
	QPoint empty = WindowPointOf(3) + QPoint(0, 60);
	Mouse(QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
	// The move is long enough for a drag and startDrag is still set, so only the lack of an item
	// under the press keeps the count at two.
	Mouse(QEvent::MouseMove, empty + QPoint(0, distance + 2), Qt::NoButton, Qt::LeftButton);
	Mouse(QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);
	EXPECT_EQ(list->drags.size(), 2u);
}

TEST_F(ListSelectionTest, AssistiveTechnologySeesAListOfItemsByTheirText)
{
	AddItems({"alpha", "beta"});
	// Qt keeps the interfaces it hands out in a cache of its own, so the test must not delete
	// them.
	QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(Widget());
	ASSERT_NE(interface, nullptr);
	EXPECT_EQ(interface->role(), QAccessible::List);
	EXPECT_EQ(interface->text(QAccessible::Name), QString("list"));
	ASSERT_EQ(interface->childCount(), 2);
	QAccessibleInterface* second = interface->child(1);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(second->role(), QAccessible::ListItem);
	EXPECT_EQ(second->text(QAccessible::Name), QString("beta"));
	EXPECT_FALSE(second->state().selected);

	list->Select(1);
	// The child is asked for anew after each change; the test does not count on `second` still
	// being valid.
	EXPECT_TRUE(interface->child(1)->state().selected);
	items[1]->SetText("gamma");
	// SetText() changes the item only. InvalidateItem() is how the list hears of it, and from then
	// on the child has to give the new text.
	list->InvalidateItem(1);
	EXPECT_EQ(interface->child(1)->text(QAccessible::Name), QString("gamma"));

	// The list is reached from the view it sits in.
	QAccessibleInterface* bridge = QAccessible::queryAccessibleInterface(
		ViewAccess::Widget(list));
	ASSERT_NE(bridge, nullptr);
	// Tools walk the tree both ways, so the view must count the list among its children and the
	// list must name the view as its parent.
	EXPECT_NE(bridge->indexOfChild(interface), -1);
	EXPECT_EQ(interface->parent(), bridge);
}

TEST_F(ListSelectionTest, TheListSendsCopiesOfItsOwnRecordsToItsTargetOrElseItsWindow)
{
	AddItems({"a", "b"});
	EXPECT_EQ(list->SelectionMessage()->what, kSelectionCode);
	EXPECT_EQ(list->InvocationMessage()->what, kInvocationCode);

	// Without a selection record the hook still runs and nothing is sent.
	list->SetSelectionMessage(nullptr);
	EXPECT_EQ(list->SelectionMessage(), nullptr);
	list->Select(1);
	EXPECT_EQ(list->selectionChanges, 1);
	BMessage other('othr');
	other.AddString("kept", "yes");
	// A message given to Invoke() is sent in place of the list's own invocation message. The list
	// adds its fields to a copy, which keeps what the caller put in.
	EXPECT_EQ(list->Invoke(&other), B_OK);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Only this code is in the log, so Select() above has sent nothing.
	ASSERT_EQ(codes(log), std::vector<uint32>{'othr'});
	EXPECT_STREQ(log[0].message.GetString("kept"), "yes");
	EXPECT_EQ(Indexes(log[0].message), std::vector<int32>{1});
	EXPECT_FALSE(other.HasInt32("index")) << "the caller's record is left alone";

	// A list whose target was never set sends to its window.
	DeliveryLog windowLog;
	auto* own = new Recording<BWindow>(&windowLog, BRect(50, 50, 149, 149), "own",
		B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0u);
	WindowGuard<> guard(own);
	BListView* untargeted = new BListView(BRect(0, 0, 99, 99), "untargeted");
	untargeted->SetSelectionMessage(new BMessage(kSelectionCode));
	BStringItem item("x");
	ASSERT_TRUE(untargeted->AddItem(&item));
	own->AddChild(untargeted);
	// The list is in the window by now, so there is a window to fall back on; no SetTarget() was
	// called.
	untargeted->Select(0);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(windowLog), std::vector<uint32>{kSelectionCode});
	// The item is on the stack and declared after the guard, so it is destroyed before the guard
	// goes. Taken out here, it leaves no dangling pointer in a list that the window still holds.
	untargeted->RemoveItem(&item);
}
