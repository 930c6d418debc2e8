#include "app/TApplication.h"

int main(int argc, char** argv)
{
	TApplication* application = new TApplication();
	// Files to open, as a file manager or the user names them.
	if (argc > 1)
		application->ArgvReceived(argc, argv);
	application->Run();
	delete application;
	return 0;
}
