#include "SystemCalls.h"

#include <cstdio>
#include <unistd.h>

namespace BPrivate {

namespace {

const StorageSystemCalls kRealCalls = { ::write, ::fsync, ::rename };

} // namespace

StorageSystemCalls gStorageSystemCalls = kRealCalls;

void reset_storage_system_calls()
{
	gStorageSystemCalls = kRealCalls;
}

} // namespace BPrivate
