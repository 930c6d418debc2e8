// Lists directories only (a symbolic link counts as what it points to), for a panel that
// chooses a directory.
#ifndef QUORIN_DIRECTORY_FILE_FILTER_H
#define QUORIN_DIRECTORY_FILE_FILTER_H

#include <storage/FilePanel.h>

class DirectoryFileFilter : public BRefFilter {
public:
	// `st` is replaced by the target's record when it describes a symbolic link.
	bool Filter(const entry_ref* ref, BNode* node, struct stat* st, const char* mimeType)
		override;
};

#endif
