#include "AtomicSave.h"

#include "PathUtils.h"
#include "StorageStatus.h"
#include "SystemCalls.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

status_t write_all(int fd, const void* bytes, size_t size)
{
	const char* cursor = static_cast<const char*>(bytes);
	while (size > 0) {
		ssize_t count = gStorageSystemCalls.write(fd, cursor, size);
		if (count < 0) {
			if (errno == EINTR)
				continue;
			return status_from_errno(errno);
		}
		if (count == 0)
			return B_IO_ERROR;
		cursor += count;
		size -= size_t(count);
	}
	return B_OK;
}

status_t sync_descriptor(int fd)
{
	int result;
	do {
		result = gStorageSystemCalls.fsync(fd);
	} while (result != 0 && errno == EINTR);
	return result == 0 ? B_OK : status_from_errno(errno);
}

// Owner first: a change of owner may clear the set-id bits that the mode then restores.
void copy_owner(int fd, const struct stat& old)
{
	struct stat mine;
	if (fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)) {
		if (fchown(fd, old.st_uid, old.st_gid) != 0)
			(void)fchown(fd, uid_t(-1), old.st_gid);
	}
}

std::string temporary_template(const std::string& directory, const std::string& leaf)
{
	// Hidden, next to the target, short enough for any file system's name limit.
	return join_path(directory, "." + leaf.substr(0, 200) + ".XXXXXX");
}

// Owner, mode, content and a flush to disk, on a fresh descriptor.
status_t fill_temporary(int fd, const struct stat& old, const void* bytes, size_t size)
{
	copy_owner(fd, old);
	status_t status = B_OK;
	if (fchmod(fd, old.st_mode & 07777) != 0)
		status = status_from_errno(errno);
	if (status == B_OK)
		status = write_all(fd, bytes, size);
	if (status == B_OK)
		status = sync_descriptor(fd);
	return status;
}

// Gives an unnamed file a hidden name next to the target; false when the name is taken.
bool link_unnamed(int fd, const std::string& name)
{
	std::string self = "/proc/self/fd/" + std::to_string(fd);
	return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Where the file system allows it the new content is written to an unnamed file, which a
// crash takes with it; it gets its name only when it is complete, just before the rename.
// Elsewhere a named temporary file is written, which a crash leaves behind.
status_t write_temporary(const std::string& directory, const std::string& leaf,
	const struct stat& old, const void* bytes, size_t size, std::string* temporary)
{
	int fd = gStorageSystemCalls.open_unnamed(directory.c_str());
	if (fd >= 0) {
		status_t status = fill_temporary(fd, old, bytes, size);
		if (status == B_OK) {
			std::string pattern = temporary_template(directory, leaf);
			std::random_device random;
			const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
			status = B_ERROR;
			for (int attempt = 0; attempt < 100; attempt++) {
				std::string name = pattern;
				for (size_t i = name.size() - 6; i < name.size(); i++)
					name[i] = digits[random() % (sizeof(digits) - 1)];
				if (link_unnamed(fd, name)) {
					*temporary = name;
					status = B_OK;
					break;
				}
				if (errno != EEXIST) {
					status = status_from_errno(errno);
					break;
				}
			}
		}
		if (close(fd) != 0 && errno != EINTR && status == B_OK)
			status = status_from_errno(errno);
		if (status != B_OK && !temporary->empty()) {
			unlink(temporary->c_str());
			temporary->clear();
		}
		return status;
	}
	if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
		return status_from_errno(errno);

	std::string name = temporary_template(directory, leaf);
	std::vector<char> buffer(name.begin(), name.end());
	buffer.push_back('\0');
	fd = mkostemp(buffer.data(), O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	*temporary = buffer.data();

	status_t status = fill_temporary(fd, old, bytes, size);
	if (close(fd) != 0 && errno != EINTR && status == B_OK)
		status = status_from_errno(errno);
	if (status != B_OK) {
		unlink(temporary->c_str());
		temporary->clear();
	}
	return status;
}

status_t sync_directory(const std::string& directory)
{
	int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return status_from_errno(errno);
	status_t status = sync_descriptor(fd);
	close(fd);
	return status;
}

// The caller's descriptor number now names the new file, so that its BFile reads what was
// saved.
status_t reopen_onto(int fd, const std::string& target)
{
	int flags = fcntl(fd, F_GETFL);
	if (flags < 0)
		return status_from_errno(errno);
	off_t position = lseek(fd, 0, SEEK_CUR);
	int fresh;
	do {
		fresh = open(target.c_str(), (flags & (O_ACCMODE | O_APPEND)) | O_CLOEXEC | O_NOCTTY);
	} while (fresh < 0 && errno == EINTR);
	if (fresh < 0)
		return status_from_errno(errno);
	int result;
	do {
		result = dup3(fresh, fd, O_CLOEXEC);
	} while (result < 0 && errno == EINTR);
	status_t status = result < 0 ? status_from_errno(errno) : B_OK;
	close(fresh);
	if (status == B_OK && position > 0)
		lseek(fd, position, SEEK_SET);
	return status;
}

bool same_file(const struct stat& a, const struct stat& b)
{
	return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

status_t replace_file_atomically(int fd, const std::string& path, const void* bytes,
	size_t size)
{
	struct stat old;
	if (fstat(fd, &old) != 0)
		return status_from_errno(errno);

	// The final target of the path: a link stays a link and its target gets the new content.
	std::string target;
	status_t status = resolve_path(path, &target);
	if (status == B_ENTRY_NOT_FOUND)
		return B_ERROR;
	if (status != B_OK)
		return status;
	std::string directory;
	std::string leaf;
	split_resolved(target, &directory, &leaf);

	struct stat current;
	if (stat(target.c_str(), &current) != 0 || !same_file(current, old))
		return B_ERROR;

	std::string temporary;
	status = write_temporary(directory, leaf, old, bytes, size, &temporary);
	if (status != B_OK)
		return status;

	// Someone may have replaced the file while we wrote: never rename over another file.
	if (stat(target.c_str(), &current) != 0 || !same_file(current, old)) {
		unlink(temporary.c_str());
		return B_ERROR;
	}
	if (gStorageSystemCalls.rename(temporary.c_str(), target.c_str()) != 0) {
		status = status_from_errno(errno);
		unlink(temporary.c_str());
		return status;
	}

	status = sync_directory(directory);
	status_t reopened = reopen_onto(fd, target);
	return status != B_OK ? status : reopened;
}

} // namespace BPrivate
