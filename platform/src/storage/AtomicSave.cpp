#include "storage/AtomicSave.h"

#include "storage/PathUtils.h"
#include "storage/StorageStatus.h"
#include "storage/SystemCalls.h"

#include <algorithm>
#include <cstring>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <new>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

// How long a save waits for another save of the same file to finish: 1,000 times 10 ms.
constexpr int kLockAttempts = 1000;
constexpr long kLockPauseNanoseconds = 10L * 1000 * 1000;

// A descriptor closed at the end of its scope.
class Descriptor {
public:
	explicit Descriptor(int fd = -1) : fFd(fd) {}
	~Descriptor() { Reset(-1); }
	Descriptor(const Descriptor&) = delete;
	Descriptor& operator=(const Descriptor&) = delete;

	void Reset(int fd)
	{
		if (fFd >= 0)
			close(fFd);
		fFd = fd;
	}
	int Get() const { return fFd; }

private:
	int fFd;
};

// Holds flock on a descriptor until the end of its scope.
class Lock {
public:
	Lock() = default;
	~Lock()
	{
		if (fFd >= 0)
			flock(fFd, LOCK_UN);
	}
	Lock(const Lock&) = delete;
	Lock& operator=(const Lock&) = delete;

	// B_BUSY when another holder keeps it past the wait. A file system without these locks
	// (ENOLCK, EINVAL) is saved without one, as before.
	status_t Take(int fd)
	{
		for (int attempt = 0;; attempt++) {
			if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
				fFd = fd;
				return B_OK;
			}
			if (errno == EINTR)
				continue;
			if (errno != EWOULDBLOCK)
				return errno == ENOLCK || errno == EINVAL ? B_OK : status_from_errno(errno);
			if (attempt == kLockAttempts)
				return B_BUSY;
			struct timespec pause = { 0, kLockPauseNanoseconds };
			nanosleep(&pause, nullptr);
		}
	}

private:
	int fFd = -1;
};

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

// Small pieces are gathered up to this size before they are written; larger ones are written
// from where they are.
const size_t kGatherSize = 1 << 20;

status_t write_pieces(int fd, const ContentPiece* pieces, size_t count)
{
	std::unique_ptr<char[]> buffer;
	size_t held = 0;
	for (size_t i = 0; i < count; i++) {
		const ContentPiece& piece = pieces[i];
		if (piece.size >= kGatherSize / 4) {
			status_t status = write_all(fd, buffer.get(), held);
			held = 0;
			if (status == B_OK)
				status = write_all(fd, piece.bytes, piece.size);
			if (status != B_OK)
				return status;
			continue;
		}
		if (buffer == nullptr) {
			buffer.reset(new (std::nothrow) char[kGatherSize]);
			if (buffer == nullptr)
				return B_NO_MEMORY;
		}
		if (held + piece.size > kGatherSize) {
			status_t status = write_all(fd, buffer.get(), held);
			held = 0;
			if (status != B_OK)
				return status;
		}
		memcpy(buffer.get() + held, piece.bytes, piece.size);
		held += piece.size;
	}
	return write_all(fd, buffer.get(), held);
}

status_t sync_descriptor(int fd)
{
	int result;
	do {
		result = gStorageSystemCalls.fsync(fd);
	} while (result != 0 && errno == EINTR);
	return result == 0 ? B_OK : status_from_errno(errno);
}

bool is_node(const struct stat& st, dev_t device, ino_t node)
{
	return st.st_dev == device && st.st_ino == node;
}

bool same_node(const struct stat& a, const struct stat& b)
{
	return is_node(a, b.st_dev, b.st_ino);
}

// Still the file as it was noted: the same node, neither written nor cut since.
bool as_noted(const struct stat& st, const SavedFileState& state)
{
	return is_node(st, state.device, state.node) && st.st_size == state.size
		&& st.st_mtim.tv_sec == state.modified.tv_sec
		&& st.st_mtim.tv_nsec == state.modified.tv_nsec;
}

void note(const struct stat& st, SavedFileState* state)
{
	state->device = st.st_dev;
	state->node = st.st_ino;
	state->size = st.st_size;
	state->modified = st.st_mtim;
}

// The names of a file's extended attributes; the access control list is one of them
// (system.posix_acl_access). A file system without them has none.
bool list_attributes(int fd, std::vector<std::string>* names)
{
	names->clear();
	for (;;) {
		ssize_t size = flistxattr(fd, nullptr, 0);
		if (size < 0)
			return errno == ENOTSUP;
		std::vector<char> list(size_t(size) + 1);
		ssize_t got = flistxattr(fd, list.data(), list.size());
		if (got < 0 && errno == ERANGE)
			continue;
		if (got < 0)
			return false;
		for (ssize_t start = 0; start < got;) {
			std::string name(list.data() + start);
			start += ssize_t(name.size()) + 1;
			if (!name.empty())
				names->push_back(name);
		}
		return true;
	}
}

// False when the attribute is missing or cannot be read.
bool read_attribute(int fd, const std::string& name, std::string* value)
{
	for (;;) {
		ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
		if (size < 0)
			return false;
		value->assign(size_t(size), '\0');
		ssize_t got = fgetxattr(fd, name.c_str(), value->data(), value->size());
		if (got < 0 && errno == ERANGE)
			continue;
		if (got < 0)
			return false;
		value->resize(size_t(got));
		return true;
	}
}

// The new file gets exactly the old one's extended attributes, its access control list among
// them: those it got by itself (a directory's default list, a security label) are made equal
// or removed.
status_t copy_attributes(int from, int to)
{
	std::vector<std::string> theirs;
	std::vector<std::string> mine;
	if (!list_attributes(from, &theirs) || !list_attributes(to, &mine))
		return B_ATTRIBUTES_NOT_KEPT;
	for (const std::string& name : theirs) {
		std::string value;
		std::string present;
		if (!read_attribute(from, name, &value))
			return B_ATTRIBUTES_NOT_KEPT;
		if (read_attribute(to, name, &present) && present == value)
			continue;
		if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
			return B_ATTRIBUTES_NOT_KEPT;
	}
	for (const std::string& name : mine) {
		if (std::find(theirs.begin(), theirs.end(), name) == theirs.end()
			&& fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
			return B_ATTRIBUTES_NOT_KEPT;
	}
	return B_OK;
}

// Whether the new file can take the old one's owner and group. The group is given now; the
// owner is tried and taken back, and given for good only once the file has its final name:
// a file that belongs to someone else could be swapped for a link while it has a hidden name
// in a directory of theirs.
status_t prepare_owner(int fd, const struct stat& old)
{
	struct stat mine;
	if (fstat(fd, &mine) != 0)
		return status_from_errno(errno);
	bool owner = mine.st_uid != old.st_uid;
	bool group = mine.st_gid != old.st_gid;
	if (!owner && !group)
		return B_OK;
	if (fchown(fd, owner ? old.st_uid : uid_t(-1), group ? old.st_gid : gid_t(-1)) != 0)
		return B_ATTRIBUTES_NOT_KEPT;
	if (owner && fchown(fd, mine.st_uid, gid_t(-1)) != 0)
		return status_from_errno(errno);
	return B_OK;
}

std::string random_hidden_name(const std::string& leaf)
{
	// Hidden, next to the target, short enough for any file system's name limit.
	static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
	std::random_device random;
	std::string name = "." + leaf.substr(0, 200) + ".";
	for (int i = 0; i < 6; i++)
		name += kDigits[random() % (sizeof(kDigits) - 1)];
	return name;
}

// A new file of our own in the directory, open with accessMode. Where the file system allows
// it the file has no name yet, so a crash takes it with it; elsewhere it has a hidden name
// (in *name), which a crash leaves behind.
int create_temporary(int directory, const std::string& leaf, int accessMode,
	std::string* name)
{
	int fd = gStorageSystemCalls.open_unnamed(directory, accessMode);
	if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL
						&& errno != ENOENT))
		return fd;
	for (int attempt = 0; attempt < 100; attempt++) {
		std::string candidate = random_hidden_name(leaf);
		fd = openat(directory, candidate.c_str(),
			accessMode | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
		if (fd >= 0) {
			*name = candidate;
			return fd;
		}
		if (errno != EEXIST)
			return -1;
	}
	errno = EEXIST;
	return -1;
}

// Gives an unnamed file a hidden name next to the target.
status_t name_temporary(int fd, int directory, const std::string& leaf, std::string* name)
{
	std::string self = "/proc/self/fd/" + std::to_string(fd);
	for (int attempt = 0; attempt < 100; attempt++) {
		std::string candidate = random_hidden_name(leaf);
		if (linkat(AT_FDCWD, self.c_str(), directory, candidate.c_str(), AT_SYMLINK_FOLLOW)
			== 0) {
			*name = candidate;
			return B_OK;
		}
		if (errno != EEXIST)
			return status_from_errno(errno);
	}
	return B_FILE_EXISTS;
}

// The caller's descriptor number now refers to the new file, so that its BFile reads what
// was saved, at the position it had.
void move_descriptor(int from, int to)
{
	int flags = fcntl(to, F_GETFL);
	off_t position = lseek(to, 0, SEEK_CUR);
	int result;
	do {
		result = dup3(from, to, O_CLOEXEC);
	} while (result < 0 && errno == EINTR);
	if (result < 0)
		return;
	if (flags >= 0 && (flags & O_APPEND) != 0)
		fcntl(to, F_SETFL, O_APPEND);
	if (position > 0)
		lseek(to, position, SEEK_SET);
}

// The directory, open to work in it. One that may be searched and written but not listed is
// opened for the path only: it works the same, but cannot be flushed.
int open_directory(const std::string& path)
{
	int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0 && errno == EACCES)
		fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
	return fd;
}

} // namespace

void locate_saved_file(int fd, const std::string& path, SavedFileState* state)
{
	*state = SavedFileState();
	struct stat opened;
	if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
		return;
	std::string target;
	if (resolve_path(path, &target) != B_OK)
		return;
	std::string directory;
	std::string leaf;
	split_resolved(target, &directory, &leaf);
	Descriptor folder(open_directory(directory));
	struct stat folderStat;
	struct stat entry;
	if (folder.Get() < 0 || fstat(folder.Get(), &folderStat) != 0
		|| fstatat(folder.Get(), leaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0
		|| !same_node(entry, opened))
		return;
	state->located = true;
	state->directory = directory;
	state->leaf = leaf;
	state->directoryDevice = folderStat.st_dev;
	state->directoryNode = folderStat.st_ino;
	note(opened, state);
}

status_t replace_file_atomically(int fd, SavedFileState* state, ChangedFile changed,
	const void* bytes, size_t size)
{
	ContentPiece whole = { bytes, size };
	return replace_file_atomically(fd, state, changed, &whole, 1);
}

status_t replace_file_atomically(int fd, SavedFileState* state, ChangedFile changed,
	const ContentPiece* pieces, size_t count)
{
	if (!state->located)
		return B_ERROR;
	int flags = fcntl(fd, F_GETFL);
	if (flags < 0)
		return status_from_errno(errno);
	int accessMode = flags & O_ACCMODE;
	if (accessMode != O_WRONLY && accessMode != O_RDWR)
		return B_PERMISSION_DENIED;

	// The directory as found when the file was opened: moved, removed or replaced, it is gone.
	Descriptor directory(open_directory(state->directory));
	if (directory.Get() < 0)
		return errno == ENOENT || errno == ENOTDIR ? B_ENTRY_NOT_FOUND : status_from_errno(errno);
	struct stat folder;
	if (fstat(directory.Get(), &folder) != 0)
		return status_from_errno(errno);
	if (!is_node(folder, state->directoryDevice, state->directoryNode))
		return B_ENTRY_NOT_FOUND;
	const int dir = directory.Get();
	const char* leaf = state->leaf.c_str();

	// Two savers of one file take turns on the file that stands there, so that the check
	// below and the rename are one step for them. Overwriting, that is whatever regular file
	// has the name now; it also gives the new file its mode and attributes.
	Descriptor standing;
	Lock lock;
	int source = fd;
	struct stat current;
	bool present = fstatat(dir, leaf, &current, AT_SYMLINK_NOFOLLOW) == 0;
	if (!present && errno != ENOENT)
		return status_from_errno(errno);
	if (changed == ChangedFile::kOverwrite && present && S_ISREG(current.st_mode)
		&& !is_node(current, state->device, state->node)) {
		standing.Reset(openat(dir, leaf, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC
			| O_NOCTTY));
		struct stat opened;
		if (standing.Get() >= 0 && fstat(standing.Get(), &opened) == 0
			&& same_node(opened, current))
			source = standing.Get();
	}
	status_t status = lock.Take(source);
	if (status != B_OK)
		return status;
	present = fstatat(dir, leaf, &current, AT_SYMLINK_NOFOLLOW) == 0;
	if (!present && errno != ENOENT)
		return status_from_errno(errno);
	if (changed == ChangedFile::kRefuse && (!present || !as_noted(current, *state)))
		return B_FILE_CHANGED;
	struct stat old;
	if (fstat(source, &old) != 0)
		return status_from_errno(errno);
	gStorageSystemCalls.step(SaveStep::kLocked);

	std::string temporaryName;
	Descriptor temporary(create_temporary(dir, state->leaf, accessMode, &temporaryName));
	if (temporary.Get() < 0)
		return status_from_errno(errno);
	const int fresh = temporary.Get();
	auto fail = [&](status_t failure) {
		if (!temporaryName.empty())
			unlinkat(dir, temporaryName.c_str(), 0);
		return failure;
	};

	// Set-id bits wait for the owner: until then the file is ours. The flush comes last, so
	// that it carries the mode and the attributes too.
	status = write_pieces(fresh, pieces, count);
	if (status == B_OK)
		status = prepare_owner(fresh, old);
	if (status == B_OK)
		status = copy_attributes(source, fresh);
	if (status == B_OK && fchmod(fresh, old.st_mode & 0777) != 0)
		status = status_from_errno(errno);
	if (status == B_OK)
		status = sync_descriptor(fresh);
	if (status != B_OK)
		return fail(status);
	gStorageSystemCalls.step(SaveStep::kWritten);

	if (temporaryName.empty()) {
		status = name_temporary(fresh, dir, state->leaf, &temporaryName);
		if (status != B_OK)
			return fail(status);
	}
	gStorageSystemCalls.step(SaveStep::kNamed);

	// Nothing may have taken our hidden name or the target's since: rename only what we
	// wrote, and only over what we checked.
	struct stat mine;
	struct stat named;
	struct stat target;
	if (fstat(fresh, &mine) != 0)
		return fail(status_from_errno(errno));
	if (fstatat(dir, temporaryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
		|| !same_node(named, mine)) {
		// Not ours any more: leave it to whoever put it there.
		temporaryName.clear();
		return B_FILE_CHANGED;
	}
	bool stillPresent = fstatat(dir, leaf, &target, AT_SYMLINK_NOFOLLOW) == 0;
	if (stillPresent != present || (present && !same_node(target, current)))
		return fail(B_FILE_CHANGED);
	if (gStorageSystemCalls.renameat(dir, temporaryName.c_str(), dir, leaf) != 0)
		return fail(status_from_errno(errno));
	gStorageSystemCalls.step(SaveStep::kRenamed);

	// Someone who may write the directory can still have swapped the hidden name between
	// the check and the rename: then what stands at the name is theirs, and nothing of it is
	// touched or followed.
	if (fstatat(dir, leaf, &target, AT_SYMLINK_NOFOLLOW) != 0 || !same_node(target, mine))
		return B_FILE_CHANGED;

	// In place: the owner now, then the mode, whose set-id bits a change of owner clears.
	if (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)
		(void)fchown(fresh, old.st_uid, old.st_gid);
	(void)fchmod(fresh, old.st_mode & 07777);
	move_descriptor(fresh, fd);
	if (fstat(fresh, &mine) == 0)
		note(mine, state);

	return sync_descriptor(dir) == B_OK ? B_OK : B_NOT_FLUSHED;
}

} // namespace BPrivate
