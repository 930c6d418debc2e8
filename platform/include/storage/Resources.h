// Typed, numbered, optionally named blobs kept in one file (layout: docs/file-formats.md).
//
// On a BFile the object reads the file's content when it is set and keeps the resources in
// memory; nothing reaches the file before Sync, and the destructor does not sync: changes that
// were not synced are dropped. The BFile is not owned and must outlive this object. An empty
// file is an empty set; a non-empty file that is not a valid resource file fails with
// B_BAD_DATA, and the object then refuses every change and never writes the file.
//
// Reading is bounded: the 32-byte header is read and checked first, and the rest only when it
// declares the file's real size; a file larger than B_RESOURCES_MAX_FILE_SIZE fails with
// B_FILE_TOO_LARGE before more than its header is read.
//
// Sync replaces the file as a whole (a new file written next to it and renamed over it), so
// the file holds the complete old or the complete new content at every instant; the BFile's
// descriptor is moved to the new file afterwards. It needs a BFile open for writing
// (B_PERMISSION_DENIED otherwise). The new file keeps the old one's owner, mode, access
// control list and extended attributes, or the save fails with B_ATTRIBUTES_NOT_KEPT.
// It replaces only the file that the BFile opened or last saved: a file changed in place,
// replaced or removed since gives B_FILE_CHANGED, unless B_SYNC_OVERWRITING is asked for.
// Saves of one file by two programs of this kit take turns. B_ENTRY_NOT_FOUND: the file's
// directory is gone. B_NOT_FLUSHED: the new content is in place, but not yet known to be on
// the disk.
#ifndef _STORAGE_RESOURCES_H
#define _STORAGE_RESOURCES_H

#include <support/SupportDefs.h>

#include <memory>

// The largest resource file that is read: 128 MiB, far above any data file.
#define B_RESOURCES_MAX_FILE_SIZE (off_t(128) << 20)

struct entry_ref;
class BFile;

namespace BPrivate {
struct ResourceSet;
struct ResourcesAccess;
}

// A run of bytes of a resource given in pieces. A caller that knows the piece's CRC-32 (as
// zlib's crc32 computes it) may give it, so that a sync need not read the piece to
// checksum the resource; a wrong one makes a file that no reader accepts.
struct resource_piece {
	const void* data;
	size_t size;
	uint32 crc = 0;
	bool hasCrc = false;
};

enum resources_sync_mode {
	B_SYNC_UNLESS_CHANGED,
	B_SYNC_OVERWRITING,
};

class BResources {
public:
	BResources();
	// clobber starts from an empty set whatever the file holds (replaced at Sync).
	explicit BResources(const BFile* file, bool clobber = false);
	// The path and ref forms open the file themselves: read-write, or read-only when writing is
	// not permitted; with clobber a missing file is created.
	explicit BResources(const char* path, bool clobber = false);
	explicit BResources(const entry_ref* ref, bool clobber = false);
	~BResources();

	BResources(const BResources&) = delete;
	BResources& operator=(const BResources&) = delete;

	status_t SetTo(const BFile* file, bool clobber = false);
	status_t SetTo(const char* path, bool clobber = false);
	status_t SetTo(const entry_ref* ref, bool clobber = false);
	void Unset();
	status_t InitCheck() const;

	// The data, owned by this object and valid until that resource changes or the object
	// goes; null when there is no such resource. Lookup by name takes the first match.
	const void* LoadResource(type_code type, int32 id, size_t* outSize) const;
	const void* LoadResource(type_code type, const char* name, size_t* outSize) const;

	// The same data, shared: they stay valid and unchanged as long as the returned owner
	// lives, whatever this object does meanwhile, so that a reader may keep parts of a large
	// resource without copying them. Null when there is no such resource.
	std::shared_ptr<const void> ShareResource(type_code type, const char* name,
		size_t* outSize) const;

	// Stores a copy; a resource of the same type and id is replaced in place. name may be null.
	status_t AddResource(type_code type, int32 id, const void* data, size_t size,
		const char* name = nullptr);
	// As AddResource, but the `size` bytes are left for the caller to fill at *data (valid as
	// LoadResource's result is), so that bytes made for the file are not copied on the way.
	// The bytes of the resource it replaces are let go first, so that a large record is never
	// held twice; when memory then runs out (B_NO_MEMORY), that resource is gone from the set.
	status_t ReserveResource(type_code type, int32 id, size_t size, void** data,
		const char* name = nullptr);
	// As AddResource, for a resource made of `count` pieces, one after the other, that are not
	// copied: the caller keeps their bytes where they are, unchanged, until the resource
	// changes or the object goes. Sync writes them to the file from there, so that a large
	// resource made of many parts is never gathered (LoadResource gathers it, once).
	status_t AddResourcePieces(type_code type, int32 id, const resource_piece* pieces,
		size_t count, const char* name = nullptr);
	bool HasResource(type_code type, int32 id) const;
	bool HasResource(type_code type, const char* name) const;

	// Out arguments may be null; names stay valid as data does.
	bool GetResourceInfo(int32 index, type_code* typeFound, int32* idFound,
		const char** nameFound, size_t* sizeFound) const;
	bool GetResourceInfo(type_code type, int32 index, int32* idFound, const char** nameFound,
		size_t* sizeFound) const;
	bool GetResourceInfo(type_code type, int32 id, const char** nameFound,
		size_t* sizeFound) const;
	bool GetResourceInfo(type_code type, const char* name, int32* idFound,
		size_t* sizeFound) const;

	// B_BAD_VALUE when there is no such resource.
	status_t RemoveResource(type_code type, int32 id);

	status_t Sync(resources_sync_mode mode = B_SYNC_UNLESS_CHANGED);

private:
	friend struct BPrivate::ResourcesAccess;

	status_t ReadFrom(const BFile* file, bool clobber);

	BPrivate::ResourceSet* fSet;
};

#endif
