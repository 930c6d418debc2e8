// Lists directories, so that the user can move through the file system, and the files whose
// extension begins with one of up to three accepted extensions, letters compared without
// regard to case ("Language" accepts a.language and a.Languages). A symbolic link counts as
// what it points to, whatever its own name.
#ifndef QUORIN_EXTENSIONS_FILE_FILTER_H
#define QUORIN_EXTENSIONS_FILE_FILTER_H

#include <storage/FilePanel.h>

class ExtensionsFileFilter : public BRefFilter {
public:
	// Extensions without their dot; a null one accepts nothing. The filter keeps copies.
	ExtensionsFileFilter(const char* extension1, const char* extension2,
		const char* extension3);
	~ExtensionsFileFilter() override;

	// `st` is replaced by the target's record when it describes a symbolic link.
	bool Filter(const entry_ref* ref, BNode* node, struct stat* st, const char* mimeType)
		override;

private:
	ExtensionsFileFilter(const ExtensionsFileFilter&) = delete;
	ExtensionsFileFilter& operator=(const ExtensionsFileFilter&) = delete;

	char* fExtensions[3];
};

#endif
