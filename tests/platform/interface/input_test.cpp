// Input through Qt's own event path: records that reach the view's hooks through the window's
// queue, with the record as the current message.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Sends synthetic mouse and key events through Qt and checks which view hook runs, with which
// arguments and under which current message. Both views append to one log owned by the fixture, so
// the log also shows the order of hooks across views. An event only queues a record, and the hook
// runs once the loopers are pumped, so a test calls RunLoopersUntilIdle before it reads the log.
// Mouse events go to the window's native handle and need a shown window, while key events go
// straight to a view's widget.
struct Press {
	std::string view;
	uint32 hook;
	BPoint where;
	// Held by value, so that a test can still examine the record after the hook has returned.
	BMessage current;
};

class InputView : public BView {
public:
	InputView(const char* name, BRect frame, std::vector<Press>* log, uint32 flags = 0)
		: BView(frame, name, B_FOLLOW_NONE, flags), fLog(log)
	{
	}

	void MouseDown(BPoint where) override { _Note(B_MOUSE_DOWN, where); }
	void MouseUp(BPoint where) override { _Note(B_MOUSE_UP, where); }
	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		_Note(B_MOUSE_MOVED, where);
		transits.push_back(transit);
	}
	void KeyDown(const char* bytes, int32 length) override
	{
		_Note(B_KEY_DOWN, BPoint());
		// Takes exactly `length` bytes instead of relying on a terminator.
		keys.push_back(std::string(bytes, static_cast<size_t>(length)));
	}

	std::vector<std::string> keys;
	std::vector<uint32> transits;

private:
	void _Note(uint32 hook, BPoint where)
	{
		BMessage* current = Window()->CurrentMessage();
		// Without a current message an empty one is stored, so a hook run outside dispatch fails
		// the check on `what` instead of dereferencing null.
		fLog->push_back(Press{Name(), hook, where, current != nullptr ? *current : BMessage()});
	}

	std::vector<Press>* fLog;
};

// Sends a mouse event to the window as the windowing system would, so that Qt picks the
// widget under the pointer.
void send_mouse(BWindow* window, QEvent::Type type, QPoint position, Qt::MouseButton button,
	Qt::MouseButtons buttons)
{
	QWidget* widget = WindowAccess::Widget(window);
	QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button,
		buttons, Qt::NoModifier);
	// sendEvent returns only after delivery, so an event on the stack is enough. The handle is
	// null until the native window has been created.
	QApplication::sendEvent(widget->windowHandle(), &event);
}

class InputTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 299, 199));
		outer = new InputView("outer", BRect(10, 10, 109, 89), &log);
		// In window coordinates the inner view starts at (20, 10): 10 + 10 across and 10 + 0 down.
		// The expected points below are all derived from that.
		inner = new InputView("inner", BRect(10, 0, 59, 39), &log, B_NAVIGABLE);
		outer->AddChild(inner);
		window->AddChild(outer);
		window->Show();
		// Showing may finish later, and send_mouse needs the native handle, so no test starts
		// before it exists.
		ASSERT_TRUE(RunUntil([&] { return WindowAccess::Widget(window)->windowHandle() != nullptr
			&& WindowAccess::Widget(window)->isVisible(); }));
	}

	void TearDown() override { window->Quit(); }

	std::vector<Press> log;
	BWindow* window = nullptr;
	InputView* outer = nullptr;
	InputView* inner = nullptr;
};

} // namespace

TEST_F(InputTest, APressBecomesAMouseDownRecordInTheWindowsQueue)
{
	struct Case {
		Qt::MouseButton button;
		int32 buttons;
	};
	const Case cases[] = {
		{Qt::LeftButton, B_PRIMARY_MOUSE_BUTTON},
		{Qt::RightButton, B_SECONDARY_MOUSE_BUTTON},
		{Qt::MiddleButton, B_TERTIARY_MOUSE_BUTTON},
	};
	for (const Case& c : cases) {
		log.clear();
		// Window (25, 17) is (15, 7) in the outer view and (5, 7) in the inner one.
		send_mouse(window, QEvent::MouseButtonPress, QPoint(25, 17), c.button, c.button);
		EXPECT_TRUE(log.empty()) << "the hook runs from the queue, not from the event";
		ASSERT_TRUE(RunLoopersUntilIdle());
		// The release ends the press before the next button's round, so each round starts with no
		// button held and counts one click.
		send_mouse(window, QEvent::MouseButtonRelease, QPoint(25, 17), c.button, Qt::NoButton);
		ASSERT_TRUE(RunLoopersUntilIdle());

		ASSERT_EQ(log.size(), 2u) << c.buttons;
		const Press& down = log[0];
		EXPECT_EQ(down.view, "inner");
		EXPECT_EQ(down.hook, B_MOUSE_DOWN);
		EXPECT_EQ(down.where, BPoint(5, 7));
		EXPECT_EQ(down.current.what, B_MOUSE_DOWN);
		EXPECT_EQ(down.current.GetInt32("buttons", 0), c.buttons);
		EXPECT_EQ(down.current.GetInt32("clicks", 0), 1);
		BPoint where;
		EXPECT_EQ(down.current.FindPoint("where", &where), B_OK);
		EXPECT_EQ(where, BPoint(5, 7));
		EXPECT_TRUE(down.current.HasInt32("modifiers"));
		EXPECT_TRUE(down.current.HasData("when", B_INT64_TYPE));
		EXPECT_EQ(log[1].hook, B_MOUSE_UP);
		// No button is held after the release. The default of -1 tells a missing field from a real
		// 0.
		EXPECT_EQ(log[1].current.GetInt32("buttons", -1), 0);
	}
}

TEST_F(InputTest, WhereIsInTheViewsScrolledCoordinatesAndDoubleClicksCountTwo)
{
	inner->ScrollTo(BPoint(100, 200));
	send_mouse(window, QEvent::MouseButtonPress, QPoint(25, 17), Qt::LeftButton, Qt::LeftButton);
	// Qt reports the second press of a double click as an event type of its own, which must still
	// arrive as a press. No release is sent, hence two entries.
	send_mouse(window, QEvent::MouseButtonDblClick, QPoint(25, 17), Qt::LeftButton,
		Qt::LeftButton);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_EQ(log.size(), 2u);
	// The unscrolled point (5, 7) plus the scroll offset (100, 200).
	EXPECT_EQ(log[0].where, BPoint(105, 207));
	EXPECT_EQ(log[1].current.GetInt32("clicks", 0), 2);
}

TEST_F(InputTest, MovesReachTheViewUnderThePointerWithTheirTransit)
{
	send_mouse(window, QEvent::MouseMove, QPoint(30, 20), Qt::NoButton, Qt::NoButton);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_FALSE(log.empty());
	// Only the last entry is examined, so the test does not depend on how many moves were
	// delivered, nor on an earlier transit for entering the view.
	const Press& moved = log.back();
	EXPECT_EQ(moved.view, "inner");
	EXPECT_EQ(moved.hook, B_MOUSE_MOVED);
	EXPECT_EQ(moved.where, BPoint(10, 10));
	ASSERT_FALSE(inner->transits.empty());
	EXPECT_EQ(inner->transits.back(), uint32(B_INSIDE_VIEW));
}

TEST_F(InputTest, AHiddenViewGetsNoPressesItsParentDoes)
{
	inner->Hide();
	send_mouse(window, QEvent::MouseButtonPress, QPoint(25, 17), Qt::LeftButton, Qt::LeftButton);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].view, "outer");
	// The same window point as in the press test, now measured from the outer view: 25 - 10 and 17
	// - 10.
	EXPECT_EQ(log[0].where, BPoint(15, 7));
}

TEST_F(InputTest, KeysGoToTheFocusViewAsKeyDownRecords)
{
	EXPECT_FALSE(inner->IsFocus());
	inner->MakeFocus();
	EXPECT_TRUE(inner->IsFocus());
	EXPECT_EQ(window->CurrentFocus(), inner);
	EXPECT_EQ(WindowAccess::Widget(window)->focusWidget(), ViewAccess::Widget(inner));

	QWidget* widget = ViewAccess::Widget(inner);
	QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
	QApplication::sendEvent(widget, &letter);
	// Qt's text for Return is a carriage return, but the hook must get B_ENTER, so the byte is
	// translated on the way.
	QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
	QApplication::sendEvent(widget, &enter);
	// Shift alone carries no text and must produce no record, which is why the log holds two
	// entries after three events.
	QKeyEvent shiftOnly(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
	QApplication::sendEvent(widget, &shiftOnly);
	ASSERT_TRUE(RunLoopersUntilIdle());

	EXPECT_EQ(inner->keys, (std::vector<std::string>{"A", std::string(1, B_ENTER)}));
	ASSERT_EQ(log.size(), 2u);
	EXPECT_EQ(log[0].current.what, B_KEY_DOWN);
	// Masked, because other modifier bits may be set beside the shift bit.
	EXPECT_EQ(static_cast<uint32>(log[0].current.GetInt32("modifiers", 0)) & B_SHIFT_KEY,
		static_cast<uint32>(B_SHIFT_KEY));

	inner->MakeFocus(false);
	EXPECT_FALSE(inner->IsFocus());
	EXPECT_EQ(window->CurrentFocus(), nullptr);
}
