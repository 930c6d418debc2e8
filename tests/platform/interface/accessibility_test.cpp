// What assistive technology sees of views: plain groupings, and views that report items of
// their own, such as a strip of page tabs.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/view/ViewAccessible.h"
#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <interface/Accessible.h>
#include <interface/Button.h>
#include <interface/ListView.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// A strip of two or three tabs along the top of its view, 50 pixels wide each.
class TabsAccessible : public BAccessible {
public:
	accessible_role Role() const override { return B_ACCESSIBLE_PAGE_TAB_LIST; }
	// Item indexes run from 0 to the label count less one. Because the count is read from the
	// vector on each call, a label added later counts at once.
	int32 CountItems() const override { return static_cast<int32>(labels.size()); }

	bool GetItem(int32 index, accessible_item* item) const override
	{
		// An index outside the labels gives false and leaves the item untouched, so the vector is
		// not read out of range.
		if (index < 0 || index >= CountItems())
			return false;
		item->name = labels[static_cast<size_t>(index)];
		// BRect edges are inclusive, hence the 49 and 24: index 1 gives (50, 0, 99, 24), which is
		// 50 wide and 25 high. The screen rectangle expected further down rests on this.
		item->frame = BRect(index * 50, 0, index * 50 + 49, 24);
		item->role = B_ACCESSIBLE_PAGE_TAB;
		// The one index equal to selected carries both bits; the others are only selectable.
		item->state = B_ACCESSIBLE_SELECTABLE | (index == selected ? B_ACCESSIBLE_SELECTED : 0);
		return true;
	}

	// Notes whether the window is locked at the moment of the call, since a test can't see that
	// afterwards. The new selection is stored before it is announced, so whoever asks for item
	// states in response to the announcement gets the new ones.
	bool ActivateItem(int32 index) override
	{
		activatedLocked = view->Window()->IsLocked();
		selected = index;
		view->AccessibleSelectionChanged(index);
		return true;
	}

	// Holds bare pointers, so the text has to outlive this object; string literals do.
	std::vector<const char*> labels{"Tag Editor", "Language Editor"};
	int32 selected = 0;
	// Has to be set before an item is activated, because ActivateItem goes through it to reach the
	// window.
	BView* view = nullptr;
	bool activatedLocked = false;
};

// One event as the observer saw it. The target is only compared by address with interfaces the
// test already holds, so it isn't owned.
struct EventRecord {
	QAccessible::Event type;
	QAccessibleInterface* target;
};
// At file scope because the observer is a plain function and can't capture the fixture. All tests
// of the process share it, so it is emptied before use.
std::vector<EventRecord> sRecorded;

void record_event(QAccessibleEvent* event)
{
	sRecorded.push_back(EventRecord{event->type(), event->accessibleInterface()});
}

class AccessibilityTest : public testing::Test {
protected:
	void SetUp() override
	{
		// The left and top of this frame, 50 and 25, are part of the screen positions the tests
		// expect.
		window = new_window(BRect(50, 25, 249, 124));
		// 150 pixels wide, just enough for the three tabs a test ends up with: 3 * 50. The page
		// starts at y = 25, right below the tabs, whose last row is 24.
		strip = new BView(BRect(10, 5, 159, 94), nullptr, B_FOLLOW_NONE, B_WILL_DRAW);
		page = new BView(BRect(1, 25, 148, 88), "Quorin Tag Editor", B_FOLLOW_ALL, 0);
		strip->AddChild(page);
		tabs = new TabsAccessible;
		// Set before the object is handed to the strip, so the pointer is in place before anything
		// can activate a tab.
		tabs->view = strip;
		strip->SetAccessible(tabs);
		window->AddChild(strip);
		window->Show();
		// Showing may take effect only once events are handled, so the loop runs until the Qt
		// widget is visible. If that fails, the test body is skipped but TearDown still runs, with
		// the window already assigned.
		ASSERT_TRUE(RunUntil([&] { return WindowAccess::Widget(window)->isVisible(); }));
		sRecorded.clear();
	}

	void TearDown() override
	{
		// Comes before the window goes, so that events from its destruction aren't recorded. It
		// does no harm in tests that installed no observer.
		set_accessibility_observer(nullptr);
		window->Quit();
	}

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
	// Compares addresses: asking for the strip's interface again must yield the very object the
	// page names as its parent.
	EXPECT_EQ(interface->parent(), Interface(strip));
}

TEST_F(AccessibilityTest, AViewWithItemsShowsThemAheadOfItsChildren)
{
	QAccessibleInterface* interface = Interface(strip);
	ASSERT_NE(interface, nullptr);
	EXPECT_EQ(interface->role(), QAccessible::PageTabList);
	// Two tabs and one child view. Items take the first indexes, so the page is at 2.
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
	// The point is in screen coordinates: less the window's (50, 25) and the strip's (10, 5) it is
	// (55, 5), inside the second tab, which spans x from 50 to 99.
	EXPECT_EQ(interface->childAt(115, 35), second);

	QAccessibleInterface* pageInterface = interface->child(2);
	ASSERT_NE(pageInterface, nullptr);
	EXPECT_EQ(pageInterface->text(QAccessible::Name), QString("Quorin Tag Editor"));
	EXPECT_EQ(interface->indexOfChild(pageInterface), 2);
}

TEST_F(AccessibilityTest, AScreenReaderCanSelectAnItemAndHearsOfTheChange)
{
	// Installed only now, so that building and showing the window leave no events in the record.
	set_accessibility_observer(&record_event);
	QAccessibleInterface* interface = Interface(strip);
	QAccessibleInterface* second = interface->child(1);
	QAccessibleActionInterface* action = second->actionInterface();
	ASSERT_NE(action, nullptr);
	ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));

	// The press has to end in ActivateItem(1). The checks follow without running the loop, so the
	// whole path must be finished when doAction returns.
	action->doAction(QAccessibleActionInterface::pressAction());
	EXPECT_EQ(tabs->selected, 1);
	// Activation has to happen with the window locked, as view code expects.
	EXPECT_TRUE(tabs->activatedLocked);
	EXPECT_TRUE(second->state().selected);
	EXPECT_FALSE(interface->child(0)->state().selected);
	// Other events may be recorded as well, so the record is searched for one that has both the
	// right type and the second tab as its target.
	bool selection = false;
	for (const EventRecord& event : sRecorded)
		selection = selection || (event.type == QAccessible::Selection && event.target == second);
	EXPECT_TRUE(selection);

	sRecorded.clear();
	tabs->labels.push_back("Third");
	// Changing the labels tells nobody; this call announces it. The event is expected on the strip
	// itself, whereas the selection event was on the tab.
	strip->AccessibleItemsChanged();
	bool reorder = false;
	for (const EventRecord& event : sRecorded)
		reorder = reorder || (event.type == QAccessible::ObjectReorder && event.target == interface);
	EXPECT_TRUE(reorder);
	// The interface fetched before the change must show the new items: the third tab takes index 2
	// and moves the page from 2 to 3.
	ASSERT_EQ(interface->childCount(), 4);
	EXPECT_EQ(interface->child(2)->text(QAccessible::Name), QString("Third"));
	EXPECT_EQ(interface->child(3)->text(QAccessible::Name), QString("Quorin Tag Editor"));
}

namespace {

// Starts from an empty window; each test adds the views it needs after the window is shown.
class AccessibleNameTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(50, 25, 449, 224));
		window->Show();
		ASSERT_TRUE(RunUntil([&] { return WindowAccess::Widget(window)->isVisible(); }));
	}

	void TearDown() override { window->Quit(); }

	// The interface a screen reader meets for the view: its focus widget's, where it has one.
	static QAccessibleInterface* Interface(BView* view)
	{
		QWidget* widget = ViewAccess::Widget(view);
		// In a control made of several widgets the focus may go to an inner one, and that is where
		// name and description are looked up.
		if (widget->focusProxy() != nullptr)
			widget = widget->focusProxy();
		return QAccessible::queryAccessibleInterface(widget);
	}

	static std::string Name(BView* view)
	{
		return Interface(view)->text(QAccessible::Name).toStdString();
	}

	static std::string Description(BView* view)
	{
		return Interface(view)->text(QAccessible::Description).toStdString();
	}

	BWindow* window = nullptr;
};

} // namespace

TEST_F(AccessibleNameTest, AViewTakesTheNameAndDescriptionItIsGivenAndGoesBackToItsOwn)
{
	// The button and the fields get no view name, so their expected names can come only from a
	// label or from the name given later.
	BButton* button = new BButton(BRect(5, 5, 80, 25), nullptr, "Change", nullptr);
	BListView* list = new BListView(BRect(5, 30, 80, 100), "list view name");
	BTextControl* field = new BTextControl(BRect(90, 5, 200, 25), nullptr, nullptr, "", nullptr);
	BTextControl* labelled
		= new BTextControl(BRect(90, 30, 300, 50), nullptr, "Name:", "", nullptr);
	BTextView* text = new BTextView(BRect(90, 60, 300, 120), nullptr, BRect(0, 0, 200, 50),
		B_FOLLOW_NONE, B_WILL_DRAW);
	BView* plain = new BView(BRect(310, 5, 390, 100), "view name", B_FOLLOW_NONE, 0);
	for (BView* view : std::vector<BView*>{button, list, field, labelled, text, plain})
		window->AddChild(view);

	// The expected name before anything is given, and after. They are equal for the button, which
	// is given no name.
	struct Case {
		const char* what;
		BView* view;
		std::string before;
		std::string name;
	};
	const Case cases[] = {
		{"a button", button, "Change", "Change"},
		{"a list", list, "list view name", "Tags"},
		{"a field without a label", field, "", "Tag name"},
		{"a field with a label", labelled, "Name:", "Language name"},
		{"a text view", text, "", "Keywords"},
		{"a plain view", plain, "view name", "Side"},
	};
	for (const Case& c : cases) {
		// Puts the case into failure messages, as the checks below are the same for each view.
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Name(c.view), c.before);
		EXPECT_EQ(Description(c.view), "");
		// A button keeps its label as its name: only its description tells it apart.
		if (c.view != button)
			c.view->SetAccessibleName(c.name.c_str());
		c.view->SetAccessibleDescription("What it is for");
		EXPECT_EQ(Name(c.view), c.name);
		EXPECT_EQ(Description(c.view), "What it is for");
		// Wrapping the expected text in a std::string makes this compare characters rather than
		// pointers.
		EXPECT_EQ(c.view->AccessibleDescription(), std::string("What it is for"));

		// Null withdraws what was given, and the view's own name or label must show again. For the
		// list, "Tags" gives way to "list view name".
		c.view->SetAccessibleName(nullptr);
		c.view->SetAccessibleDescription(nullptr);
		EXPECT_EQ(Name(c.view), c.before);
		EXPECT_EQ(Description(c.view), "");
		// The getter reports only a name that was given, so it is null here even where a screen
		// reader still hears the view's own name.
		EXPECT_EQ(c.view->AccessibleName(), nullptr);
	}
}

TEST_F(AccessibleNameTest, ALabelNamesItsFieldAndAMenuFieldSaysItsChoice)
{
	BTextControl* labelled
		= new BTextControl(BRect(5, 5, 200, 25), nullptr, "Name (label):", "", nullptr);
	// The two flags ask for radio mode and for a label taken from the marked item. No item is
	// marked at first, which is why the entry reads "None" below.
	BPopUpMenu* menu = new BPopUpMenu("", true, true);
	menu->AddItem(new BMenuItem("Inline", nullptr));
	menu->AddItem(new BMenuItem("Block", nullptr));
	BMenuField* type = new BMenuField(BRect(5, 40, 200, 60), nullptr, "Type:", menu);
	window->AddChild(labelled);
	window->AddChild(type);

	QAccessibleInterface* field = Interface(labelled);
	// Each relation is a pair of an interface and the kind of relation, so first.first is the
	// label's interface.
	auto labels = field->relations(QAccessible::Label);
	ASSERT_EQ(labels.size(), 1);
	EXPECT_EQ(labels.first().first->role(), QAccessible::StaticText);
	EXPECT_EQ(labels.first().first->text(QAccessible::Name).toStdString(), "Name (label):");

	QAccessibleInterface* combo = Interface(type);
	EXPECT_EQ(combo->text(QAccessible::Name).toStdString(), "Type:");
	// The list the combo box keeps for its one entry is named too, and so is the entry while
	// nothing is chosen.
	ASSERT_GE(combo->childCount(), 1);
	QAccessibleInterface* entries = combo->child(0);
	EXPECT_EQ(entries->text(QAccessible::Name).toStdString(), "Type:");
	ASSERT_GE(entries->childCount(), 1);
	EXPECT_EQ(entries->child(0)->text(QAccessible::Name).toStdString(), "None");

	// Index 1 is "Block". The interfaces fetched earlier are asked again without running the loop,
	// so marking an item has to reach them at once.
	menu->ItemAt(1)->SetMarked(true);
	EXPECT_EQ(combo->text(QAccessible::Value).toStdString(), "Block");
	EXPECT_EQ(entries->child(0)->text(QAccessible::Name).toStdString(), "Block");
}
