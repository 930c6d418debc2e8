// Shared by the panel filters: judge a symbolic link by what it points to.
#ifndef QUORIN_LINK_TARGET_H
#define QUORIN_LINK_TARGET_H

#include <sys/stat.h>

struct entry_ref;

// When `st` describes a symbolic link, replaces it by the record of the link's final target;
// a link that leads nowhere keeps its own record.
void stat_link_target(const entry_ref* ref, struct stat* st);

#endif
