/*
 * Opens files and derives the parts of their paths. Constructors and SetTo keep a private copy of
 * the entry's reference in fRef, and _Init turns it into strings by looking the entry up on disk
 * and splitting its path with PathParts. The strings are a snapshot: a later rename on disk does
 * not change them until the reference is set again. The static forms split paths the same way
 * through part_of, without an RFile object, while CopyTo works on content alone.
 */
#include "documents/RFile.h"

#include "documents/Alerts.h"
#include "text/TextUtils.h"

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>

#include <cstring>

namespace {

constexpr size_t kCopyBufferSize = 8192;

// Where the parts of an absolute path begin and end.
struct PathParts {
	// Splits a path that must not be empty, since the file name is read from index 1 at the
	// earliest. For "/boot/home/a.txt" slash is 10 and dot is 1, which gives "/boot/home/",
	// "a.txt", "a" and "txt".
	explicit PathParts(const char* fullPath) : full(fullPath)
	{
		size_t length = strlen(full);
		// Position 0 is never taken as the separator, so that "/" keeps its directory.
		slash = 0;
		for (size_t i = length > 0 ? length - 1 : 0; i >= 1; i--) {
			if (full[i] == '/') {
				slash = i;
				break;
			}
		}
		fileName = full + slash + 1;
		fileNameLength = strlen(fileName);
		// Nor is a leading dot the separator: ".profile" is all extension, no name.
		dot = fileName[0] == '.' ? 0 : fileNameLength;
		// Searching from the end makes the last dot count: "a.tar.gz" splits into "a.tar" and
		// "gz". Without a dot, dot stays at the length, so the name is the whole file name and the
		// extension is null.
		for (size_t i = fileNameLength; i >= 1; i--) {
			if (fileName[i] == '.') {
				dot = i;
				break;
			}
		}
	}

	char* Path() const { return copy(full, slash + 1); }
	char* FileName() const { return newtext(fileName); }
	char* Name() const { return dot > 0 ? copy(fileName, dot) : nullptr; }
	char* Extension() const
	{
		// The comparison also makes the extension of "a." null instead of an empty string.
		return dot + 1 < fileNameLength ? newtext(fileName + dot + 1) : nullptr;
	}

	static char* copy(const char* text, size_t count)
	{
		char* result = new char[count + 1];
		memcpy(result, text, count);
		result[count] = '\0';
		return result;
	}

	// Borrowed, as is fileName, which points into the same text: the path must outlive this
	// object. The methods that return parts give out copies.
	const char* full;
	size_t slash;
	const char* fileName;
	size_t fileNameLength;
	size_t dot;
};

// The absolute path of an entry that exists, or an empty path.
BPath path_of(const BEntry& entry)
{
	BPath path;
	if (entry.InitCheck() == B_OK && entry.Exists())
		entry.GetPath(&path);
	return path;
}

template <typename Part>
char* part_of(const BEntry* entry, Part part)
{
	if (entry == nullptr)
		return nullptr;
	BPath path = path_of(*entry);
	// A missing entry ends here too: path_of then returns a BPath that was never set, and its
	// InitCheck is not B_OK.
	if (path.InitCheck() != B_OK)
		return nullptr;
	// The part must be copied before this returns, because the path it points into is a local.
	return part(PathParts(path.Path()));
}

template <typename Part>
char* part_of(const entry_ref* ref, Part part)
{
	if (ref == nullptr)
		return nullptr;
	BEntry entry(ref, true);
	return part_of(&entry, part);
}

// The caller owns the result. An entry that does not exist yet still has a reference as long as
// its directory exists.
entry_ref* ref_of_entry(const BEntry& entry)
{
	entry_ref ref;
	return entry.GetRef(&ref) == B_OK ? new entry_ref(ref) : nullptr;
}

} // namespace

RFile::RFile()
	: fRef(nullptr), fFullPath(nullptr), fPath(nullptr), fFileName(nullptr), fName(nullptr),
	  fExtension(nullptr)
{
	_Init();
}

RFile::RFile(const entry_ref* ref, uint32 openMode)
	: BFile(ref, openMode), fRef(ref != nullptr ? new entry_ref(*ref) : nullptr),
	  fFullPath(nullptr), fPath(nullptr), fFileName(nullptr), fName(nullptr),
	  fExtension(nullptr)
{
	_Init();
}

RFile::RFile(const BEntry* entry, uint32 openMode)
	: BFile(entry, openMode), fRef(entry != nullptr ? ref_of_entry(*entry) : nullptr),
	  fFullPath(nullptr), fPath(nullptr), fFileName(nullptr), fName(nullptr),
	  fExtension(nullptr)
{
	_Init();
}

RFile::RFile(const char* path, uint32 openMode)
	: BFile(path, openMode), fRef(nullptr), fFullPath(nullptr), fPath(nullptr),
	  fFileName(nullptr), fName(nullptr), fExtension(nullptr)
{
	if (path != nullptr)
		fRef = ref_of_entry(BEntry(path));
	_Init();
}

RFile::RFile(const BDirectory* directory, const char* path, uint32 openMode)
	: BFile(directory, path, openMode), fRef(nullptr), fFullPath(nullptr), fPath(nullptr),
	  fFileName(nullptr), fName(nullptr), fExtension(nullptr)
{
	if (directory != nullptr && path != nullptr)
		fRef = ref_of_entry(BEntry(directory, path));
	_Init();
}

// Only the reference is copied. The parts are looked up again, so they are null if the entry has
// vanished since the other object was set.
RFile::RFile(const RFile& other)
	: BFile(other), fRef(other.fRef != nullptr ? new entry_ref(*other.fRef) : nullptr),
	  fFullPath(nullptr), fPath(nullptr), fFileName(nullptr), fName(nullptr),
	  fExtension(nullptr)
{
	_Init();
}

RFile::~RFile()
{
	delete fRef;
	_ReleaseParts();
}

RFile& RFile::operator=(const RFile& other)
{
	// Without this test, assigning an object to itself would reopen its file write-only.
	if (this == &other)
		return *this;
	if (other.fRef != nullptr)
		SetTo(other.fRef, B_WRITE_ONLY);
	else
		Unset();
	return *this;
}

status_t RFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == nullptr)
		return B_ERROR;
	// The argument may be this object's own EntryRef(), which _SetRef deletes; the copy outlives
	// that and serves the open.
	entry_ref copy(*ref);
	_SetRef(&copy);
	return BFile::SetTo(&copy, openMode);
}

status_t RFile::SetTo(const char* path, uint32 openMode)
{
	if (path == nullptr)
		return B_ERROR;
	entry_ref* ref = ref_of_entry(BEntry(path));
	_SetRef(ref);
	delete ref;
	return BFile::SetTo(path, openMode);
}

status_t RFile::SetTo(const BDirectory* directory, const char* path, uint32 openMode)
{
	if (directory == nullptr || path == nullptr)
		return B_ERROR;
	entry_ref* ref = ref_of_entry(BEntry(directory, path));
	_SetRef(ref);
	delete ref;
	return BFile::SetTo(directory, path, openMode);
}

// Keeps a copy of `ref`, which stays the caller's. The base class's Unset is named explicitly
// because this class's own would delete the reference just stored.
void RFile::_SetRef(const entry_ref* ref)
{
	delete fRef;
	fRef = ref != nullptr ? new entry_ref(*ref) : nullptr;
	// The old file goes first, so that the parts are not judged by the status of its open.
	BFile::Unset();
	_Init();
}

void RFile::Unset()
{
	delete fRef;
	fRef = nullptr;
	// With fRef null this only releases the parts.
	_Init();
	BFile::Unset();
}

void RFile::_ReleaseParts()
{
	delete[] fFullPath;
	delete[] fPath;
	delete[] fFileName;
	delete[] fName;
	delete[] fExtension;
	// Nulled so that a second release does no harm and a part that is not derived again reads as
	// absent.
	fFullPath = fPath = fFileName = fName = fExtension = nullptr;
}

void RFile::_Init()
{
	_ReleaseParts();
	if (fRef == nullptr)
		return;
	// No traversal, so a link is described by its own path and not by its target's.
	BEntry entry(fRef, false);
	if (entry.InitCheck() == B_OK && entry.Exists()) {
		BPath path;
		status_t status = entry.GetPath(&path);
		if (status == B_NO_MORE_FDS) {
			// Unset calls _Init again, but has cleared fRef by then, so the inner call returns
			// early and the recursion ends.
			Unset();
			error(kTooManyFilesText);
			return;
		}
		if (status == B_OK) {
			PathParts parts(path.Path());
			fFullPath = newtext(path.Path());
			fPath = parts.Path();
			fFileName = parts.FileName();
			fName = parts.Name();
			fExtension = parts.Extension();
		}
	}
	// Entries here hold no descriptor, so running out of them shows only in the open itself,
	// whether the entry exists or not.
	if (InitCheck() == B_NO_MORE_FDS)
		error(kTooManyFilesText);
}

// The object is gone on return whether or not the entry could be removed, so the caller must not
// touch it again.
void RFile::Delete()
{
	if (fRef != nullptr) {
		BEntry entry(fRef, false);
		entry.Remove();
	}
	delete this;
}

ssize_t RFile::CopyTo(BFile* destination, off_t start, int32 length)
{
	off_t size = 0;
	// A start equal to the size is accepted: the destination is emptied and the result is 0.
	if (destination == nullptr || destination->InitCheck() != B_OK
		|| !destination->IsWritable() || start < 0 || GetSize(&size) != B_OK || start > size)
		return -1;
	off_t remaining = length;
	// With a size of 100, a start of 40 and a length of 80, 120 exceeds 100 and the remaining 60
	// bytes are copied.
	if (length < 1 || start + length > size)
		remaining = size - start;

	// SetSize leaves the position alone, so without the seek the writes could begin beyond the new
	// end.
	destination->Seek(0, SEEK_SET);
	destination->SetSize(0);
	char* buffer = new char[kCopyBufferSize];
	Seek(start, SEEK_SET);

	ssize_t total = 0;
	ssize_t count;
	do {
		// A chunk below the buffer size is the last: 20000 bytes go as 8192, 8192 and 3616. After
		// an exact multiple, one more pass with a chunk of 0 ends the loop.
		size_t chunk = remaining < off_t(kCopyBufferSize) ? size_t(remaining) : kCopyBufferSize;
		count = Read(buffer, chunk);
		if (count < 0)
			break;
		// A short write (a full disk) must not pass for a complete copy.
		if (destination->Write(buffer, size_t(count)) != count) {
			total = -1;
			break;
		}
		total += count;
		remaining -= count;
	} while (count == ssize_t(kCopyBufferSize));

	delete[] buffer;
	return total;
}

// This and the forms below differ only in the part they pick; part_of does the null tests and the
// lookup.
char* RFile::FullPathOf(const BEntry* entry)
{
	return part_of(entry, [](const PathParts& parts) { return newtext(parts.full); });
}

char* RFile::FullPathOf(const entry_ref* ref)
{
	return part_of(ref, [](const PathParts& parts) { return newtext(parts.full); });
}

char* RFile::PathOf(const BEntry* entry)
{
	return part_of(entry, [](const PathParts& parts) { return parts.Path(); });
}

char* RFile::PathOf(const entry_ref* ref)
{
	return part_of(ref, [](const PathParts& parts) { return parts.Path(); });
}

char* RFile::FileNameOf(const BEntry* entry)
{
	return part_of(entry, [](const PathParts& parts) { return parts.FileName(); });
}

char* RFile::FileNameOf(const entry_ref* ref)
{
	return part_of(ref, [](const PathParts& parts) { return parts.FileName(); });
}

char* RFile::NameOf(const BEntry* entry)
{
	return part_of(entry, [](const PathParts& parts) { return parts.Name(); });
}

char* RFile::NameOf(const entry_ref* ref)
{
	return part_of(ref, [](const PathParts& parts) { return parts.Name(); });
}

char* RFile::ExtensionOf(const BEntry* entry)
{
	return part_of(entry, [](const PathParts& parts) { return parts.Extension(); });
}

char* RFile::ExtensionOf(const entry_ref* ref)
{
	return part_of(ref, [](const PathParts& parts) { return parts.Extension(); });
}
