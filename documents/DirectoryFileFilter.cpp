/*
 * Rejects an entry without a stat record and follows links before testing the mode.
 */
#include "documents/DirectoryFileFilter.h"

#include "documents/LinkTarget.h"

#include <sys/stat.h>

bool DirectoryFileFilter::Filter(const entry_ref* ref, BNode*, struct stat* st, const char*)
{
	if (st == nullptr)
		return false;
	stat_link_target(ref, st);
	return S_ISDIR(st->st_mode);
}
