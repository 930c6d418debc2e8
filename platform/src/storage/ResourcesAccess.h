// What tests and the fuzzer may do with a BResources beyond its public interface.
#ifndef _STORAGE_PRIVATE_RESOURCES_ACCESS_H
#define _STORAGE_PRIVATE_RESOURCES_ACCESS_H

#include <storage/Resources.h>

#include "storage/ResourceFormat.h"

namespace BPrivate {

struct ResourcesAccess {
	// Sets the object from an image in memory, as if it were a file's content. There is no
	// file: Sync fails with B_NO_INIT.
	static status_t SetToImage(BResources* resources, const void* bytes, size_t size);
	static const ResourceList& Items(const BResources& resources);
};

} // namespace BPrivate

#endif
