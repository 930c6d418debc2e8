// An object that receives messages from a looper. Messages it does not handle travel on to its
// next handler: for a view that is its parent view, then the window.
#ifndef _APP_HANDLER_H
#define _APP_HANDLER_H

#include <support/Archivable.h>
#include <support/SupportDefs.h>

#include <string>

class BLooper;
class BMessage;

class BHandler : public BArchivable {
public:
	explicit BHandler(const char* name = nullptr);
	// Takes the name from "_name".
	explicit BHandler(BMessage* archive);
	~BHandler() override;

	static BArchivable* Instantiate(BMessage* archive);
	// Adds "class" "BHandler" and, when the handler has a name, "_name".
	status_t Archive(BMessage* archive, bool deep = true) const override;

	// Passes the message to the next handler. At the end of the chain a message that carries a
	// reply target is answered with B_MESSAGE_NOT_UNDERSTOOD.
	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const { return fLooper; }
	// Null when the handler has none.
	const char* Name() const;
	void SetName(const char* name);

	virtual void SetNextHandler(BHandler* handler);
	BHandler* NextHandler() const { return fNextHandler; }

	// Locks the looper the handler belongs to; false when it belongs to none.
	bool LockLooper();
	void UnlockLooper();

	// Scripting. The handler itself answers for no property and for its own properties
	// ("Suites", "Messenger", "InternalName"); any other property gives null.
	virtual BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier,
		int32 what, const char* property);
	// Adds "suite/vnd.Be-handler" to the string field "suites".
	virtual status_t GetSupportedSuites(BMessage* data);

	// Process-wide identity that outlives the handler, so that a messenger can tell whether
	// its target still exists.
	int32 _Token() const { return fToken; }

private:
	friend class BLooper;

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	void _Init(const char* name);

	std::string fName;
	bool fHasName;
	BLooper* fLooper;
	BHandler* fNextHandler;
	int32 fToken;
};

#endif
