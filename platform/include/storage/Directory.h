// An open directory: lookups relative to it, creation of files and directories in it and
// iteration over its entries ("." and ".." left out).
#ifndef _STORAGE_DIRECTORY_H
#define _STORAGE_DIRECTORY_H

#include <storage/Node.h>
#include <storage/StorageDefs.h>

#include <dirent.h>
#include <string>

class BEntry;
class BFile;

class BDirectory : public BNode {
public:
	BDirectory();
	explicit BDirectory(const char* path);
	explicit BDirectory(const entry_ref* ref);
	explicit BDirectory(const BEntry* entry);
	BDirectory(const BDirectory* directory, const char* path);
	~BDirectory() override;

	// A symbolic link is followed; anything but a directory fails with B_NOT_A_DIRECTORY.
	status_t SetTo(const char* path);
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const BDirectory* directory, const char* path);
	void Unset() override;

	status_t GetEntry(BEntry* entry) const;
	bool IsRootDirectory() const;

	// Paths are relative to this directory, or absolute. FindEntry fails with
	// B_ENTRY_NOT_FOUND for a missing entry (and unsets the entry).
	status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
	// True when the entry exists below this directory (at any depth) and is of one of the
	// flavours in nodeFlags.
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

	// Opens the file read-write, creating it; an existing file is emptied, or with failIfExists
	// makes it fail with B_FILE_EXISTS. file may be null.
	status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
	status_t CreateDirectory(const char* path, BDirectory* directory);

	// B_ENTRY_NOT_FOUND after the last entry. With traverse a link that cannot be followed
	// is given as the link itself, so that the iteration goes on.
	status_t GetNextEntry(BEntry* entry, bool traverse = false);
	status_t GetNextRef(entry_ref* ref);
	status_t Rewind();
	// Counts on its own stream: the iteration's place is kept. Negative status on failure.
	int32 CountEntries() const;

private:
	friend class BEntry;
	friend class BFile;
	friend class BNode;
	friend class BPath;

	const char* NextName();
	std::string Resolve(const char* path) const;

	// Resolved absolute path of the directory.
	std::string fPath;
	DIR* fStream;
};

#endif
