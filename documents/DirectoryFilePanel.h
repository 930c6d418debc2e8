// A file panel that lists directories only and lets the user choose one.
#ifndef QUORIN_DIRECTORY_FILE_PANEL_H
#define QUORIN_DIRECTORY_FILE_PANEL_H

#include <storage/FilePanel.h>

class DirectoryFilePanel : public BFilePanel {
public:
	// The arguments are the platform panel's.
	DirectoryFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
		bool allowMultipleSelection, BMessage* message, bool modal, bool hideWhenDone);
	~DirectoryFilePanel() override;
};

#endif
