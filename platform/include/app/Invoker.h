// Something that sends a message record to a target when it is invoked: controls, menu items.
//
// The invoker owns its record. Invoke posts a copy, with "when" (microseconds, steady clock)
// added, through the target's messenger; a target that is gone, or none at all, makes Invoke
// fail with B_BAD_PORT_ID and send nothing.
#ifndef _APP_INVOKER_H
#define _APP_INVOKER_H

#include <app/Messenger.h>
#include <support/SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	// Takes ownership of `message` (may be null).
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
	BInvoker(BMessage* message, BMessenger target);
	virtual ~BInvoker();

	// Replaces (and deletes) the record; null leaves the invoker without one.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const { return fMessage; }
	// The record's command code, 0 without a record.
	uint32 Command() const;

	// `handler` in `looper`, as for BMessenger; a null handler targets the looper itself. A
	// handler that belongs to no looper yet cannot be targeted: the invoker is left without a
	// target and B_BAD_HANDLER is returned. Both null clears the target (B_OK).
	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetLocal() const { return fMessenger.IsTargetLocal(); }
	// The target handler (null when the target is a looper itself or is gone).
	BHandler* Target(BLooper** looper = nullptr) const;
	BMessenger Messenger() const { return fMessenger; }

	// Where replies to invoked records go; null by default.
	status_t SetHandlerForReply(BHandler* handler);
	BHandler* HandlerForReply() const { return fReplyTo; }

	// Sends a copy of `message`, or of the invoker's own record when null (B_BAD_VALUE when
	// there is neither).
	virtual status_t Invoke(BMessage* message = nullptr);

protected:
	// Sends `message` as it is, adding "when" when missing. Subclasses that add fields of
	// their own ("source", "be:value", "index") build the copy and pass it here.
	status_t _SendInvocation(BMessage* message) const;

private:
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	BMessage* fMessage;
	BMessenger fMessenger;
	BHandler* fReplyTo;
};

#endif
