/*
 * Decides which entries a file panel shows: directories pass at once, other files by a prefix test
 * on the extension of the entry that the reference leads to.
 */
#include "documents/ExtensionsFileFilter.h"

#include "documents/LinkTarget.h"
#include "documents/RFile.h"
#include "text/TextUtils.h"

#include <sys/stat.h>

ExtensionsFileFilter::ExtensionsFileFilter(const char* extension1, const char* extension2,
	const char* extension3)
	: fExtensions{newtext(extension1), newtext(extension2), newtext(extension3)}
{
}

ExtensionsFileFilter::~ExtensionsFileFilter()
{
	for (char* extension : fExtensions)
		delete[] extension;
}

bool ExtensionsFileFilter::Filter(const entry_ref* ref, BNode*, struct stat* st, const char*)
{
	if (st == nullptr)
		return false;
	// Must precede the directory test, so that a link to a folder passes it.
	stat_link_target(ref, st);
	if (S_ISDIR(st->st_mode))
		return true;

	char* extension = RFile::ExtensionOf(ref);
	bool accepted = false;
	for (const char* accepts : fExtensions)
		accepted = accepted || strcmpxcase(accepts, extension);
	delete[] extension;
	return accepted;
}
