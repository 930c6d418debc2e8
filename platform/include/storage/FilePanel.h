// File panels: a window in which the user chooses files to open, or a directory and a name to
// save under, and a filter that decides which entries the panel lists.
//
// The panel answers through its messenger, never by returning a value:
// - an open panel sends B_REFS_RECEIVED with one entry_ref per chosen entry in "refs";
// - a save panel sends B_SAVE_REQUESTED with the directory's entry_ref in "directory" and the
//   name as the user typed it in "name";
// - every panel sends B_CANCEL when it closes, after the reply or without one.
// A reply message given to the constructor is sent in place of the first two, with the same
// fields added to it.
//
// Show returns at once; the replies arrive through the target's queue. The panel lives on
// between uses: hiding it does not destroy it. GUI thread only.
#ifndef _STORAGE_FILE_PANEL_H
#define _STORAGE_FILE_PANEL_H

#include <storage/StorageDefs.h>
#include <support/SupportDefs.h>

#include <sys/stat.h>

struct entry_ref;
class BMessage;
class BMessenger;
class BNode;

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL,
};

class BRefFilter {
public:
	virtual ~BRefFilter();

	// True when the panel is to list the entry. `ref` names the entry itself (a symbolic link
	// stays the link), `st` is the entry's own stat record (a link's, for a link), `node` the
	// entry opened (following a link; it fails for a dangling one) and `mimeType` its type
	// guessed from the name ("inode/directory" for a directory). The filter may change `st`.
	virtual bool Filter(const entry_ref* ref, BNode* node, struct stat* st,
		const char* mimeType) = 0;
};

class BFilePanel {
public:
	// `target`: where the replies go (copied; null for the application). `directory`: where
	// the panel starts (copied; null for the home directory). `nodeFlavors` says what an open
	// panel chooses: B_DIRECTORY_NODE alone chooses directories, anything else (0 among them)
	// files. `message`: the reply template (copied; null for the codes above). `filter` is
	// used, not owned, and must outlive the panel or be replaced first; null lists
	// everything but hidden entries. A modal panel keeps the input from every other window
	// while it shows. `hideWhenDone` false keeps the panel showing after a reply, until the
	// user cancels or it is hidden.
	explicit BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = nullptr,
		const entry_ref* directory = nullptr, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = nullptr,
		BRefFilter* filter = nullptr, bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();

	// Opens the panel centred over the window of its target (the active window for the
	// application), or brings it to the front when it shows already.
	void Show();
	// Closes the panel as a cancel does (B_CANCEL follows) when it was showing.
	void Hide();
	bool IsShowing() const;

	void SetTarget(BMessenger target);
	// Asks the filter again about every entry listed.
	void SetRefFilter(BRefFilter* filter);
	BRefFilter* RefFilter() const;
	// A null reference is the home directory.
	void SetPanelDirectory(const entry_ref* directory);
	// The name a save panel offers; ignored by an open panel.
	void SetSaveText(const char* text);

	struct Private;

private:
	friend struct FilePanelAccess;

	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	Private* fPrivate;
};

#endif
