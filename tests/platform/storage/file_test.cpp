// Nodes and files: open modes, reading and writing, copies, descriptor limits.
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Node.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using storage_test::ReadBytes;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// Exercises BFile and BNode on real files in scratch directories, comparing the status of each
// call with the bytes that ReadBytes then finds on disk. Open modes are driven by a table of these
// cases, each naming a starting state, a mode, the expected status and the content left behind.
// Tests that might wait for ever or that use up the process's descriptors run in a child through
// RunInChild; the value their body returns becomes the exit code, and zero means that every check
// passed.
struct OpenCase {
	const char* name;
	bool exists;
	uint32 mode;
	status_t status;
	const char* contentAfter;  // null: the file must not exist
};

TEST(File, OpenModes)
{
	// Creating alone keeps what is there; only B_ERASE_FILE empties it. A refused open must leave
	// the old bytes untouched, which is why the failing rows with an existing file still expect
	// "old".
	const OpenCase cases[] = {
		{ "missing read-only", false, B_READ_ONLY, B_ENTRY_NOT_FOUND, nullptr },
		{ "missing read-write", false, B_READ_WRITE, B_ENTRY_NOT_FOUND, nullptr },
		{ "create", false, B_READ_WRITE | B_CREATE_FILE, B_OK, "" },
		{ "create exclusive", false, B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_OK, "" },
		{ "open existing", true, B_READ_WRITE, B_OK, "old" },
		{ "create keeps existing", true, B_READ_WRITE | B_CREATE_FILE, B_OK, "old" },
		{ "erase", true, B_READ_WRITE | B_ERASE_FILE, B_OK, "" },
		{ "save-as mode", true, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, B_OK, "" },
		{ "fail if exists", true, B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS, B_FILE_EXISTS,
			"old" },
		// Without B_CREATE_FILE there is nothing to fail on.
		{ "fail if exists alone", true, B_READ_WRITE | B_FAIL_IF_EXISTS, B_OK, "old" },
		{ "bad access mode", true, 3, B_BAD_VALUE, "old" },
	};
	for (const OpenCase& c : cases) {
		SCOPED_TRACE(c.name);
		// A new directory for each row, so that a file created by one case is not found by the
		// next.
		ScratchDir scratch;
		std::string path = scratch / "f";
		if (c.exists)
			WriteBytes(path, "old");
		{
			// The inner block closes the file before its content is checked.
			BFile file(path.c_str(), c.mode);
			EXPECT_EQ(file.InitCheck(), c.status);
		}
		if (c.contentAfter == nullptr)
			EXPECT_FALSE(BEntry(path.c_str()).Exists());
		else
			EXPECT_EQ(ReadBytes(path), c.contentAfter);
	}
}

TEST(File, DirectoriesAndOtherFailures)
{
	ScratchDir scratch;
	// Read-only is included because the system's own open accepts a directory in that mode, so the
	// refusal has to come from BFile.
	for (uint32 mode : { uint32(B_READ_ONLY), uint32(B_READ_WRITE), uint32(B_WRITE_ONLY) })
		EXPECT_EQ(BFile(scratch.Path().c_str(), mode).InitCheck(), B_IS_A_DIRECTORY) << mode;
	EXPECT_EQ(BFile((scratch.Path() + "/").c_str(), B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
	EXPECT_EQ(BFile("/", B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
	// B_CREATE_FILE makes the file but not the directories leading to it.
	EXPECT_EQ(BFile((scratch / "nodir/f").c_str(), B_READ_WRITE | B_CREATE_FILE).InitCheck(),
		B_ENTRY_NOT_FOUND);
	// The cast picks the overload that takes a path; a bare null pointer would fit the others as
	// well.
	EXPECT_EQ(BFile(static_cast<const char*>(nullptr), B_READ_ONLY).InitCheck(), B_BAD_VALUE);

	// Permission bits do not stop root, so only check them as someone else.
	if (geteuid() != 0) {
		WriteBytes(scratch / "locked", "x");
		// The file can still be deleted afterwards, since removing a name needs write permission
		// on the directory and not on the file.
		chmod((scratch / "locked").c_str(), 0);
		EXPECT_EQ(BFile((scratch / "locked").c_str(), B_READ_ONLY).InitCheck(),
			B_PERMISSION_DENIED);
	}
}

// A file whose descriptor the test may look at.
struct OpenFile : BFile {
	using BFile::BFile;
	using BNode::Descriptor;
};

TEST(File, OnlyRegularFilesOpenAndOpeningNeverWaits)
{
	// A FIFO without a writer would hold a reading open for ever; devices and sockets read
	// without end or not at all. Each is refused at once, in every access mode.
	ScratchDir scratch;
	ASSERT_EQ(mkfifo((scratch / "fifo.Tag").c_str(), 0644), 0);
	// Reaches a device through a link with an ordinary file name, so the check has to look at what
	// was opened and not at the path.
	ASSERT_EQ(symlink("/dev/zero", (scratch / "zero.Tag").c_str()), 0);
	int listener = socket(AF_UNIX, SOCK_STREAM, 0);
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	std::string socketPath = scratch / "socket.Tag";
	// sun_path is a small fixed array, so the length is checked before strcpy fills it. The strict
	// comparison leaves room for the terminating zero.
	ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
	strcpy(address.sun_path, socketPath.c_str());
	// Binding creates the socket's name in the file system; nobody needs to listen for the open to
	// be tried.
	ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
	WriteBytes(scratch / "plain.Tag", "x");

	// The last two modes also ask to create and erase, which must not get around the check on the
	// file's type.
	const uint32 modes[] = { B_READ_ONLY, B_WRITE_ONLY, B_READ_WRITE,
		B_READ_WRITE | B_CREATE_FILE, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE };
	for (const std::string& path : { scratch / "fifo.Tag", scratch / "zero.Tag",
			 std::string("/dev/null"), socketPath }) {
		for (uint32 mode : modes) {
			SCOPED_TRACE(path + ", mode " + std::to_string(mode));
			// An open that waits would stall the whole run, so each of the 20 combinations gets
			// its own child with a five-second alarm. A child killed by it comes back as 128 +
			// SIGALRM, which the message below tells apart from a wrong status.
			int code = storage_test::RunInChild([&]() {
				OpenFile file(path.c_str(), mode);
				// The right status is not enough: the refused file must not be left holding a
				// descriptor either.
				return file.InitCheck() == B_BAD_TYPE && file.Descriptor() < 0 ? 0 : 1;
			}, 5);
			EXPECT_EQ(code, 0) << (code == 128 + SIGALRM ? "the open waited" : "not refused");
		}
	}
	close(listener);

	// A regular file reads as usual: the descriptor blocks again.
	OpenFile plain((scratch / "plain.Tag").c_str(), B_READ_WRITE);
	ASSERT_EQ(plain.InitCheck(), B_OK);
	// F_GETFL reads the flags of the open file itself, so this shows that O_NONBLOCK is not set
	// once the open has succeeded.
	EXPECT_EQ(fcntl(plain.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(File, ReadWriteSeekAndSize)
{
	ScratchDir scratch;
	BFile file((scratch / "f").c_str(), B_READ_WRITE | B_CREATE_FILE);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(file.Write("hello world", 11), 11);
	EXPECT_EQ(file.Position(), 11);
	// Five back from the end of 11 bytes is 6, the start of "world".
	EXPECT_EQ(file.Seek(-5, SEEK_END), 6);
	// Zeroed and longer than the text, so the five bytes read are followed by a terminator for
	// EXPECT_STREQ.
	char buffer[16] = {};
	// Asks for 16 bytes and gets the five that are left; the next read returns 0 for the end of
	// the file, not an error.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 5);
	EXPECT_STREQ(buffer, "world");
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);

	EXPECT_EQ(file.WriteAt(0, "J", 1), 1);
	EXPECT_EQ(file.Position(), 11);  // WriteAt leaves the position alone
	memset(buffer, 0, sizeof(buffer));
	EXPECT_EQ(file.ReadAt(0, buffer, 5), 5);
	EXPECT_STREQ(buffer, "Jello");
	// An offset past the end reads nothing, while a negative one is an error.
	EXPECT_EQ(file.ReadAt(100, buffer, 5), 0);
	EXPECT_EQ(file.ReadAt(-1, buffer, 5), B_BAD_VALUE);

	EXPECT_EQ(file.Seek(2, SEEK_SET), 2);
	// Counted from the position set just before: 2 + 3 = 5.
	EXPECT_EQ(file.Seek(3, SEEK_CUR), 5);
	EXPECT_EQ(file.Seek(0, 7), B_BAD_VALUE);
	EXPECT_EQ(file.Seek(-100, SEEK_SET), B_BAD_VALUE);

	// Cuts "Jello world" to its first four bytes.
	ASSERT_EQ(file.SetSize(4), B_OK);
	off_t size = 0;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 4);
	EXPECT_EQ(ReadBytes(scratch / "f"), "Jell");
	EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
	EXPECT_EQ(file.Sync(), B_OK);
	EXPECT_TRUE(file.IsFile());
}

TEST(File, AccessModeIsEnforced)
{
	ScratchDir scratch;
	WriteBytes(scratch / "f", "abc");
	char buffer[4];

	BFile readOnly((scratch / "f").c_str(), B_READ_ONLY);
	ASSERT_EQ(readOnly.InitCheck(), B_OK);
	EXPECT_FALSE(readOnly.IsWritable());
	EXPECT_EQ(readOnly.Write("x", 1), B_PERMISSION_DENIED);
	EXPECT_EQ(readOnly.WriteAt(0, "x", 1), B_PERMISSION_DENIED);
	EXPECT_EQ(readOnly.SetSize(0), B_PERMISSION_DENIED);
	// Still three bytes from the start: the refused calls above have neither moved the position
	// nor shortened the file.
	EXPECT_EQ(readOnly.Read(buffer, 3), 3);

	BFile writeOnly((scratch / "f").c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(writeOnly.InitCheck(), B_OK);
	EXPECT_FALSE(writeOnly.IsReadable());
	EXPECT_EQ(writeOnly.Read(buffer, 1), B_PERMISSION_DENIED);
	// B_OPEN_AT_END puts the position after "abc", so the byte is added and does not overwrite the
	// first one.
	EXPECT_EQ(writeOnly.Write("d", 1), 1);
	EXPECT_EQ(ReadBytes(scratch / "f"), "abcd");

	BFile unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	// Reading, writing, seeking and resizing an unset file give B_FILE_ERROR, whereas InitCheck
	// and GetSize give B_NO_INIT.
	EXPECT_EQ(unset.Read(buffer, 1), B_FILE_ERROR);
	EXPECT_EQ(unset.Write("x", 1), B_FILE_ERROR);
	EXPECT_EQ(unset.Seek(0, SEEK_SET), B_FILE_ERROR);
	EXPECT_EQ(unset.Position(), B_FILE_ERROR);
	EXPECT_EQ(unset.SetSize(0), B_FILE_ERROR);
	off_t size;
	EXPECT_EQ(unset.GetSize(&size), B_NO_INIT);
	EXPECT_FALSE(unset.IsReadable());
	EXPECT_FALSE(unset.IsWritable());

	readOnly.Unset();
	EXPECT_EQ(readOnly.InitCheck(), B_NO_INIT);
	// After Unset the file answers like one that was never opened.
	EXPECT_EQ(readOnly.Read(buffer, 1), B_FILE_ERROR);
}

TEST(File, OpenedFromRefsEntriesAndDirectories)
{
	ScratchDir scratch;
	WriteBytes(scratch / "f", "abc");
	ASSERT_EQ(symlink("f", (scratch / "link").c_str()), 0);
	BDirectory directory(scratch.Path().c_str());
	entry_ref ref(scratch.Path().c_str(), "f");
	BEntry entry(&ref);
	// This entry names the link itself, as no traverse argument is given; the file opened from it
	// below still reads the target.
	BEntry linkEntry((scratch / "link").c_str());

	BFile fromRef(&ref, B_READ_ONLY);
	BFile fromEntry(&entry, B_READ_ONLY);
	BFile fromDirectory(&directory, "f", B_READ_ONLY);
	BFile throughLink(&linkEntry, B_READ_ONLY);
	for (BFile* file : { &fromRef, &fromEntry, &fromDirectory, &throughLink }) {
		ASSERT_EQ(file->InitCheck(), B_OK);
		char buffer[3];
		EXPECT_EQ(file->ReadAt(0, buffer, 3), 3);
		// Compared by length because the three-byte buffer has no room for a terminator.
		EXPECT_EQ(memcmp(buffer, "abc", 3), 0);
	}
	EXPECT_EQ(BFile(&directory, "nodir/x", B_READ_ONLY).InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BFile(static_cast<const entry_ref*>(nullptr), B_READ_ONLY).InitCheck(), B_BAD_VALUE);
	BEntry unset;
	// The file takes over the status of the entry it was to be opened from.
	EXPECT_EQ(BFile(&unset, B_READ_ONLY).InitCheck(), B_NO_INIT);

	BNode node(&linkEntry);
	ASSERT_EQ(node.InitCheck(), B_OK);
	EXPECT_TRUE(node.IsFile());  // a node follows the link
	BNode directoryNode(scratch.Path().c_str());
	EXPECT_TRUE(directoryNode.IsDirectory());
	EXPECT_EQ(BNode((scratch / "missing").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST(File, CopiesAreIndependentDescriptorsOfTheSameFile)
{
	ScratchDir scratch;
	WriteBytes(scratch / "f", "0123456789");
	BFile original((scratch / "f").c_str(), B_READ_ONLY);
	ASSERT_EQ(original.Seek(4, SEEK_SET), 4);

	BFile copy(original);
	ASSERT_EQ(copy.InitCheck(), B_OK);
	EXPECT_FALSE(copy.IsWritable());
	// The copy starts at 0 although the original stands at 4. Descriptors made with dup would
	// share one position, so the copy needs an open of its own.
	EXPECT_EQ(copy.Position(), 0);
	char c = 0;
	EXPECT_EQ(copy.Read(&c, 1), 1);
	EXPECT_EQ(c, '0');
	EXPECT_EQ(original.Position(), 4);

	// The copy follows the file, not the name.
	ASSERT_EQ(rename((scratch / "f").c_str(), (scratch / "g").c_str()), 0);
	BFile late;
	// Assigned after the rename: opening "f" by name would fail now, yet the file is still reached
	// through the original.
	late = original;
	ASSERT_EQ(late.InitCheck(), B_OK);
	EXPECT_EQ(late.ReadAt(9, &c, 1), 1);
	EXPECT_EQ(c, '9');

	BFile writable((scratch / "g").c_str(), B_READ_WRITE);
	BFile writableCopy(writable);
	// The copy keeps the access mode of its source, just as the copy of the read-only file above
	// could not write.
	EXPECT_TRUE(writableCopy.IsWritable());
	EXPECT_EQ(writableCopy.WriteAt(0, "X", 1), 1);
	EXPECT_EQ(ReadBytes(scratch / "g")[0], 'X');

	BFile unset;
	BFile unsetCopy(unset);
	EXPECT_EQ(unsetCopy.InitCheck(), B_NO_INIT);
	// Assigning an unset file over an open one leaves it unset too.
	late = unset;
	EXPECT_EQ(late.InitCheck(), B_NO_INIT);
}

namespace {

// A subclass whose Unset forgets more than the descriptor.
class UnsetCounter : public BFile {
public:
	void Unset() override
	{
		// Counts the call and then passes it on, so that the file is still closed as usual.
		unsets++;
		BFile::Unset();
	}
	int unsets = 0;
};

} // namespace

// Unset is virtual, so a reopen that called it would run the override and lose a subclass's own
// state. Every kind of SetTo used here, a failing one and an assignment must therefore close the
// old file without going through it.
TEST(File, ReopeningLeavesASubclassUnsetAlone)
{
	ScratchDir scratch;
	WriteBytes(scratch / "f", "x");
	BDirectory directory(scratch.Path().c_str());
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((scratch / "f").c_str(), &ref), B_OK);
	BEntry entry((scratch / "f").c_str());
	BFile other((scratch / "f").c_str(), B_READ_ONLY);

	UnsetCounter file;
	EXPECT_EQ(file.SetTo((scratch / "f").c_str(), B_READ_ONLY), B_OK);
	EXPECT_EQ(file.SetTo(&ref, B_READ_ONLY), B_OK);
	EXPECT_EQ(file.SetTo(&entry, B_READ_ONLY), B_OK);
	EXPECT_EQ(file.SetTo(&directory, "f", B_READ_ONLY), B_OK);
	EXPECT_EQ(file.SetTo((scratch / "missing").c_str(), B_READ_ONLY), B_ENTRY_NOT_FOUND);
	// The cast is needed because the subclass's implicit assignment hides the one in BFile and
	// does not accept a plain BFile.
	static_cast<BFile&>(file) = other;
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.unsets, 0);
}

TEST(File, DescriptorsAreCloseOnExec)
{
	ScratchDir scratch;
	WriteBytes(scratch / "f", "x");
	BFile file((scratch / "f").c_str(), B_READ_WRITE);
	BFile copy(file);
	BNode node((scratch / "f").c_str());
	BDirectory directory(scratch.Path().c_str());
	BEntry entry;
	ASSERT_EQ(directory.GetNextEntry(&entry), B_OK);  // opens the directory stream
	// Descriptors are matched by device and inode, so the file, its copy and the node are covered
	// by one call. Zero also shows that the path was found, as the helper returns -1 otherwise.
	EXPECT_EQ(storage_test::CountInheritableDescriptorsOf(scratch / "f"), 0);
	EXPECT_EQ(storage_test::CountInheritableDescriptorsOf(scratch.Path()), 0);
}

TEST(File, RunningOutOfDescriptorsIsNoMoreFds)
{
#ifdef QUORIN_SANITIZED
	// The sanitizers' runtime opens a pipe to check object types; with no descriptor left it
	// reports a false error.
	GTEST_SKIP() << "needs a process without sanitizer runtime";
#endif
	ScratchDir scratch;
	WriteBytes(scratch / "f", "x");
	std::string path = scratch / "f";
	std::string directoryPath = scratch.Path();
	// In a child, so that the lowered limit and the used-up descriptors go with it.
	int code = storage_test::RunInChild([&]() {
		// Sets the soft and the hard limit, low enough that a few opens reach it.
		struct rlimit limit = { 32, 32 };
		if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
			return 10;
		// The descriptors are kept open on purpose; they are what uses up the limit.
		while (open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
		}
		// Makes sure the loop ended for want of descriptors; after another failure the checks
		// below would prove nothing. Each step returns its own code, so the parent's failure
		// message shows which one went wrong.
		if (errno != EMFILE)
			return 11;
		if (BFile(path.c_str(), B_READ_ONLY).InitCheck() != B_NO_MORE_FDS)
			return 12;
		// Also tried with B_CREATE_FILE, where the missing descriptor must be reported in the same
		// way.
		if (BFile(path.c_str(), B_READ_WRITE | B_CREATE_FILE).InitCheck() != B_NO_MORE_FDS)
			return 13;
		if (BNode(path.c_str()).InitCheck() != B_NO_MORE_FDS)
			return 14;
		if (BDirectory(directoryPath.c_str()).InitCheck() != B_NO_MORE_FDS)
			return 15;
		return 0;
	});
	EXPECT_EQ(code, 0);
}

} // namespace
