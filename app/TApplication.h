// The application object: sets up the platform under the editor's signature and opens the
// main window. Files named on the command line (a file manager names the files the user opens
// with the editor) go to the window, which opens each on the page of its kind.
#ifndef TAPPLICATION_H
#define TAPPLICATION_H

#include <app/Application.h>

class TWindow;

class TApplication : public BApplication {
public:
	TApplication();
	~TApplication() override;

	void ArgvReceived(int32 argc, char** argv) override;
	bool QuitRequested() override;

private:
	// Not owned: the window goes when the application quits.
	TWindow* fWindow;
};

#endif
