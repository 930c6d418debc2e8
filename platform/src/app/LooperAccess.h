// The platform's private side of BLooper: how drains get onto the GUI loop, holding a looper's
// queue during a modal wait, and what the test harness asks about idleness.
#ifndef PLATFORM_LOOPER_ACCESS_H
#define PLATFORM_LOOPER_ACCESS_H

#include <app/Looper.h>
#include <support/SupportDefs.h>

namespace platform {

// Called from any thread with the token of a looper that has records to dispatch; it must
// arrange for drain_looper(token) to run soon on the GUI thread. The GUI layer installs it
// when the application object is made; records posted before that wait for it.
typedef void (*drain_scheduler)(int32 looperToken);
void set_drain_scheduler(drain_scheduler scheduler);

// Dispatches the queued records of the looper (if it still exists) on the GUI thread.
void drain_looper(int32 looperToken);

// True when no looper has a record it could dispatch now: queues that are empty, held by a
// modal wait or blocked behind a dispatch further up the stack do not count.
bool loopers_idle();

} // namespace platform

struct LooperAccess {
	// While held, the looper dispatches nothing; its queue keeps filling. Holds nest.
	static void Hold(BLooper* looper);
	static void Release(BLooper* looper);
	static bool IsHeld(const BLooper* looper);
	static bool IsDispatching(const BLooper* looper);
	// The reply target of the record being dispatched (token, 0 for none).
	static int32 CurrentReplyTo(const BLooper* looper);
	static int32 Token(const BLooper* looper);

	// Used by the drain and the scheduler, all in Looper.cpp.
	static BLooper::Data* DataOf(const BLooper* looper) { return looper->fData; }
	// With the queue lock held: whether a drain must be scheduled; marks it pending if so.
	static bool NeedDrain(BLooper::Data* data);
	static void Drain(int32 looperToken);
};

#endif
