// The system calls of the atomic save, behind function pointers so that tests can make them
// fail (EIO, ENOSPC, short writes) without a broken disk, and act as another program would
// between its steps.
#ifndef _STORAGE_PRIVATE_SYSTEM_CALLS_H
#define _STORAGE_PRIVATE_SYSTEM_CALLS_H

#include <sys/types.h>

namespace BPrivate {

// The points of a save at which another program may act, in order.
enum class SaveStep {
	kLocked,     // the file to replace is locked and checked
	kWritten,    // the new content is written and flushed, not yet named
	kNamed,      // the new file has its hidden name next to the target
	kRenamed,    // the new file has the target's name
};

struct StorageSystemCalls {
	ssize_t (*write)(int fd, const void* buffer, size_t count);
	int (*fsync)(int fd);
	int (*renameat)(int fromDirectory, const char* from, int toDirectory, const char* to);
	// An unnamed file in the directory open for writing (O_TMPFILE), or -1 with errno.
	// accessMode is O_WRONLY or O_RDWR.
	int (*open_unnamed)(int directory, int accessMode);
	// Called at each step; does nothing outside tests.
	void (*step)(SaveStep step);
};

// The calls in use; tests replace members and restore them with reset_storage_system_calls.
extern StorageSystemCalls gStorageSystemCalls;

void reset_storage_system_calls();

} // namespace BPrivate

#endif
