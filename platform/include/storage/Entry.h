// A named place in the file system: a directory that exists and a name in it, which may or may
// not exist and may be a symbolic link.
#ifndef _STORAGE_ENTRY_H
#define _STORAGE_ENTRY_H

#include <storage/EntryRef.h>
#include <storage/Statable.h>
#include <storage/StorageDefs.h>

#include <string>

class BDirectory;
class BPath;

// The reference of a path: its parent made absolute and resolved (it must exist) and the leaf
// name, not resolved. "/" gives directory "/" and name "."; a path ending in "/", "." or ".."
// names the directory it resolves to.
status_t get_ref_for_path(const char* path, entry_ref* ref);

class BEntry : public BStatable {
public:
	BEntry();
	explicit BEntry(const char* path, bool traverse = false);
	explicit BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const BDirectory* directory, const char* path, bool traverse = false);
	BEntry(const BEntry& other);
	~BEntry() override;

	BEntry& operator=(const BEntry& other);
	bool operator==(const BEntry& other) const;
	bool operator!=(const BEntry& other) const { return !(*this == other); }

	// With traverse, a symbolic link is followed to its final target, which becomes the entry;
	// a dangling link then fails with B_ENTRY_NOT_FOUND. A path that is absolute ignores
	// the directory.
	status_t SetTo(const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const BDirectory* directory, const char* path, bool traverse = false);
	void Unset();

	status_t InitCheck() const;
	bool Exists() const;

	status_t GetRef(entry_ref* ref) const;
	status_t GetPath(BPath* path) const;
	// Copies the name into a buffer of at least B_FILE_NAME_LENGTH bytes ("." for "/").
	status_t GetName(char* buffer) const;
	// The directory that holds the entry; "/" has none (B_ENTRY_NOT_FOUND).
	status_t GetParent(BEntry* parent) const;
	status_t GetParent(BDirectory* parent) const;

	// lstat of the entry itself: a link is seen as a link.
	status_t GetStat(struct stat* st) const override;

	// Removes the entry itself (unlink, or rmdir for a directory), never a link's target.
	// The object stays set to the now missing entry.
	status_t Remove();
	// newName is a name or a path relative to the entry's directory (or absolute). Without
	// clobber an existing entry there makes it fail with B_FILE_EXISTS. On success the object
	// names the new place.
	status_t Rename(const char* newName, bool clobber = false);
	// Moves into directory, under path (relative to it) or under the current name.
	status_t MoveTo(const BDirectory* directory, const char* path = nullptr, bool clobber = false);

private:
	status_t MoveToPath(const char* target, bool clobber);
	std::string FullPath() const;

	entry_ref fRef;
	status_t fCStatus;
};

#endif
