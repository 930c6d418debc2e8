// The open panel's filter of a page that imports other formats: what ExtensionsFileFilter
// lists, and the files whose name begins with a prefix (Geany keeps its word lists in
// filetypes.html, filetypes.c, ...), letters compared without regard to case.
#ifndef QUORIN_IMPORT_FILE_FILTER_H
#define QUORIN_IMPORT_FILE_FILTER_H

#include "documents/ExtensionsFileFilter.h"

class ImportFileFilter : public ExtensionsFileFilter {
public:
	ImportFileFilter(const char* extension1, const char* extension2, const char* extension3,
		const char* namePrefix);
	~ImportFileFilter() override;

	bool Filter(const entry_ref* ref, BNode* node, struct stat* st, const char* mimeType)
		override;

private:
	char* fNamePrefix;
};

#endif
