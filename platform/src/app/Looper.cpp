/*
 * Queues copies of posted messages and dispatches them in order from a drain. A post that finds no
 * drain pending calls the scheduler with the looper's token; the drain later pops entries, turns
 * their tokens back into handlers and calls DispatchMessage under the looper's lock. The
 * drainPending flag keeps posts from scheduling a second drain. Holds and running dispatches leave
 * entries in the queue, and Quit during a dispatch is put off until the drain has unwound.
 */
#include <app/Looper.h>

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"

#include <app/AppDefs.h>
#include <app/Message.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Refers to handlers by token, so one that is destroyed while the entry waits is noticed at
// dispatch. A replyTo of 0 means no reply is wanted.
struct Entry {
	std::unique_ptr<BMessage> message;
	int32 target;
	int32 replyTo;
};

std::atomic<platform::drain_scheduler> sScheduler{nullptr};

// Innermost looper dispatching on this thread; the dispatch of one looper can run a nested
// loop that dispatches others.
thread_local BLooper* sCurrentLooper = nullptr;

// A drain hands back to the GUI loop after this many records, so that painting and input
// are not starved by a flood.
constexpr int kDrainBatch = 200;

} // namespace

// Uses two locks: queueLock covers the queue for a moment, while the recursive lock is held
// through a whole dispatch. Posting needs just the first, so it does not wait for a running
// handler.
struct BLooper::Data {
	int32 token = 0;

	mutable std::mutex queueLock;
	std::deque<Entry> queue;
	// A drain is scheduled or running; guarded by queueLock.
	bool drainPending = false;

	std::recursive_mutex lock;
	// Atomic, because IsLocked reads it from threads that do not hold the lock.
	std::atomic<std::thread::id> owner{};
	int32 lockCount = 0;

	// The constructor adds the looper first and RemoveHandler refuses it, so it stays at index 0.
	std::vector<BHandler*> handlers;

	// GUI thread only.
	std::unique_ptr<BMessage> current;
	// What CurrentMessage returns; null outside a dispatch and after the message was detached.
	BMessage* currentPointer = nullptr;
	int32 currentReplyTo = 0;
	int32 dispatchDepth = 0;
	int32 holdCount = 0;
	bool quitting = false;
};

// Of three posts in a row the first gets true and schedules; the other two see drainPending and
// get false. Without a scheduler nothing is marked, so set_drain_scheduler can still pick up the
// waiting entries.
bool LooperAccess::NeedDrain(BLooper::Data* data)
{
	if (data->drainPending || data->queue.empty() || sScheduler.load() == nullptr)
		return false;
	data->drainPending = true;
	return true;
}

BLooper::BLooper(const char* name)
	: BHandler(name), fData(new Data)
{
	fData->token = _Token();
	AddHandler(this);
	// Comes last, so that other threads find the looper only once its data and handler list exist.
	platform::register_looper(fData->token, this);
}

BLooper::~BLooper()
{
	// Unregistering first makes messengers fail from here on, even from other threads.
	platform::unregister_looper(fData->token);
	// Handlers are unlinked, not deleted. The looper is in its own list, so its own fLooper is
	// null as well when ~BHandler runs.
	for (BHandler* handler : fData->handlers) {
		handler->fLooper = nullptr;
		if (handler->fNextHandler == this)
			handler->fNextHandler = nullptr;
	}
	fData->handlers.clear();
	{
		std::lock_guard<std::mutex> guard(fData->queueLock);
		fData->queue.clear();
	}
	// A looper may be destroyed by the thread that holds its lock (Lock, then Quit).
	if (fData->owner.load() == std::this_thread::get_id()) {
		// Undoes nested locks one by one, since destroying a mutex that is still locked is
		// undefined.
		while (fData->lockCount > 0) {
			fData->lockCount--;
			fData->lock.unlock();
		}
	}
	if (sCurrentLooper == this)
		sCurrentLooper = nullptr;
	delete fData;
}

status_t BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return PostMessage(&message, nullptr, nullptr);
}

status_t BLooper::PostMessage(uint32 command, BHandler* target, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, target, replyTo);
}

// Queues a copy, so the caller keeps its message. A null target means the looper itself, and a
// handler of another looper gives B_MISMATCHED_VALUES.
status_t BLooper::PostMessage(BMessage* message, BHandler* target, BHandler* replyTo)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	if (target == nullptr)
		target = this;
	else if (target->Looper() != this)
		return B_MISMATCHED_VALUES;

	// Built before the queue is locked, which keeps the message copy out of the locked section.
	Entry entry{std::make_unique<BMessage>(*message), target->_Token(),
		replyTo != nullptr ? replyTo->_Token() : 0};
	bool schedule;
	{
		std::lock_guard<std::mutex> guard(fData->queueLock);
		fData->queue.push_back(std::move(entry));
		schedule = LooperAccess::NeedDrain(fData);
	}
	// Called with queueLock released, because a drain takes that lock itself.
	if (schedule)
		sScheduler.load()(fData->token);
	return B_OK;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* target)
{
	if (message == nullptr || target == nullptr)
		return;
	// Only a quit request aimed at the looper itself is handled here; other handlers receive
	// theirs as a normal message.
	if (message->what == B_QUIT_REQUESTED && target == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	target->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const
{
	return fData->currentPointer;
}

// Hands ownership to the caller, who must delete the message; the drain then has nothing left to
// free.
BMessage* BLooper::DetachCurrentMessage()
{
	if (fData->current == nullptr)
		return nullptr;
	fData->currentPointer = nullptr;
	return fData->current.release();
}

int32 BLooper::CountQueuedMessages() const
{
	std::lock_guard<std::mutex> guard(fData->queueLock);
	return static_cast<int32>(fData->queue.size());
}

void BLooper::AddHandler(BHandler* handler)
{
	if (handler == nullptr || handler->fLooper == this)
		return;
	if (handler->fLooper != nullptr)
		handler->fLooper->RemoveHandler(handler);
	fData->handlers.push_back(handler);
	handler->fLooper = this;
	// A next handler chosen earlier is kept. The looper is not linked to itself, which would make
	// MessageReceived recurse forever.
	if (handler != this && handler->fNextHandler == nullptr)
		handler->fNextHandler = this;
}

bool BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == nullptr || handler->fLooper != this || handler == this)
		return false;
	auto found = std::find(fData->handlers.begin(), fData->handlers.end(), handler);
	if (found != fData->handlers.end())
		fData->handlers.erase(found);
	handler->fLooper = nullptr;
	if (handler->fNextHandler == this)
		handler->fNextHandler = nullptr;
	return true;
}

int32 BLooper::CountHandlers() const
{
	return static_cast<int32>(fData->handlers.size());
}

BHandler* BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || index >= CountHandlers())
		return nullptr;
	return fData->handlers[static_cast<size_t>(index)];
}

int32 BLooper::IndexOf(BHandler* handler) const
{
	auto found = std::find(fData->handlers.begin(), fData->handlers.end(), handler);
	if (found == fData->handlers.end())
		return -1;
	return static_cast<int32>(found - fData->handlers.begin());
}

bool BLooper::QuitRequested()
{
	return true;
}

// Outside a dispatch this deletes the looper at once, so the caller must not touch it afterwards.
// During a dispatch it sets a mark, and Drain deletes the looper when the handler has returned.
void BLooper::Quit()
{
	if (fData->dispatchDepth > 0) {
		fData->quitting = true;
		return;
	}
	delete this;
}

bool BLooper::Lock()
{
	fData->lock.lock();
	fData->owner.store(std::this_thread::get_id());
	fData->lockCount++;
	return true;
}

void BLooper::Unlock()
{
	if (!IsLocked())
		return;
	// The owner is cleared while the mutex is still held; done later, it could wipe out the next
	// thread's entry. After two Lock calls, the first Unlock leaves a count of 1 and the owner in
	// place.
	if (--fData->lockCount == 0)
		fData->owner.store(std::thread::id());
	fData->lock.unlock();
}

bool BLooper::IsLocked() const
{
	return fData->owner.load() == std::this_thread::get_id();
}

int32 BLooper::CountLocks() const
{
	return IsLocked() ? fData->lockCount : 0;
}

BLooper* BLooper::_CurrentLooper()
{
	return sCurrentLooper;
}

void LooperAccess::Hold(BLooper* looper)
{
	looper->fData->holdCount++;
}

void LooperAccess::Release(BLooper* looper)
{
	BLooper::Data* data = looper->fData;
	// A release without a hold is ignored, and with nested holds only the step from 1 to 0 goes on
	// to schedule a drain.
	if (data->holdCount == 0 || --data->holdCount > 0)
		return;
	bool schedule;
	{
		std::lock_guard<std::mutex> guard(data->queueLock);
		schedule = LooperAccess::NeedDrain(data);
	}
	if (schedule)
		sScheduler.load()(data->token);
}

bool LooperAccess::IsHeld(const BLooper* looper)
{
	return looper->fData->holdCount > 0;
}

bool LooperAccess::IsDispatching(const BLooper* looper)
{
	return looper->fData->dispatchDepth > 0;
}

int32 LooperAccess::CurrentReplyTo(const BLooper* looper)
{
	return looper->fData->currentReplyTo;
}

int32 LooperAccess::Token(const BLooper* looper)
{
	return looper->fData->token;
}

namespace platform {

void set_drain_scheduler(drain_scheduler scheduler)
{
	sScheduler.store(scheduler);
	if (scheduler == nullptr)
		return;
	// Entries posted while no scheduler was set did not schedule anything, so they are picked up
	// here.
	for (BLooper* looper : live_loopers()) {
		auto* data = LooperAccess::DataOf(looper);
		bool schedule;
		{
			std::lock_guard<std::mutex> guard(data->queueLock);
			schedule = LooperAccess::NeedDrain(data);
		}
		if (schedule)
			scheduler(data->token);
	}
}

void drain_looper(int32 looperToken)
{
	LooperAccess::Drain(looperToken);
}

bool loopers_idle()
{
	for (BLooper* looper : live_loopers()) {
		auto* data = LooperAccess::DataOf(looper);
		if (data->holdCount > 0 || data->dispatchDepth > 0)
			continue;
		std::lock_guard<std::mutex> guard(data->queueLock);
		if (!data->queue.empty())
			return false;
	}
	return true;
}

} // namespace platform

void LooperAccess::Drain(int32 looperToken)
{
	// A looper destroyed since the drain was scheduled is no longer found, and the drain ends
	// quietly.
	BLooper* looper = platform::find_looper(looperToken);
	if (looper == nullptr)
		return;
	BLooper::Data* data = DataOf(looper);
	// The looper is dispatching further up the stack: that drain goes on when it returns.
	if (data->dispatchDepth > 0)
		return;

	for (int count = 0; ; count++) {
		Entry entry;
		{
			std::lock_guard<std::mutex> guard(data->queueLock);
			if (data->queue.empty() || data->holdCount > 0) {
				// Posting, or the end of the hold, schedules the next drain.
				data->drainPending = false;
				return;
			}
			// Tested after the empty check: exactly 200 entries finish without another drain,
			// while 450 take three, of 200, 200 and 50. Entries skipped below count too.
			if (count == kDrainBatch) {
				// drainPending stays set: this drain is replaced by the one scheduled here.
				break;
			}
			entry = std::move(data->queue.front());
			data->queue.pop_front();
		}

		// Entries whose handler is gone or has moved to another looper are dropped without a
		// reply.
		BHandler* target = platform::find_handler(entry.target);
		if (target == nullptr || target->Looper() != looper)
			continue;

		looper->Lock();
		// Saved and put back below, so that after a nested loop the outer looper is current again.
		BLooper* outer = sCurrentLooper;
		sCurrentLooper = looper;
		data->dispatchDepth++;
		data->current = std::move(entry.message);
		data->currentPointer = data->current.get();
		data->currentReplyTo = entry.replyTo;

		looper->DispatchMessage(data->currentPointer, target);

		// A detached record is no longer ours; the pointer goes either way.
		data->current.reset();
		data->currentPointer = nullptr;
		data->currentReplyTo = 0;
		data->dispatchDepth--;
		sCurrentLooper = outer;
		looper->Unlock();

		// Checked after Unlock, and followed by a return because both looper and data are gone
		// after the delete.
		if (data->quitting && data->dispatchDepth == 0) {
			delete looper;
			return;
		}
	}
	sScheduler.load()(looperToken);
}
