// Window shortcuts: Ctrl combinations send their records to their targets, only while their
// window is the active one.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"

#include "interface/window/WindowPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace quorin_test;

namespace {

using RecordingWindow = Recording<BWindow>;
using RecordingView = Recording<BView>;

// The log also receives whatever else the window and view are sent; checks are limited to these
// codes.
const std::set<uint32> kCommands = {'nfil', 'sfil', 'sfia', 'altq', 'new2', 'one!'};

void show_active(BWindow* window)
{
	// Showing and activating take effect through the event loop, so the helper waits until Qt
	// names this widget as the active window. Shortcuts depend on that state.
	window->Show();
	QWidget* widget = WindowAccess::Widget(window);
	widget->activateWindow();
	ASSERT_TRUE(RunUntil(
		[widget] { return widget->isVisible() && QApplication::activeWindow() == widget; }));
}

// The shortcut records that reached a handler, as (receiver, code).
std::vector<std::pair<std::string, uint32>> commands(const DeliveryLog& log)
{
	std::vector<std::pair<std::string, uint32>> result;
	for (const Delivery& delivery : log) {
		if (kCommands.count(delivery.what) > 0)
			result.emplace_back(delivery.receiver, delivery.what);
	}
	return result;
}

// Fixture with one recording window and one recording view, either of which can be a shortcut's
// target. `log` is declared before `guard` and therefore outlives it, as the window writes to the
// log through a pointer.
class ShortcutTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new RecordingWindow(&log, BRect(100, 100, 299, 199), "window",
			B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
		guard = std::make_unique<WindowGuard<RecordingWindow>>(window);
		view = new RecordingView(&log, BRect(0, 0, 199, 99), "view", B_FOLLOW_ALL, B_WILL_DRAW);
		// The view handles these codes, so a record sent to it stops there and does not climb on
		// to the window as a second entry.
		for (uint32 code : kCommands)
			view->Handle(code);
		window->AddChild(view);
	}

	void Press(int key, Qt::KeyboardModifiers modifiers)
	{
		// The key goes straight to this window's widget whether or not it is active. The loopers
		// run afterwards because the shortcut's record is delivered through the queue.
		QTest::keyClick(WindowAccess::Widget(window), static_cast<Qt::Key>(key), modifiers);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	DeliveryLog log;
	RecordingWindow* window = nullptr;
	std::unique_ptr<WindowGuard<RecordingWindow>> guard;
	RecordingView* view = nullptr;
};

} // namespace

TEST_F(ShortcutTest, EachCombinationSendsItsOwnRecordToItsTarget)
{
	// With no target given, the record goes to the window itself.
	window->AddShortcut('n', B_COMMAND_KEY, new BMessage('nfil'));
	// The letter's case does not matter; Shift is asked for through the modifiers.
	window->AddShortcut('S', B_COMMAND_KEY, new BMessage('sfil'));
	// Same letter as the shortcut before but with Shift added, so the two exist side by side with
	// different records and targets.
	window->AddShortcut('s', B_COMMAND_KEY | B_SHIFT_KEY, new BMessage('sfia'), view);
	window->AddShortcut('q', B_COMMAND_KEY | B_OPTION_KEY, new BMessage('altq'));
	show_active(window);

	struct Case {
		int key;
		Qt::KeyboardModifiers modifiers;
		std::vector<std::pair<std::string, uint32>> expected;
	};
	// B_COMMAND_KEY answers to Qt's Control and B_OPTION_KEY to Alt. Modifiers must match exactly:
	// Ctrl+Shift+N does not fall back to the Ctrl+N shortcut, and Ctrl+Q does not trigger the one
	// that also asks for Alt.
	const Case cases[] = {
		{Qt::Key_N, Qt::ControlModifier, {{"window", 'nfil'}}},
		{Qt::Key_S, Qt::ControlModifier, {{"window", 'sfil'}}},
		{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, {{"view", 'sfia'}}},
		{Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, {{"window", 'altq'}}},
		// No shortcut for these.
		{Qt::Key_Q, Qt::ControlModifier, {}},
		{Qt::Key_N, Qt::NoModifier, {}},
		{Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, {}},
	};
	for (const Case& c : cases) {
		// Each case is compared with the whole list of commands, so entries of the previous one
		// have to go first.
		log.clear();
		Press(c.key, c.modifiers);
		EXPECT_EQ(commands(log), c.expected) << c.key << " " << c.modifiers;
	}
}

TEST_F(ShortcutTest, ASecondShortcutForTheSameKeysReplacesTheFirst)
{
	window->AddShortcut('n', B_COMMAND_KEY, new BMessage('nfil'));
	// 'N' and 'n' are the same key, so this takes the place of both the record and its target: one
	// press must give 'new2' at the view and no 'nfil' at the window.
	window->AddShortcut('N', B_COMMAND_KEY, new BMessage('new2'), view);
	// Not a key of a shortcut: the window takes the record and forgets it.
	window->AddShortcut(' ', B_COMMAND_KEY, new BMessage('one!'));
	show_active(window);

	Press(Qt::Key_N, Qt::ControlModifier);
	EXPECT_EQ(commands(log), (std::vector<std::pair<std::string, uint32>>{{"view", 'new2'}}));
	log.clear();
	Press(Qt::Key_Space, Qt::ControlModifier);
	EXPECT_TRUE(commands(log).empty());
}

TEST_F(ShortcutTest, OnlyTheActiveWindowAnswers)
{
	window->AddShortcut('n', B_COMMAND_KEY, new BMessage('nfil'));
	show_active(window);
	// Showing a second window takes the active state from the first, which still exists and still
	// has its shortcut.
	WindowGuard<> other(new_window(BRect(400, 100, 599, 199), "other"));
	show_active(other.get());

	// The keys reach the inactive window's widget, as they would from a test driver.
	Press(Qt::Key_N, Qt::ControlModifier);
	EXPECT_TRUE(commands(log).empty());

	// Becoming active again is enough; the shortcut does not have to be added anew.
	show_active(window);
	Press(Qt::Key_N, Qt::ControlModifier);
	EXPECT_EQ(commands(log), (std::vector<std::pair<std::string, uint32>>{{"window", 'nfil'}}));
}

TEST_F(ShortcutTest, TabPageAndArrowKeysCanBeShortcutsAndShortcutsCanBeRemoved)
{
	window->AddShortcut(B_TAB, B_COMMAND_KEY, new BMessage('nfil'));
	// Ctrl+Shift+Tab can arrive as Backtab or as Tab with Shift. The cases below expect both forms
	// to find this one shortcut.
	window->AddShortcut(B_TAB, B_COMMAND_KEY | B_SHIFT_KEY, new BMessage('sfil'));
	window->AddShortcut(B_PAGE_DOWN, B_COMMAND_KEY, new BMessage('sfia'), view);
	window->AddShortcut(B_LEFT_ARROW, B_COMMAND_KEY, new BMessage('altq'));
	show_active(window);

	using Commands = std::vector<std::pair<std::string, uint32>>;
	struct Case {
		int key;
		Qt::KeyboardModifiers modifiers;
		Commands expected;
	};
	const Case cases[] = {
		{Qt::Key_Tab, Qt::ControlModifier, {{"window", 'nfil'}}},
		// With Shift the keyboard reports Tab as Backtab.
		{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, {{"window", 'sfil'}}},
		{Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, {{"window", 'sfil'}}},
		{Qt::Key_PageDown, Qt::ControlModifier, {{"view", 'sfia'}}},
		{Qt::Key_Left, Qt::ControlModifier, {{"window", 'altq'}}},
		{Qt::Key_PageUp, Qt::ControlModifier, {}},
		{Qt::Key_Left, Qt::NoModifier, {}},
	};
	for (const Case& c : cases) {
		log.clear();
		Press(c.key, c.modifiers);
		EXPECT_EQ(commands(log), c.expected) << c.key << " " << c.modifiers;
	}

	// Removal goes by key and modifiers together, so the Tab shortcut with Shift has to keep
	// working.
	window->RemoveShortcut(B_TAB, B_COMMAND_KEY);
	log.clear();
	Press(Qt::Key_Tab, Qt::ControlModifier);
	EXPECT_TRUE(commands(log).empty());
	Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
	EXPECT_EQ(commands(log), (Commands{{"window", 'sfil'}}));
}
