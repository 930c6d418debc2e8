/*
 * Opens regular files and reads, writes, positions and resizes them through the descriptor kept by
 * BNode. The SetTo variants reduce their arguments to a path for OpenPath, which turns away
 * whatever is not a regular file and notes the file's location in fSaved, the state that atomic
 * replacement works from. Copies open the file again and take fSaved along. Transfers loop until
 * the request is met, the file ends or an error occurs, and give a byte count or, if nothing was
 * moved, an error status.
 */
#include <storage/File.h>

#include <storage/Directory.h>
#include <storage/Entry.h>

#include "storage/AtomicSave.h"
#include "storage/PathUtils.h"
#include "storage/StorageStatus.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

// Translates the open mode into flags for open: B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE
// becomes O_RDWR | O_CREAT | O_TRUNC, plus the two flags set at the start. B_FAIL_IF_EXISTS has an
// effect only together with B_CREATE_FILE, as O_EXCL needs O_CREAT.
int open_flags(uint32 openMode)
{
	// O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
	// from becoming the controlling one.
	int flags = O_CLOEXEC | O_NOCTTY;
	switch (openMode & B_ACCESS_MODE_MASK) {
		case B_READ_ONLY: flags |= O_RDONLY; break;
		case B_WRITE_ONLY: flags |= O_WRONLY; break;
		default: flags |= O_RDWR; break;
	}
	if ((openMode & B_CREATE_FILE) != 0) {
		flags |= O_CREAT;
		if ((openMode & B_FAIL_IF_EXISTS) != 0)
			flags |= O_EXCL;
	}
	if ((openMode & B_ERASE_FILE) != 0)
		flags |= O_TRUNC;
	if ((openMode & B_OPEN_AT_END) != 0)
		flags |= O_APPEND;
	return flags;
}

// Asks the kernel instead of keeping a copy of the mode. Failure has to be -1, since O_RDONLY is 0
// and would pass for a readable file.
int access_mode(int fd)
{
	if (fd < 0)
		return -1;
	int flags = fcntl(fd, F_GETFL);
	return flags < 0 ? -1 : (flags & O_ACCMODE);
}

} // namespace

BFile::BFile()
{
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
	SetTo(ref, openMode);
}

BFile::BFile(const BEntry* entry, uint32 openMode)
{
	SetTo(entry, openMode);
}

BFile::BFile(const char* path, uint32 openMode)
{
	SetTo(path, openMode);
}

BFile::BFile(const BDirectory* directory, const char* path, uint32 openMode)
{
	SetTo(directory, path, openMode);
}

// The base starts out empty rather than copied; CopyFrom then opens a descriptor for this object.
BFile::BFile(const BFile& other)
	: BNode()
{
	CopyFrom(other);
}

BFile::~BFile()
{
}

BFile& BFile::operator=(const BFile& other)
{
	// CopyFrom starts by closing this object's descriptor, which in a self-assignment is the one
	// it would have to open again.
	if (this != &other)
		CopyFrom(other);
	return *this;
}

status_t BFile::CopyFrom(const BFile& other)
{
	// Qualified here and in SetTo: re-opening closes only the descriptor, never what a
	// subclass's Unset releases besides.
	BFile::Unset();
	// A copy of a file that failed to open carries the same error.
	if (other.InitCheck() != B_OK) {
		SetDescriptor(-1, other.InitCheck());
		return InitCheck();
	}
	// A new open of the same file (through the descriptor, so a rename since does not
	// matter) gives the copy its own position; dup would share it.
	int flags = fcntl(other.Descriptor(), F_GETFL);
	// Only the access mode and appending are carried over. Nothing that creates or empties a file
	// is passed on, so copying leaves the content alone.
	int keep = flags < 0 ? O_RDONLY : (flags & (O_ACCMODE | O_APPEND));
	char link[64];
	snprintf(link, sizeof(link), "/proc/self/fd/%d", other.Descriptor());
	int fd = open(link, keep | O_CLOEXEC | O_NOCTTY);
	// When the file cannot be opened again, for instance because its permissions have changed, a
	// duplicate is used and shares its position with the source. Running out of descriptors is
	// reported instead.
	if (fd < 0 && errno != EMFILE && errno != ENFILE)
		fd = fcntl(other.Descriptor(), F_DUPFD_CLOEXEC, 0);
	SetDescriptor(fd, fd < 0 ? status_from_errno(errno) : B_OK);
	if (fd >= 0)
		fSaved = other.fSaved;
	return InitCheck();
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	BFile::Unset();
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr) {
		SetDescriptor(-1, B_BAD_VALUE);
		return InitCheck();
	}
	return SetTo(path_of_ref(ref->directory, ref->name).c_str(), openMode);
}

status_t BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	BFile::Unset();
	entry_ref ref;
	status_t status = entry == nullptr ? B_BAD_VALUE : entry->GetRef(&ref);
	if (status != B_OK) {
		SetDescriptor(-1, status);
		return status;
	}
	return SetTo(&ref, openMode);
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
	BFile::Unset();
	std::string directory;
	std::string name;
	status_t status = ref_parts_for_path(path, &directory, &name);
	if (status != B_OK) {
		SetDescriptor(-1, status);
		return status;
	}
	return OpenPath(path_of_ref(directory.c_str(), name.c_str()), openMode);
}

status_t BFile::SetTo(const BDirectory* directory, const char* path, uint32 openMode)
{
	BFile::Unset();
	if (directory == nullptr || path == nullptr) {
		SetDescriptor(-1, B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	if (directory->InitCheck() != B_OK) {
		SetDescriptor(-1, directory->InitCheck());
		return InitCheck();
	}
	return SetTo(directory->Resolve(path).c_str(), openMode);
}

status_t BFile::OpenPath(const std::string& path, uint32 openMode)
{
	// All mask bits together name no access mode, and open_flags would take them for reading and
	// writing.
	if ((openMode & B_ACCESS_MODE_MASK) == B_ACCESS_MODE_MASK) {
		SetDescriptor(-1, B_BAD_VALUE);
		return B_BAD_VALUE;
	}
	// Opened without blocking, so that a FIFO (or a device) under the name is refused at once
	// instead of waiting for a writer; only a regular file is kept.
	int flags = open_flags(openMode);
	int fd;
	do {
		// The umask narrows 0666, which matters only when the file is created.
		fd = open(path.c_str(), flags | O_NONBLOCK, 0666);
	} while (fd < 0 && errno == EINTR);
	if (fd < 0) {
		// A FIFO without a reader, a socket or a device without its driver.
		SetDescriptor(-1, errno == ENXIO ? B_BAD_TYPE : status_from_errno(errno));
		return InitCheck();
	}
	struct stat st;
	status_t status = B_OK;
	// The descriptor is examined, not the path, so the verdict is about exactly the file that was
	// opened. Once it proves to be regular, O_NONBLOCK is taken off again, as it was needed only
	// for the open.
	if (fstat(fd, &st) != 0)
		status = status_from_errno(errno);
	else if (S_ISDIR(st.st_mode))
		status = B_IS_A_DIRECTORY;
	else if (!S_ISREG(st.st_mode))
		status = B_BAD_TYPE;
	else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
		status = status_from_errno(errno);
	if (status != B_OK) {
		// status was worked out before this, so an errno changed by close does not matter.
		close(fd);
		SetDescriptor(-1, status);
		return status;
	}
	SetDescriptor(fd, B_OK);
	// Done while the name has just been opened, because the location is resolved once and kept.
	// Failed opens return earlier and leave fSaved empty.
	locate_saved_file(fd, path, &fSaved);
	return B_OK;
}

void BFile::Unset()
{
	BNode::Unset();
	// The noted location belongs to the descriptor just given up and must not outlive it.
	fSaved = SavedFileState();
}

bool BFile::IsReadable() const
{
	int mode = access_mode(Descriptor());
	return mode == O_RDONLY || mode == O_RDWR;
}

bool BFile::IsWritable() const
{
	int mode = access_mode(Descriptor());
	return mode == O_WRONLY || mode == O_RDWR;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	// A null buffer is accepted for zero bytes, in which case the loop does not run and 0 is
	// returned.
	if (buffer == nullptr && size > 0)
		return B_BAD_VALUE;
	if (!IsReadable())
		return B_PERMISSION_DENIED;
	size_t done = 0;
	while (done < size) {
		ssize_t count = read(Descriptor(), static_cast<char*>(buffer) + done, size - done);
		if (count < 0 && errno == EINTR)
			continue;
		// Bytes already read take precedence over the error: if 60 of 100 arrived before it, the
		// result is 60. A result below size can therefore mean the end of the file or an error.
		if (count < 0)
			return done > 0 ? static_cast<ssize_t>(done) : status_from_errno(errno);
		if (count == 0)
			break;
		done += static_cast<size_t>(count);
	}
	return static_cast<ssize_t>(done);
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	if (buffer == nullptr && size > 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_PERMISSION_DENIED;
	size_t done = 0;
	while (done < size) {
		ssize_t count = write(Descriptor(), static_cast<const char*>(buffer) + done, size - done);
		if (count < 0 && errno == EINTR)
			continue;
		// A write of 0 bytes while some remain counts as an I/O error; trying again could loop
		// forever. As in Read, bytes already written are reported before an error.
		if (count <= 0)
			return done > 0 ? static_cast<ssize_t>(done)
				: (count == 0 ? B_IO_ERROR : status_from_errno(errno));
		done += static_cast<size_t>(count);
	}
	return static_cast<ssize_t>(done);
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	if (!IsReadable())
		return B_PERMISSION_DENIED;
	size_t done = 0;
	while (done < size) {
		// pread leaves the file position alone. The offset grows with done: from position 10,
		// after 4 bytes, the next call reads at 14.
		ssize_t count = pread(Descriptor(), static_cast<char*>(buffer) + done, size - done,
			position + static_cast<off_t>(done));
		if (count < 0 && errno == EINTR)
			continue;
		if (count < 0)
			return done > 0 ? static_cast<ssize_t>(done) : status_from_errno(errno);
		if (count == 0)
			break;
		done += static_cast<size_t>(count);
	}
	return static_cast<ssize_t>(done);
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	if (position < 0 || (buffer == nullptr && size > 0))
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_PERMISSION_DENIED;
	size_t done = 0;
	while (done < size) {
		// pwrite does not move the file position either. On Linux a file opened with B_OPEN_AT_END
		// gets the bytes at its end, whatever the position says.
		ssize_t count = pwrite(Descriptor(), static_cast<const char*>(buffer) + done,
			size - done, position + static_cast<off_t>(done));
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0)
			return done > 0 ? static_cast<ssize_t>(done)
				: (count == 0 ? B_IO_ERROR : status_from_errno(errno));
		done += static_cast<size_t>(count);
	}
	return static_cast<ssize_t>(done);
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	// Other modes that the system's lseek may know are refused.
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	// A position beyond the end is allowed and does not change the size; a later write there
	// leaves a gap that reads as zeros.
	off_t result = lseek(Descriptor(), position, static_cast<int>(seekMode));
	return result < 0 ? status_from_errno(errno) : result;
}

off_t BFile::Position() const
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	// Moving by 0 from the current place changes nothing and returns that place.
	off_t result = lseek(Descriptor(), 0, SEEK_CUR);
	return result < 0 ? status_from_errno(errno) : result;
}

status_t BFile::SetSize(off_t size)
{
	if (Descriptor() < 0)
		return B_FILE_ERROR;
	if (size < 0)
		return B_BAD_VALUE;
	if (!IsWritable())
		return B_PERMISSION_DENIED;
	int result;
	do {
		// Shrinking drops the bytes past size, growing adds zeros. The file position stays, so it
		// can lie beyond the new end.
		result = ftruncate(Descriptor(), size);
	} while (result != 0 && errno == EINTR);
	return result == 0 ? B_OK : status_from_errno(errno);
}
