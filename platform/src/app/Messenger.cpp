/*
 * Identifies a message target by two integer tokens instead of pointers. The constructor takes
 * them from a live handler or looper, and the methods that need the objects look them up again on
 * each call, so a target that has gone shows up as a failed lookup. A looper token of 0 means no
 * target; a handler token of 0 beside a real looper token means the looper itself.
 */
#include <app/Messenger.h>

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>

BMessenger::BMessenger()
	: fLooperToken(0), fHandlerToken(0)
{
}

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	: fLooperToken(0), fHandlerToken(0)
{
	status_t status = B_OK;
	if (handler == nullptr && looper == nullptr) {
		status = B_BAD_VALUE;
	} else if (handler == nullptr) {
		fLooperToken = LooperAccess::Token(looper);
	} else {
		const BLooper* owner = handler->Looper();
		// The handler must belong to a looper, and to the given one if there is one. On failure
		// both tokens stay 0.
		if (owner == nullptr || (looper != nullptr && looper != owner)) {
			status = B_BAD_HANDLER;
		} else {
			fLooperToken = LooperAccess::Token(owner);
			// A messenger to the looper itself needs no handler check.
			if (static_cast<const BHandler*>(owner) != handler)
				fHandlerToken = handler->_Token();
		}
	}
	if (result != nullptr)
		*result = status;
}

bool BMessenger::operator==(const BMessenger& other) const
{
	// Only tokens are compared, so this also works for targets that no longer exist.
	return fLooperToken == other.fLooperToken && fHandlerToken == other.fHandlerToken;
}

bool BMessenger::IsValid() const
{
	if (fLooperToken == 0)
		return false;
	BLooper* looper = platform::find_looper(fLooperToken);
	if (looper == nullptr)
		return false;
	if (fHandlerToken == 0)
		return true;
	BHandler* handler = platform::find_handler(fHandlerToken);
	// A handler that has since moved to another looper makes the messenger invalid.
	return handler != nullptr && handler->Looper() == looper;
}

BHandler* BMessenger::Target(BLooper** looper) const
{
	BLooper* found = IsValid() ? platform::find_looper(fLooperToken) : nullptr;
	if (looper != nullptr)
		*looper = found;
	// A null result does not mean an invalid messenger: for the looper itself the handler is null
	// too, and only *looper tells the cases apart.
	if (found == nullptr || fHandlerToken == 0)
		return nullptr;
	return platform::find_handler(fHandlerToken);
}

bool BMessenger::LockTarget() const
{
	// Loopers die on the GUI thread only, so from there the lookup cannot go stale.
	BLooper* looper = platform::find_looper(fLooperToken);
	// On true the caller holds the looper's lock and has to release it.
	return looper != nullptr && looper->Lock();
}

status_t BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}

status_t BMessenger::SendMessage(BMessage* message, BHandler* replyTo) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	if (fLooperToken == 0)
		return B_BAD_PORT_ID;
	return platform::post_to(fLooperToken, fHandlerToken, message, replyTo);
}
