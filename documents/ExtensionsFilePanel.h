// A file panel that lists directories and the files with one of up to three extensions (see
// ExtensionsFileFilter). The pages open and save their documents through it.
#ifndef QUORIN_EXTENSIONS_FILE_PANEL_H
#define QUORIN_EXTENSIONS_FILE_PANEL_H

#include <storage/FilePanel.h>

class ExtensionsFilePanel : public BFilePanel {
public:
	// Extensions without their dot, any of them null. The other arguments are the platform
	// panel's; the panel chooses files (its default node flavour).
	ExtensionsFilePanel(const char* extension1, const char* extension2, const char* extension3,
		file_panel_mode mode, BMessenger* target, const entry_ref* directory,
		bool allowMultipleSelection, BMessage* message, bool modal, bool hideWhenDone);
	~ExtensionsFilePanel() override;
};

#endif
