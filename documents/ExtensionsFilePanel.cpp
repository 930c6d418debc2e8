/*
 * Builds a platform file panel around a filter for the given extensions. The form that takes
 * Options forwards its fields to the longer one, and the destructor takes the filter back.
 */
#include "documents/ExtensionsFilePanel.h"

#include "documents/ExtensionsFileFilter.h"

ExtensionsFilePanel::ExtensionsFilePanel(file_panel_mode mode, BMessenger* target,
	const Options& options)
	: ExtensionsFilePanel(options.extensions[0], options.extensions[1], options.extensions[2],
		mode, target, options.directory, options.allowMultipleSelection, options.message,
		options.modal, options.hideWhenDone)
{
}

ExtensionsFilePanel::ExtensionsFilePanel(const char* extension1, const char* extension2,
	const char* extension3, file_panel_mode mode, BMessenger* target,
	const entry_ref* directory, bool allowMultipleSelection, BMessage* message, bool modal,
	bool hideWhenDone)
	: BFilePanel(mode, target, directory, 0, allowMultipleSelection, message,
		new ExtensionsFileFilter(extension1, extension2, extension3), modal, hideWhenDone)
{
}

ExtensionsFilePanel::~ExtensionsFilePanel()
{
	// The panel made the filter; the platform panel only uses it.
	BRefFilter* filter = RefFilter();
	// Detached before the delete, because the base destructor runs after this body and would
	// otherwise still hold a pointer to freed memory.
	SetRefFilter(nullptr);
	delete filter;
}
