// References, entries and paths: how a path text becomes (directory, name), with and without
// following links, and what entries do to the file system.
#include "storage/StorageStatus.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/Path.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using storage_test::ScratchDir;

namespace {

// root/dir/file, root/dir/sub/, links to both, a chain, a dangling link and a loop.
class EntryTree : public ::testing::Test {
protected:
	// The link targets are relative, and the system resolves them from the directory that holds
	// the link, so the tree works whatever the working directory is. The last link names itself,
	// which makes the shortest possible loop.
	void SetUp() override
	{
		// Already resolved by ScratchDir; a temporary directory reached through a link would
		// otherwise make the expected directories differ from the reported ones.
		root = fScratch.Path();
		ASSERT_EQ(mkdir((fScratch / "dir").c_str(), 0755), 0);
		ASSERT_EQ(mkdir((fScratch / "dir/sub").c_str(), 0755), 0);
		storage_test::WriteBytes(fScratch / "dir/file", "content");
		ASSERT_EQ(symlink("dir/file", (fScratch / "link_to_file").c_str()), 0);
		ASSERT_EQ(symlink("dir", (fScratch / "link_to_dir").c_str()), 0);
		ASSERT_EQ(symlink("link_to_file", (fScratch / "chain").c_str()), 0);
		ASSERT_EQ(symlink("missing", (fScratch / "dangling").c_str()), 0);
		ASSERT_EQ(symlink("loop", (fScratch / "loop").c_str()), 0);
	}

	// An empty text stands for the root itself and gives it without a trailing slash, which is how
	// the table below writes "directory is the tree's root". At("dir") gives root + "/dir".
	std::string At(const std::string& relative) const
	{
		return relative.empty() ? root : root + "/" + relative;
	}

	ScratchDir fScratch;
	std::string root;
};

// One path and the reference it should become. Status and exists are separate because a path can
// be valid while nothing is there: "dir/missing" gives B_OK with exists false. Rows with a failing
// status leave directory and name null, and the loop skips them before either is read.
struct RefCase {
	const char* path;  // relative to the tree unless it starts with "/"
	bool traverse;
	status_t status;
	const char* directory;  // relative to the tree; null for "/" itself
	const char* name;
	bool exists;
};

TEST_F(EntryTree, PathsBecomeReferences)
{
	// Only the directory part has to exist, so "dir/missing" succeeds and "nodir/x" does not. A
	// final link is kept unless traverse is set, but a trailing slash forces it to be followed:
	// "link_to_dir" stays itself while "link_to_dir/" becomes "dir". Links in the middle are
	// followed either way. A dangling or looping link exists as long as it is not followed.
	const RefCase cases[] = {
		{ "dir/file", false, B_OK, "dir", "file", true },
		{ "dir//file", false, B_OK, "dir", "file", true },
		{ "dir/missing", false, B_OK, "dir", "missing", false },
		{ "dir/missing", true, B_OK, "dir", "missing", false },
		{ "nodir/x", false, B_ENTRY_NOT_FOUND, nullptr, nullptr, false },
		{ "dir/file/x", false, B_NOT_A_DIRECTORY, nullptr, nullptr, false },
		{ "dir/file/", false, B_NOT_A_DIRECTORY, nullptr, nullptr, false },
		{ "dir/", false, B_OK, "", "dir", true },
		{ "dir/.", false, B_OK, "", "dir", true },
		{ "dir/sub/..", false, B_OK, "", "dir", true },
		{ "dir/sub/../file", false, B_OK, "dir", "file", true },
		{ "link_to_file", false, B_OK, "", "link_to_file", true },
		{ "link_to_file", true, B_OK, "dir", "file", true },
		{ "chain", true, B_OK, "dir", "file", true },
		{ "link_to_dir", false, B_OK, "", "link_to_dir", true },
		{ "link_to_dir", true, B_OK, "", "dir", true },
		{ "link_to_dir/", false, B_OK, "", "dir", true },
		{ "link_to_dir/file", false, B_OK, "dir", "file", true },
		{ "dangling", false, B_OK, "", "dangling", true },
		{ "dangling", true, B_ENTRY_NOT_FOUND, nullptr, nullptr, false },
		{ "loop", false, B_OK, "", "loop", true },
		{ "loop", true, B_LINK_LIMIT, nullptr, nullptr, false },
	};
	for (const RefCase& c : cases) {
		SCOPED_TRACE(std::string(c.path) + (c.traverse ? " (traverse)" : ""));
		BEntry entry(At(c.path).c_str(), c.traverse);
		// A wrong status ends the whole test here, since the checks below depend on it; the rows
		// after it are then not run.
		ASSERT_EQ(entry.InitCheck(), c.status);
		EXPECT_EQ(entry.Exists(), c.exists);
		entry_ref ref;
		// An entry that failed to initialise hands out the same status instead of a reference.
		EXPECT_EQ(entry.GetRef(&ref), c.status);
		if (c.status != B_OK)
			continue;
		EXPECT_STREQ(ref.directory, At(c.directory).c_str());
		EXPECT_STREQ(ref.name, c.name);
		// get_ref_for_path takes no traverse argument and keeps a final link, so it can only be
		// compared with the rows that do not follow one.
		if (!c.traverse) {
			entry_ref direct;
			ASSERT_EQ(get_ref_for_path(At(c.path).c_str(), &direct), B_OK);
			EXPECT_EQ(direct, ref);
		}
	}
}

TEST_F(EntryTree, RootRelativeAndMissingPaths)
{
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path("/", &ref), B_OK);
	EXPECT_STREQ(ref.directory, "/");
	EXPECT_STREQ(ref.name, ".");
	ASSERT_EQ(get_ref_for_path("//", &ref), B_OK);
	EXPECT_STREQ(ref.name, ".");
	// Joining "/" and "." must give back "/" and not "/.".
	BPath rootPath(&ref);
	EXPECT_STREQ(rootPath.Path(), "/");

	// Given a null buffer, getcwd allocates the text, which is why it is freed below.
	char* saved = getcwd(nullptr, 0);
	ASSERT_EQ(chdir((root + "/dir").c_str()), 0);
	// The working directory belongs to the whole process. Results are only stored here and checked
	// after the return, because a failing ASSERT would leave the function and strand later tests
	// in a directory about to be deleted.
	status_t relative = get_ref_for_path("sub/../file", &ref);
	status_t dot = B_ERROR;
	entry_ref dotRef;
	dot = get_ref_for_path(".", &dotRef);
	// A relative path becomes absolute when it is set, so it keeps root/dir even though the
	// working directory has changed back by the time it is read. Neither x nor y exists.
	BPath madeAbsolute("x/y");
	ASSERT_EQ(chdir(saved), 0);
	free(saved);

	ASSERT_EQ(relative, B_OK);
	EXPECT_STREQ(ref.directory, (root + "/dir").c_str());
	EXPECT_STREQ(ref.name, "file");
	ASSERT_EQ(dot, B_OK);
	// "." is turned into the directory's real name inside its parent: (root, "dir").
	EXPECT_STREQ(dotRef.directory, root.c_str());
	EXPECT_STREQ(dotRef.name, "dir");
	EXPECT_STREQ(madeAbsolute.Path(), (root + "/dir/x/y").c_str());

	EXPECT_EQ(get_ref_for_path("", &ref), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(get_ref_for_path(nullptr, &ref), B_BAD_VALUE);
	// 300 characters exceed the 255 bytes that common file systems allow for one name.
	EXPECT_EQ(get_ref_for_path((root + "/" + std::string(300, 'n')).c_str(), &ref),
		B_NAME_TOO_LONG);
}

TEST_F(EntryTree, EntriesFromRefsAndDirectories)
{
	entry_ref ref(At("dir").c_str(), "file");
	BEntry fromRef(&ref);
	ASSERT_EQ(fromRef.InitCheck(), B_OK);
	EXPECT_TRUE(fromRef.IsFile());

	// A ref is not resolved when made, but an entry made from it is.
	entry_ref unresolved(At("link_to_dir").c_str(), "file");
	// The directory part, link_to_dir, is resolved to dir, which makes the result equal to the
	// reference built from the real directory above.
	BEntry canonical(&unresolved);
	entry_ref got;
	ASSERT_EQ(canonical.GetRef(&got), B_OK);
	EXPECT_EQ(got, ref);

	entry_ref link(root.c_str(), "link_to_file");
	EXPECT_TRUE(BEntry(&link).IsSymLink());
	EXPECT_EQ(BEntry(&link, true), fromRef);

	entry_ref bad(nullptr, "x");
	EXPECT_EQ(BEntry(&bad).InitCheck(), B_BAD_VALUE);
	// The name of a reference must be a single component; a slash in it is refused rather than
	// walked.
	entry_ref slashName(root.c_str(), "a/b");
	EXPECT_EQ(BEntry(&slashName).InitCheck(), B_BAD_VALUE);

	BDirectory directory(At("dir").c_str());
	BEntry relative(&directory, "sub/../file");
	EXPECT_EQ(relative, fromRef);
	// An absolute path ignores the directory it is given with, and its final link is still not
	// followed.
	BEntry absolute(&directory, At("link_to_file").c_str());
	EXPECT_TRUE(absolute.IsSymLink());

	BEntry unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	// Two unset entries compare equal, though neither names anything.
	EXPECT_EQ(unset, BEntry());
	EXPECT_NE(unset, fromRef);
	BEntry copy(fromRef);
	EXPECT_EQ(copy, fromRef);
	copy.Unset();
	EXPECT_EQ(copy.InitCheck(), B_NO_INIT);
}

TEST_F(EntryTree, NamesParentsPathsAndStat)
{
	BEntry entry(At("dir/file").c_str());
	// GetName is not told the size of the buffer, so it has to have the full B_FILE_NAME_LENGTH.
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "file");

	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_STREQ(path.Path(), At("dir/file").c_str());
	EXPECT_STREQ(path.Leaf(), "file");

	// Walking up ends at "/", which has no parent.
	BEntry walker(entry);
	int steps = 0;
	BEntry parent;
	// The parent goes into a second entry so that walker still holds the last good one when the
	// call fails at the top. The step limit ends the loop if the top is not reached.
	while (walker.GetParent(&parent) == B_OK && steps < 100) {
		walker = parent;
		steps++;
	}
	EXPECT_EQ(walker.GetParent(&parent), B_ENTRY_NOT_FOUND);
	entry_ref top;
	ASSERT_EQ(walker.GetRef(&top), B_OK);
	EXPECT_STREQ(top.directory, "/");
	EXPECT_STREQ(top.name, ".");
	// From dir/file the walk passes at least dir and the scratch directory.
	EXPECT_GE(steps, 2);

	BDirectory parentDirectory;
	ASSERT_EQ(entry.GetParent(&parentDirectory), B_OK);
	EXPECT_TRUE(parentDirectory.Contains("file"));

	struct stat st;
	BEntry link(At("link_to_file").c_str());
	ASSERT_EQ(link.GetStat(&st), B_OK);
	// The status describes the link, not the file it points to.
	EXPECT_TRUE(S_ISLNK(st.st_mode));
	off_t size = 0;
	ASSERT_EQ(entry.GetSize(&size), B_OK);
	// The length of "content".
	EXPECT_EQ(size, 7);
	EXPECT_EQ(BEntry(At("dir/missing").c_str()).GetStat(&st), B_ENTRY_NOT_FOUND);
}

TEST_F(EntryTree, RemoveTakesTheEntryNotTheTarget)
{
	BEntry link(At("link_to_file").c_str());
	ASSERT_EQ(link.Remove(), B_OK);
	EXPECT_FALSE(link.Exists());
	// The entry still holds a valid directory and name after the removal; only the thing it names
	// is gone.
	EXPECT_EQ(link.InitCheck(), B_OK);
	EXPECT_EQ(storage_test::ReadBytes(At("dir/file")), "content");

	BEntry linkToDir(At("link_to_dir").c_str());
	ASSERT_EQ(linkToDir.Remove(), B_OK);
	EXPECT_TRUE(BEntry(At("dir").c_str()).IsDirectory());

	// dir still holds file and sub at this point, and removal is not recursive.
	EXPECT_EQ(BEntry(At("dir").c_str()).Remove(), B_DIRECTORY_NOT_EMPTY);
	BEntry sub(At("dir/sub").c_str());
	ASSERT_EQ(sub.Remove(), B_OK);
	EXPECT_FALSE(sub.Exists());
	EXPECT_EQ(sub.Remove(), B_ENTRY_NOT_FOUND);
}

TEST_F(EntryTree, RenameAndMove)
{
	storage_test::WriteBytes(At("dir/other"), "other");
	BEntry entry(At("dir/file").c_str());
	// Without the second argument an existing target is refused and both files keep their bytes.
	EXPECT_EQ(entry.Rename("other"), B_FILE_EXISTS);
	EXPECT_EQ(storage_test::ReadBytes(At("dir/other")), "other");
	EXPECT_EQ(storage_test::ReadBytes(At("dir/file")), "content");

	// A successful rename also updates the entry, so the calls below go on with the new name.
	ASSERT_EQ(entry.Rename("renamed"), B_OK);
	entry_ref ref;
	entry.GetRef(&ref);
	EXPECT_STREQ(ref.name, "renamed");
	EXPECT_TRUE(entry.Exists());
	EXPECT_FALSE(BEntry(At("dir/file").c_str()).Exists());

	// With the argument true the target is replaced: "other" now holds what was in "file".
	ASSERT_EQ(entry.Rename("other", true), B_OK);
	EXPECT_EQ(storage_test::ReadBytes(At("dir/other")), "content");

	BDirectory sub(At("dir/sub").c_str());
	// With no new name given, the entry keeps its leaf and becomes dir/sub/other.
	ASSERT_EQ(entry.MoveTo(&sub), B_OK);
	EXPECT_EQ(storage_test::ReadBytes(At("dir/sub/other")), "content");
	ASSERT_EQ(entry.MoveTo(&sub, "moved"), B_OK);
	EXPECT_EQ(entry, BEntry(At("dir/sub/moved").c_str()));
	EXPECT_EQ(entry.MoveTo(&sub, "nodir/x"), B_ENTRY_NOT_FOUND);

	BEntry missing(At("dir/missing").c_str());
	EXPECT_EQ(missing.Rename("x"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BEntry().Rename("x"), B_NO_INIT);
}

// One SetTo call and the text it should leave. In failing rows both expected texts are null, and
// EXPECT_STREQ accepts null only against null, so these rows demand an unset path.
struct PathCase {
	const char* path;
	const char* leaf;
	bool normalize;
	status_t status;
	const char* expected;
	const char* expectedLeaf;
};

TEST(Path, SetToJoinsAndNormalises)
{
	// Doubled and trailing slashes go in any case, while "." and ".." are only worked out with
	// normalize: "/a/./b/../c" stays as it is, or becomes "/a/c". This is done on the text alone,
	// since these paths need not exist. ".." at the root stays at the root. An empty leaf adds
	// nothing and an absolute leaf is refused.
	const PathCase cases[] = {
		{ "/a/b", nullptr, false, B_OK, "/a/b", "b" },
		{ "/a//b/", nullptr, false, B_OK, "/a/b", "b" },
		{ "/a/./b/../c", nullptr, false, B_OK, "/a/./b/../c", "c" },
		{ "/a/./b/../c/", nullptr, true, B_OK, "/a/c", "c" },
		{ "/a/..", nullptr, true, B_OK, "/", "" },
		{ "/../..", nullptr, true, B_OK, "/", "" },
		{ "/", nullptr, false, B_OK, "/", "" },
		{ "///", nullptr, false, B_OK, "/", "" },
		{ "/a", "b/c", false, B_OK, "/a/b/c", "c" },
		{ "/a/", "b", false, B_OK, "/a/b", "b" },
		{ "/a", "../d", true, B_OK, "/d", "d" },
		{ "/a", "", false, B_OK, "/a", "a" },
		{ "/a", "/b", false, B_BAD_VALUE, nullptr, nullptr },
		{ "", nullptr, false, B_BAD_VALUE, nullptr, nullptr },
		{ nullptr, nullptr, false, B_BAD_VALUE, nullptr, nullptr },
	};
	for (const PathCase& c : cases) {
		SCOPED_TRACE(std::string(c.path != nullptr ? c.path : "(null)") + " + "
			+ (c.leaf != nullptr ? c.leaf : "(null)"));
		// Starts out set, so that a failing SetTo has to clear the old path and not merely leave
		// it unchanged.
		BPath path("/previous");
		EXPECT_EQ(path.SetTo(c.path, c.leaf, c.normalize), c.status);
		EXPECT_EQ(path.InitCheck(), c.status);
		EXPECT_STREQ(path.Path(), c.expected);
		EXPECT_STREQ(path.Leaf(), c.expectedLeaf);
	}
}

TEST(Path, ParentsAppendRefsAndComparison)
{
	BPath path("/a/b");
	BPath parent;
	ASSERT_EQ(path.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/a");
	// The same object is source and result here, so the parent must be worked out before the old
	// text is overwritten.
	ASSERT_EQ(parent.GetParent(&parent), B_OK);
	EXPECT_STREQ(parent.Path(), "/");
	EXPECT_EQ(parent.GetParent(&parent), B_ENTRY_NOT_FOUND);

	// "/a/b" joined with "c/../d" is "/a/b/c/../d", which normalises to "/a/b/d".
	ASSERT_EQ(path.Append("c/../d", true), B_OK);
	EXPECT_STREQ(path.Path(), "/a/b/d");
	// A refused Append keeps the old path, unlike a refused SetTo, which clears it.
	EXPECT_EQ(path.Append("/abs"), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/a/b/d");
	EXPECT_EQ(BPath().Append("x"), B_NO_INIT);

	entry_ref ref("/a/b", "c");
	EXPECT_STREQ(BPath(&ref).Path(), "/a/b/c");
	entry_ref self("/a/b", ".");
	EXPECT_STREQ(BPath(&self).Path(), "/a/b");
	// A path is always absolute, so a reference with a relative directory cannot become one.
	entry_ref relative("a", "b");
	EXPECT_EQ(BPath(&relative).InitCheck(), B_BAD_VALUE);

	EXPECT_EQ(BPath("/a/b/"), BPath("/a//b"));
	EXPECT_EQ(BPath("/a/b"), "/a/b");
	EXPECT_NE(BPath("/a/b"), BPath("/a/c"));
	// Unset equals unset, but it is not the same as the root.
	EXPECT_EQ(BPath(), BPath());
	EXPECT_NE(BPath(), BPath("/"));
	BPath copy(path);
	EXPECT_EQ(copy, path);
	copy.Unset();
	EXPECT_EQ(copy.Path(), nullptr);
	EXPECT_EQ(copy.Leaf(), nullptr);
}

TEST(StorageStatus, ErrnoValuesMapToStatusCodes)
{
	// Several errors share one code: EACCES and EPERM, EMFILE and ENFILE, ENOSPC and EDQUOT. EPIPE
	// and EAGAIN stand for the errors without a code of their own, which come out as the general
	// B_ERROR.
	const struct {
		int error;
		status_t status;
	} cases[] = {
		{ ENOENT, B_ENTRY_NOT_FOUND }, { EACCES, B_PERMISSION_DENIED },
		{ EPERM, B_PERMISSION_DENIED }, { EMFILE, B_NO_MORE_FDS }, { ENFILE, B_NO_MORE_FDS },
		{ EEXIST, B_FILE_EXISTS }, { ENOTDIR, B_NOT_A_DIRECTORY }, { EISDIR, B_IS_A_DIRECTORY },
		{ ENOSPC, B_DEVICE_FULL }, { EDQUOT, B_DEVICE_FULL }, { EROFS, B_READ_ONLY_DEVICE },
		{ ENAMETOOLONG, B_NAME_TOO_LONG }, { ELOOP, B_LINK_LIMIT }, { EIO, B_IO_ERROR },
		{ ENOMEM, B_NO_MEMORY }, { EINVAL, B_BAD_VALUE }, { EXDEV, B_CROSS_DEVICE_LINK },
		{ ENOTEMPTY, B_DIRECTORY_NOT_EMPTY }, { EBUSY, B_BUSY }, { EPIPE, B_ERROR },
		{ EAGAIN, B_ERROR },
	};
	for (const auto& c : cases)
		EXPECT_EQ(BPrivate::status_from_errno(c.error), c.status) << strerror(c.error);
}

} // namespace
