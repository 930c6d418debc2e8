// The modal wait: the calling looper's queue is held, everything else goes on, and the queue
// resumes in order afterwards.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/window/ModalLoop.h"

#include <app/Looper.h>
#include <app/Message.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

std::string code_name(uint32 what)
{
	// Takes the bytes from the highest down, the order in which a multi-character constant is
	// written: 'next' becomes "next".
	return std::string{char(what >> 24), char(what >> 16), char(what >> 8), char(what)};
}

// Runs in a second looper while the caller waits. It keeps posting 'poll' to itself until the view
// has been painted again, then ends the wait, whose result Run returns in Callee.
struct Poller : BHandler {
	void MessageReceived(BMessage*) override
	{
		if (polls++ == 0) {
			// Snapshots come before the 'more' post, so the count covers just what was queued when
			// the wait began.
			callerQueueAtFirstPoll = caller->CountQueuedMessages();
			callerLogAtFirstPoll = *log;
			caller->PostMessage('more', callee);
			// Read before Invalidate, so a higher count later can only stem from painting done
			// during the wait.
			drawsBefore = view->draws;
			view->Invalidate();
		}
		// Painting must go on during the wait: poll until the view was drawn again.
		if (view->draws > drawsBefore || polls > 2000)
			wait->Finish(7);
		else
			Looper()->PostMessage('poll', this);
	}

	BLooper* caller = nullptr;
	BHandler* callee = nullptr;
	DrawingView* view = nullptr;
	// Points to an object on Callee's stack and is valid only until that handler's Run returns.
	ModalLoop* wait = nullptr;
	std::vector<std::string>* log = nullptr;
	int polls = 0;
	int drawsBefore = 0;
	// Stays at -1 if no poll ever ran, which an empty queue's 0 would hide.
	int32 callerQueueAtFirstPoll = -1;
	std::vector<std::string> callerLogAtFirstPoll;
};

struct Callee : BHandler {
	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'modl') {
			log.push_back(code_name(message->what));
			return;
		}
		log.push_back("start");
		ModalLoop wait;
		// The poller needs the pointer before its first poll, and that poll must be posted before
		// Run, which does not return until Finish is called.
		poller->wait = &wait;
		poller->Looper()->PostMessage('poll', poller);
		result = wait.Run();
		log.push_back("end");
	}

	Poller* poller = nullptr;
	std::vector<std::string> log;
	int32 result = 0;
};

} // namespace

TEST(ModalLoopTest, HoldsTheCallersQueueWhileOthersRunAndPaintingGoesOn)
{
	WindowGuard<> window(new_window());
	auto* view = new DrawingView(BRect(0, 0, 49, 49), nullptr);
	window->AddChild(view);
	window->Show();
	// The first paint has to be over, or it could be mistaken for painting during the wait.
	ASSERT_TRUE(RunUntil([&] { return view->draws > 0; }));

	BLooper* caller = new BLooper("caller");
	BLooper* other = new BLooper("other");
	auto* callee = new Callee;
	auto* poller = new Poller;
	caller->AddHandler(callee);
	other->AddHandler(poller);
	callee->poller = poller;
	poller->caller = caller;
	poller->callee = callee;
	poller->view = view;
	poller->log = &callee->log;

	caller->PostMessage('modl', callee);
	caller->PostMessage('next', callee);
	ASSERT_TRUE(RunLoopersUntilIdle());

	EXPECT_EQ(callee->result, 7);
	// 'modl' has left the queue for its dispatch, so 'next' alone remains.
	EXPECT_EQ(poller->callerQueueAtFirstPoll, 1);
	EXPECT_EQ(poller->callerLogAtFirstPoll, (std::vector<std::string>{"start"}));
	EXPECT_GT(view->draws, poller->drawsBefore);
	EXPECT_LE(poller->polls, 2000);
	// 'next' and 'more' wait until the handler has logged "end", then follow in posting order,
	// although 'more' was posted during the wait.
	EXPECT_EQ(callee->log, (std::vector<std::string>{"start", "end", "next", "more"}));

	caller->Quit();
	other->Quit();
	delete callee;
	delete poller;
}

TEST(ModalLoopTest, AWaitOutsideAnyDispatchHoldsTheLooperItNames)
{
	struct Finisher : BHandler {
		void MessageReceived(BMessage*) override
		{
			heldCount = held->CountQueuedMessages();
			wait->Finish(3);
		}
		BLooper* held = nullptr;
		ModalLoop* wait = nullptr;
		int32 heldCount = -1;
	};
	BLooper* held = new BLooper("held");
	BLooper* other = new BLooper("other");
	auto* callee = new Callee;
	auto* finisher = new Finisher;
	held->AddHandler(callee);
	other->AddHandler(finisher);

	// No handler is running here that would identify a calling looper, so the one to hold is
	// passed in.
	ModalLoop wait(held);
	finisher->held = held;
	finisher->wait = &wait;
	held->PostMessage('frst', callee);
	held->PostMessage('scnd', callee);
	other->PostMessage('fini', finisher);
	EXPECT_EQ(wait.Run(), 3);
	// 'frst' and 'scnd' were both posted before Run and must still be queued when the other
	// looper's handler looks.
	EXPECT_EQ(finisher->heldCount, 2);
	EXPECT_TRUE(callee->log.empty());

	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(callee->log, (std::vector<std::string>{"frst", "scnd"}));
	held->Quit();
	other->Quit();
	delete callee;
	delete finisher;
}

TEST(ModalLoopTest, FinishingBeforeRunReturnsAtOnce)
{
	ModalLoop wait;
	// Nobody else would end this wait, so Run has to remember the early result or it would block
	// for good.
	wait.Finish(5);
	EXPECT_EQ(wait.Run(), 5);
	EXPECT_FALSE(wait.IsRunning());
}
