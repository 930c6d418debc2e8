// Archiving and restoring, the scripting suite, and clicks and keys on the strip through Qt's
// own event path.
#include "tests/ytabview/TabViewTestSupport.h"

#include "tests/harness/LoopTestSupport.h"

#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <interface/Window.h>
#include <support/Archivable.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace quorin_test;

namespace {

// Joins the strings stored under one name with "|", in index order. A missing field gives an empty
// string, the same as a field never filled.
std::string strings_of(const BMessage& archive, const char* name)
{
	std::string joined;
	const char* value = nullptr;
	// FindString fails at the first index past the end, which ends the loop without asking for a
	// count.
	for (int32 i = 0; archive.FindString(name, i, &value) == B_OK; i++)
		joined += std::string(i > 0 ? "|" : "") + value;
	return joined;
}

// Draws by a direct call, without a window, and returns what the call printed. The qualified call
// picks BView's own Bounds, whatever YTabView declares under that name.
std::string stdout_of_draw(YTabView* tabView)
{
	testing::internal::CaptureStdout();
	tabView->Draw(tabView->BView::Bounds());
	return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(TabArchive, TheMainWindowsTabViewWritesItsSettingsAndNamesAfterItsClass)
{
	std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
	BMessage archive;
	ASSERT_EQ(tabView->Archive(&archive, true), B_OK);

	// Takes what follows the last "|": in "BView|YTabView" rfind gives 5 and the text from 6 on
	// remains. With a single class rfind gives npos, and npos + 1 wraps to 0, so the whole string
	// is taken.
	EXPECT_EQ(strings_of(archive, "class").substr(strings_of(archive, "class").rfind('|') + 1),
		"YTabView") << "the tab view's class comes last, after the view's own";
	// -9 is the fallback for a missing field and none of the expected values, so a field that was
	// not written cannot pass.
	EXPECT_EQ(archive.GetInt32("ytv_selection", -9), 0);
	EXPECT_EQ(archive.GetInt32("ytv_tcount", -9), 2);
	EXPECT_EQ(archive.GetFloat("ytv_height", -9), 25);
	EXPECT_EQ(archive.GetInt32("ytv_orentation", -9), TAB_TOP);
	EXPECT_EQ(archive.GetInt32("ytv_mode", -9), TAB_WIDEST_LABEL);
	EXPECT_EQ(strings_of(archive, "ytv_names"), "Tag Editor|Language Editor");
	EXPECT_FALSE(archive.HasInt32("ytv_rcount"));
}

TEST(TabArchive, ADeepArchiveRestoresEveryTabEnabledWithItsLabel)
{
	std::unique_ptr<ProbeTabView> original(new_main_tab_view());
	// Disabled before archiving, so that the enabled tab found after restoring proves the flag was
	// lost on the way.
	original->SetEnabled(false, 1);
	BMessage archive;
	original->Archive(&archive, true);

	// The caller owns the instantiated object; the unique_ptr frees it also when the cast below
	// fails.
	std::unique_ptr<BArchivable> object(YTabView::Instantiate(&archive));
	YTabView* restored = dynamic_cast<YTabView*>(object.get());
	ASSERT_NE(restored, nullptr);
	EXPECT_EQ(restored->CountTabs(), 2);
	EXPECT_EQ(restored->SelectedTab(), 0);
	EXPECT_STREQ(restored->GetLabelForTab(0), "Tag Editor");
	EXPECT_STREQ(restored->GetLabelForTab(1), "Language Editor");
	EXPECT_TRUE(restored->IsEnabled(1)) << "disabled flags are not archived";
	ASSERT_NE(restored->ItemAt(0), nullptr);
	EXPECT_STREQ(restored->ItemAt(0)->Name(), "Quorin Tag Editor");
	// The view is 0 to 720 wide and 0 to 525 high. The strip takes rows 0 to 24, and the frame
	// lines take columns 0 and 720 and row 524, which leaves this rectangle.
	EXPECT_EQ(restored->ItemAt(1)->Frame(), BRect(1, 25, 719, 523));
	// Silence means that the stored count and the tabs present agree; the shallow archive below
	// shows the other outcome.
	EXPECT_EQ(stdout_of_draw(restored), "");
	EXPECT_EQ(restored->SelectTab(1), B_OK);
}

TEST(TabArchive, AShallowArchiveRestoresNoTabsButTheCountAndMismatchesOnEveryDraw)
{
	std::unique_ptr<ProbeTabView> original(new_main_tab_view());
	BMessage archive;
	// false leaves the child views out of the record, while the tab count is still written.
	original->Archive(&archive, false);

	std::unique_ptr<YTabView> restored(new YTabView(&archive));
	// The count comes from the stored field and ItemAt from the pages present, so the two disagree
	// here: two tabs counted, none found.
	EXPECT_EQ(restored->CountTabs(), 2);
	EXPECT_EQ(restored->ItemAt(0), nullptr);
	EXPECT_EQ(restored->SelectTab(0), B_ERROR);
	EXPECT_EQ(stdout_of_draw(restored.get()), "Count Mismatch!\n");
	// Drawn a second time to show that drawing does not repair the count.
	EXPECT_EQ(stdout_of_draw(restored.get()), "Count Mismatch!\n");

	// Archiving it again keeps the stored count with one name per tab that exists.
	BMessage again;
	restored->Archive(&again, true);
	EXPECT_EQ(again.GetInt32("ytv_tcount", -9), 2);
	EXPECT_EQ(strings_of(again, "ytv_names"), "");
}

TEST(TabArchive, MissingFieldsTakeTheirDefaults)
{
	// A record with two child views, no names, no mode, no selection.
	BView parent(BRect(0, 0, 300, 200), "parent", B_FOLLOW_ALL, 0);
	parent.AddChild(new_page("a"));
	parent.AddChild(new_page("b"));
	BMessage archive;
	parent.Archive(&archive, true);
	// The record starts as a plain BView's, so it has none of the tab view's own fields until the
	// count is added below.
	archive.ReplaceString("class", "YTabView");
	archive.AddInt32("ytv_tcount", 2);

	std::unique_ptr<YTabView> restored(new YTabView(&archive));
	EXPECT_STREQ(restored->GetLabelForTab(0), "Empty Name");
	EXPECT_STREQ(restored->GetLabelForTab(1), "Empty Name");
	EXPECT_EQ(restored->GetWidthMode(), TAB_FIXED_WIDTH);
	EXPECT_EQ(restored->GetOrientation(), TAB_TOP);
	EXPECT_EQ(restored->GetHeight(), 25);
	EXPECT_EQ(restored->SelectedTab(), 1) << "the stored count less one";
}

TEST(TabArchive, InstantiateRefusesARecordOfAnotherClass)
{
	BView plain(BRect(0, 0, 10, 10), "plain", B_FOLLOW_NONE, 0);
	BMessage archive;
	plain.Archive(&archive, true);
	// The record is sound but names another class, and the answer is null instead of a tab view
	// built from defaults.
	EXPECT_EQ(YTabView::Instantiate(&archive), nullptr);
}

TEST(TabScripting, TheSuiteComesFirstAndNoSpecifierResolves)
{
	std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
	BMessage data;
	tabView->GetSupportedSuites(&data);
	const char* first = nullptr;
	ASSERT_EQ(data.FindString("suites", 0, &first), B_OK);
	EXPECT_STREQ(first, "suite/vnd.Abstract-YTabView");
	const char* other = nullptr;
	// Starts at 1, after the suite just checked, to show that the name is not listed twice.
	for (int32 i = 1; data.FindString("suites", i, &other) == B_OK; i++)
		EXPECT_STRNE(other, "suite/vnd.Abstract-YTabView");

	BMessage message(B_GET_PROPERTY);
	const int32 kDirectSpecifier = 1;
	BMessage specifier(kDirectSpecifier);
	specifier.AddString("property", "Selection");
	EXPECT_EQ(tabView->ResolveSpecifier(&message, 0, &specifier, kDirectSpecifier,
				  "Selection"),
		nullptr);
}

namespace {

// Puts the tab view into a shown window so that clicks pass through Qt's event delivery. The
// window owns the tab view, which owns the pages, so a test frees none of them unless it first
// takes the tab view out.
class StripClickTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new BWindow(BRect(50, 25, 770, 550), "strip", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		tabView = new_main_tab_view(&first, &second);
		window->AddChild(tabView);
		window->Show();
		// Click sends its events to the native window, which exists once the widget has been
		// shown; without this wait windowHandle could be null.
		ASSERT_TRUE(RunUntil([&] {
			QWidget* widget = WindowAccess::Widget(window);
			return widget->windowHandle() != nullptr && widget->isVisible();
		}));
		// Hit testing uses the strip as last drawn.
		ASSERT_TRUE(RunUntil([&] { return tabView->TabFrames().size() == 2; }));
	}

	// Quit deletes the window together with the views still attached to it.
	void TearDown() override { window->Quit(); }

	void Click(QPoint position, Qt::MouseButton button)
	{
		QWidget* widget = WindowAccess::Widget(window);
		// One click is a press and a release. The argument after `button` is the set of buttons
		// held down: the button itself during the press, none at the release, as Qt reports it.
		for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
			QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)),
				button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
				Qt::NoModifier);
			QApplication::sendEvent(widget->windowHandle(), &event);
		}
		// The click is handled through the window's looper, so the test must not look at the
		// selection before the loopers are idle.
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	BWindow* window = nullptr;
	ProbeTabView* tabView = nullptr;
	BView* first = nullptr;
	BView* second = nullptr;
};

} // namespace

TEST_F(StripClickTest, APrimaryClickSelectsTheTabUnderThePointerAndShowsItsPage)
{
	// A copy, since TabFrames returns a temporary vector that is gone after this statement.
	const BRect tab1 = tabView->TabFrames()[1];
	// 20 pixels in clears the rounded corner, and 12 is the middle of the 25-pixel strip.
	Click(QPoint(int(tab1.left) + 20, 12), Qt::LeftButton);
	EXPECT_EQ(tabView->SelectedTab(), 1);
	EXPECT_FALSE(second->IsHidden());
	EXPECT_TRUE(first->IsHidden());
	EXPECT_TRUE(tabView->rightClicks.empty());

	// Past the last tab nothing is hit; a disabled tab refuses.
	Click(QPoint(600, 12), Qt::LeftButton);
	EXPECT_EQ(tabView->SelectedTab(), 1);
	// Tab 1 stays selected, so a click that wrongly got through to tab 0 would change the
	// selection.
	tabView->SetEnabled(false, 0);
	Click(QPoint(20, 12), Qt::LeftButton);
	EXPECT_EQ(tabView->SelectedTab(), 1);
	EXPECT_TRUE(first->IsHidden());
}

TEST_F(StripClickTest, ASecondaryClickCallsTheHookEvenOnADisabledTabAndSelectsNothing)
{
	tabView->SetEnabled(false, 1);
	const BRect tab1 = tabView->TabFrames()[1];
	Click(QPoint(int(tab1.left) + 20, 12), Qt::RightButton);
	EXPECT_EQ(tabView->SelectedTab(), 0);
	ASSERT_EQ(tabView->rightClicks.size(), 1u);
	EXPECT_EQ(tabView->rightClicks[0].index, 1);
	// The tab view sits at the window's origin, so the position clicked in the window equals the
	// one reported in the view.
	EXPECT_EQ(tabView->rightClicks[0].where, BPoint(tab1.left + 20, 12));
}

namespace {

class StripKeysTest : public StripClickTest {
protected:
	// Sends the key straight to the view's widget, then waits for the loopers, as Click does.
	void Press(BView* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
	{
		QTest::keyClick(ViewAccess::Widget(view), static_cast<Qt::Key>(key), modifiers);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// Needed before keys that must work from anywhere in the window; activation is asynchronous,
	// so it waits until Qt reports this window as the active one.
	void Activate()
	{
		QWidget* widget = WindowAccess::Widget(window);
		widget->activateWindow();
		ASSERT_TRUE(RunUntil([widget] { return QApplication::activeWindow() == widget; }));
	}
};

} // namespace

TEST_F(StripKeysTest, ArrowsAlongTheStripSelectTheNeighbourRoundTheEndsPastDisabledTabs)
{
	BView* third = new_page("Third");
	tabView->AddTab(third, "Third", -1);
	tabView->SelectTab(0);
	// With tab 1 disabled, tabs 0 and 2 remain. Right goes from 0 past 1 to 2, then round the end
	// to 0; Left goes back round to 2.
	tabView->SetEnabled(false, 1);
	tabView->MakeFocus();

	struct Step {
		int key;
		long selected;
	};
	// Along a top strip: Left and Right; Up and Down are not along it.
	for (const Step& step : {Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 0},
			 Step{Qt::Key_Left, 2}, Step{Qt::Key_Up, 2}, Step{Qt::Key_Down, 2}}) {
		Press(tabView, step.key);
		EXPECT_EQ(tabView->SelectedTab(), step.selected) << step.key;
	}
	EXPECT_FALSE(third->IsHidden());
	EXPECT_TRUE(first->IsHidden());

	// Turning the strip swaps the pairs of keys: from tab 2, Down wraps to 0 and Up wraps back to
	// 2, while Right now leaves the selection alone.
	tabView->SetOrientation(TAB_LEFT);
	for (const Step& step : {Step{Qt::Key_Down, 0}, Step{Qt::Key_Up, 2},
			 Step{Qt::Key_Right, 2}}) {
		Press(tabView, step.key);
		EXPECT_EQ(tabView->SelectedTab(), step.selected) << step.key;
	}
}

TEST_F(StripKeysTest, PageKeysWorkFromAnywhereInTheWindowAndTakeTheFocusOutOfThePageThatGoes)
{
	Activate();
	// Lives in the first page and holds the focus, so hiding that page would leave the focus in a
	// view nobody sees.
	BView* control = new BView(BRect(10, 10, 60, 30), "control", B_FOLLOW_NONE, B_NAVIGABLE);
	first->AddChild(control);
	control->MakeFocus();
	ASSERT_TRUE(control->IsFocus());

	struct Step {
		int key;
		Qt::KeyboardModifiers modifiers;
		long selected;
	};
	const Step steps[] = {
		{Qt::Key_Tab, Qt::ControlModifier, 1},
		{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
		{Qt::Key_PageDown, Qt::ControlModifier, 1},
		{Qt::Key_PageUp, Qt::ControlModifier, 0},
		// Round the end.
		{Qt::Key_PageUp, Qt::ControlModifier, 1},
	};
	// The first step goes to the control, to prove that the key works from inside a page.
	// Afterwards that page has been hidden, so the later steps are sent to the tab view.
	Press(control, steps[0].key, steps[0].modifiers);
	EXPECT_EQ(tabView->SelectedTab(), steps[0].selected);
	// The focus would be lost in the hidden page; the strip has it.
	EXPECT_TRUE(tabView->IsFocus());
	EXPECT_FALSE(control->IsFocus());
	for (const Step& step : steps) {
		// Skips the step already made. Comparing addresses works because the loop takes the
		// elements by reference and not as copies.
		if (&step == &steps[0])
			continue;
		Press(tabView, step.key, step.modifiers);
		EXPECT_EQ(tabView->SelectedTab(), step.selected) << step.key;
	}

	// Taken out of the window, the tab view leaves the keys to it.
	window->RemoveChild(tabView);
	Press(first, Qt::Key_Tab, Qt::ControlModifier);
	// 1 is where the last step left the selection, so the key had no effect.
	EXPECT_EQ(tabView->SelectedTab(), 1);
	// The window gave up ownership in RemoveChild, so its Quit in TearDown no longer frees the
	// view.
	delete tabView;
}
