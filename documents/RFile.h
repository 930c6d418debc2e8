// A file that remembers the entry it was opened for and keeps the parts of that entry's path
// ready for display and for building sibling names: the full path, the directory (with its
// final "/"), the file name, the name without its extension and the extension.
//
// The parts are derived when the reference is set: by a constructor after its open, by SetTo
// before it. An entry that did not exist then has no parts, so SetTo with a creating open mode
// leaves them null while a constructor with the same mode has them all. A part that is absent
// (no extension, say) is null; all of them are null while no reference is set.
//
// Running out of file descriptors while opening is shown to the user in an error alert; other
// failures to open show nothing and are left to InitCheck.
//
// The static forms return a new string that the caller releases with array delete, or null for
// a null argument, a missing entry or an absent part. The reference forms describe the target
// of a symbolic link, the entry forms the entry itself.
#ifndef QUORIN_RFILE_H
#define QUORIN_RFILE_H

#include <storage/File.h>

struct entry_ref;
class BDirectory;
class BEntry;

class RFile : public BFile {
public:
	RFile();
	RFile(const entry_ref* ref, uint32 openMode);
	RFile(const BEntry* entry, uint32 openMode);
	// The reference is that of the path itself: a symbolic link stays the link.
	RFile(const char* path, uint32 openMode);
	RFile(const BDirectory* directory, const char* path, uint32 openMode);
	RFile(const RFile& other);
	~RFile() override;

	// Re-opens the other's entry write-only (or unsets when it has none).
	RFile& operator=(const RFile& other);

	// -1 for a null argument, with nothing changed; otherwise the status of the open.
	status_t SetTo(const entry_ref* ref, uint32 openMode);
	status_t SetTo(const char* path, uint32 openMode);
	status_t SetTo(const BDirectory* directory, const char* path, uint32 openMode);
	// Forgets the reference and the parts, and closes the file.
	void Unset() override;

	// Owned by the object; null when absent.
	const char* FullPath() const { return fFullPath; }
	const char* Path() const { return fPath; }
	const char* FileName() const { return fFileName; }
	const char* Name() const { return fName; }
	const char* Extension() const { return fExtension; }
	const entry_ref* EntryRef() const { return fRef; }

	// Removes the entry (a link itself, never its target) and deletes the object, which must
	// have been made with new.
	void Delete();

	// Replaces the content of `destination` by `length` bytes of this file from `start` (to the
	// end when `length` is below 1 or runs past it). Returns the bytes copied, or -1 when the
	// destination is missing or not writable, `start` lies outside the file, or a write fails.
	ssize_t CopyTo(BFile* destination, off_t start, int32 length);

	static char* FullPathOf(const BEntry* entry);
	static char* FullPathOf(const entry_ref* ref);
	static char* PathOf(const BEntry* entry);
	static char* PathOf(const entry_ref* ref);
	static char* FileNameOf(const BEntry* entry);
	static char* FileNameOf(const entry_ref* ref);
	static char* NameOf(const BEntry* entry);
	static char* NameOf(const entry_ref* ref);
	static char* ExtensionOf(const BEntry* entry);
	static char* ExtensionOf(const entry_ref* ref);

private:
	void _Init();
	void _ReleaseParts();
	void _SetRef(const entry_ref* ref);

	entry_ref* fRef;
	char* fFullPath;
	char* fPath;
	char* fFileName;
	char* fName;
	char* fExtension;
};

#endif
