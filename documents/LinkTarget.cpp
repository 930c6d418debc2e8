/*
 * Replaces a link's stat record through an entry that traverses links.
 */
#include "documents/LinkTarget.h"

#include <storage/Entry.h>

void stat_link_target(const entry_ref* ref, struct stat* st)
{
	if (!S_ISLNK(st->st_mode))
		return;
	BEntry target(ref, true);
	target.GetStat(st);
}
