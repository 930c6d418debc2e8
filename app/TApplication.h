// The application object: sets up the platform under the editor's signature and opens the
// main window.
#ifndef TAPPLICATION_H
#define TAPPLICATION_H

#include <app/Application.h>

class TApplication : public BApplication {
public:
	TApplication();
	~TApplication() override;

	bool QuitRequested() override;
};

#endif
