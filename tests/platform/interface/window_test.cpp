// Windows: geometry, the fixed-size flags, showing, closing and the views they hold.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/window/WindowPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quorin_test;

TEST(WindowTest, TheFrameIsTheContentAreaWithInclusiveEdges)
{
	WindowGuard<> window(new BWindow(BRect(50, 25, 770, 550), "Geometry",
		B_FLOATING_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE));
	QWidget* widget = WindowAccess::Widget(window.get());
	// The edges of a BRect are inclusive, so the sizes are 770 - 50 + 1 = 721 and 550 - 25 + 1 =
	// 526. Bounds() starts at zero and therefore ends at 720 and 525.
	EXPECT_EQ(widget->geometry(), QRect(50, 25, 721, 526));
	EXPECT_EQ(window->Frame(), BRect(50, 25, 770, 550));
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 720, 525));
	EXPECT_EQ(widget->windowTitle(), QString("Geometry"));
	EXPECT_STREQ(window->Title(), "Geometry");

	window->Show();
	ASSERT_TRUE(RunUntil([&] { return widget->isVisible(); }));
	// Checked again after showing, because the window must not move or change size when it
	// appears.
	EXPECT_EQ(widget->geometry(), QRect(50, 25, 721, 526));
	EXPECT_EQ(window->Frame(), BRect(50, 25, 770, 550));
}

TEST(WindowTest, FlagsFixTheSizeAndDropTheMaximiseButton)
{
	struct Case {
		uint32 flags;
		bool fixedWidth;
		bool fixedHeight;
		bool maximise;
		bool close;
	};
	const Case cases[] = {
		{0, false, false, true, true},
		{B_NOT_RESIZABLE | B_NOT_ZOOMABLE, true, true, false, true},
		{B_NOT_ZOOMABLE, false, false, false, true},
		{B_NOT_H_RESIZABLE, true, false, true, true},
		{B_NOT_V_RESIZABLE | B_NOT_CLOSABLE, false, true, true, false},
	};
	for (const Case& c : cases) {
		// From 10 to 209 is 200 pixels and from 10 to 109 is 100, the sizes compared below.
		WindowGuard<> window(new_window(BRect(10, 10, 209, 109), "flags", c.flags));
		QWidget* widget = WindowAccess::Widget(window.get());
		// Qt has no flag for a fixed width: it is fixed when minimum and maximum are both the
		// current size. For flags 0 they must differ from it.
		EXPECT_EQ(widget->minimumWidth() == 200 && widget->maximumWidth() == 200, c.fixedWidth)
			<< c.flags;
		EXPECT_EQ(widget->minimumHeight() == 100 && widget->maximumHeight() == 100,
			c.fixedHeight) << c.flags;
		Qt::WindowFlags flags = widget->windowFlags();
		// The button follows B_NOT_ZOOMABLE, not the resize flags: fixing only the width or the
		// height keeps it.
		EXPECT_EQ((flags & Qt::WindowMaximizeButtonHint) != 0, c.maximise) << c.flags;
		EXPECT_EQ((flags & Qt::WindowCloseButtonHint) != 0, c.close) << c.flags;
		// Without this hint Qt chooses the title bar buttons itself, and leaving out a button's
		// hint would not reliably remove the button.
		EXPECT_NE(flags & Qt::CustomizeWindowHint, 0) << c.flags;
		EXPECT_EQ(window->Flags(), c.flags);
	}
}

TEST(WindowTest, ShowAndHideNest)
{
	WindowGuard<> window(new_window());
	QWidget* widget = WindowAccess::Widget(window.get());
	EXPECT_TRUE(window->IsHidden());
	window->Show();
	EXPECT_FALSE(window->IsHidden());
	EXPECT_TRUE(widget->isVisible());
	// A new window needs one Show to appear, and from then on each Hide needs its own: two Hides
	// and one Show leave it hidden.
	window->Hide();
	window->Hide();
	window->Show();
	EXPECT_TRUE(window->IsHidden());
	EXPECT_FALSE(widget->isVisible());
	window->Show();
	EXPECT_FALSE(window->IsHidden());
	EXPECT_TRUE(widget->isVisible());
}

TEST(WindowTest, ClosingPostsAQuitRequestToTheWindowItself)
{
	struct Refusing : BWindow {
		Refusing() : BWindow(BRect(10, 10, 109, 109), "close", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, 0) {}
		bool QuitRequested() override
		{
			asked++;
			// Tells whether the question came while the looper was handling a quit message, or
			// through a direct call from the close event.
			wasCurrent = CurrentMessage() != nullptr && CurrentMessage()->what == B_QUIT_REQUESTED;
			return answer;
		}
		int asked = 0;
		bool wasCurrent = false;
		bool answer = false;
	};
	Refusing* window = new Refusing;
	WindowGuard<Refusing> guard(window);
	window->Show();
	QWidget* widget = WindowAccess::Widget(window);

	// sendEvent() delivers at once, yet `asked` must still be 0 afterwards: the event only queues
	// a request, and QuitRequested() runs when the loop does.
	QCloseEvent refused;
	QApplication::sendEvent(widget, &refused);
	// Qt must not close the window behind the looper's back.
	EXPECT_FALSE(refused.isAccepted());
	EXPECT_EQ(window->asked, 0);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(window->asked, 1);
	EXPECT_TRUE(window->wasCurrent);
	// The window may be touched again only if it survived, so this has to come before the look at
	// its widget.
	ASSERT_TRUE(guard.Alive());
	EXPECT_TRUE(widget->isVisible());

	// The same close now leads to the window's end. After the loop has run, neither `window` nor
	// `widget` may be used; only the guard can be asked.
	window->answer = true;
	QCloseEvent accepted;
	QApplication::sendEvent(widget, &accepted);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_FALSE(guard.Alive());
}

TEST(WindowTest, HoldsItsViewsAtTheTopWithTheWindowAsNextHandler)
{
	WindowGuard<> window(new_window());
	auto* first = new BView(BRect(0, 0, 9, 9), "first", B_FOLLOW_NONE, 0);
	auto* second = new BView(BRect(0, 0, 9, 9), "second", B_FOLLOW_NONE, 0);
	auto* inner = new BView(BRect(0, 0, 4, 4), "inner", B_FOLLOW_NONE, 0);
	// The inner view joins its parent before that parent has a window, so adding the parent has to
	// pass the window on to the whole subtree.
	second->AddChild(inner);
	window->AddChild(second);
	// Inserted in front of the view that is already there, so the order is first, second although
	// second was added earlier.
	window->AddChild(first, second);

	EXPECT_EQ(window->CountChildren(), 2);
	EXPECT_EQ(window->ChildAt(0), first);
	EXPECT_EQ(window->ChildAt(1), second);
	EXPECT_EQ(window->ChildAt(2), nullptr);
	// A top view reports no parent view: the window is not a BView and is reached through Window()
	// or the handler chain.
	EXPECT_EQ(first->Parent(), nullptr);
	EXPECT_EQ(first->Window(), window.get());
	EXPECT_EQ(inner->Window(), window.get());
	EXPECT_EQ(inner->Looper(), window.get());
	EXPECT_EQ(window->FindView("inner"), inner);
	EXPECT_EQ(window->FindView("none"), nullptr);

	// The chain from a top view ends at the window.
	BHandler* handler = first;
	while (handler->NextHandler() != nullptr)
		handler = handler->NextHandler();
	EXPECT_EQ(handler, window.get());

	// Removing the view also clears window and looper of the view inside it, which was not named
	// in the call.
	EXPECT_TRUE(window->RemoveChild(second));
	EXPECT_EQ(second->Window(), nullptr);
	EXPECT_EQ(inner->Window(), nullptr);
	EXPECT_EQ(inner->Looper(), nullptr);
	// No longer held by the window, so the test has to delete it.
	delete second;
}

TEST(WindowTest, ResizingTheWindowResizesItsViewsByTheirModes)
{
	WindowGuard<> window(new_window(BRect(10, 10, 209, 109)));
	auto* all = new BView(window->Bounds(), "all", B_FOLLOW_ALL, 0);
	window->AddChild(all);
	// The window is 200 by 100, with bounds ending at 199 and 99. Growing by 20 and 10 gives 219
	// and 109, and the view that follows all edges ends there too.
	window->ResizeBy(20, 10);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 219, 109));
	EXPECT_EQ(all->Frame(), BRect(0, 0, 219, 109));
}
