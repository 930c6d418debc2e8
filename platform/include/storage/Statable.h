// Something that has a stat record: an entry (the entry itself, links not followed) or an
// open node.
#ifndef _STORAGE_STATABLE_H
#define _STORAGE_STATABLE_H

#include <support/SupportDefs.h>

#include <sys/stat.h>
#include <ctime>

class BStatable {
public:
	virtual ~BStatable();

	virtual status_t GetStat(struct stat* st) const = 0;

	// False also when the stat record cannot be read.
	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetSize(off_t* size) const;
	status_t GetModificationTime(time_t* mtime) const;
	// The permission bits only (st_mode without the file type).
	status_t GetPermissions(mode_t* permissions) const;
	status_t GetOwner(uid_t* owner) const;
	status_t GetGroup(gid_t* group) const;
};

#endif
