#include "documents/ImportFileFilter.h"

#include "text/TextUtils.h"

#include <storage/EntryRef.h>

#include <sys/stat.h>

ImportFileFilter::ImportFileFilter(const char* extension1, const char* extension2,
	const char* extension3, const char* namePrefix)
	: ExtensionsFileFilter(extension1, extension2, extension3), fNamePrefix(newtext(namePrefix))
{
}

ImportFileFilter::~ImportFileFilter()
{
	delete[] fNamePrefix;
}

bool ImportFileFilter::Filter(const entry_ref* ref, BNode* node, struct stat* st,
	const char* mimeType)
{
	// The base filter also follows a link to what it names, for the prefix test below.
	if (ExtensionsFileFilter::Filter(ref, node, st, mimeType))
		return true;
	return st != nullptr && !S_ISDIR(st->st_mode) && ref != nullptr && ref->name != nullptr
		&& strcmpxcase(fNamePrefix, ref->name);
}
