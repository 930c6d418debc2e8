// The wait of Go in a window's handler: the window's queue stands still while the alert is up,
// its views are still painted, the application's other windows take no input, and afterwards
// the queue resumes in order.
#include "tests/platform/interface/window/DialogScript.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/window/WindowPrivate.h"

#include <app/Handler.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Takes the four bytes from the highest down, which turns 'nxt1' back into the text "nxt1".
std::string code_name(uint32 what)
{
	return std::string{char(what >> 24), char(what >> 16), char(what >> 8), char(what)};
}

class CountingView : public BView {
public:
	explicit CountingView(BRect frame) : BView(frame, "counting", B_FOLLOW_NONE, B_WILL_DRAW) {}

	void Draw(BRect) override { draws++; }
	void MouseDown(BPoint) override { presses++; }

	int draws = 0;
	int presses = 0;
};

// Asks the save question on 'ask'; writes down every other record it gets.
class Asker : public BHandler {
public:
	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'ask ') {
			log.push_back(code_name(message->what));
			return;
		}
		// "start" and "end" bracket the wait. If the queue went on during Go, another message's
		// name would stand between them in the log.
		log.push_back("start");
		result = (new BAlert("Alert", "Do you want to save your changes?", "Cancel", "No",
					  "Yes", B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT))
					 ->Go();
		log.push_back("end");
	}

	std::vector<std::string> log;
	int32 result = -1;
};

BWindow* shown_window(BRect frame, CountingView* view)
{
	auto* window = new BWindow(frame, "window", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->AddChild(view);
	window->Show();
	return window;
}

void click(BWindow* window, QPoint where)
{
	// Sent through the native window so that Qt's modal blocking applies; an event given directly
	// to the view's widget would bypass what the test checks.
	QTest::mouseClick(WindowAccess::Widget(window)->windowHandle(), Qt::LeftButton,
		Qt::NoModifier, where);
}

TEST(AlertWait, HoldsTheCallersQueueWhilePaintingGoesOnAndOtherWindowsTakeNoInput)
{
	auto* callerView = new CountingView(BRect(0, 0, 49, 49));
	auto* otherView = new CountingView(BRect(0, 0, 49, 49));
	BWindow* caller = shown_window(BRect(100, 100, 299, 199), callerView);
	BWindow* other = shown_window(BRect(400, 100, 599, 199), otherView);
	// Both windows must have had their first paint, or a late one could pass for the repaint the
	// script asks for.
	ASSERT_TRUE(RunUntil([&] { return callerView->draws > 0 && otherView->draws > 0; }));
	auto* asker = new Asker;
	caller->AddHandler(asker);

	std::vector<std::string> logDuringWait;
	int32 queuedDuringWait = -1;
	int drawsBefore = 0;
	DialogScript script({
		[&](QDialog*) {
			logDuringWait = asker->log;
			// Counted before 'more' is posted, so the queue holds just the two messages behind the
			// one being handled, 'nxt1' and 'nxt2'.
			queuedDuringWait = caller->CountQueuedMessages();
			caller->PostMessage('more', asker);
			// The count is taken before Invalidate(); the next step repeats until it has risen,
			// and so proves a paint during the wait.
			drawsBefore = callerView->draws;
			callerView->Invalidate();
			return true;
		},
		[&](QDialog*) { return callerView->draws > drawsBefore; },
		[&](QDialog*) {
			// The point lies inside the 50 by 50 view, so a press would be counted if the window
			// took input.
			click(other, QPoint(10, 10));
			return true;
		},
		[&](QDialog* dialog) {
			post_key(focus_of(dialog), Qt::Key_Escape);
			return true;
		},
	});
	// All three are queued before the loop runs. The first one opens the alert, and the others
	// have to wait behind it.
	caller->PostMessage('ask ', asker);
	caller->PostMessage('nxt1', asker);
	caller->PostMessage('nxt2', asker);
	ASSERT_TRUE(RunLoopersUntilIdle());

	EXPECT_TRUE(script.Completed());
	EXPECT_EQ(asker->result, 0);
	EXPECT_EQ(logDuringWait, (std::vector<std::string>{"start"}));
	EXPECT_EQ(queuedDuringWait, 2);
	EXPECT_GT(callerView->draws, drawsBefore);
	// 'more' was posted while the alert was up, yet it comes last because it joined the queue
	// behind the two older messages.
	EXPECT_EQ(asker->log,
		(std::vector<std::string>{"start", "end", "nxt1", "nxt2", "more"}));
	EXPECT_EQ(otherView->presses, 0);

	// The same click reaches the other window once the alert is gone.
	click(other, QPoint(10, 10));
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(otherView->presses, 1);

	caller->Quit();
	other->Quit();
	delete asker;
}

} // namespace
