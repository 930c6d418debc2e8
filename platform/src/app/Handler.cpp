/*
 * Passes a message along the chain of next handlers and, where the chain ends, posts a
 * B_MESSAGE_NOT_UNDERSTOOD reply if the sender named a reply handler. A handler gets an integer
 * token when it is constructed and gives it up when it is destroyed, and replies find their
 * receiver through that token. BLooper::AddHandler and RemoveHandler set fLooper, so a handler can
 * change loopers during its life.
 */
#include <app/Handler.h>

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Message.h>

#include <cstring>

BHandler::BHandler(const char* name)
{
	_Init(name);
}

// Without an archive or a "_name" string the pointer stays null, and the handler is restored as
// unnamed.
BHandler::BHandler(BMessage* archive)
	: BArchivable(archive)
{
	const char* name = nullptr;
	if (archive != nullptr)
		archive->FindString("_name", &name);
	_Init(name);
}

void BHandler::_Init(const char* name)
{
	// Kept apart from fName, which cannot tell a null name from an empty one.
	fHasName = name != nullptr;
	fName = name != nullptr ? name : "";
	fLooper = nullptr;
	fNextHandler = nullptr;
	fToken = platform::register_handler(this);
}

BHandler::~BHandler()
{
	// The token goes first, so lookups fail before the object is taken apart.
	platform::unregister_handler(fToken);
	if (fLooper != nullptr && fLooper != this)
		fLooper->RemoveHandler(this);
}

BArchivable* BHandler::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BHandler"))
		return nullptr;
	return new BHandler(archive);
}

status_t BHandler::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	status = archive->AddString("class", "BHandler");
	if (status == B_OK && fHasName)
		status = archive->AddString("_name", fName.c_str());
	return status;
}

void BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != nullptr) {
		fNextHandler->MessageReceived(message);
		return;
	}
	// The end of the chain: tell the sender, if it asked for replies.
	BLooper* looper = BLooper::_CurrentLooper();
	// The looper's reply token belongs to the message it is dispatching, so it must not be used
	// for another message.
	if (message == nullptr || looper == nullptr || looper->CurrentMessage() != message)
		return;
	int32 replyTo = LooperAccess::CurrentReplyTo(looper);
	BHandler* handler = replyTo != 0 ? platform::find_handler(replyTo) : nullptr;
	if (handler == nullptr || handler->Looper() == nullptr)
		return;
	BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
	reply.AddInt32("what", static_cast<int32>(message->what));
	// The reply may live on the stack because PostMessage queues a copy.
	handler->Looper()->PostMessage(&reply, handler);
}

const char* BHandler::Name() const
{
	return fHasName ? fName.c_str() : nullptr;
}

void BHandler::SetName(const char* name)
{
	fHasName = name != nullptr;
	fName = name != nullptr ? name : "";
}

void BHandler::SetNextHandler(BHandler* handler)
{
	// A handler linked to itself would make MessageReceived recurse without end.
	if (handler == this)
		return;
	fNextHandler = handler;
}

bool BHandler::LockLooper()
{
	// The looper is remembered so that the one locked can be compared with fLooper afterwards.
	BLooper* looper = fLooper;
	if (looper == nullptr || !looper->Lock())
		return false;
	// The handler may have moved while we waited for the lock.
	if (fLooper != looper) {
		looper->Unlock();
		return false;
	}
	return true;
}

void BHandler::UnlockLooper()
{
	if (fLooper != nullptr)
		fLooper->Unlock();
}

BHandler* BHandler::ResolveSpecifier(BMessage*, int32, BMessage*, int32, const char* property)
{
	if (property == nullptr || property[0] == '\0' || strcmp(property, "Suites") == 0
		|| strcmp(property, "Messenger") == 0 || strcmp(property, "InternalName") == 0)
		return this;
	return nullptr;
}

status_t BHandler::GetSupportedSuites(BMessage* data)
{
	if (data == nullptr)
		return B_BAD_VALUE;
	return data->AddString("suites", "suite/vnd.Be-handler");
}
