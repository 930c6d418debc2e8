// Message loops: queue order, the handler chain, locks, threads, messengers and quitting.
#include "interface/window/WindowPrivate.h"
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"
#include "tests/harness/TestApplication.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace quorin_test;

namespace {

using RecordingView = Recording<BView>;
using RecordingWindow = Recording<BWindow>;

RecordingWindow* new_recording_window(DeliveryLog* log)
{
	return new RecordingWindow(log, BRect(10, 10, 109, 109), "window", B_TITLED_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, 0u);
}

} // namespace

TEST(LooperTest, DispatchesInOrderAndPassesUnhandledMessagesUpTheChain)
{
	// Declared before the guard and so destroyed after it: the window and both views hold a
	// pointer to this log.
	DeliveryLog log;
	WindowGuard<RecordingWindow> window(new_recording_window(&log));
	auto* parent = new RecordingView(&log, BRect(0, 0, 50, 50), "parent", B_FOLLOW_NONE, 0u);
	auto* child = new RecordingView(&log, BRect(0, 0, 10, 10), "child", B_FOLLOW_NONE, 0u);
	parent->AddChild(child);
	window->AddChild(parent);
	// The parent takes 'mine' and nothing else, so that code stops there while others travel on to
	// the window.
	parent->Handle('mine');

	window->PostMessage('none', child);
	window->PostMessage('mine', child);
	// Without a handler argument the record goes to the looper itself, here the window, and skips
	// the views.
	window->PostMessage('self');
	ASSERT_TRUE(RunLoopersUntilIdle());

	// Six deliveries from three posts: 'none' climbs through child, parent and window, 'mine' ends
	// at the parent after two steps, and 'self' reaches the window directly.
	EXPECT_EQ(receivers(log), (std::vector<std::string>{"child", "parent", "window", "child",
		"parent", "window"}));
	EXPECT_EQ(codes(log), (std::vector<uint32>{'none', 'none', 'none', 'mine', 'mine', 'self'}));
	for (const Delivery& delivery : log)
		EXPECT_TRUE(delivery.wasCurrent) << delivery.receiver;
	EXPECT_EQ(window->CurrentMessage(), nullptr);
}

TEST(LooperTest, PostingCopiesTheRecordAndRefusesForeignTargets)
{
	DeliveryLog log;
	BLooper* looper = new BLooper("copies");
	BLooper* other = new BLooper("other");
	auto* handler = new RecordingHandler(&log, "handler");
	// The handler now belongs to `other`, which decides which of the two loopers may post to it.
	other->AddHandler(handler);

	BMessage message('copy');
	message.AddInt32("value", 1);
	EXPECT_EQ(other->PostMessage(&message, handler), B_OK);
	// Changed after posting but before the loop runs. A queue that kept a pointer to this record
	// would deliver 2.
	message.ReplaceInt32("value", 2);
	// A looper refuses a handler attached to a different looper and queues nothing, which is why
	// the log ends up with one entry and not two.
	EXPECT_EQ(looper->PostMessage(&message, handler), B_MISMATCHED_VALUES);
	ASSERT_TRUE(RunLoopersUntilIdle());

	ASSERT_EQ(log.size(), 1u);
	EXPECT_EQ(log[0].message.GetInt32("value", 0), 1);
	// Both loopers end before the handler is deleted; quitting them leaves the handler to the
	// test.
	looper->Quit();
	other->Quit();
	delete handler;
}

TEST(LooperTest, LocksNestAndAreHeldWhileDispatching)
{
	BLooper* looper = new BLooper("locks");
	EXPECT_FALSE(looper->IsLocked());
	EXPECT_TRUE(looper->Lock());
	EXPECT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CountLocks(), 2);
	// Starts as true so that the false expected below has to come from the other thread.
	bool lockedElsewhere = true;
	// IsLocked answers for the calling thread: this one holds the lock twice, yet the new thread
	// must read false. The join comes before the result is read, so the plain bool needs no
	// synchronisation.
	std::thread([&] { lockedElsewhere = looper->IsLocked(); }).join();
	EXPECT_FALSE(lockedElsewhere);
	// Locks are counted, so the first Unlock takes the count from 2 to 1 and the looper stays
	// locked until the second.
	looper->Unlock();
	EXPECT_TRUE(looper->IsLocked());
	looper->Unlock();
	EXPECT_FALSE(looper->IsLocked());

	// Another thread gets the lock once the GUI thread lets go of it.
	std::atomic<bool> done{false};
	// Lock would block here if the GUI thread still held the looper, and the join would then never
	// return. The count of 1 shows that a new owner starts counting afresh.
	std::thread([&] {
		looper->Lock();
		done = looper->IsLocked() && looper->CountLocks() == 1;
		looper->Unlock();
	}).join();
	EXPECT_TRUE(done);

	struct LockProbe : BHandler {
		// Nothing in the test locks the looper at this point, so a true value means that the
		// dispatch itself holds the lock.
		void MessageReceived(BMessage*) override { lockedInDispatch = Looper()->IsLocked(); }
		bool lockedInDispatch = false;
	};
	auto* probe = new LockProbe;
	looper->AddHandler(probe);
	looper->PostMessage('lock', probe);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(probe->lockedInDispatch);
	EXPECT_FALSE(looper->IsLocked());

	// A handler that was never added to a looper has nothing to lock, so LockLooper reports
	// failure.
	BHandler loose("loose");
	EXPECT_FALSE(loose.LockLooper());
	looper->Quit();
	delete probe;
}

TEST(LooperTest, RecordsPostedFromOtherThreadsArriveInTheirOrder)
{
	constexpr int kCount = 500;
	DeliveryLog log;
	BLooper* looper = new BLooper("threads");
	auto* handler = new RecordingHandler(&log, "handler");
	looper->AddHandler(handler);
	// Built from the handler alone, the messenger finds the looper through it, so the handler has
	// to be added first.
	BMessenger messenger(handler);

	// Runs on three threads at once. They share the looper, handler and messenger, while each
	// record is local to its iteration and carries its position in the sender's own sequence.
	auto post = [&](uint32 what, bool throughMessenger) {
		for (int i = 0; i < kCount; i++) {
			BMessage message(what);
			message.AddInt32("index", i);
			if (throughMessenger)
				messenger.SendMessage(&message);
			else
				looper->PostMessage(&message, handler);
		}
	};
	std::thread first(post, 'thr1', false);
	std::thread second(post, 'thr2', true);
	post('gui ', false);
	// Both senders are finished before the loop runs, so the full 3 × 500 = 1500 records are
	// already posted when RunLoopersUntilIdle starts.
	first.join();
	second.join();
	ASSERT_TRUE(RunLoopersUntilIdle());

	// How the three senders interleave is left open; the order within each one is not. Filtering
	// by code must give 0, 1, 2 up to 499, so a lost, doubled or swapped record breaks the
	// sequence or the final count.
	for (uint32 what : {'thr1', 'thr2', 'gui '}) {
		int next = 0;
		for (const Delivery& delivery : log) {
			if (delivery.what != what)
				continue;
			EXPECT_EQ(delivery.message.GetInt32("index", -1), next);
			next++;
		}
		EXPECT_EQ(next, kCount);
	}
	looper->Quit();
	delete handler;
}

TEST(LooperTest, MessengersFailOnceTheirTargetIsGone)
{
	DeliveryLog log;
	BLooper* looper = new BLooper("target");
	auto* handler = new RecordingHandler(&log, "handler");
	looper->AddHandler(handler);
	BMessenger toHandler(handler);
	// A null handler with a looper addresses the looper itself, so this messenger can outlast the
	// handler deleted below.
	BMessenger toLooper(nullptr, looper);
	status_t result = B_OK;
	BHandler loose("loose");
	// The loose handler has no looper, so there is no queue to send to and the constructor reports
	// that through `result`.
	BMessenger toLoose(&loose, nullptr, &result);
	EXPECT_EQ(result, B_BAD_HANDLER);
	EXPECT_FALSE(toLoose.IsValid());
	EXPECT_TRUE(toHandler.IsValid());
	EXPECT_EQ(toHandler.SendMessage('hand'), B_OK);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(log), (std::vector<uint32>{'hand'}));

	// Deleted while still attached to the looper: the messenger has to notice without touching the
	// freed handler.
	delete handler;
	EXPECT_FALSE(toHandler.IsValid());
	// The error tells what is missing: B_BAD_HANDLER while the looper lives on without the
	// handler, B_BAD_PORT_ID further down once the looper itself has quit.
	EXPECT_EQ(toHandler.SendMessage('gone'), B_BAD_HANDLER);
	EXPECT_TRUE(toLooper.IsValid());
	looper->Quit();
	EXPECT_FALSE(toLooper.IsValid());
	EXPECT_EQ(toLooper.SendMessage('gone'), B_BAD_PORT_ID);
	EXPECT_FALSE(BMessenger().IsValid());
}

TEST(LooperTest, UnhandledMessagesAreAnsweredToTheirReplyTarget)
{
	DeliveryLog log;
	BLooper* looper = new BLooper("asked");
	BLooper* sender = new BLooper("sender");
	auto* taker = new RecordingHandler(&log, "taker");
	auto* replies = new RecordingHandler(&log, "replies");
	taker->Handle('take');
	looper->AddHandler(taker);
	sender->AddHandler(replies);

	// The third argument names who gets the answer. 'take' is handled and draws none; 'huh?' is
	// not handled and is answered to `replies`, which lives in the other looper.
	looper->PostMessage('take', taker, replies);
	looper->PostMessage('huh?', taker, replies);
	ASSERT_TRUE(RunLoopersUntilIdle());

	ASSERT_EQ(codes(log), (std::vector<uint32>{'take', 'huh?', B_MESSAGE_NOT_UNDERSTOOD}));
	EXPECT_EQ(log[2].receiver, "replies");
	// The answer carries the code of the refused record as a signed field named "what", hence the
	// cast before comparing.
	EXPECT_EQ(static_cast<uint32>(log[2].message.GetInt32("what", 0)), 'huh?');
	looper->Quit();
	sender->Quit();
	delete taker;
	delete replies;
}

TEST(LooperTest, DetachedCurrentMessageBelongsToTheCaller)
{
	struct Detacher : BHandler {
		void MessageReceived(BMessage* message) override
		{
			detached = Looper()->DetachCurrentMessage();
			// The detached record must be the very object being dispatched, not a copy of it.
			sameRecord = detached == message;
			currentAfter = Looper()->CurrentMessage();
		}
		BMessage* detached = nullptr;
		BMessage* currentAfter = nullptr;
		bool sameRecord = false;
	};
	BLooper* looper = new BLooper("detach");
	auto* detacher = new Detacher;
	looper->AddHandler(detacher);
	looper->PostMessage('dtch', detacher);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_NE(detacher->detached, nullptr);
	EXPECT_TRUE(detacher->sameRecord);
	EXPECT_EQ(detacher->currentAfter, nullptr);
	// Read after the dispatch has ended, when a record still owned by the looper would already be
	// gone.
	EXPECT_EQ(detacher->detached->what, 'dtch');
	// Detaching passed ownership to the test, so it frees the record itself.
	delete detacher->detached;
	looper->Quit();
	delete detacher;
}

namespace {

// Window that refuses to quit until `answer` is set and counts how often it was asked. Its child
// view reports the teardown through a flag outside the window, which can still be read once the
// window is gone.
class QuitWindow : public BWindow {
public:
	// `detached` is written while the window is being torn down, so the caller's bool has to
	// outlive the window.
	explicit QuitWindow(bool* detached, uint32 flags = 0)
		: BWindow(BRect(10, 10, 109, 109), "quit", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			flags)
	{
		struct Watcher : BView {
			explicit Watcher(bool* flag) : BView(BRect(0, 0, 9, 9), "watcher", 0, 0), fFlag(flag) {}
			void DetachedFromWindow() override { *fFlag = true; }
			bool* fFlag;
		};
		AddChild(new Watcher(detached));
	}

	bool QuitRequested() override
	{
		requests++;
		return answer;
	}

	bool answer = false;
	int requests = 0;
};

} // namespace

TEST(LooperTest, AQuitRequestQuitsTheWindowOnlyWhenItAgrees)
{
	bool detached = false;
	QuitWindow* window = new QuitWindow(&detached);
	WindowGuard<QuitWindow> guard(window);
	window->Show();
	window->PostMessage(B_QUIT_REQUESTED);
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_TRUE(guard.Alive());
	EXPECT_EQ(window->requests, 1);
	EXPECT_FALSE(detached);
	EXPECT_FALSE(window->IsHidden());

	// From here on the window may vanish during the loop, so the checks below use the guard and
	// the local flag and leave `window` alone.
	window->answer = true;
	window->PostMessage(B_QUIT_REQUESTED);
	// Queued behind the request that ends the window: the loop must still become idle although the
	// record's target is gone by its turn.
	window->PostMessage('late');
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_FALSE(guard.Alive());
	EXPECT_TRUE(detached);
}

TEST(LooperTest, TheApplicationQuitsRunWhenItAgreesAndThenDestroysTheWindows)
{
	TestApplication* app = test_app();
	ASSERT_NE(app, nullptr);
	ASSERT_EQ(be_app, app);
	bool detached = false;
	QuitWindow* window = new QuitWindow(&detached);
	// The raw pointer dangles once Run has returned; the messenger can still be asked whether the
	// window exists.
	BMessenger windowMessenger(window);

	// Should the refusal quit anyway, this bound ends Run and tells.
	struct Guard : BHandler {
		void MessageReceived(BMessage*) override
		{
			fired = true;
			be_app->Quit();
		}
		bool fired = false;
	};
	auto* guard = new Guard;
	app->AddHandler(guard);
	app->ResetQuitRequests();
	// The first request is refused and the second accepted, so Run has to survive one and return
	// at the other.
	app->SetQuitAnswers({false, true});
	be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	be_app->PostMessage(B_QUIT_REQUESTED);
	// Third in the queue, behind both requests. If Run ends at the second, this record is not
	// dispatched and `fired` stays false.
	be_app->PostMessage('bnd!', guard);
	app->Run();

	EXPECT_FALSE(guard->fired);
	EXPECT_EQ(app->QuitRequests(), 2);
	EXPECT_FALSE(app->IsRunning());
	EXPECT_FALSE(windowMessenger.IsValid());
	EXPECT_TRUE(detached);
	app->RemoveHandler(guard);
	delete guard;
	EXPECT_TRUE(RunLoopersUntilIdle());
}

TEST(LooperTest, TheLastWindowToQuitEndsTheRunningApplication)
{
	// A leftover window would keep the first case's window from being the last one, and Run would
	// not return.
	ASSERT_EQ(WindowAccess::CountWindows(), 0) << "a test left a window behind";
	TestApplication* app = test_app();
	struct Case {
		uint32 firstFlags;
		bool secondWindow;
	};
	// With a second window left, only B_QUIT_ON_WINDOW_CLOSE ends the application.
	const Case cases[] = {{0, false}, {B_QUIT_ON_WINDOW_CLOSE, true}};
	for (const Case& c : cases) {
		app->ResetQuitRequests();
		// Clears the answers and counts of an earlier test or case, so the expected single request
		// belongs to this round.
		app->SetQuitAnswers({});
		bool detached = false;
		bool secondDetached = false;
		QuitWindow* window = new QuitWindow(&detached, c.firstFlags);
		window->answer = true;
		window->Show();
		if (c.secondWindow)
			new QuitWindow(&secondDetached, 0);
		window->PostMessage(B_QUIT_REQUESTED);
		app->Run();
		EXPECT_TRUE(detached);
		// The second window is never asked to quit by the test; its view is detached because the
		// ending application destroys it. In the first case there is no such window and the flag
		// stays false.
		EXPECT_EQ(secondDetached, c.secondWindow);
		EXPECT_EQ(app->QuitRequests(), 1);
		EXPECT_EQ(WindowAccess::CountWindows(), 0);
	}
}
