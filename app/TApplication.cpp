#include "app/TApplication.h"

#include "app/TWindow.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <storage/Entry.h>
#include <storage/EntryRef.h>
#include <support/Errors.h>

#include <string>

namespace {

// The entry a command-line argument names, relative to the working directory. One whose
// directory cannot be reached still gets a reference from its text, so that its page can say
// it cannot be opened.
entry_ref ref_for_argument(const char* argument)
{
	entry_ref ref;
	if (get_ref_for_path(argument, &ref) == B_OK)
		return ref;
	std::string path = argument;
	size_t slash = path.find_last_of('/');
	if (slash == std::string::npos)
		return entry_ref(".", argument);
	return entry_ref(path.substr(0, slash + 1).c_str(), path.substr(slash + 1).c_str());
}

} // namespace

TApplication::TApplication()
	: BApplication("application/x-vnd.QuorinTagEditor"),
	  fWindow(nullptr)
{
	fWindow = new TWindow();
	fWindow->Show();
}

TApplication::~TApplication()
{
}

void TApplication::ArgvReceived(int32 argc, char** argv)
{
	BMessage refs(B_REFS_RECEIVED);
	for (int32 i = 1; i < argc; i++) {
		entry_ref ref = ref_for_argument(argv[i]);
		refs.AddRef("refs", &ref);
	}
	fWindow->PostMessage(&refs);
}

bool TApplication::QuitRequested()
{
	return true;
}
