// The system calls of the atomic save, behind function pointers so that tests can make them
// fail (EIO, ENOSPC, short writes) without a broken disk.
#ifndef _STORAGE_PRIVATE_SYSTEM_CALLS_H
#define _STORAGE_PRIVATE_SYSTEM_CALLS_H

#include <sys/types.h>

namespace BPrivate {

struct StorageSystemCalls {
	ssize_t (*write)(int fd, const void* buffer, size_t count);
	int (*fsync)(int fd);
	int (*rename)(const char* from, const char* to);
	// An unnamed file in `directory` open for writing (O_TMPFILE), or -1 with errno.
	int (*open_unnamed)(const char* directory);
};

// The calls in use; tests replace members and restore them with reset_storage_system_calls.
extern StorageSystemCalls gStorageSystemCalls;

void reset_storage_system_calls();

} // namespace BPrivate

#endif
