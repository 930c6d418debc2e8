// A reference to a file system entry: the absolute path of its directory and its name.
// A reference is not resolved, so it can name a symbolic link or an entry that does not
// exist yet.
#ifndef _STORAGE_ENTRY_REF_H
#define _STORAGE_ENTRY_REF_H

#include <support/SupportDefs.h>

struct entry_ref {
	entry_ref();
	entry_ref(const char* directoryPath, const char* name);
	entry_ref(const entry_ref& other);
	~entry_ref();

	entry_ref& operator=(const entry_ref& other);
	bool operator==(const entry_ref& other) const;
	bool operator!=(const entry_ref& other) const { return !(*this == other); }

	status_t set_name(const char* name);
	status_t set_directory(const char* directoryPath);

	// Absolute directory path, without a trailing slash except for the root "/"; null when unset.
	char* directory;
	// The entry's name inside that directory; "." names the directory itself (used for "/").
	char* name;
};

#endif
