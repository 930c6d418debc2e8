/*
 * Names a place in the file system as a directory path plus a name, held in fRef, with fCStatus
 * telling whether that pair is usable. No descriptor is held, so queries, removal and renaming
 * look the path up afresh and see whatever is there at that moment. The SetTo variants check their
 * arguments and pass a path to the one that splits it and, on request, follows a link. Rename and
 * MoveTo both end in MoveToPath, which makes fRef follow the moved entry.
 */
#include <storage/Entry.h>

#include <storage/Directory.h>
#include <storage/Path.h>

#include "storage/PathUtils.h"
#include "storage/StorageStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace BPrivate;

// Splits the path just as BEntry::SetTo does, but follows no link at the end. On failure ref is
// left as it was.
status_t get_ref_for_path(const char* path, entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	std::string directory;
	std::string name;
	status_t status = ref_parts_for_path(path, &directory, &name);
	if (status != B_OK)
		return status;
	ref->set_directory(directory.c_str());
	ref->set_name(name.c_str());
	return B_OK;
}

BEntry::BEntry()
	: fCStatus(B_NO_INIT)
{
}

BEntry::BEntry(const char* path, bool traverse)
	: fCStatus(B_NO_INIT)
{
	SetTo(path, traverse);
}

BEntry::BEntry(const entry_ref* ref, bool traverse)
	: fCStatus(B_NO_INIT)
{
	SetTo(ref, traverse);
}

BEntry::BEntry(const BDirectory* directory, const char* path, bool traverse)
	: fCStatus(B_NO_INIT)
{
	SetTo(directory, path, traverse);
}

BEntry::BEntry(const BEntry& other)
	: fRef(other.fRef), fCStatus(other.fCStatus)
{
}

BEntry::~BEntry()
{
}

BEntry& BEntry::operator=(const BEntry& other)
{
	fRef = other.fRef;
	fCStatus = other.fCStatus;
	return *this;
}

// Two entries that are not set are equal even if their errors differ, and a set one never equals
// one that is not. Set entries are compared by directory and name, so two hard links to one file
// are different.
bool BEntry::operator==(const BEntry& other) const
{
	if (fCStatus != B_OK || other.fCStatus != B_OK)
		return fCStatus != B_OK && other.fCStatus != B_OK;
	return fRef == other.fRef;
}

status_t BEntry::SetTo(const char* path, bool traverse)
{
	Unset();
	std::string directory;
	std::string name;
	status_t status = ref_parts_for_path(path, &directory, &name);
	if (status != B_OK)
		return fCStatus = status;
	if (traverse) {
		std::string full = path_of_ref(directory.c_str(), name.c_str());
		struct stat st;
		// A failing lstat is no error here: an entry may name something that does not exist yet,
		// and then keeps the parts as split.
		if (lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
			// Follow the whole chain, as the kernel would on open.
			std::string target;
			status = resolve_path(full, &target);
			if (status != B_OK)
				return fCStatus = status;
			split_resolved(target, &directory, &name);
		}
	}
	fRef.set_directory(directory.c_str());
	fRef.set_name(name.c_str());
	return fCStatus = B_OK;
}

status_t BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	Unset();
	// The directory must be absolute and the name a single component; a name such as "a/b" is
	// refused, since joining it would move the split between directory and name. The null tests
	// have to come before the characters are read.
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr
		|| ref->directory[0] != '/' || ref->name[0] == '\0' || strchr(ref->name, '/') != nullptr)
		return fCStatus = B_BAD_VALUE;
	return SetTo(path_of_ref(ref->directory, ref->name).c_str(), traverse);
}

status_t BEntry::SetTo(const BDirectory* directory, const char* path, bool traverse)
{
	Unset();
	if (directory == nullptr || path == nullptr)
		return fCStatus = B_BAD_VALUE;
	if (directory->InitCheck() != B_OK)
		return fCStatus = directory->InitCheck();
	return SetTo(directory->Resolve(path).c_str(), traverse);
}

void BEntry::Unset()
{
	fRef.set_directory(nullptr);
	fRef.set_name(nullptr);
	fCStatus = B_NO_INIT;
}

status_t BEntry::InitCheck() const
{
	return fCStatus;
}

// Meaningful only while fCStatus is B_OK, because Unset clears both parts; callers check the
// status first.
std::string BEntry::FullPath() const
{
	return path_of_ref(fRef.directory, fRef.name);
}

bool BEntry::Exists() const
{
	if (fCStatus != B_OK)
		return false;
	struct stat st;
	// lstat looks at the entry itself, so a link with a missing target exists.
	return lstat(FullPath().c_str(), &st) == 0;
}

status_t BEntry::GetRef(entry_ref* ref) const
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	*ref = fRef;
	return B_OK;
}

status_t BEntry::GetPath(BPath* path) const
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	return path->SetTo(&fRef);
}

// buffer must have room for B_FILE_NAME_LENGTH bytes, including the terminating null; a longer
// name is cut.
status_t BEntry::GetName(char* buffer) const
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	snprintf(buffer, B_FILE_NAME_LENGTH, "%s", fRef.name);
	return B_OK;
}

status_t BEntry::GetParent(BEntry* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// An entry named "." is taken to have no parent. The overload for BDirectory keeps the same
	// rule.
	if (strcmp(fRef.name, ".") == 0)
		return B_ENTRY_NOT_FOUND;
	return parent->SetTo(fRef.directory);
}

status_t BEntry::GetParent(BDirectory* parent) const
{
	if (parent == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (strcmp(fRef.name, ".") == 0)
		return B_ENTRY_NOT_FOUND;
	return parent->SetTo(fRef.directory);
}

status_t BEntry::GetStat(struct stat* st) const
{
	if (st == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	// Describes a symbolic link itself, not its target; BDirectory::Contains relies on this.
	return lstat(FullPath().c_str(), st) == 0 ? B_OK : status_from_errno(errno);
}

status_t BEntry::Remove()
{
	if (fCStatus != B_OK)
		return fCStatus;
	std::string path = FullPath();
	struct stat st;
	if (lstat(path.c_str(), &st) != 0)
		return status_from_errno(errno);
	// The type comes from lstat, so a link to a directory is unlinked and its target stays. rmdir
	// refuses a directory that still has entries.
	int result = S_ISDIR(st.st_mode) ? rmdir(path.c_str()) : unlink(path.c_str());
	return result == 0 ? B_OK : status_from_errno(errno);
}

status_t BEntry::Rename(const char* newName, bool clobber)
{
	if (newName == nullptr || newName[0] == '\0')
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (newName[0] == '/')
		return MoveToPath(newName, clobber);
	// A relative name counts from the entry's own directory, not from the working directory of the
	// process.
	return MoveToPath(join_path(fRef.directory, newName).c_str(), clobber);
}

status_t BEntry::MoveTo(const BDirectory* directory, const char* path, bool clobber)
{
	if (directory == nullptr)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return fCStatus;
	if (directory->InitCheck() != B_OK)
		return directory->InitCheck();
	// Without a path the entry keeps its present name and only changes directory.
	return MoveToPath(directory->Resolve(path != nullptr ? path : fRef.name).c_str(), clobber);
}

// Callers have checked fCStatus, so FullPath is usable here. target is split before anything is
// renamed, so a bad one changes nothing.
status_t BEntry::MoveToPath(const char* target, bool clobber)
{
	std::string directory;
	std::string name;
	status_t status = ref_parts_for_path(target, &directory, &name);
	if (status != B_OK)
		return status;
	std::string from = FullPath();
	std::string to = path_of_ref(directory.c_str(), name.c_str());
	int result;
	if (clobber) {
		// rename replaces an existing target in one step. It does not copy, so a target on another
		// file system gives an error.
		result = rename(from.c_str(), to.c_str());
	} else {
		// RENAME_NOREPLACE lets the kernel do check and rename as one step, failing with EEXIST
		// when the target is there.
		result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
		// EINVAL also comes from moving a directory into itself; the plain rename below then fails
		// with it again, so the caller still gets that error.
		if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
			// The file system cannot refuse atomically: check, then rename.
			struct stat st;
			if (lstat(to.c_str(), &st) == 0)
				return B_FILE_EXISTS;
			result = rename(from.c_str(), to.c_str());
		}
	}
	if (result != 0)
		return status_from_errno(errno);
	// Updated only after the rename succeeded, so after a failure the entry still names the old
	// place.
	fRef.set_directory(directory.c_str());
	fRef.set_name(name.c_str());
	return B_OK;
}
