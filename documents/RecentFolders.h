// The folder each kind of data file was last opened from or saved into, kept across runs:
// the file panels start there when the page has no file of its own. These are the only
// settings the editor keeps, one "extension=folder" line each in quorin-tag-editor/folders
// under the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config). A configuration
// folder that cannot be read or written only means that nothing is remembered.
#ifndef QUORIN_RECENT_FOLDERS_H
#define QUORIN_RECENT_FOLDERS_H

#include <string>

class RecentFolders {
public:
	// The folder last used for files with `extension`; empty when none is remembered.
	static std::string Get(const char* extension);
	static void Set(const char* extension, const std::string& folder);

	// The file the folders are kept in; empty when there is no configuration folder.
	static std::string SettingsPath();
};

#endif
