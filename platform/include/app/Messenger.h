// A safe address of a handler in a looper. A messenger stays valid exactly as long as its looper
// (and, when it names one, its handler) exists; sending through an invalid one fails instead of
// touching freed memory. Copy and send from any thread.
#ifndef _APP_MESSENGER_H
#define _APP_MESSENGER_H

#include <support/SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BMessenger {
public:
	BMessenger();
	// Targets `handler` in `looper`; with a null looper, in the looper the handler belongs to
	// now. A null handler targets the looper itself. `result`: B_OK, B_BAD_VALUE when neither
	// is given, B_BAD_HANDLER when the handler belongs to no looper or to another one.
	BMessenger(const BHandler* handler, const BLooper* looper = nullptr,
		status_t* result = nullptr);
	BMessenger(const BMessenger& other) = default;
	BMessenger& operator=(const BMessenger& other) = default;
	~BMessenger() = default;

	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }

	bool IsValid() const;
	bool IsTargetLocal() const { return IsValid(); }
	// The target handler, null when the target is the looper itself or is gone; `looper`
	// receives the looper (null when gone).
	BHandler* Target(BLooper** looper) const;
	// Locks the target's looper; false when it is gone.
	bool LockTarget() const;

	// Posts a copy to the target's queue: B_OK, or B_BAD_PORT_ID when the target is gone.
	status_t SendMessage(uint32 command, BHandler* replyTo = nullptr) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = nullptr) const;

private:
	int32 fLooperToken;
	int32 fHandlerToken;
};

#endif
