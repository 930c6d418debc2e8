/*
 * Opens the main window as the application is constructed and agrees to every request to quit.
 */
#include "TApplication.h"

#include "TWindow.h"

TApplication::TApplication()
	: BApplication("application/x-vnd.QuorinTagEditor")
{
	TWindow* window = new TWindow();
	window->Show();
}

TApplication::~TApplication()
{
}

bool TApplication::QuitRequested()
{
	return true;
}
