/*
 * Keeps a constant table of the real calls, from which the live table starts and to which a reset
 * returns it.
 */
#include "storage/SystemCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

namespace {

int open_unnamed(int directory, int accessMode)
{
	// The unnamed file disappears on close unless it was given a name.
	return ::openat(directory, ".", O_TMPFILE | accessMode | O_CLOEXEC, 0600);
}

void no_step(SaveStep)
{
}

const StorageSystemCalls kRealCalls = { ::write, ::fsync, ::renameat, open_unnamed, no_step };

} // namespace

StorageSystemCalls gStorageSystemCalls = kRealCalls;

void reset_storage_system_calls()
{
	gStorageSystemCalls = kRealCalls;
}

} // namespace BPrivate
