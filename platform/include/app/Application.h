// The application object: one per program, it runs the GUI loop.
#ifndef _APP_APPLICATION_H
#define _APP_APPLICATION_H

#include <support/SupportDefs.h>

class BApplication {
public:
	explicit BApplication(const char* signature);
	virtual ~BApplication();

	// Runs the loop until the application quits.
	void Run();
	void Quit();
	virtual bool QuitRequested();

	const char* Signature() const;

private:
	BApplication(const BApplication&) = delete;
	BApplication& operator=(const BApplication&) = delete;

	struct Private;
	Private* fPrivate;
};

extern BApplication* be_app;

#endif
