// Saving resources: the file is replaced whole or not at all, whatever fails on the way.
#include "tests/platform/storage/StorageTestSupport.h"

#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"
#include "storage/SystemCalls.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using storage_test::AddAll;
using storage_test::Contents;
using storage_test::Listing;
using storage_test::ReadBytes;
using storage_test::Resource;
using storage_test::RunInChild;
using storage_test::SampleResources;
using storage_test::ScratchDir;

namespace {

// Starting content for these tests. Both entries are MSGG with ids 0 and 1, so a test that adds
// ICON or a higher MSGG id extends this set, and the expected lists put such additions after these
// two.
const std::vector<Resource> kOld = {
	{ 'MSGG', 0, std::string("Quorin_tag_data_file_descriptor"), "old descriptor" },
	{ 'MSGG', 1, std::string("tags"), "old tags" },
};

// Writes kOld into path through the kit.
void SaveOld(const std::string& path)
{
	// B_ERASE_FILE matters where a path is used again, as in each trial of the two-program test:
	// whatever the previous round saved is dropped before kOld goes in.
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file);
	// A failed ASSERT returns from this helper only, not from the test that called it; the test is
	// marked failed but runs on.
	ASSERT_EQ(AddAll(&resources, kOld), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);
}

// The bytes a Sync of resources would write.
std::string ImageOf(const BResources& resources)
{
	std::vector<uint8> image;
	// EXPECT rather than ASSERT, because a fatal gtest assertion needs a function returning void
	// and this one returns a string.
	EXPECT_EQ(BPrivate::build_resource_image(BPrivate::ResourcesAccess::Items(resources), &image),
		B_OK);
	return std::string(image.begin(), image.end());
}

// What the file behind a BFile holds, read through it.
std::string ContentThrough(BFile* file)
{
	// Errors come back as text in parentheses. It can't equal a resource image, so a failed read
	// shows up as a failed comparison in the caller.
	off_t size = 0;
	if (file->GetSize(&size) != B_OK)
		return "(no size)";
	std::string bytes(size_t(size), '\0');
	if (file->ReadAt(0, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
		return "(short read)";
	return bytes;
}

// Fault injection through the system call seam.
enum FaultCall { kNoCall, kWrite, kFsync, kRename };

// The cases fill this by position, so the order of the fields matters. For example { kWrite, 40,
// ENOSPC, true } lets 39 writes through at up to 7 bytes each, 273 bytes at most, and fails the
// 40th with ENOSPC.
struct Fault {
	FaultCall call = kNoCall;
	int failAt = 0;  // which call of that kind fails, from 1
	int error = 0;
	bool shortWrites = false;  // every write takes at most 7 bytes
};

// Plain functions stand in for the system calls and carry no state of their own, so the fault and
// its counters are global. Only one FaultInjection can be in force at a time.
Fault gFault;
// Indexed by FaultCall, with slot 0 for kNoCall. A new kind of call needs a larger array.
int gCallCount[4];
// Runs at the first fsync, to act as another program would while a save is under way.
std::function<void()> gWhileFlushing;

bool Failing(FaultCall call)
{
	// The count goes up before anything is compared, so calls are counted even when another kind
	// is meant to fail. Testing for equality makes the fault strike once: with failAt 1, an EINTR
	// hits the first call and a retry, count 2, goes through. A failAt of 0 never matches, as
	// counts start at 1.
	return ++gCallCount[call] == gFault.failAt && gFault.call == call;
}

ssize_t FaultyWrite(int fd, const void* buffer, size_t count)
{
	if (Failing(kWrite)) {
		errno = gFault.error;
		return -1;
	}
	// A short write is a real one: up to 7 bytes reach the file and the true count is returned, so
	// the caller has to carry on from there.
	return ::write(fd, buffer, gFault.shortWrites ? std::min<size_t>(count, 7) : count);
}

int FaultyFsync(int fd)
{
	// The hook runs before the real flush and is then cleared, so a later fsync in the same save
	// doesn't run it again.
	if (gWhileFlushing) {
		gWhileFlushing();
		gWhileFlushing = nullptr;
	}
	if (Failing(kFsync)) {
		errno = gFault.error;
		return -1;
	}
	return ::fsync(fd);
}

int FaultyRename(int fromDirectory, const char* from, int toDirectory, const char* to)
{
	// Fails without touching the directory, so the old file must still be under its name
	// afterwards.
	if (Failing(kRename)) {
		errno = gFault.error;
		return -1;
	}
	return ::renameat(fromDirectory, from, toDirectory, to);
}

// A file system without unnamed files: the save falls back to a named temporary file.
int NoUnnamedFiles(int, int)
{
	errno = EOPNOTSUPP;
	return -1;
}

// Puts the faulty calls in place for the length of a scope. Open files and add resources before
// creating one if the setup isn't to be counted, and set gWhileFlushing after it; the destructor
// clears the hook.
class FaultInjection {
public:
	explicit FaultInjection(const Fault& fault, bool unnamedFiles = true)
	{
		gFault = fault;
		std::fill(std::begin(gCallCount), std::end(gCallCount), 0);
		// Starts from the real calls, so that nothing set by an earlier injection remains. It has
		// to come before the assignments below, which it would otherwise undo.
		BPrivate::reset_storage_system_calls();
		BPrivate::gStorageSystemCalls.write = FaultyWrite;
		BPrivate::gStorageSystemCalls.fsync = FaultyFsync;
		BPrivate::gStorageSystemCalls.renameat = FaultyRename;
		if (!unnamedFiles)
			BPrivate::gStorageSystemCalls.open_unnamed = NoUnnamedFiles;
	}
	~FaultInjection()
	{
		BPrivate::reset_storage_system_calls();
		// The hook may hold references to a test's local variables, so it must not outlive the
		// scope even if no fsync ever ran it.
		gWhileFlushing = nullptr;
	}
};

struct SyncCase {
	const char* name;
	Fault fault;
	status_t status;
	bool committed;  // the new content is in place (the failure came after the rename)
};

TEST(ResourcesSync, FailuresLeaveTheOldFileWhole)
{
	// EINTR and short writes must be absorbed and still give B_OK. Other errors are passed on as a
	// status, with ENOSPC and EDQUOT both becoming B_DEVICE_FULL. The second fsync is the one case
	// where an error is returned although the new content is in place.
	const SyncCase cases[] = {
		{ "nothing fails", {}, B_OK, true },
		{ "short writes", { kNoCall, 0, 0, true }, B_OK, true },
		{ "interrupted write", { kWrite, 1, EINTR, false }, B_OK, true },
		{ "interrupted fsync", { kFsync, 1, EINTR, false }, B_OK, true },
		{ "write EIO", { kWrite, 1, EIO, false }, B_IO_ERROR, false },
		{ "write ENOSPC after short writes", { kWrite, 40, ENOSPC, true }, B_DEVICE_FULL, false },
		{ "write EDQUOT", { kWrite, 1, EDQUOT, false }, B_DEVICE_FULL, false },
		{ "fsync EIO", { kFsync, 1, EIO, false }, B_IO_ERROR, false },
		{ "fsync ENOSPC", { kFsync, 1, ENOSPC, false }, B_DEVICE_FULL, false },
		{ "rename EIO", { kRename, 1, EIO, false }, B_IO_ERROR, false },
		{ "rename EXDEV", { kRename, 1, EXDEV, false }, B_CROSS_DEVICE_LINK, false },
		{ "rename EACCES", { kRename, 1, EACCES, false }, B_PERMISSION_DENIED, false },
		// The directory's flush comes after the rename: reported as such, the new file stands.
		{ "directory fsync EIO", { kFsync, 2, EIO, false }, B_NOT_FLUSHED, true },
	};
	// Each case runs once with an unnamed temporary file and once with the named fallback, since
	// the two differ in what could be left behind.
	for (bool unnamedFiles : { true, false }) {
		for (const SyncCase& c : cases) {
			SCOPED_TRACE(std::string(c.name) + (unnamedFiles ? "" : ", named temporary file"));
			ScratchDir scratch;
			std::string path = scratch / "f.Tag";
			SaveOld(path);
			const std::string oldBytes = ReadBytes(path);

			BFile file(path.c_str(), B_READ_WRITE);
			BResources resources(&file);
			ASSERT_EQ(AddAll(&resources, SampleResources()), B_OK);
			// Taken before the save from the resources in memory, so the expected bytes don't
			// depend on how Sync writes them.
			const std::string newBytes = ImageOf(resources);
			{
				// The injection ends with this block, so the checks and the second save below run
				// on the real system calls.
				FaultInjection injection(c.fault, unnamedFiles);
				EXPECT_EQ(resources.Sync(), c.status);
				if (c.fault.call != kNoCall) {
					// Proves that the fault was reached. Without it, a save that made fewer calls
					// than failAt would pass a case without testing anything.
					EXPECT_GE(gCallCount[c.fault.call], c.fault.failAt);
				}
			}
			const std::string& expected = c.committed ? newBytes : oldBytes;
			EXPECT_TRUE(ReadBytes(path) == expected);
			// Reading through the open BFile as well shows that it follows the path: to the new
			// file after a commit, still on the old one after a failure.
			EXPECT_TRUE(ContentThrough(&file) == expected);
			// A leftover temporary file would show up here as a second name.
			EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f.Tag" });

			// Nothing is left broken: the next save goes through.
			ASSERT_EQ(resources.Sync(), B_OK);
			EXPECT_TRUE(ReadBytes(path) == newBytes);
			EXPECT_EQ(Contents(BResources(path.c_str())), Contents(resources));
		}
	}
}

// A resource given in pieces, many small and one large, some with their checksums, and one
// whose room was reserved and then filled: the file is the one that adding them whole writes,
// short writes or not.
TEST(ResourcesSync, PiecesAndReservedBytesAreWrittenAsIfAddedWhole)
{
	ScratchDir scratch;
	std::vector<std::string> parts;
	for (int i = 0; i < 3000; i++)
		parts.push_back("part " + std::to_string(i) + ";");
	parts.push_back(std::string(400 << 10, 'L'));
	parts.push_back("end");
	std::string whole;
	std::vector<resource_piece> pieces;
	// The pieces point into the strings in parts, so parts must be complete before this loop.
	// Growing the vector later could move the strings and leave the pointers dangling.
	for (size_t i = 0; i < parts.size(); i++) {
		const std::string& part = parts[i];
		whole += part;
		pieces.push_back({ part.data(), part.size() });
		// Pieces with odd index carry a checksum and those with even index don't, so both kinds
		// alternate. The large piece has index 3000, which is even, and gets its checksum through
		// the size test.
		if (i % 2 == 1 || part.size() > 1000) {
			pieces.back().crc = uint32(
				crc32(0, reinterpret_cast<const Bytef*>(part.data()), uInt(part.size())));
			pieces.back().hasCrc = true;
		}
	}
	// Filled by the block below, which adds the same bytes in one call each; both rounds of the
	// loop after it are measured against this file.
	std::string expected;
	{
		std::string path = scratch / "whole";
		SaveOld(path);
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.AddResource('MSGG', 1, whole.data(), whole.size(), "tags"), B_OK);
		ASSERT_EQ(resources.AddResource('MSGG', 0, "new", 3, "descriptor"), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
		expected = ReadBytes(path);
	}
	for (bool shortWrites : { false, true }) {
		SCOPED_TRACE(shortWrites ? "short writes" : "whole writes");
		std::string path = scratch / "pieces";
		SaveOld(path);
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.AddResourcePieces('MSGG', 1, pieces.data(), pieces.size(), "tags"),
			B_OK);
		void* room = nullptr;
		ASSERT_EQ(resources.ReserveResource('MSGG', 0, 3, &room, "descriptor"), B_OK);
		// The reserved room is filled only after ReserveResource has returned, so the checksum
		// written for it has to be worked out from these later bytes.
		memcpy(room, "new", 3);
		size_t size = 0;
		// Loading before the save checks that the pieces can be read back as one block, and that
		// doing so doesn't disturb what Sync writes.
		const void* gathered = resources.LoadResource('MSGG', 1, &size);
		ASSERT_NE(gathered, nullptr);
		EXPECT_TRUE(std::string(static_cast<const char*>(gathered), size) == whole);
		Fault fault;
		fault.shortWrites = shortWrites;
		// No call is set to fail here; only the write size may be limited. The pieces hold 28,890
		// + 409,600 + 3 = 438,493 bytes, which takes at least 62,642 writes of 7 bytes, so a write
		// can end anywhere within a piece.
		FaultInjection injection(fault);
		ASSERT_EQ(resources.Sync(), B_OK);
		EXPECT_TRUE(ReadBytes(path) == expected);
	}
}

TEST(ResourcesSync, TheCallersFileSeesTheNewContent)
{
	ScratchDir scratch;
	std::string path = scratch / "f";
	SaveOld(path);
	struct stat before;
	ASSERT_EQ(stat(path.c_str(), &before), 0);

	BFile file(path.c_str(), B_READ_WRITE);
	// A position other than 0, so that the check after the save can tell a kept position from a
	// fresh descriptor's.
	ASSERT_EQ(file.Seek(5, SEEK_SET), 5);
	BResources resources(&file);
	ASSERT_EQ(resources.AddResource('ICON', 3, "new", 3, "icon"), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);

	// A new file took the old one's place, and the descriptor moved with it.
	struct stat after;
	ASSERT_EQ(stat(path.c_str(), &after), 0);
	// The BFile keeps the old file open while the new one is made, so the old inode number can't
	// be given out again and a difference is certain to show.
	EXPECT_NE(after.st_ino, before.st_ino);
	struct stat open;
	ASSERT_EQ(file.GetStat(&open), B_OK);
	// The BFile was opened on the old inode; matching the path's inode now means its descriptor
	// was switched during Sync.
	EXPECT_EQ(open.st_ino, after.st_ino);
	EXPECT_EQ(file.Position(), 5);
	EXPECT_TRUE(file.IsWritable());
	EXPECT_TRUE(ContentThrough(&file) == ReadBytes(path));
	EXPECT_EQ(storage_test::CountInheritableDescriptorsOf(path), 0);

	std::vector<Resource> expected = kOld;
	expected.push_back({ 'ICON', 3, std::string("icon"), "new" });
	EXPECT_EQ(Contents(BResources(&file)), expected);

	// A second save from the same object works on the new file.
	ASSERT_EQ(resources.RemoveResource('ICON', 3), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);
	EXPECT_EQ(Contents(BResources(&file)), kOld);
}

TEST(ResourcesSync, PermissionsAndOwnerAreKept)
{
	ScratchDir scratch;
	std::string path = scratch / "f";
	SaveOld(path);
	// 0604 and 0666 grant bits that creating a file under a common umask would remove: with 022,
	// 0666 becomes 0644. The mode must therefore be set explicitly on the new file.
	for (mode_t mode : { mode_t(0640), mode_t(0604), mode_t(0600), mode_t(0666) }) {
		SCOPED_TRACE(mode);
		ASSERT_EQ(chmod(path.c_str(), mode), 0);
		BResources resources(path.c_str());
		ASSERT_EQ(resources.AddResource('MSGG', 2, &mode, sizeof(mode)), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
		struct stat st;
		ASSERT_EQ(stat(path.c_str(), &st), 0);
		// The mask removes the file type bits and keeps the permissions together with the setuid,
		// setgid and sticky bits.
		EXPECT_EQ(st.st_mode & 07777, mode);
	}
	if (geteuid() != 0)
		GTEST_SKIP() << "giving a file away needs root; the modes above were checked";
	// User and group get different numbers, so mixing them up would be noticed.
	ASSERT_EQ(chown(path.c_str(), 1234, 5678), 0);
	BResources resources(path.c_str());
	ASSERT_EQ(resources.AddResource('MSGG', 3, "x", 1), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);
	struct stat st;
	ASSERT_EQ(stat(path.c_str(), &st), 0);
	EXPECT_EQ(st.st_uid, 1234u);
	EXPECT_EQ(st.st_gid, 5678u);
}

TEST(ResourcesSync, ALinksTargetIsReplacedAndTheLinkKept)
{
	ScratchDir scratch;
	ASSERT_EQ(mkdir((scratch / "real").c_str(), 0755), 0);
	ASSERT_EQ(mkdir((scratch / "links").c_str(), 0755), 0);
	SaveOld(scratch / "real/data.Tag");
	// The target is relative to the folder holding the link, not to the working directory. The
	// chain runs from links/second to links/first to real/data.Tag, so the save has to resolve two
	// links before it knows which folder to write in.
	ASSERT_EQ(symlink("../real/data.Tag", (scratch / "links/first").c_str()), 0);
	ASSERT_EQ(symlink("first", (scratch / "links/second").c_str()), 0);

	BFile file((scratch / "links/second").c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	ASSERT_EQ(resources.AddResource('ICON', 1, "i", 1), B_OK);
	ASSERT_EQ(resources.Sync(), B_OK);

	// readlink writes no terminating null. The zeroed buffer and the size less one supply it, and
	// the second, longer target overwrites the first completely.
	char target[256] = {};
	ASSERT_GT(readlink((scratch / "links/second").c_str(), target, sizeof(target) - 1), 0);
	EXPECT_STREQ(target, "first");
	ASSERT_GT(readlink((scratch / "links/first").c_str(), target, sizeof(target) - 1), 0);
	EXPECT_STREQ(target, "../real/data.Tag");
	EXPECT_TRUE(BResources((scratch / "real/data.Tag").c_str()).HasResource('ICON', 1));
	EXPECT_EQ(Listing(scratch / "real"), std::set<std::string>{ "data.Tag" });
	EXPECT_EQ(Listing(scratch / "links"), (std::set<std::string>{ "first", "second" }));
}

// What another program may do to the file between its opening and a save.
struct Change {
	const char* name;
	std::function<void(const ScratchDir&, const std::string& path)> make;
};

// The ASSERTs inside these lambdas leave only the lambda. The first two changes affect which file
// the name leads to; the last two keep the same inode and alter its content.
const Change kChanges[] = {
	{ "replaced by another file", [](const ScratchDir& scratch, const std::string& path) {
		 storage_test::WriteBytes(scratch / "theirs", "their file");
		 ASSERT_EQ(rename((scratch / "theirs").c_str(), path.c_str()), 0);
	 } },
	{ "removed", [](const ScratchDir&, const std::string& path) {
		 ASSERT_EQ(unlink(path.c_str()), 0);
	 } },
	{ "written in place, same size", [](const ScratchDir&, const std::string& path) {
		 int fd = open(path.c_str(), O_WRONLY);
		 ASSERT_GE(fd, 0);
		 // Inode and size stay as they were, so comparing those two alone would miss this change.
		 ASSERT_EQ(pwrite(fd, "X", 1, 0), 1);
		 close(fd);
	 } },
	{ "cut short in place", [](const ScratchDir&, const std::string& path) {
		 ASSERT_EQ(truncate(path.c_str(), 3), 0);
	 } },
};

TEST(ResourcesSync, AFileChangedSinceItWasOpenedIsOnlyOverwrittenWhenAskedTo)
{
	for (const Change& change : kChanges) {
		SCOPED_TRACE(change.name);
		ScratchDir scratch;
		std::string path = scratch / "f";
		SaveOld(path);
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		// The resources were read before the change, so an overwriting save writes kOld plus this
		// icon and takes nothing from the other program's content.
		ASSERT_EQ(resources.AddResource('ICON', 1, "i", 1), B_OK);
		change.make(scratch, path);
		const std::string theirs = ReadBytes(path);
		// For the removed file this listing is empty, so the check after the refused save also
		// shows that Sync didn't create the file again.
		const std::set<std::string> listing = Listing(scratch.Path());

		EXPECT_EQ(resources.Sync(), B_FILE_CHANGED);
		EXPECT_TRUE(ReadBytes(path) == theirs);
		EXPECT_EQ(Listing(scratch.Path()), listing);

		ASSERT_EQ(resources.Sync(B_SYNC_OVERWRITING), B_OK);
		EXPECT_TRUE(ReadBytes(path) == ImageOf(resources));
		EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f" });
		// What was saved is now the file the next save expects.
		ASSERT_EQ(resources.RemoveResource('ICON', 1), B_OK);
		EXPECT_EQ(resources.Sync(), B_OK);
		EXPECT_TRUE(ReadBytes(path) == ImageOf(resources));
	}
}

TEST(ResourcesSync, AFileReplacedDuringTheSaveIsNotOverwritten)
{
	ScratchDir scratch;
	std::string path = scratch / "f";
	SaveOld(path);
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.AddResource('ICON', 1, "i", 1), B_OK);
	storage_test::WriteBytes(scratch / "theirs", "their file");
	{
		FaultInjection injection(Fault{});
		// At the first fsync the new content is written but not yet renamed into place. A check
		// made only at the start of Sync would miss a replacement at this point.
		gWhileFlushing = [&]() { rename((scratch / "theirs").c_str(), path.c_str()); };
		EXPECT_EQ(resources.Sync(), B_FILE_CHANGED);
		// One flush means the save stopped before the directory's flush, which follows the rename.
		EXPECT_EQ(gCallCount[kFsync], 1);
	}
	EXPECT_EQ(ReadBytes(path), "their file");
	EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f" });
}

TEST(ResourcesSync, AFolderThatIsGoneIsReportedAsSuch)
{
	ScratchDir scratch;
	ASSERT_EQ(mkdir((scratch / "folder").c_str(), 0755), 0);
	std::string path = scratch / "folder/f";
	SaveOld(path);
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.AddResource('ICON', 1, "i", 1), B_OK);
	// The file itself is unchanged and still open; only its folder has another name now. The save
	// must not follow it there.
	ASSERT_EQ(rename((scratch / "folder").c_str(), (scratch / "renamed").c_str()), 0);
	EXPECT_EQ(resources.Sync(), B_ENTRY_NOT_FOUND);
	// A new folder of that name is another folder.
	ASSERT_EQ(mkdir((scratch / "folder").c_str(), 0755), 0);
	// B_SYNC_OVERWRITING gives permission to replace a changed file, not to write into a different
	// folder that happens to have the old name.
	EXPECT_EQ(resources.Sync(B_SYNC_OVERWRITING), B_ENTRY_NOT_FOUND);
	EXPECT_TRUE(Listing(scratch / "folder").empty());
	EXPECT_EQ(Listing(scratch / "renamed"), std::set<std::string>{ "f" });
}

// The checks inside children report by exit code: 0 when all held.
enum ChildResult { kChildOk = 0, kChildSetupFailed = 20, kChildWrongStatus, kChildOldChanged,
	// Values count up from 20, so a wrong status exits with 21, a changed old file with 22 and a
	// leftover temporary file with 23.
	kChildTemporaryLeft };

TEST(ResourcesSync, ReadOnlyDirectory)
{
	ScratchDir scratch;
	std::string directory = scratch / "locked";
	ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);
	std::string path = directory + "/f";
	SaveOld(path);
	const std::string oldBytes = ReadBytes(path);
	ASSERT_EQ(chmod(directory.c_str(), 0555), 0);

	// Entering a namespace can't simply be undone, so it happens in a child and the test process
	// keeps its rights.
	int code = RunInChild([&]() {
		// Root passes any permission bits; in a user namespace of its own it keeps only
		// those of the files' owner, which is what a user gets.
		if (geteuid() == 0 && unshare(CLONE_NEWUSER) != 0)
			return storage_test::kChildSkip;
		// Asks the system instead of assuming: if the directory can still be written to, the
		// expected refusal wouldn't come and the check would mean nothing.
		if (access(directory.c_str(), W_OK) == 0)
			return storage_test::kChildSkip;
		// Opening for writing works because the file's own mode allows it. Only making a new name
		// in the directory is forbidden, and a replacing save needs that.
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		if (resources.AddResource('ICON', 1, "i", 1) != B_OK)
			return int(kChildSetupFailed);
		if (resources.Sync() != B_PERMISSION_DENIED)
			return int(kChildWrongStatus);
		return int(kChildOk);
	});
	// Done before the skip below, which returns from the test, so the directory is writable again
	// on either path.
	chmod(directory.c_str(), 0755);
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot drop the right to write into a read-only directory here";
	EXPECT_EQ(code, kChildOk);
	EXPECT_EQ(ReadBytes(path), oldBytes);
	EXPECT_EQ(Listing(directory), std::set<std::string>{ "f" });
}

// A private mount namespace (in a user namespace unless we are root) for a small tmpfs.
bool EnterPrivateMountNamespace()
{
	if (geteuid() == 0)
		return unshare(CLONE_NEWNS) == 0
			&& mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
	// Read before unshare: in a new user namespace without a mapping, these calls return the
	// overflow ids instead.
	uid_t uid = geteuid();
	gid_t gid = getegid();
	if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
		return false;
	// This name hides the system call within the function, hence the ::write inside.
	auto write = [](const char* file, const std::string& text) {
		int fd = open(file, O_WRONLY | O_CLOEXEC);
		bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
		if (fd >= 0)
			close(fd);
		return ok;
	};
	// The order counts: without privileges, the kernel accepts gid_map only after setgroups is
	// denied. A line such as "0 1000 1" maps user 1000 to root inside the namespace, for one id.
	// Making the mounts private keeps the tmpfs from spreading to the parent namespace.
	return write("/proc/self/setgroups", "deny")
		&& write("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
		&& write("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")
		&& mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

TEST(ResourcesSync, FullDevice)
{
	ScratchDir scratch;
	std::string mountPoint = scratch / "small";
	ASSERT_EQ(mkdir(mountPoint.c_str(), 0755), 0);
	int code = RunInChild([&]() {
		if (!EnterPrivateMountNamespace()
			|| mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
			return storage_test::kChildSkip;
		std::string path = mountPoint + "/f";
		{
			BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
			BResources resources(&file);
			if (AddAll(&resources, kOld) != B_OK || resources.Sync() != B_OK)
				return int(kChildSetupFailed);
		}
		const std::string oldBytes = ReadBytes(path);
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		// 256 KiB can't fit on a 64 KiB file system, while the small old file does, so the device
		// really fills up during the save.
		std::string big(256 * 1024, 'x');
		if (resources.AddResource('RAWT', 9, big.data(), big.size()) != B_OK)
			return int(kChildSetupFailed);
		if (resources.Sync() != B_DEVICE_FULL)
			return int(kChildWrongStatus);
		if (ReadBytes(path) != oldBytes || ContentThrough(&file) != oldBytes)
			return int(kChildOldChanged);
		if (Listing(mountPoint) != std::set<std::string>{ "f" })
			return int(kChildTemporaryLeft);
		return int(kChildOk);
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "no private mount namespace for a small tmpfs here";
	EXPECT_EQ(code, kChildOk);
}

} // namespace

namespace {

// Two programs opened the same file and save at the same instant: one save goes through, the
// other finds the file changed, and the file holds the first one's content.
TEST(ResourcesSync, TwoProgramsSavingAtOnceNeverBothSucceed)
{
	enum { kSaved = 0, kFoundChanged = 1, kOtherwise = 2 };
	ScratchDir scratch;
	std::string path = scratch / "f.Tag";
	int bothSaved = 0;
	// The outcome depends on timing, so a single run would prove little; each trial starts again
	// from kOld.
	for (int trial = 0; trial < 100; trial++) {
		SaveOld(path);
		int ready[2];
		int go[2];
		ASSERT_EQ(pipe(ready), 0);
		ASSERT_EQ(pipe(go), 0);
		std::string contents[2];
		pid_t children[2];
		for (int which = 0; which < 2; which++) {
			// Large enough that writing it takes a while.
			contents[which] = std::string(1 << 20, char('a' + which));
			// Empties the stdio buffers before the fork, so the child doesn't inherit a copy of
			// pending output.
			fflush(nullptr);
			children[which] = fork();
			ASSERT_GE(children[which], 0);
			if (children[which] == 0) {
				close(ready[0]);
				// The child must give up its copy of the write end, or its own read from go would
				// never see the end of the pipe.
				close(go[1]);
				// Opened before reporting ready, so both children start from the same old file and
				// the later one must find it changed.
				BFile file(path.c_str(), B_READ_WRITE);
				BResources resources(&file);
				if (resources.AddResource('RAWT', 1, contents[which].data(),
						contents[which].size()) != B_OK)
					_exit(kOtherwise);
				char byte = 'r';
				if (write(ready[1], &byte, 1) != 1)
					_exit(kOtherwise);
				// Both go when the parent closes its end.
				while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
				}
				status_t status = resources.Sync();
				// _exit ends the child without running destructors or exit handlers, which belong
				// to the parent's copy of the test.
				_exit(status == B_OK ? kSaved : status == B_FILE_CHANGED ? kFoundChanged
																		  : kOtherwise);
			}
		}
		// With the parent's copy closed, the read below returns 0 instead of blocking if a child
		// dies before reporting.
		close(ready[1]);
		close(go[0]);
		char bytes[2];
		// One byte from each child. If one ended early, the sum is 1 and the test stops.
		ASSERT_EQ(read(ready[0], bytes, 1) + read(ready[0], bytes + 1, 1), 2);
		// Closing the last write end wakes both children together, with no data to send.
		close(go[1]);
		close(ready[0]);
		int results[2];
		for (int which = 0; which < 2; which++) {
			int status = 0;
			while (waitpid(children[which], &status, 0) < 0 && errno == EINTR) {
			}
			// A child killed by a signal has no exit code and counts as kOtherwise, which fails
			// the check below.
			results[which] = WIFEXITED(status) ? WEXITSTATUS(status) : kOtherwise;
		}
		if (results[0] == kSaved && results[1] == kSaved) {
			// Counted rather than failed at once, so that all trials run and the final message
			// tells how often it happened.
			bothSaved++;
			continue;
		}
		SCOPED_TRACE("trial " + std::to_string(trial));
		ASSERT_TRUE((results[0] == kSaved && results[1] == kFoundChanged)
			|| (results[0] == kFoundChanged && results[1] == kSaved))
			<< results[0] << " " << results[1];
		// Exactly one child saved, as the assertion above ensures, so the file must hold that
		// child's letter throughout: 'a' for 0, 'b' for 1.
		int winner = results[0] == kSaved ? 0 : 1;
		size_t size = 0;
		BResources saved(path.c_str());
		const void* data = saved.LoadResource('RAWT', 1, &size);
		ASSERT_NE(data, nullptr);
		EXPECT_TRUE(std::string(static_cast<const char*>(data), size) == contents[winner]);
		EXPECT_EQ(Listing(scratch.Path()), std::set<std::string>{ "f.Tag" });
	}
	EXPECT_EQ(bothSaved, 0) << "of 100 trials";
}

} // namespace
