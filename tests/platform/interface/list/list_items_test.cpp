// The item list of a list view: adding, taking out and moving items, where items are, and
// re-measuring an item after its text changed. Qt's view must read the same list.
#include "tests/platform/interface/list/ListTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include <interface/InterfaceDefs.h>
#include <support/List.h>

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace quorin_test;

namespace {

// Changes a list's items and checks after each change that the list and Qt's model agree on the
// order, and that frames and hit tests match what Qt lays out and paints. The items belong to the
// fixture or to the test's own stack; the list holds only pointers, and the destruction counters
// prove that it deletes none. Selection records travel through the queue, so a test that expects
// silence first pumps the loopers and clears the log.
class ListItemsTest : public ListFixture {};

// An item whose height the test sets; Update keeps it.
class TallItem : public BStringItem {
public:
	TallItem(const char* text, float height) : BStringItem(text), fTall(height) {}
	void Update(BView* owner, const BFont* font) override
	{
		// The base class measures the height from the font, so the test's height has to be set
		// after it.
		BStringItem::Update(owner, font);
		SetHeight(fTall);
	}
	// A new value takes effect only at the next Update, for instance through InvalidateItem.
	float fTall;
};

} // namespace

// The target counts positions before the item is taken out. Moving 1 to 4 in abcde puts b in front
// of e, which gives acdbe with b at index 3. Valid targets run from 0 to CountItems(), valid
// sources only to CountItems() - 1.
TEST_F(ListItemsTest, MoveItemPutsTheItemJustBeforeTheOneThatStoodAtTheTarget)
{
	struct Case {
		int32 from;
		int32 to;
		bool result;
		const char* order;
	};
	const Case cases[] = {
		{0, 2, true, "bacde"},  // downwards: ends at to - 1
		{1, 4, true, "acdbe"},
		{0, 5, true, "bcdea"},  // to == CountItems(): the end
		{4, 0, true, "eabcd"},  // upwards: ends at to
		{3, 1, true, "adbce"},
		{2, 2, true, "abcde"},  // onto itself
		{2, 3, true, "abcde"},  // just before its successor: where it is
		{4, 5, true, "abcde"},
		{-1, 0, false, "abcde"},
		{5, 0, false, "abcde"},
		{0, 6, false, "abcde"},
		{0, -1, false, "abcde"},
	};
	AddItems({"a", "b", "c", "d", "e"});
	// Keeps the original order by pointer, since the list is emptied and refilled for each case.
	std::vector<BListItem*> start;
	for (int32 i = 0; i < 5; i++)
		start.push_back(list->ItemAt(i));
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "MoveItem(" << c.from << ", " << c.to << ")");
		// Back to a, b, c, d, e with the moved item selected.
		list->MakeEmpty();
		for (BListItem* item : start)
			ASSERT_TRUE(list->AddItem(item));
		// Null when the source index is out of range; such a case runs without a selection. A
		// valid source with a bad target still has one, and the refusal must leave it alone.
		BListItem* moved = list->ItemAt(c.from);
		if (moved != nullptr)
			list->Select(c.from);
		ASSERT_TRUE(RunLoopersUntilIdle());
		// Selecting sends a record of its own, so it is delivered and discarded before the move is
		// watched.
		log.clear();
		int changes = list->selectionChanges;

		EXPECT_EQ(list->MoveItem(c.from, c.to), c.result);
		EXPECT_EQ(Order(), c.order);
		EXPECT_EQ(QtOrder(), c.order) << "Qt's view reads another order";
		if (moved != nullptr) {
			// The selection belongs to the item and not to the index, so it has to move along with
			// it.
			EXPECT_EQ(list->CurrentSelection(0), list->IndexOf(moved)) << "selection follows";
			EXPECT_EQ(list->CurrentSelection(1), -1);
			EXPECT_TRUE(moved->IsSelected());
		}
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_TRUE(log.empty()) << "a move is no new selection";
		EXPECT_EQ(list->selectionChanges, changes);
	}
}

TEST_F(ListItemsTest, AddingAndTakingOutKeepsTheItemsAliveAndRefusesBadArguments)
{
	AddItems({"a", "b", "c"});
	int keptDestroyed = 0;
	CountedItem front("x", &keptDestroyed);
	CountedItem stray("s", &keptDestroyed);

	EXPECT_TRUE(list->AddItem(&front, 0));
	EXPECT_EQ(Order(), "xabc");
	EXPECT_FALSE(list->AddItem(&front)) << "an item the list holds already";
	EXPECT_FALSE(list->AddItem(nullptr));
	// The list holds four items here, so 5 is past the end.
	EXPECT_FALSE(list->AddItem(&stray, 5));
	EXPECT_FALSE(list->AddItem(&stray, -1));
	EXPECT_EQ(Order(), "xabc");
	EXPECT_EQ(QtOrder(), "xabc");

	EXPECT_EQ(list->CountItems(), 4);
	EXPECT_EQ(list->ItemAt(-1), nullptr);
	EXPECT_EQ(list->ItemAt(4), nullptr);
	EXPECT_EQ(list->IndexOf(items[2].get()), 3);
	EXPECT_EQ(list->IndexOf(&stray), -1);
	EXPECT_EQ(list->IndexOf(static_cast<BListItem*>(nullptr)), -1);
	EXPECT_EQ(list->FullListCountItems(), 4);
	EXPECT_EQ(list->FullListItemAt(0), &front);
	EXPECT_EQ(list->FullListItemAt(4), nullptr);
	EXPECT_EQ(list->FullListIndexOf(items[0].get()), 1);

	EXPECT_EQ(list->RemoveItem(1), items[0].get());
	// Taking out one item left three, so index 3 no longer exists.
	EXPECT_EQ(list->RemoveItem(3), nullptr);
	EXPECT_TRUE(list->RemoveItem(&front));
	EXPECT_FALSE(list->RemoveItem(&front));
	EXPECT_FALSE(list->RemoveItem(&stray));
	EXPECT_EQ(Order(), "bc");
	EXPECT_EQ(QtOrder(), "bc");

	list->MakeEmpty();
	EXPECT_EQ(list->CountItems(), 0);
	EXPECT_EQ(QtOrder(), "");
	// Neither removing single items nor emptying the list has deleted anything.
	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(keptDestroyed, 0);
	EXPECT_STREQ(items[1]->Text(), "b");

	// Nor does the list delete what it holds when it goes.
	ASSERT_TRUE(list->AddItem(&front));
	ASSERT_TRUE(list->AddItem(items[0].get()));
	// Quitting destroys the list while it still holds two items, one from the stack and one owned
	// by the fixture.
	window->Quit();
	// TearDown quits `window` again, so it needs a live one.
	window = new_window();
	EXPECT_EQ(destroyed, 0);
	EXPECT_EQ(keptDestroyed, 0);
	EXPECT_STREQ(front.Text(), "x");
}

TEST_F(ListItemsTest, ItemFramesStackFromTheTopAndIndexOfFindsTheItemQtShowsThere)
{
	TallItem tall("tall", 30.4f);
	AddItems({"a", "b"});
	ASSERT_TRUE(list->AddItem(&tall, 1));
	ASSERT_TRUE(RunLoopersUntilIdle());
	QListView* widget = Widget();
	// Qt may put off its layout, so it is forced before the rectangles are compared.
	widget->doItemsLayout();

	float width = list->Bounds().Width();
	float top = 0;
	for (int32 i = 0; i < list->CountItems(); i++) {
		SCOPED_TRACE(i);
		BRect frame = list->ItemFrame(i);
		float height = std::max(1.0f, std::ceil(list->ItemAt(i)->Height()));
		// The edges of a BRect are inclusive: a row of 31 pixels starting at 0 ends at 30, its
		// Height() is 30, and the next row starts at 31.
		EXPECT_EQ(frame, BRect(0, top, width, top + height - 1));
		QRect shown = widget->visualRect(widget->model()->index(i, 0));
		EXPECT_EQ(shown.top(), static_cast<int>(frame.top));
		EXPECT_EQ(shown.height(), static_cast<int>(frame.Height()) + 1);
		// Tests the first and the last pixel row of each item, where an error of one would pick a
		// neighbour.
		for (float y : {frame.top, frame.bottom}) {
			EXPECT_EQ(list->IndexOf(BPoint(3, y)), i) << y;
			EXPECT_EQ(widget->indexAt(QPoint(3, static_cast<int>(y))).row(), i) << y;
		}
		top = frame.bottom + 1;
	}
	// 30.4 is rounded up to 31, so the next item does not start in the middle of a pixel.
	EXPECT_EQ(list->ItemFrame(1).Height() + 1, 31) << "a fractional height takes whole rows";
	EXPECT_EQ(list->IndexOf(BPoint(3, top)), -1) << "below the last item";
	EXPECT_EQ(list->IndexOf(BPoint(3, -1)), -1) << "above the first";
	EXPECT_EQ(list->IndexOf(BPoint(-1, 2)), -1);
	EXPECT_EQ(list->IndexOf(BPoint(width + 1, 2)), -1);
	EXPECT_FALSE(list->ItemFrame(3).IsValid());
	EXPECT_FALSE(list->ItemFrame(-1).IsValid());
}

TEST_F(ListItemsTest, AScrolledListKeepsItsFramesAndConvertsScreenPointsToThem)
{
	std::vector<std::string> texts;
	for (int i = 0; i < 40; i++)
		texts.push_back("item " + std::to_string(i));
	AddItems(texts);
	QListView* widget = Widget();
	// Qt clamps a scroll bar to its range, so setValue(100) works only once the maximum allows it.
	ASSERT_TRUE(RunUntil([&] { return widget->verticalScrollBar()->maximum() > 100; }));
	BRect tenth = list->ItemFrame(10);

	widget->verticalScrollBar()->setValue(100);
	EXPECT_EQ(list->Bounds().top, 100);
	EXPECT_EQ(list->ItemFrame(10), tenth) << "frames are in the scrolled coordinates";
	QRect shown = widget->visualRect(widget->model()->index(10, 0));
	// Qt measures from the visible top and the list from the top of its contents, so the two
	// differ by the scrolled 100.
	EXPECT_EQ(shown.top(), static_cast<int>(tenth.top) - 100);

	QPoint onScreen = widget->viewport()->mapToGlobal(shown.center());
	BPoint local = list->ConvertFromScreen(BPoint(onScreen.x(), onScreen.y()));
	EXPECT_EQ(list->IndexOf(local), 10);
	EXPECT_EQ(local.y, shown.center().y() + 100);
}

TEST_F(ListItemsTest, InvalidateItemMeasuresAndShowsTheNewText)
{
	AddItems({"ab", "cd"});
	ASSERT_TRUE(RunLoopersUntilIdle());
	BStringItem* first = items[0].get();
	float oldWidth = first->Width();
	PixelProbe before(list);
	BRect row = list->ItemFrame(0);
	auto dark = [&](const PixelProbe& probe) {
		// The rightmost column with a dark pixel in the row, or -1 when nothing dark is drawn.
		float right = -1;
		for (int y = static_cast<int>(row.top); y <= static_cast<int>(row.bottom); y++) {
			for (int x = 0; x < probe.Width(); x++) {
				rgb_color c = probe.At(x, y);
				if (c.red < 128 && c.green < 128 && c.blue < 128)
					right = std::max(right, static_cast<float>(x));
			}
		}
		return right;
	};
	float oldRight = dark(before);
	ASSERT_GT(oldRight, 0) << "the item's text is drawn";

	first->SetText("a much longer text");
	list->InvalidateItem(0);
	// The new width is there as soon as InvalidateItem returns, whereas the repaint checked below
	// needs the loopers to run.
	EXPECT_GT(first->Width(), oldWidth + 40);
	EXPECT_EQ(QtOrder(), "a much longer textcd");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_GT(dark(PixelProbe(list)), oldRight + 40);
}

TEST_F(ListItemsTest, InvalidateItemLaysOutAgainWhenTheHeightChanged)
{
	TallItem tall("tall", 20);
	ASSERT_TRUE(list->AddItem(&tall));
	AddItems({"below"});
	QListView* widget = Widget();
	EXPECT_EQ(list->ItemFrame(1).top, 20);

	tall.fTall = 45;
	list->InvalidateItem(0);
	EXPECT_EQ(list->ItemFrame(1).top, 45);
	EXPECT_EQ(widget->visualRect(widget->model()->index(1, 0)).top(), 45);
	// y = 30 is below the old height of 20 but within the new 45, so Qt finds the first item only
	// if it laid out again.
	EXPECT_EQ(widget->indexAt(QPoint(3, 30)).row(), 0);
}

TEST_F(ListItemsTest, ItemsDrawThemselvesIntoTheirFrames)
{
	AddItems({"a", "b", "c"});
	list->Select(1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	PixelProbe probe(list);
	rgb_color selected = ui_color(B_LIST_SELECTED_BACKGROUND_COLOR);
	BRect frame = list->ItemFrame(1);
	BRect painted = probe.BoundsOf(selected);
	// The selected background fills the whole row, from edge to edge, and no pixel outside it.
	EXPECT_EQ(painted, BRect(0, frame.top, list->Bounds().Width(), frame.bottom));
	// A spot well to the right of the one-letter text, in a row that is not selected.
	EXPECT_EQ(probe.At(60, static_cast<int>(list->ItemFrame(0).top) + 1),
		ui_color(B_LIST_BACKGROUND_COLOR));
}

TEST_F(ListItemsTest, AddingKeepsTheSelectionAndAddListAppendsAsOneChange)
{
	AddItems({"a", "b"});
	list->Select(1);
	ASSERT_TRUE(RunLoopersUntilIdle());
	log.clear();

	// Items come in front of and after the selected one: it stays selected, nothing is sent.
	int keptDestroyed = 0;
	CountedItem front("x", &keptDestroyed);
	CountedItem back1("y", &keptDestroyed);
	CountedItem back2("z", &keptDestroyed);
	ASSERT_TRUE(list->AddItem(&front, 0));
	BList more;
	more.AddItem(&back1);
	more.AddItem(&back2);
	ASSERT_TRUE(list->AddList(&more));
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(Order(), "xabyz");
	EXPECT_EQ(QtOrder(), "xabyz");
	// The item added in front pushes the selected one from index 1 to 2; the two appended ones do
	// not move it.
	EXPECT_EQ(list->CurrentSelection(), 2);
	EXPECT_TRUE(items[1]->IsSelected());
	EXPECT_FALSE(front.IsSelected());
	EXPECT_FALSE(back1.IsSelected());
	EXPECT_TRUE(Received(kSelectionCode).empty());
	EXPECT_GT(list->ItemFrame(4).top, list->ItemFrame(3).top);

	// A list with a null item, one the list holds or one twice is refused whole.
	CountedItem fresh("f", &keptDestroyed);
	struct Case {
		std::vector<BListItem*> items;
	};
	// Each list begins with an acceptable item, so an unchanged order proves that nothing is added
	// before the bad entry is found.
	const Case refused[] = {
		{{&fresh, nullptr}},
		{{&fresh, &back1}},
		{{&fresh, &fresh}},
	};
	for (const Case& c : refused) {
		BList list2;
		for (BListItem* item : c.items)
			list2.AddItem(item);
		EXPECT_FALSE(list->AddList(&list2));
		EXPECT_EQ(Order(), "xabyz");
	}
	EXPECT_FALSE(list->AddList(nullptr));
	BList empty;
	// An empty list is a success that changes nothing, while a null list is refused.
	EXPECT_TRUE(list->AddList(&empty));
	EXPECT_EQ(QtOrder(), "xabyz");
	list->MakeEmpty();
	EXPECT_EQ(keptDestroyed, 0);
}
