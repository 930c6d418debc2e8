// Directories: iteration, lookups, containment and creation.
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/Directory.h>
#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Path.h>

#include <set>
#include <sys/stat.h>
#include <unistd.h>

using storage_test::ReadBytes;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// Checks BDirectory against a small real tree that is rebuilt for each test in its own scratch
// directory. SetUp puts five entries on disk and only then opens the shared directory object on
// them; the tests walk, search, count and create through that object. The place of the iteration
// lives in it, so a test that has walked to the end must call Rewind before it walks again.
// Expected paths are built from fScratch, whose path is already resolved and so compares equal to
// what entries report.
class DirectoryTree : public ::testing::Test {
protected:
	void SetUp() override
	{
		WriteBytes(fScratch / "a", "a");
		WriteBytes(fScratch / ".hidden", "h");
		// The directory must exist before sub/deep is written: WriteBytes reports no failure, so
		// the file would silently be absent.
		ASSERT_EQ(mkdir((fScratch / "sub").c_str(), 0755), 0);
		WriteBytes(fScratch / "sub/deep", "d");
		ASSERT_EQ(symlink("a", (fScratch / "link").c_str()), 0);
		// symlink does not check its target, and nothing creates "missing", so this link stays
		// dangling.
		ASSERT_EQ(symlink("missing", (fScratch / "dangling").c_str()), 0);
		directory.SetTo(fScratch.Path().c_str());
		ASSERT_EQ(directory.InitCheck(), B_OK);
	}

	// Collects full paths, starting wherever the iteration stands. The limit is tested before the
	// call, so a limit of 2 takes exactly two entries and does not consume a third.
	std::set<std::string> NamesOfNextEntries(bool traverse, int limit = 100)
	{
		std::set<std::string> names;
		BEntry entry;
		while (limit-- > 0 && directory.GetNextEntry(&entry, traverse) == B_OK) {
			BPath path;
			EXPECT_EQ(entry.GetPath(&path), B_OK);
			names.insert(path.Path());
		}
		return names;
	}

	// Declared before directory, hence destroyed after it: the directory object goes first, then
	// the tree is deleted from disk.
	ScratchDir fScratch;
	BDirectory directory;
	// Leaf names of the top level only; sub/deep is left out because iteration does not descend.
	const std::set<std::string> kAll = { "a", ".hidden", "sub", "link", "dangling" };
};

TEST_F(DirectoryTree, IteratesEveryEntryButDotAndDotDot)
{
	std::set<std::string> expected;
	for (const std::string& name : kAll)
		expected.insert(fScratch / name);
	EXPECT_EQ(NamesOfNextEntries(false), expected);
	BEntry entry;
	// The walk above has reached the end, so one more call finds nothing and leaves the entry
	// unset.
	EXPECT_EQ(directory.GetNextEntry(&entry), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
	EXPECT_EQ(directory.CountEntries(), 5);

	// Without this the iteration would still stand at its end and the loop below would collect no
	// names.
	ASSERT_EQ(directory.Rewind(), B_OK);
	std::set<std::string> names;
	entry_ref ref;
	while (directory.GetNextRef(&ref) == B_OK && names.size() < 100) {
		EXPECT_STREQ(ref.directory, fScratch.Path().c_str());
		names.insert(ref.name);
	}
	EXPECT_EQ(names, kAll);
}

TEST_F(DirectoryTree, CountingKeepsTheIterationsPlace)
{
	std::set<std::string> firstTwo = NamesOfNextEntries(false, 2);
	EXPECT_EQ(directory.CountEntries(), 5);
	std::set<std::string> rest = NamesOfNextEntries(false);
	// Two names plus the remaining three make five; with no name in both sets, counting has
	// neither skipped nor repeated an entry.
	EXPECT_EQ(firstTwo.size() + rest.size(), 5u);
	for (const std::string& name : firstTwo)
		EXPECT_EQ(rest.count(name), 0u) << name;
}

TEST_F(DirectoryTree, TraversingIterationFollowsLinksAndKeepsDanglingOnes)
{
	std::set<std::string> names = NamesOfNextEntries(true);
	// The link to "a" comes back as "a" itself; the dangling link stays what it is.
	std::set<std::string> expected = { fScratch / "a", fScratch / ".hidden", fScratch / "sub",
		fScratch / "dangling" };
	EXPECT_EQ(names, expected);
}

TEST_F(DirectoryTree, FindEntryAndContains)
{
	BEntry entry;
	ASSERT_EQ(directory.FindEntry("sub/deep", &entry), B_OK);
	EXPECT_TRUE(entry.IsFile());
	ASSERT_EQ(directory.FindEntry("link", &entry, true), B_OK);
	EXPECT_EQ(entry, BEntry((fScratch / "a").c_str()));
	EXPECT_EQ(directory.FindEntry("missing", &entry), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(entry.InitCheck(), B_NO_INIT);
	// A lookup that follows links fails on a dangling one, whereas the traversing iteration hands
	// the link itself back.
	EXPECT_EQ(directory.FindEntry("dangling", &entry, true), B_ENTRY_NOT_FOUND);

	EXPECT_TRUE(directory.Contains("a"));
	EXPECT_TRUE(directory.Contains("sub/deep"));
	EXPECT_TRUE(directory.Contains((fScratch / "sub/deep").c_str()));
	EXPECT_TRUE(directory.Contains("sub", B_DIRECTORY_NODE));
	EXPECT_FALSE(directory.Contains("sub", B_FILE_NODE));
	// A link is judged as a link, not as the file it leads to.
	EXPECT_TRUE(directory.Contains("link", B_SYMLINK_NODE));
	EXPECT_FALSE(directory.Contains("link", B_FILE_NODE));
	EXPECT_FALSE(directory.Contains("missing"));
	// A directory does not contain itself.
	EXPECT_FALSE(directory.Contains("."));
	EXPECT_FALSE(directory.Contains("/etc"));

	BDirectory sub(&directory, "sub");
	ASSERT_EQ(sub.InitCheck(), B_OK);
	BEntry outside((fScratch / "a").c_str());
	EXPECT_FALSE(sub.Contains(&outside));
	EXPECT_TRUE(directory.Contains(&outside));

	// A sibling whose name starts like the directory's is not inside it.
	ASSERT_EQ(mkdir((fScratch / "sub2").c_str(), 0755), 0);
	EXPECT_FALSE(sub.Contains((fScratch / "sub2").c_str()));
}

TEST_F(DirectoryTree, CreatesFilesAndDirectories)
{
	BFile file;
	ASSERT_EQ(directory.CreateFile("new", &file), B_OK);
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(file.Write("n", 1), 1);
	// Read back while the file is still open, so the byte must have left the process without
	// waiting for a close.
	EXPECT_EQ(ReadBytes(fScratch / "new"), "n");

	EXPECT_EQ(directory.CreateFile("a", &file, true), B_FILE_EXISTS);
	EXPECT_EQ(ReadBytes(fScratch / "a"), "a");
	// Without the fail-if-exists argument an existing file is opened and emptied.
	ASSERT_EQ(directory.CreateFile("a", nullptr), B_OK);
	EXPECT_EQ(ReadBytes(fScratch / "a"), "");

	BDirectory made;
	ASSERT_EQ(directory.CreateDirectory("made", &made), B_OK);
	EXPECT_TRUE(made.IsDirectory());
	EXPECT_EQ(made.CountEntries(), 0);
	EXPECT_EQ(directory.CreateDirectory("made", nullptr), B_FILE_EXISTS);
	EXPECT_EQ(directory.CreateDirectory("nodir/x", nullptr), B_ENTRY_NOT_FOUND);
	// The five entries of SetUp plus "new" and "made"; recreating "a" and the refused calls add
	// none.
	EXPECT_EQ(directory.CountEntries(), 7);
}

TEST_F(DirectoryTree, OpeningAndIdentity)
{
	EXPECT_EQ(BDirectory((fScratch / "a").c_str()).InitCheck(), B_NOT_A_DIRECTORY);
	EXPECT_EQ(BDirectory((fScratch / "missing").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);

	ASSERT_EQ(symlink("sub", (fScratch / "to_sub").c_str()), 0);
	BDirectory throughLink((fScratch / "to_sub").c_str());
	BEntry entry;
	ASSERT_EQ(throughLink.GetEntry(&entry), B_OK);
	// The directory reports its real place, sub, not the link it was opened through.
	EXPECT_EQ(entry, BEntry((fScratch / "sub").c_str()));

	entry_ref ref(fScratch.Path().c_str(), "sub");
	BEntry subEntry(&ref);
	EXPECT_EQ(BDirectory(&ref).CountEntries(), 1);
	EXPECT_EQ(BDirectory(&subEntry).CountEntries(), 1);

	EXPECT_FALSE(directory.IsRootDirectory());
	BDirectory root("/");
	EXPECT_TRUE(root.IsRootDirectory());
	ASSERT_EQ(root.GetEntry(&entry), B_OK);
	entry_ref rootRef;
	entry.GetRef(&rootRef);
	// The root has no parent to be named in, so its reference is "/" with the name ".".
	EXPECT_STREQ(rootRef.name, ".");

	BDirectory unset;
	EXPECT_EQ(unset.InitCheck(), B_NO_INIT);
	EXPECT_EQ(unset.GetNextEntry(&entry), B_NO_INIT);
	EXPECT_EQ(unset.CountEntries(), B_NO_INIT);
	EXPECT_FALSE(unset.Contains("a"));
	// An entry looked up in an unset directory takes over that directory's status.
	EXPECT_EQ(BEntry(&unset, "a").InitCheck(), B_NO_INIT);
}

} // namespace
