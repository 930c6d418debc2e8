// The panels' filters, asked about entries the way a panel asks: the entry's reference, its
// node and its own stat record.
#include "tests/platform/storage/StorageTestSupport.h"

#include "documents/DirectoryFileFilter.h"
#include "documents/ExtensionsFileFilter.h"

#include <storage/Entry.h>
#include <storage/Node.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// Runs the extension and directory filters over real entries made in a scratch directory and
// compares the outcome with fixed expectations. ask() gathers what Filter needs for one path and
// returns both the verdict and the file type found in the record afterwards. The first test reads
// the verdicts, the second the type. Both make their entries before the first question, because a
// link can only be followed once its target is on disk.
struct Answer {
	bool accepted;
	mode_t typeAfter;  // the file type the filter left in the record
};

Answer ask(BRefFilter& filter, const std::string& path)
{
	entry_ref ref;
	EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
	struct stat st;
	// lstat describes the link itself, so for a link the record starts as S_IFLNK and a different
	// type afterwards must come from the filter. stat would resolve the link beforehand and hide
	// that work.
	EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
	BNode node(&ref);
	bool accepted = filter.Filter(&ref, &node, &st, "application/octet-stream");
	// The mask drops the permission bits, so a directory made with 0755 compares equal to plain
	// S_IFDIR.
	return Answer{accepted, st.st_mode & S_IFMT};
}

} // namespace

TEST(PanelFilters, WhichEntriesEachFilterLists)
{
	enum Kind { kFile, kDirectory, kFifo, kLink };
	struct Case {
		const char* entry;
		Kind kind;
		const char* linkTo;
		bool language;   // accepts "Language"
		bool three;      // accepts "tag", nothing, "LANGUAGE"
		bool none;       // three null extensions
		bool directory;  // the directory filter
	};
	// An extension only has to begin with the filter's, whatever the case: "a.Languages" passes
	// for "Language", "a.Lang" is too short. ".Language.bak" fails because the match is not at its
	// last dot. A link goes by its target's name, so "to-text.Language" is refused for a.txt.
	const Case cases[] = {
		{"a.Language", kFile, nullptr, true, true, false, false},
		{"a.language", kFile, nullptr, true, true, false, false},
		{"a.LANGUAGE", kFile, nullptr, true, true, false, false},
		{"a.Languages", kFile, nullptr, true, true, false, false},
		{"a.Language2", kFile, nullptr, true, true, false, false},
		{".Language", kFile, nullptr, true, true, false, false},
		{"a.Lang", kFile, nullptr, false, false, false, false},
		{"a.txt", kFile, nullptr, false, false, false, false},
		{"Language", kFile, nullptr, false, false, false, false},
		{".Language.bak", kFile, nullptr, false, false, false, false},
		{"a.", kFile, nullptr, false, false, false, false},
		{"a.Tag", kFile, nullptr, false, true, false, false},
		{"a.TAGS", kFile, nullptr, false, true, false, false},
		{"fifo.Language", kFifo, nullptr, true, true, false, false},
		{"folder", kDirectory, nullptr, true, true, true, true},
		{"folder.txt", kDirectory, nullptr, true, true, true, true},
		{"to-folder.lnk", kLink, "folder", true, true, true, true},
		{"to-language.lnk", kLink, "a.Language", true, true, false, false},
		{"to-text.Language", kLink, "a.txt", false, false, false, false},
		{"dangling.Language", kLink, "nothing.Language", false, false, false, false},
	};
	ScratchDir scratch;
	for (const Case& c : cases) {
		std::string path = scratch / c.entry;
		switch (c.kind) {
			case kFile: WriteBytes(path, "x"); break;
			case kDirectory: mkdir(path.c_str(), 0755); break;
			case kFifo: mkfifo(path.c_str(), 0644); break;
			// The target is stored as text relative to the link's own directory, and symlink
			// succeeds even when it names nothing, as for "nothing.Language".
			case kLink: symlink(c.linkTo, path.c_str()); break;
		}
	}

	ExtensionsFileFilter language("Language", nullptr, nullptr);
	// The null in the middle must neither end the search, since "LANGUAGE" after it still has to
	// match, nor accept everything, since a.txt stays refused.
	ExtensionsFileFilter three("tag", nullptr, "LANGUAGE");
	ExtensionsFileFilter none(nullptr, nullptr, nullptr);
	DirectoryFileFilter directory;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.entry);
		std::string path = scratch / c.entry;
		EXPECT_EQ(ask(language, path).accepted, c.language);
		EXPECT_EQ(ask(three, path).accepted, c.three);
		EXPECT_EQ(ask(none, path).accepted, c.none);
		EXPECT_EQ(ask(directory, path).accepted, c.directory);
	}
}

TEST(PanelFilters, ALinkIsJudgedByItsTargetsRecord)
{
	ScratchDir scratch;
	mkdir((scratch / "folder").c_str(), 0755);
	WriteBytes(scratch / "a.Tag", "x");
	symlink("folder", (scratch / "to-folder").c_str());
	symlink("a.Tag", (scratch / "to-file").c_str());
	symlink("nothing", (scratch / "dangling").c_str());

	ExtensionsFileFilter extensions("Tag", nullptr, nullptr);
	DirectoryFileFilter directories;
	// The casts give the list one element type. Each ask() takes a fresh record, so the second
	// filter cannot profit from what the first one wrote.
	for (BRefFilter* filter : {static_cast<BRefFilter*>(&extensions),
			 static_cast<BRefFilter*>(&directories)}) {
		EXPECT_EQ(ask(*filter, scratch / "to-folder").typeAfter, mode_t(S_IFDIR));
		EXPECT_EQ(ask(*filter, scratch / "to-file").typeAfter, mode_t(S_IFREG));
		// Nothing to follow: the record stays the link's.
		EXPECT_EQ(ask(*filter, scratch / "dangling").typeAfter, mode_t(S_IFLNK));
		EXPECT_EQ(ask(*filter, scratch / "a.Tag").typeAfter, mode_t(S_IFREG));
	}
}
