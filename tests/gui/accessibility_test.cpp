// What assistive technology sees of views: plain groupings, and views that report items of
// their own, such as a strip of page tabs.
#include "GuiTestSupport.h"
#include "LoopTestSupport.h"

#include "interface/ViewAccessible.h"
#include "interface/ViewPrivate.h"
#include "interface/WindowPrivate.h"

#include <interface/Accessible.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace quorin_test;

namespace {

// A strip of two or three tabs along the top of its view, 50 pixels wide each.
class TabsAccessible : public BAccessible {
public:
	accessible_role Role() const override { return B_ACCESSIBLE_PAGE_TAB_LIST; }
	// The count follows the labels, so a label pushed by a test adds an item at once. Interested
	// clients still have to be told through AccessibleItemsChanged.
	int32 CountItems() const override { return static_cast<int32>(labels.size()); }

	bool GetItem(int32 index, accessible_item* item) const override
	{
		// The range is checked before labels is indexed. With two labels, index 2 is already
		// refused.
		if (index < 0 || index >= CountItems())
			return false;
		item->name = labels[static_cast<size_t>(index)];
		// BRect edges are inclusive: index 1 gives 50 to 99 across and 0 to 24 down, which is 50
		// by 25 pixels. The screen rectangle expected below relies on this.
		item->frame = BRect(index * 50, 0, index * 50 + 49, 24);
		item->role = B_ACCESSIBLE_PAGE_TAB;
		item->state = B_ACCESSIBLE_SELECTABLE | (index == selected ? B_ACCESSIBLE_SELECTED : 0);
		return true;
	}

	// Stands in for a page strip that reacts to a press. It needs view to be set and attached to a
	// window, since neither pointer is checked.
	bool ActivateItem(int32 index) override
	{
		// The lock state is only noted here and asserted by the test after the press has returned.
		activatedLocked = view->Window()->IsLocked();
		// The new selection is stored before it is announced, so anyone who asks for an item's
		// state on hearing the event gets the new answer.
		selected = index;
		view->AccessibleSelectionChanged(index);
		return true;
	}

	std::vector<const char*> labels{"Tag Editor", "Language Editor"};
	int32 selected = 0;
	BView* view = nullptr;
	bool activatedLocked = false;
};

struct EventRecord {
	QAccessible::Event type;
	QAccessibleInterface* target;
};
// record_event is a free function with no fixture to write to, so the events are collected here.
// SetUp empties the list for each test.
std::vector<EventRecord> sRecorded;

void record_event(QAccessibleEvent* event)
{
	sRecorded.push_back(EventRecord{event->type(), event->accessibleInterface()});
}

class AccessibilityTest : public testing::Test {
protected:
	// The strip gets its page and its accessible object before it joins the window, so the tree is
	// complete when it is first shown.
	void SetUp() override
	{
		window = new_window(BRect(50, 25, 249, 124));
		strip = new BView(BRect(10, 5, 159, 94), nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
		// The page starts at y = 25, right below the tabs, which cover rows 0 to 24.
		page = new BView(BRect(1, 25, 148, 88), "Quorin Tag Editor", B_FOLLOW_ALL, 0);
		strip->AddChild(page);
		tabs = new TabsAccessible;
		tabs->view = strip;
		strip->SetAccessible(tabs);
		window->AddChild(strip);
		window->Show();
		// Showing takes effect through the event loop, so the tests wait until the widget is
		// really visible.
		ASSERT_TRUE(RunUntil([&] { return WindowAccess::Widget(window)->isVisible(); }));
		sRecorded.clear();
	}

	void TearDown() override
	{
		// The observer is global and would outlive the test. It goes first, so that closing the
		// window records nothing.
		set_accessibility_observer(nullptr);
		window->Quit();
	}

	// Qt hands out the same cached interface for the same object, which is why the tests can
	// compare interface pointers.
	QAccessibleInterface* Interface(BView* view)
	{
		return QAccessible::queryAccessibleInterface(ViewAccess::Widget(view));
	}

	BWindow* window = nullptr;
	BView* strip = nullptr;
	BView* page = nullptr;
	TabsAccessible* tabs = nullptr;
};

} // namespace

TEST_F(AccessibilityTest, APlainViewIsAGroupingNamedByItsViewName)
{
	QAccessibleInterface* interface = Interface(page);
	ASSERT_NE(interface, nullptr);
	EXPECT_EQ(interface->role(), QAccessible::Grouping);
	EXPECT_EQ(interface->text(QAccessible::Name), QString("Quorin Tag Editor"));
	EXPECT_EQ(interface->childCount(), 0);
	EXPECT_EQ(interface->parent(), Interface(strip));
}

TEST_F(AccessibilityTest, AViewWithItemsShowsThemAheadOfItsChildren)
{
	QAccessibleInterface* interface = Interface(strip);
	ASSERT_NE(interface, nullptr);
	EXPECT_EQ(interface->role(), QAccessible::PageTabList);
	// Two tabs and the page view: the items take indexes 0 and 1, the child view follows at 2.
	ASSERT_EQ(interface->childCount(), 3);

	QAccessibleInterface* first = interface->child(0);
	QAccessibleInterface* second = interface->child(1);
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_EQ(first->role(), QAccessible::PageTab);
	EXPECT_EQ(first->text(QAccessible::Name), QString("Tag Editor"));
	EXPECT_EQ(second->text(QAccessible::Name), QString("Language Editor"));
	EXPECT_TRUE(first->state().selected);
	EXPECT_TRUE(first->state().selectable);
	EXPECT_FALSE(second->state().selected);
	EXPECT_EQ(first->parent(), interface);
	EXPECT_EQ(interface->indexOfChild(second), 1);
	// Window content at (50, 25), the strip at (10, 5) in it, the second tab at (50, 0).
	EXPECT_EQ(second->rect(), QRect(110, 30, 50, 25));
	// The second tab covers x 110 to 159 and y 30 to 54 on the screen, so this point is 5 pixels
	// inside it.
	EXPECT_EQ(interface->childAt(115, 35), second);

	QAccessibleInterface* pageInterface = interface->child(2);
	ASSERT_NE(pageInterface, nullptr);
	EXPECT_EQ(pageInterface->text(QAccessible::Name), QString("Quorin Tag Editor"));
	EXPECT_EQ(interface->indexOfChild(pageInterface), 2);
}

TEST_F(AccessibilityTest, AScreenReaderCanSelectAnItemAndHearsOfTheChange)
{
	set_accessibility_observer(&record_event);
	QAccessibleInterface* interface = Interface(strip);
	QAccessibleInterface* second = interface->child(1);
	QAccessibleActionInterface* action = second->actionInterface();
	ASSERT_NE(action, nullptr);
	ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));

	// No loop is run after the press: the selection, the lock and the event must all be there when
	// it returns.
	action->doAction(QAccessibleActionInterface::pressAction());
	EXPECT_EQ(tabs->selected, 1);
	EXPECT_TRUE(tabs->activatedLocked);
	// The interface fetched before the press is asked again, so its state has to be read afresh
	// from the view.
	EXPECT_TRUE(second->state().selected);
	EXPECT_FALSE(interface->child(0)->state().selected);
	bool selection = false;
	// Other events may be recorded too; one selection event aimed at the second tab is enough.
	for (const EventRecord& event : sRecorded)
		selection = selection || (event.type == QAccessible::Selection && event.target == second);
	EXPECT_TRUE(selection);

	sRecorded.clear();
	// The label is added before the announcement, so a client that reads the items again on the
	// event finds three.
	tabs->labels.push_back("Third");
	strip->AccessibleItemsChanged();
	bool reorder = false;
	for (const EventRecord& event : sRecorded)
		reorder = reorder || (event.type == QAccessible::ObjectReorder && event.target == interface);
	EXPECT_TRUE(reorder);
	// Three tabs and the page. The new tab takes index 2 and moves the page from 2 to 3.
	ASSERT_EQ(interface->childCount(), 4);
	EXPECT_EQ(interface->child(2)->text(QAccessible::Name), QString("Third"));
	EXPECT_EQ(interface->child(3)->text(QAccessible::Name), QString("Quorin Tag Editor"));
}
