/*
 * Fills gStorageSystemCalls from kRealCalls at start-up and copies the whole table back on reset,
 * so entries replaced in between are undone together.
 */
#include "SystemCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

namespace {

int open_unnamed(const char* directory)
{
	return ::open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

const StorageSystemCalls kRealCalls = { ::write, ::fsync, ::rename, open_unnamed };

} // namespace

StorageSystemCalls gStorageSystemCalls = kRealCalls;

void reset_storage_system_calls()
{
	gStorageSystemCalls = kRealCalls;
}

} // namespace BPrivate
