/*
 * Opens directories, resolves names against them and walks through their entries. The SetTo
 * variants hand over to the one taking a path, which resolves that path, opens a descriptor on it
 * and keeps the resolved text in fPath; a failure is stored in the node and comes back from
 * InitCheck. Lookups and creation work with paths built on fPath, while iteration reads through a
 * separate stream made from the descriptor. GetNextEntry and GetNextRef share that stream, so
 * calls to them advance one common position until Rewind or Unset.
 */
#include <storage/Directory.h>

#include <storage/Entry.h>
#include <storage/File.h>

#include "storage/PathUtils.h"
#include "storage/StorageStatus.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

bool is_dot_or_dot_dot(const char* name)
{
	return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// Gives one flag bit, which Contains masks with the flavours its caller accepts. Devices, FIFOs
// and sockets count as files here.
int32 flavour_of(mode_t mode)
{
	if (S_ISDIR(mode))
		return B_DIRECTORY_NODE;
	if (S_ISLNK(mode))
		return B_SYMLINK_NODE;
	return B_FILE_NODE;
}

// A stream of its own over the directory, so that iterations do not share a position with
// the node's descriptor or with each other.
DIR* open_stream(int directoryFd)
{
	// Opening "." relative to the descriptor reaches the same directory even when it has been
	// renamed since.
	int fd = openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return nullptr;
	DIR* stream = fdopendir(fd);
	if (stream == nullptr) {
		// close may overwrite errno, and CountEntries turns the value left here into its status.
		int error = errno;
		close(fd);
		errno = error;
	}
	return stream;
}

} // namespace

BDirectory::BDirectory()
	: fStream(nullptr)
{
}

BDirectory::BDirectory(const char* path)
	: fStream(nullptr)
{
	SetTo(path);
}

BDirectory::BDirectory(const entry_ref* ref)
	: fStream(nullptr)
{
	SetTo(ref);
}

BDirectory::BDirectory(const BEntry* entry)
	: fStream(nullptr)
{
	SetTo(entry);
}

BDirectory::BDirectory(const BDirectory* directory, const char* path)
	: fStream(nullptr)
{
	SetTo(directory, path);
}

BDirectory::~BDirectory()
{
	// closedir also closes the descriptor that open_stream made; the node's own descriptor is a
	// different one.
	if (fStream != nullptr)
		closedir(fStream);
}

status_t BDirectory::SetTo(const char* path)
{
	Unset();
	std::string absolute;
	status_t status = make_absolute(path, &absolute);
	std::string resolved;
	if (status == B_OK)
		status = resolve_path(absolute, &resolved);
	if (status != B_OK) {
		SetDescriptor(-1, status);
		return status;
	}
	int fd;
	do {
		// O_DIRECTORY makes the open fail when the path names something other than a directory.
		fd = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	} while (fd < 0 && errno == EINTR);
	SetDescriptor(fd, fd < 0 ? status_from_errno(errno) : B_OK);
	// Set only on success, so after a failed SetTo the path stays empty, as Unset left it.
	if (fd >= 0)
		fPath = resolved;
	return InitCheck();
}

status_t BDirectory::SetTo(const entry_ref* ref)
{
	Unset();
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr) {
		SetDescriptor(-1, B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	return SetTo(path_of_ref(ref->directory, ref->name).c_str());
}

status_t BDirectory::SetTo(const BEntry* entry)
{
	Unset();
	entry_ref ref;
	status_t status = entry == nullptr ? B_BAD_VALUE : entry->GetRef(&ref);
	if (status != B_OK) {
		SetDescriptor(-1, status);
		return status;
	}
	return SetTo(&ref);
}

status_t BDirectory::SetTo(const BDirectory* directory, const char* path)
{
	if (directory == nullptr || path == nullptr) {
		Unset();
		SetDescriptor(-1, B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	if (directory->InitCheck() != B_OK) {
		// Read before Unset, because directory may be this very object and its status would be
		// reset.
		status_t status = directory->InitCheck();
		Unset();
		SetDescriptor(-1, status);
		return status;
	}
	// directory may be this object.
	std::string target = directory->Resolve(path);
	return SetTo(target.c_str());
}

void BDirectory::Unset()
{
	if (fStream != nullptr)
		closedir(fStream);
	// Null makes the next NextName open a stream on whatever directory is set by then, and keeps
	// the destructor from closing the old one twice.
	fStream = nullptr;
	fPath.clear();
	BNode::Unset();
}

// Works on the text alone and looks nothing up: an absolute path comes back as it is, anything
// else is joined to fPath. path must not be null; callers check that first.
std::string BDirectory::Resolve(const char* path) const
{
	if (path[0] == '/')
		return path;
	return join_path(fPath, path);
}

status_t BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK) {
		entry->Unset();
		return InitCheck();
	}
	return entry->SetTo(fPath.c_str());
}

bool BDirectory::IsRootDirectory() const
{
	return InitCheck() == B_OK && fPath == "/";
}

// Setting an entry succeeds for a name that does not exist yet, hence the separate check for
// existence. On failure the entry is left unset.
status_t BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	status_t status = entry->SetTo(this, path, traverse);
	if (status == B_OK && !entry->Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status != B_OK)
		entry->Unset();
	return status;
}

bool BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	if (path == nullptr || InitCheck() != B_OK)
		return false;
	BEntry entry(this, path);
	return Contains(&entry, nodeFlags);
}

bool BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	if (entry == nullptr || entry->InitCheck() != B_OK || InitCheck() != B_OK)
		return false;
	struct stat st;
	// GetStat does not follow links, so a symbolic link is matched as a link and not as what it
	// points to.
	if (entry->GetStat(&st) != B_OK || (flavour_of(st.st_mode) & nodeFlags) == 0)
		return false;
	entry_ref ref;
	entry->GetRef(&ref);
	std::string path = path_of_ref(ref.directory, ref.name);
	// The closing slash keeps siblings out: for "/a/b" the prefix is "/a/b/", which "/a/b/c/d"
	// matches and "/a/bc" does not. The root already ends in a slash. Entries at any depth below
	// count, not just direct children.
	std::string prefix = fPath == "/" ? fPath : fPath + "/";
	return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

status_t BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	// Without failIfExists an existing file is emptied, not kept.
	uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	// Lets a caller create a file without wanting it open; the scratch object lives only for this
	// call.
	BFile scratch;
	BFile* target = file != nullptr ? file : &scratch;
	return target->SetTo(this, path, mode);
}

status_t BDirectory::CreateDirectory(const char* path, BDirectory* directory)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	std::string target = Resolve(path);
	// The umask narrows the mode. Missing parent directories are not created, so the call fails
	// for them.
	if (mkdir(target.c_str(), 0777) != 0)
		return status_from_errno(errno);
	if (directory != nullptr)
		return directory->SetTo(target.c_str());
	return B_OK;
}

const char* BDirectory::NextName()
{
	// Opened at the first request, so a directory that is never iterated needs no second
	// descriptor. The name returned below belongs to the stream and holds only until the next read
	// or close of it.
	if (fStream == nullptr) {
		fStream = open_stream(Descriptor());
		if (fStream == nullptr)
			return nullptr;
	}
	while (struct dirent* item = readdir(fStream)) {
		if (!is_dot_or_dot_dot(item->d_name))
			return item->d_name;
	}
	return nullptr;
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK) {
		entry->Unset();
		return InitCheck();
	}
	const char* name = NextName();
	if (name == nullptr) {
		entry->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	std::string path = join_path(fPath, name);
	status_t status = entry->SetTo(path.c_str(), traverse);
	// A link whose target cannot be resolved is still an entry of this directory, so it is
	// returned as the link itself.
	if (status != B_OK && traverse)
		status = entry->SetTo(path.c_str(), false);
	return status;
}

status_t BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	if (InitCheck() != B_OK)
		return InitCheck();
	const char* name = NextName();
	if (name == nullptr)
		return B_ENTRY_NOT_FOUND;
	ref->set_directory(fPath.c_str());
	ref->set_name(name);
	return B_OK;
}

status_t BDirectory::Rewind()
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// Without a stream there is nothing to rewind, as the next NextName starts at the beginning
	// anyway.
	if (fStream != nullptr)
		rewinddir(fStream);
	return B_OK;
}

int32 BDirectory::CountEntries() const
{
	if (InitCheck() != B_OK)
		return InitCheck();
	// A stream of its own leaves a running iteration where it is. The result is either the count
	// or an error status.
	DIR* stream = open_stream(Descriptor());
	if (stream == nullptr)
		return status_from_errno(errno);
	int32 count = 0;
	while (struct dirent* item = readdir(stream)) {
		if (!is_dot_or_dot_dot(item->d_name))
			count++;
	}
	closedir(stream);
	return count;
}
