#include "documents/DirectoryFilePanel.h"

#include "documents/DirectoryFileFilter.h"

DirectoryFilePanel::DirectoryFilePanel(file_panel_mode mode, BMessenger* target,
	const entry_ref* directory, bool allowMultipleSelection, BMessage* message, bool modal,
	bool hideWhenDone)
	: BFilePanel(mode, target, directory, B_DIRECTORY_NODE, allowMultipleSelection, message,
		new DirectoryFileFilter, modal, hideWhenDone)
{
}

DirectoryFilePanel::~DirectoryFilePanel()
{
	// The panel made the filter; the platform panel only uses it.
	BRefFilter* filter = RefFilter();
	SetRefFilter(nullptr);
	delete filter;
}
