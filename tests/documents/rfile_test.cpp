// The file object: the parts of its path, opening, copying and assigning, removing its entry
// and copying byte ranges into another file.
#include "tests/harness/AlertResponder.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include "documents/RFile.h"

#include <storage/Directory.h>
#include <storage/Entry.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using storage_test::ReadBytes;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// A part as a test can compare it: absent or its text.
using Part = std::optional<std::string>;

// Keeps null and empty apart: the root has an empty file name but no name at all, and the two must
// not compare equal.
Part part(const char* text)
{
	return text != nullptr ? Part(text) : std::nullopt;
}

// Takes over a string made for the caller.
Part owned(char* text)
{
	// The text is copied before the array is freed. Null passes through as an absent part, since
	// delete[] accepts it.
	Part result = part(text);
	delete[] text;
	return result;
}

struct Parts {
	Part fullPath, path, fileName, name, extension;
	bool operator==(const Parts& other) const
	{
		return fullPath == other.fullPath && path == other.path && fileName == other.fileName
			&& name == other.name && extension == other.extension;
	}
};

// Text is printed in quotes and an absent part as a bare null, so an empty string can be told from
// a missing one in a failure.
std::ostream& operator<<(std::ostream& out, const Part& value)
{
	return out << (value ? "\"" + *value + "\"" : std::string("null"));
}

std::ostream& operator<<(std::ostream& out, const Parts& parts)
{
	return out << "{" << parts.fullPath << ", " << parts.path << ", " << parts.fileName << ", "
			   << parts.name << ", " << parts.extension << "}";
}

// Copies what the accessors return without freeing it, unlike the strings of the static forms. The
// copies outlive the file, so a temporary RFile can be passed.
Parts parts_of(const RFile& file)
{
	return Parts{part(file.FullPath()), part(file.Path()), part(file.FileName()),
		part(file.Name()), part(file.Extension())};
}

// Works for an entry_ref and for a BEntry, because the pointer type picks the overload of each
// static function. A null pointer therefore has to be cast to one of the two types first.
template <typename Source>
Parts static_parts_of(const Source* source)
{
	return Parts{owned(RFile::FullPathOf(source)), owned(RFile::PathOf(source)),
		owned(RFile::FileNameOf(source)), owned(RFile::NameOf(source)),
		owned(RFile::ExtensionOf(source))};
}

// Value-initialised, so each of the five parts is absent.
const Parts kNoParts{};

// Also works for a file that does not exist, as long as its folder does; several tests below rely
// on that to get a reference to a missing entry.
entry_ref ref_for(const std::string& path)
{
	entry_ref ref;
	EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
	return ref;
}

} // namespace

TEST(RFile, PartsOfThePath)
{
	struct Case {
		const char* fileName;
		Part name;
		Part extension;
	};
	// The split is at the last dot, and an empty side becomes absent rather than "". So
	// "archive.tar.gz" gives "archive.tar" and "gz", ".profile" has only an extension, and "a.b."
	// has only the name "a.b".
	const Case cases[] = {
		{"words.Language", "words", "Language"},
		{"archive.tar.gz", "archive.tar", "gz"},
		{"README", "README", std::nullopt},
		{".profile", std::nullopt, "profile"},
		{"notes.", "notes", std::nullopt},
		{".Language.bak", ".Language", "bak"},
		{"a.b.", "a.b", std::nullopt},
		{"caf\xc3\xa9.Tag", "caf\xc3\xa9", "Tag"},
	};
	ScratchDir scratch;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.fileName);
		std::string path = scratch / c.fileName;
		// The file has to exist before its parts are asked for, because a missing entry has none.
		WriteBytes(path, "x");
		// The path part is the folder with its closing slash, so path and file name put together
		// give the full path.
		Parts expected{path, scratch.Path() + "/", std::string(c.fileName), c.name, c.extension};

		RFile file(path.c_str(), B_READ_ONLY);
		EXPECT_EQ(file.InitCheck(), B_OK);
		EXPECT_EQ(parts_of(file), expected);
		entry_ref ref = ref_for(path);
		BEntry entry(path.c_str());
		EXPECT_EQ(static_parts_of(&ref), expected);
		EXPECT_EQ(static_parts_of(&entry), expected);
		// Every constructor that names the entry gives it the same parts.
		BDirectory directory(scratch.Path().c_str());
		EXPECT_EQ(parts_of(RFile(&ref, B_READ_ONLY)), expected);
		EXPECT_EQ(parts_of(RFile(&entry, B_READ_ONLY)), expected);
		EXPECT_EQ(parts_of(RFile(&directory, c.fileName, B_READ_ONLY)), expected);
		ASSERT_NE(file.EntryRef(), nullptr);
		// Compares the references by value, not the pointers.
		EXPECT_EQ(*file.EntryRef(), ref);
	}

	// The root has its directory and an empty file name, and cannot be opened as a file.
	RFile root("/", B_READ_ONLY);
	// The open fails, yet the parts checked next are filled in: they depend on the entry existing,
	// not on it being opened.
	EXPECT_EQ(root.InitCheck(), B_IS_A_DIRECTORY);
	Parts rootParts{std::string("/"), std::string("/"), std::string(""), std::nullopt,
		std::nullopt};
	EXPECT_EQ(parts_of(root), rootParts);
	entry_ref rootRef = ref_for("/");
	EXPECT_EQ(static_parts_of(&rootRef), rootParts);
}

TEST(RFile, EntriesThatDoNotExistOrCannotBeNamedHaveNoParts)
{
	ScratchDir scratch;
	std::string missing = scratch / "missing.Tag";
	// Making the reference succeeds although nothing has this name, so the missing parts below
	// come from the absent entry and not from a bad reference.
	entry_ref missingRef = ref_for(missing);
	BEntry missingEntry(missing.c_str());
	EXPECT_EQ(static_parts_of(&missingRef), kNoParts);
	EXPECT_EQ(static_parts_of(&missingEntry), kNoParts);
	// The casts choose between the two overloads; a bare nullptr would be ambiguous.
	EXPECT_EQ(static_parts_of(static_cast<const entry_ref*>(nullptr)), kNoParts);
	EXPECT_EQ(static_parts_of(static_cast<const BEntry*>(nullptr)), kNoParts);

	RFile empty;
	EXPECT_EQ(empty.InitCheck(), B_NO_INIT);
	EXPECT_EQ(empty.EntryRef(), nullptr);
	EXPECT_EQ(parts_of(empty), kNoParts);
	EXPECT_EQ(parts_of(RFile(static_cast<const entry_ref*>(nullptr), B_READ_WRITE)), kNoParts);
}

TEST(RFile, FilesThatCannotBeOpenedForReadingAndWriting)
{
	// The caller reports these; the object itself shows nothing.
	quorin_test::ScriptedAlerts alerts;
	ScratchDir scratch;
	// Other users must reach the read-only file below.
	chmod(scratch.Path().c_str(), 0755);
	mkdir((scratch / "folder.Tag").c_str(), 0755);
	WriteBytes(scratch / "locked.Tag", "x");
	chmod((scratch / "locked.Tag").c_str(), 0444);

	std::string missing = scratch / "missing.Tag";
	entry_ref missingRef = ref_for(missing);
	RFile notThere(&missingRef, B_READ_WRITE);
	EXPECT_EQ(notThere.InitCheck(), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(parts_of(notThere), kNoParts);
	// A failed open still keeps the reference it was given, so a caller can tell which entry was
	// meant even though the parts are absent.
	ASSERT_NE(notThere.EntryRef(), nullptr);
	// B_READ_WRITE without B_CREATE_FILE must not make the file.
	EXPECT_FALSE(BEntry(missing.c_str()).Exists());

	entry_ref folderRef = ref_for(scratch / "folder.Tag");
	RFile folder(&folderRef, B_READ_WRITE);
	EXPECT_EQ(folder.InitCheck(), B_IS_A_DIRECTORY);

	// A record without "refs" leaves the reference empty.
	entry_ref none;
	RFile noReference(&none, B_READ_WRITE);
	// Only failure is required here; which error an empty reference gives is left open.
	EXPECT_NE(noReference.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(noReference), kNoParts);

	// Permission bits do not stop root, so the read-only file is tried as another user.
	std::string locked = scratch / "locked.Tag";
	// The child answers with a number alone: 0 for success, kChildSkip when it cannot run the
	// check, and a different number for each step that failed.
	int code = storage_test::RunInChild([&]() {
		// Sets the real, effective and saved user together, so root's rights are gone for the rest
		// of the child. A run that is not root goes on as itself, since mode 0444 denies writing
		// to the owner too.
		if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		entry_ref ref;
		if (get_ref_for_path(locked.c_str(), &ref) != B_OK)
			return 10;
		RFile file(&ref, B_READ_WRITE);
		if (file.InitCheck() != B_PERMISSION_DENIED)
			return 11;
		// The entry exists, so its parts are known even though it did not open.
		if (file.Extension() == nullptr || std::string(file.Extension()) != "Tag")
			return 12;
		// The same reference opens for reading, which shows that the refusal above came from the
		// write access asked for.
		if (RFile(&ref, B_READ_ONLY).InitCheck() != B_OK)
			return 13;
		return 0;
	});
	EXPECT_TRUE(alerts.records.empty());
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot become another user";
	EXPECT_EQ(code, 0);
}

TEST(RFile, RunningOutOfDescriptorsIsReported)
{
#ifdef QUORIN_SANITIZED
	// The sanitizers' runtime needs a descriptor of its own to check object types.
	GTEST_SKIP() << "needs a process without sanitizer runtime";
#endif
	ScratchDir scratch;
	// Both paths and the existing file are prepared before the child uses up its descriptors,
	// since making them needs descriptors too.
	std::string existing = scratch / "existing.Tag";
	WriteBytes(existing, "x");
	std::string missing = scratch / "missing.Tag";
	// In a child, so that the used-up descriptors go with it.
	int code = storage_test::RunInChild([&]() {
		quorin_test::ScriptedAlerts alerts;
		// Lowers the soft and the hard limit to 64, so the loop below ends after a few opens.
		struct rlimit limit = {64, 64};
		if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
			return storage_test::kChildSkip;
		// The descriptors are kept open on purpose. The loop stops at the first open that fails,
		// which leaves none for RFile.
		while (open("/dev/null", O_RDONLY | O_CLOEXEC) >= 0) {
		}
		RFile opened(existing.c_str(), B_READ_WRITE);
		// One failed open raises one alert. The records add up, so the second attempt below
		// expects two.
		if (opened.InitCheck() != B_NO_MORE_FDS || alerts.records.size() != 1)
			return 10;
		RFile created(missing.c_str(), B_READ_WRITE | B_CREATE_FILE);
		if (created.InitCheck() != B_NO_MORE_FDS || alerts.records.size() != 2)
			return 11;
		// A creation that fails for want of a descriptor must leave neither parts in the object
		// nor a file on disk.
		if (created.FullPath() != nullptr || BEntry(missing.c_str()).Exists())
			return 12;
		for (const AlertRecord& record : alerts.records) {
			if (record.title != "Alert" || record.buttons != std::vector<std::string>{"OK"}
				|| record.text
					!= "Error: You have exceeded the maximum number of open files that BeOS "
					   "allows for a program.")
				return 13;
		}
		return 0;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot lower the descriptor limit";
	EXPECT_EQ(code, 0);
}

TEST(RFile, PartsAreTakenBeforeTheOpenCreatesTheFile)
{
	ScratchDir scratch;
	std::string created = scratch / "new.Tag";
	// Created through the constructor, the object ends up with its parts although the file was not
	// there before. SetTo on a missing file, further down, creates it as well but leaves the parts
	// absent.
	RFile file(created.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(file).extension, Part("Tag"));
	EXPECT_EQ(parts_of(file).fullPath, Part(created));

	std::string later = scratch / "later.Tag";
	RFile reopened;
	EXPECT_EQ(reopened.SetTo(later.c_str(), B_READ_WRITE | B_CREATE_FILE), B_OK);
	EXPECT_TRUE(BEntry(later.c_str()).Exists());
	EXPECT_EQ(parts_of(reopened), kNoParts);
	ASSERT_NE(reopened.EntryRef(), nullptr);
	// The reference is right even though the parts are absent, which makes it the way to set the
	// object again and obtain them.
	EXPECT_EQ(*reopened.EntryRef(), ref_for(later));
	// Set again to the same entry, which exists now.
	entry_ref laterRef = *reopened.EntryRef();
	// The argument is the pointer the object itself handed out, so SetTo must have finished
	// reading it before it resets its own reference. The copy in laterRef is what the result is
	// compared with.
	EXPECT_EQ(reopened.SetTo(reopened.EntryRef(), B_READ_WRITE), B_OK);
	EXPECT_EQ(parts_of(reopened).fullPath, Part(later));
	EXPECT_EQ(*reopened.EntryRef(), laterRef);
}

TEST(RFile, SettingToAnotherEntryOrToNothing)
{
	ScratchDir scratch;
	WriteBytes(scratch / "one.Tag", "1");
	WriteBytes(scratch / "two.Language", "22");
	RFile file((scratch / "one.Tag").c_str(), B_READ_WRITE);

	// Null arguments change nothing.
	EXPECT_EQ(file.SetTo(static_cast<const entry_ref*>(nullptr), B_READ_ONLY), B_ERROR);
	EXPECT_EQ(file.SetTo(static_cast<const char*>(nullptr), B_READ_ONLY), B_ERROR);
	BDirectory directory(scratch.Path().c_str());
	// Either half of the directory and name pair being null is refused in the same way as a null
	// path or reference.
	EXPECT_EQ(file.SetTo(&directory, nullptr, B_READ_ONLY), B_ERROR);
	EXPECT_EQ(file.SetTo(nullptr, "two.Language", B_READ_ONLY), B_ERROR);
	// After four refused calls the file must still be open on one.Tag with its first mode.
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(file).fileName, Part("one.Tag"));
	EXPECT_TRUE(file.IsWritable());

	EXPECT_EQ(file.SetTo(&directory, "two.Language", B_READ_ONLY), B_OK);
	EXPECT_EQ(parts_of(file).fileName, Part("two.Language"));
	off_t size = 0;
	EXPECT_EQ(file.GetSize(&size), B_OK);
	// two.Language holds two bytes and one.Tag only one, so the size shows that the open file
	// changed and not just its parts.
	EXPECT_EQ(size, 2);
	EXPECT_FALSE(file.IsWritable());

	// Unlike a null argument, a real path that cannot be opened does replace the old state: the
	// parts are gone, but the reference to the missing entry is kept.
	EXPECT_EQ(file.SetTo((scratch / "gone").c_str(), B_READ_ONLY), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(parts_of(file), kNoParts);
	ASSERT_NE(file.EntryRef(), nullptr);

	file.Unset();
	EXPECT_EQ(file.InitCheck(), B_NO_INIT);
	EXPECT_EQ(file.EntryRef(), nullptr);
	EXPECT_EQ(parts_of(file), kNoParts);

	// Unset through the base class forgets the entry as well.
	RFile other((scratch / "one.Tag").c_str(), B_READ_ONLY);
	// The call goes through a BFile reference, and what RFile itself holds must still be cleared.
	static_cast<BFile&>(other).Unset();
	EXPECT_EQ(other.EntryRef(), nullptr);
	EXPECT_EQ(other.FullPath(), nullptr);
}

TEST(RFile, CopiesAndAssignment)
{
	ScratchDir scratch;
	WriteBytes(scratch / "one.Tag", "abcdef");
	WriteBytes(scratch / "two.Tag", "xyz");
	RFile original((scratch / "one.Tag").c_str(), B_READ_ONLY);
	char byte = 0;
	// Moves the original to position 1, so that the copy reading 'a' below proves it starts at 0
	// with a position of its own.
	ASSERT_EQ(original.Read(&byte, 1), 1);

	RFile copy(original);
	EXPECT_EQ(copy.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(copy), parts_of(original));
	// The pointers differ while the references are equal: each object holds its own reference.
	EXPECT_NE(copy.EntryRef(), original.EntryRef());
	EXPECT_EQ(*copy.EntryRef(), *original.EntryRef());
	// Its own position in the same file.
	ASSERT_EQ(copy.Read(&byte, 1), 1);
	EXPECT_EQ(byte, 'a');

	// Assignment re-opens the other's entry for writing only.
	RFile target((scratch / "two.Tag").c_str(), B_READ_ONLY);
	// The target's earlier read-only mode and the original's read-only mode both give way to
	// write-only.
	target = original;
	EXPECT_EQ(target.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(target), parts_of(original));
	EXPECT_TRUE(target.IsWritable());
	EXPECT_FALSE(target.IsReadable());
	// Opening for writing must not empty the file that both objects now name.
	EXPECT_EQ(ReadBytes(scratch / "one.Tag"), "abcdef");

	RFile& self = target;
	// Self-assignment re-opens the entry from the object's own reference, so that reference must
	// survive the object being reset.
	target = self;
	EXPECT_EQ(target.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(target), parts_of(original));

	// Assigning a file that was never set leaves the target unset too, instead of keeping its old
	// entry.
	target = RFile();
	EXPECT_EQ(target.InitCheck(), B_NO_INIT);
	EXPECT_EQ(target.EntryRef(), nullptr);
	EXPECT_EQ(parts_of(target), kNoParts);
}

TEST(RFile, SymbolicLinks)
{
	ScratchDir scratch;
	WriteBytes(scratch / "y.Tag", "y");
	// The target is relative and is resolved from the link's folder. The second link points at a
	// name that does not exist.
	symlink("y.Tag", (scratch / "x.lnk").c_str());
	symlink("nothing.Tag", (scratch / "dangling.lnk").c_str());

	// The reference forms describe the target, the entry forms the link.
	entry_ref link = ref_for(scratch / "x.lnk");
	BEntry linkEntry((scratch / "x.lnk").c_str());
	EXPECT_EQ(owned(RFile::ExtensionOf(&link)), Part("Tag"));
	EXPECT_EQ(owned(RFile::FullPathOf(&link)), Part(scratch / "y.Tag"));
	EXPECT_EQ(owned(RFile::ExtensionOf(&linkEntry)), Part("lnk"));
	entry_ref dangling = ref_for(scratch / "dangling.lnk");
	BEntry danglingEntry((scratch / "dangling.lnk").c_str());
	// The reference form follows the link to a missing target and so finds no parts, while the
	// entry form needs only the link itself, which exists.
	EXPECT_EQ(owned(RFile::ExtensionOf(&dangling)), std::nullopt);
	EXPECT_EQ(owned(RFile::ExtensionOf(&danglingEntry)), Part("lnk"));

	// The object keeps the link as its entry, and reads the target.
	RFile file(&link, B_READ_WRITE);
	EXPECT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(parts_of(file).fileName, Part("x.lnk"));
	char byte = 0;
	EXPECT_EQ(file.Read(&byte, 1), 1);
	EXPECT_EQ(byte, 'y');
}

TEST(RFile, DeleteRemovesTheEntryItself)
{
	// The objects are made with new and no pointer to them is kept, so nothing here can use one
	// after its Delete.
	ScratchDir scratch;
	WriteBytes(scratch / "doomed.Tag", "d");
	WriteBytes(scratch / "target.Tag", "t");
	symlink("target.Tag", (scratch / "link.Tag").c_str());

	(new RFile((scratch / "doomed.Tag").c_str(), B_READ_WRITE))->Delete();
	EXPECT_FALSE(BEntry((scratch / "doomed.Tag").c_str()).Exists());

	(new RFile((scratch / "link.Tag").c_str(), B_READ_ONLY))->Delete();
	EXPECT_FALSE(BEntry((scratch / "link.Tag").c_str()).Exists());
	// Only the link goes; its target keeps its content.
	EXPECT_EQ(ReadBytes(scratch / "target.Tag"), "t");

	// Without an entry there is nothing to remove.
	(new RFile)->Delete();
	// Compares the whole listing, so an entry removed or left behind by mistake shows up as well.
	EXPECT_EQ(storage_test::Listing(scratch.Path()), (std::set<std::string>{"target.Tag"}));
}

namespace {

// Files that write down the size of each read or write they are asked for.
class CountingRFile : public RFile {
public:
	using RFile::RFile;
	// CopyTo has to read through this override for the sizes to be seen. The count returned is
	// noted, not the size asked for, so a short read shows its real length.
	ssize_t Read(void* buffer, size_t size) override
	{
		ssize_t count = RFile::Read(buffer, size);
		reads.push_back(count);
		return count;
	}
	std::vector<ssize_t> reads;
};

// A destination that takes only `room` bytes, as a full disk does.
class FullFile : public BFile {
public:
	FullFile(const char* path, size_t room) : BFile(path, B_READ_WRITE), fRoom(room) {}
	ssize_t Write(const void* buffer, size_t size) override
	{
		// Takes what still fits and reports the short count. With 9000 bytes of room a first write
		// of 8192 leaves 808, the next is cut to 808, and a further one gets B_DEVICE_FULL.
		size_t count = size < fRoom ? size : fRoom;
		fRoom -= count;
		return count > 0 ? BFile::Write(buffer, count) : (size > 0 ? B_DEVICE_FULL : 0);
	}

private:
	size_t fRoom;
};

// Repeats the letters 'a' to 'w'. The period of 23 does not divide 8192, so a buffer that is
// repeated, skipped or swapped changes the content.
std::string pattern(size_t size)
{
	std::string bytes(size, '\0');
	for (size_t i = 0; i < size; i++)
		bytes[i] = char('a' + i % 23);
	return bytes;
}

} // namespace

TEST(RFile, CopyToReplacesTheDestinationWithTheRange)
{
	struct Case {
		const char* what;
		off_t start;
		int32 length;
		ssize_t result;
		std::vector<ssize_t> reads;
	};
	const std::string source = pattern(20000);
	// The copy goes in buffers of 8192 bytes and ends after a read that returns less. From 100 to
	// the end is 19900 bytes: 8192, 8192 and 3516. A range of exactly 8192 needs a second read,
	// which returns 0 although the file goes on.
	const Case cases[] = {
		{"whole file", 0, 20000, 20000, {8192, 8192, 3616}},
		{"length 0 means to the end", 100, 0, 19900, {8192, 8192, 3516}},
		{"negative length too", 19990, -5, 10, {10}},
		{"a range inside", 5, 10, 10, {10}},
		{"past the end is cut", 19000, 5000, 1000, {1000}},
		{"exactly one buffer", 0, 8192, 8192, {8192, 0}},
		{"start at the end", 20000, 0, 0, {0}},
	};
	ScratchDir scratch;
	WriteBytes(scratch / "source", source);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Written anew for each case and longer than the 10-byte copies, so old bytes left at the
		// end would be noticed.
		WriteBytes(scratch / "destination", "old content that is longer than some copies");
		CountingRFile file((scratch / "source").c_str(), B_READ_ONLY);
		BFile destination((scratch / "destination").c_str(), B_WRITE_ONLY);
		EXPECT_EQ(file.CopyTo(&destination, c.start, c.length), c.result);
		EXPECT_EQ(file.reads, c.reads);
		EXPECT_EQ(ReadBytes(scratch / "destination"),
			source.substr(size_t(c.start), size_t(c.result)));
	}
}

TEST(RFile, CopyToRefusesOrFailsWithoutPassingForACopy)
{
	ScratchDir scratch;
	WriteBytes(scratch / "source", pattern(20000));
	const std::string old = "untouched";
	WriteBytes(scratch / "destination", old);
	RFile file((scratch / "source").c_str(), B_READ_ONLY);
	BFile readOnly((scratch / "destination").c_str(), B_READ_ONLY);
	BFile unset;
	BFile writable((scratch / "destination").c_str(), B_READ_WRITE);

	EXPECT_EQ(file.CopyTo(nullptr, 0, 10), -1);
	EXPECT_EQ(file.CopyTo(&unset, 0, 10), -1);
	EXPECT_EQ(file.CopyTo(&readOnly, 0, 10), -1);
	EXPECT_EQ(file.CopyTo(&writable, -1, 10), -1);
	// One past the end is refused, while a start of exactly 20000 is an empty copy that returns 0.
	EXPECT_EQ(file.CopyTo(&writable, 20001, 10), -1);
	// The refusals must come before the destination is emptied.
	EXPECT_EQ(ReadBytes(scratch / "destination"), old);

	// A destination that runs out of room after the first buffer.
	FullFile full((scratch / "destination").c_str(), 9000);
	// The result is -1 and not the 9000 bytes that fitted, so a partial copy cannot be taken for a
	// whole one.
	EXPECT_EQ(file.CopyTo(&full, 0, 0), -1);
}
