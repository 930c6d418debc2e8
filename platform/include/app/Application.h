// The application object: one per program. It is a looper, and its Run runs the GUI loop that
// every looper's records are dispatched from.
#ifndef _APP_APPLICATION_H
#define _APP_APPLICATION_H

#include <app/Looper.h>
#include <app/Messenger.h>
#include <support/SupportDefs.h>

class BApplication : public BLooper {
public:
	// Sets up the GUI layer (its style, the palette from ui_color, be_plain_font as the
	// default font) and makes this object be_app.
	explicit BApplication(const char* signature);
	~BApplication() override;

	// Runs the GUI loop until the application quits, then destroys every window that is left
	// (and with it its views). Returns at once when Quit came first.
	virtual void Run();
	// Ends Run; unlike other loopers the application object is not destroyed. Records still
	// queued for the application wait until Run is called again.
	void Quit() override;
	bool QuitRequested() override;
	bool IsRunning() const;

	// The command line the program was started with, argv[0] being the program; called only
	// when there is more than the program's name. This platform has no launcher to send it:
	// main hands it over before Run, and what the hook posts is handled once Run runs.
	virtual void ArgvReceived(int32 argc, char** argv);

	const char* Signature() const;
	// Which of the running programs of this signature this one is, for placing its windows
	// apart from theirs: 0 while no other runs, otherwise the lowest number none of them
	// holds. Taken on the first call and held until the program ends; 0 when it cannot be
	// told.
	int32 LaunchSlot();

private:
	BApplication(const BApplication&) = delete;
	BApplication& operator=(const BApplication&) = delete;

	struct Private;
	Private* fPrivate;
};

extern BApplication* be_app;
// Targets be_app; invalid while there is none.
extern BMessenger be_app_messenger;

#endif
