/*
 * Holds a message and a target, and sends a fresh copy of the message to that target on each
 * successful Invoke. The invoker owns the message and deletes it when it is replaced or the
 * invoker is destroyed; the reply handler is merely pointed to. A copy without a "when" value gets
 * the current time in microseconds before it is sent.
 */
#include <app/Invoker.h>

#include <app/Handler.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <support/TypeConstants.h>

#include <chrono>

BInvoker::BInvoker()
	: fMessage(nullptr), fReplyTo(nullptr)
{
}

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	: fMessage(message), fReplyTo(nullptr)
{
	SetTarget(handler, looper);
}

BInvoker::BInvoker(BMessage* message, BMessenger target)
	: fMessage(message), fMessenger(target), fReplyTo(nullptr)
{
}

BInvoker::~BInvoker()
{
	delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
	// Setting the same message again must not delete it and then keep the dead pointer.
	if (message == fMessage)
		return B_OK;
	delete fMessage;
	fMessage = message;
	return B_OK;
}

uint32 BInvoker::Command() const
{
	return fMessage != nullptr ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	if (handler == nullptr && looper == nullptr) {
		fMessenger = BMessenger();
		return B_OK;
	}
	status_t status = B_OK;
	BMessenger messenger(handler, looper, &status);
	// On failure the previous target is dropped too, so a later Invoke returns B_BAD_PORT_ID.
	fMessenger = status == B_OK ? messenger : BMessenger();
	return status;
}

status_t BInvoker::SetTarget(BMessenger messenger)
{
	fMessenger = messenger;
	return B_OK;
}

BHandler* BInvoker::Target(BLooper** looper) const
{
	return fMessenger.Target(looper);
}

status_t BInvoker::SetHandlerForReply(BHandler* handler)
{
	fReplyTo = handler;
	return B_OK;
}

status_t BInvoker::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = fMessage;
	if (message == nullptr)
		return B_BAD_VALUE;
	// The time stamp goes into the copy; in the kept message it would be found again and reused by
	// later sends.
	BMessage copy(*message);
	return _SendInvocation(&copy);
}

status_t BInvoker::_SendInvocation(BMessage* message) const
{
	if (!fMessenger.IsValid())
		return B_BAD_PORT_ID;
	if (!message->HasData("when", B_INT64_TYPE)) {
		auto now = std::chrono::steady_clock::now().time_since_epoch();
		message->AddInt64("when",
			std::chrono::duration_cast<std::chrono::microseconds>(now).count());
	}
	return fMessenger.SendMessage(message, fReplyTo);
}
