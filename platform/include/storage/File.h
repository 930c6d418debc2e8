// A regular file opened with an open mode (StorageDefs.h). Descriptors are close-on-exec.
#ifndef _STORAGE_FILE_H
#define _STORAGE_FILE_H

#include <storage/Node.h>
#include <storage/StorageDefs.h>

#include <string>

class BResources;

namespace BPrivate {

// What a save needs to know of the file it replaces (kept by the file, used by BResources).
struct SavedFileState {
	// The directory and name below were found for the open descriptor.
	bool located = false;
	// Resolved when the file was opened; a save works there and follows no link.
	std::string directory;
	std::string leaf;
	dev_t directoryDevice = 0;
	ino_t directoryNode = 0;
	// The file as it was opened or last saved.
	dev_t device = 0;
	ino_t node = 0;
	off_t size = 0;
	struct timespec modified = {};
};

} // namespace BPrivate

class BFile : public BNode {
public:
	BFile();
	BFile(const entry_ref* ref, uint32 openMode);
	BFile(const BEntry* entry, uint32 openMode);
	BFile(const char* path, uint32 openMode);
	BFile(const BDirectory* directory, const char* path, uint32 openMode);
	// A second descriptor of the same file with the same access mode and its own position.
	BFile(const BFile& other);
	~BFile() override;

	BFile& operator=(const BFile& other);

	// A directory fails with B_IS_A_DIRECTORY, anything else that is not a regular file (a
	// FIFO, a device, a socket) with B_BAD_TYPE, at once: opening never waits. B_FAIL_IF_EXISTS
	// only counts together with B_CREATE_FILE.
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const BEntry* entry, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* directory, const char* path, uint32 openMode);
	void Unset() override;

	bool IsReadable() const;
	bool IsWritable() const;

	// Byte counts, or a negative status: B_FILE_ERROR when not open, B_PERMISSION_DENIED
	// when the access mode does not allow it. A count short of size means end of file (read)
	// or an error after some bytes were written.
	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);
	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	// seekMode is SEEK_SET, SEEK_CUR or SEEK_END; returns the new position or a status.
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

private:
	friend class BResources;

	status_t OpenPath(const std::string& path, uint32 openMode);
	status_t CopyFrom(const BFile& other);

	// Where the file was found when opened, so that resources can be saved by replacing it.
	BPrivate::SavedFileState fSaved;
};

#endif
