// A message loop: a FIFO of message records and the handlers they are delivered to.
//
// All loopers share the one GUI thread. Posting appends a copy of the record to the looper's
// queue (safe from any thread) and schedules a drain on the GUI loop; the drain hands the
// records one at a time, in order, to DispatchMessage with CurrentMessage() set. A looper drains
// from its construction on; nothing has to start it. Loopers are created and destroyed on the
// GUI thread.
#ifndef _APP_LOOPER_H
#define _APP_LOOPER_H

#include <app/Handler.h>
#include <support/SupportDefs.h>

class BMessage;

class BLooper : public BHandler {
public:
	explicit BLooper(const char* name = nullptr);
	~BLooper() override;

	// A null target is the looper itself. The target must belong to this looper
	// (B_MISMATCHED_VALUES otherwise). The record is copied; the caller keeps its own. A reply
	// target, if given, is answered with B_MESSAGE_NOT_UNDERSTOOD when no handler takes the
	// record.
	status_t PostMessage(uint32 command);
	status_t PostMessage(uint32 command, BHandler* target, BHandler* replyTo = nullptr);
	status_t PostMessage(BMessage* message, BHandler* target = nullptr,
		BHandler* replyTo = nullptr);

	// Hands one record to its target. The default answers B_QUIT_REQUESTED aimed at the looper
	// itself with QuitRequested() and, when that agrees, Quit(); every other record goes to the
	// target's MessageReceived.
	virtual void DispatchMessage(BMessage* message, BHandler* target);
	void MessageReceived(BMessage* message) override;

	// The record being dispatched, or null between records. It belongs to the looper unless
	// detached; a detached record is the caller's to delete.
	BMessage* CurrentMessage() const;
	BMessage* DetachCurrentMessage();
	// Records waiting in the queue (the one being dispatched is not counted).
	int32 CountQueuedMessages() const;

	// Handlers. A handler belongs to at most one looper; adding it elsewhere moves it. A
	// handler without a next handler gets the looper as its next handler.
	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;

	// Asks whether the looper may quit; the default agrees.
	virtual bool QuitRequested();
	// Destroys the looper: at once, or, while it is dispatching, as soon as the record in hand
	// is done. Queued records are dropped. Do not delete a looper otherwise while it runs.
	virtual void Quit();

	// Recursive: every Lock needs its Unlock. The GUI thread holds the lock while it dispatches
	// and while a view draws, so another thread that locks waits for it.
	bool Lock();
	void Unlock();
	// True when the calling thread holds the lock.
	bool IsLocked() const;
	int32 CountLocks() const;

	// The looper whose record the GUI thread is dispatching now (innermost), or null.
	static BLooper* _CurrentLooper();

private:
	friend struct LooperAccess;

	BLooper(const BLooper&) = delete;
	BLooper& operator=(const BLooper&) = delete;

	struct Data;
	Data* fData;
};

#endif
