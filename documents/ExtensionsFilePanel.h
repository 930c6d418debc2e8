// A file panel that lists directories and the files with one of up to three extensions (see
// ExtensionsFileFilter). The pages open and save their documents through it.
#ifndef QUORIN_EXTENSIONS_FILE_PANEL_H
#define QUORIN_EXTENSIONS_FILE_PANEL_H

#include <storage/FilePanel.h>

class ExtensionsFilePanel : public BFilePanel {
public:
	// The choices of the platform panel beside its mode and target, by name; the defaults
	// are the pages' panels: one file at a time, in a window of its own that goes once the
	// user has chosen.
	struct Options {
		// Without their dot, any of them null.
		const char* extensions[3] = {nullptr, nullptr, nullptr};
		// Null for the platform's default.
		const entry_ref* directory = nullptr;
		bool allowMultipleSelection = false;
		// Null for the platform's own reply.
		BMessage* message = nullptr;
		bool modal = false;
		bool hideWhenDone = true;
	};

	ExtensionsFilePanel(file_panel_mode mode, BMessenger* target, const Options& options);

	// Extensions without their dot, any of them null. The other arguments are the platform
	// panel's; the panel chooses files (its default node flavour).
	ExtensionsFilePanel(const char* extension1, const char* extension2, const char* extension3,
		file_panel_mode mode, BMessenger* target, const entry_ref* directory,
		bool allowMultipleSelection, BMessage* message, bool modal, bool hideWhenDone);
	~ExtensionsFilePanel() override;
};

#endif
