/*
 * Keeps one open descriptor and one status per node. The constructors start closed and hand over
 * to SetTo, whose overloads reduce a reference, an entry or a directory-relative path to a plain
 * path; the path overload opens it and stores the outcome through SetDescriptor. Each SetTo first
 * drops the old descriptor, so a failed call leaves the node closed with its error kept for
 * InitCheck.
 */
#include <storage/Node.h>

#include <storage/Directory.h>
#include <storage/Entry.h>

#include "storage/PathUtils.h"
#include "storage/StorageStatus.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

// A node is opened to look at it, not to read it: a file without read permission still
// gives a node (an O_PATH descriptor, which fstat accepts).
int open_node(const char* path, status_t* status)
{
	int fd;
	do {
		// O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, and O_NOCTTY keeps
		// a terminal from becoming the controlling one.
		fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
	} while (fd < 0 && errno == EINTR);
	if (fd < 0 && errno == EACCES)
		fd = open(path, O_PATH | O_CLOEXEC);
	*status = fd < 0 ? status_from_errno(errno) : B_OK;
	return fd;
}

} // namespace

BNode::BNode()
	: fFd(-1), fCStatus(B_NO_INIT)
{
}

BNode::BNode(const entry_ref* ref)
	: fFd(-1), fCStatus(B_NO_INIT)
{
	SetTo(ref);
}

BNode::BNode(const BEntry* entry)
	: fFd(-1), fCStatus(B_NO_INIT)
{
	SetTo(entry);
}

BNode::BNode(const char* path)
	: fFd(-1), fCStatus(B_NO_INIT)
{
	SetTo(path);
}

BNode::BNode(const BDirectory* directory, const char* path)
	: fFd(-1), fCStatus(B_NO_INIT)
{
	SetTo(directory, path);
}

BNode::~BNode()
{
	if (fFd >= 0)
		close(fFd);
}

status_t BNode::SetTo(const entry_ref* ref)
{
	Unset();
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr)
		return fCStatus = B_BAD_VALUE;
	// The temporary string lives until the call returns, so its c_str() stays valid throughout.
	return SetTo(path_of_ref(ref->directory, ref->name).c_str());
}

status_t BNode::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == nullptr)
		return fCStatus = B_BAD_VALUE;
	entry_ref ref;
	status_t status = entry->GetRef(&ref);
	if (status != B_OK)
		return fCStatus = status;
	return SetTo(&ref);
}

status_t BNode::SetTo(const char* path)
{
	Unset();
	if (path == nullptr)
		return fCStatus = B_BAD_VALUE;
	status_t status;
	int fd = open_node(path, &status);
	SetDescriptor(fd, status);
	return fCStatus;
}

status_t BNode::SetTo(const BDirectory* directory, const char* path)
{
	Unset();
	if (directory == nullptr || path == nullptr)
		return fCStatus = B_BAD_VALUE;
	if (directory->InitCheck() != B_OK)
		return fCStatus = directory->InitCheck();
	return SetTo(directory->Resolve(path).c_str());
}

void BNode::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fCStatus = B_NO_INIT;
}

status_t BNode::InitCheck() const
{
	return fCStatus;
}

status_t BNode::Sync()
{
	if (fFd < 0)
		return B_FILE_ERROR;
	int result;
	do {
		result = fsync(fFd);
	} while (result != 0 && errno == EINTR);
	return result == 0 ? B_OK : status_from_errno(errno);
}

status_t BNode::GetStat(struct stat* st) const
{
	if (st == nullptr)
		return B_BAD_VALUE;
	if (fFd < 0)
		return B_NO_INIT;
	return fstat(fFd, st) == 0 ? B_OK : status_from_errno(errno);
}

// Takes ownership of fd, which must not be the descriptor already held, because that one is closed
// first. The status counts only when fd is negative.
void BNode::SetDescriptor(int fd, status_t status)
{
	if (fFd >= 0)
		close(fFd);
	fFd = fd;
	fCStatus = fd >= 0 ? B_OK : status;
}
