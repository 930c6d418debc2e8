/*
 * Creates the application, blocks in Run, and deletes it only after Run returns.
 */
#include "TApplication.h"

int main(int, char**)
{
	TApplication* application = new TApplication();
	application->Run();
	delete application;
	return 0;
}
