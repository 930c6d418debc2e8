// The document panels in the real dialog: what they list and what they reply.
#include "tests/harness/FileDialogDriver.h"
#include "tests/harness/RecordingHandler.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include "documents/DirectoryFilePanel.h"
#include "documents/ExtensionsFilePanel.h"

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Messenger.h>
#include <storage/Entry.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorin_test;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// Shows the panels over a prepared scratch directory and checks which entries are listed and which
// messages reach the target. fill_directory lays out the same entries for both tests, and ref_for
// turns paths into references for the start folder and for comparing the reply. A FileDialogDriver
// attached to a panel reads its listing and makes the choice. Listings and replies are waited for,
// as they need not be there at once.
void fill_directory(const ScratchDir& scratch)
{
	for (const char* name : {"a.Language", "b.language", ".Language", "c.Tag", "notes.txt"})
		WriteBytes(scratch / name, "x");
	mkdir((scratch / "folder").c_str(), 0755);
	mkdir((scratch / ".hidden-folder").c_str(), 0755);
	symlink("folder", (scratch / "to-folder").c_str());
	symlink("a.Language", (scratch / "link.txt").c_str());
}

entry_ref ref_for(const std::string& path)
{
	entry_ref ref;
	// A fatal ASSERT cannot be used in a function that returns a value, so a failed lookup is
	// recorded and the test goes on.
	EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
	return ref;
}

} // namespace

TEST(DocumentPanels, ListWhatTheirFiltersAccept)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	// Expected in every listing below whatever the extensions, including the hidden folder and the
	// link to a folder.
	const std::set<std::string> directories{"folder", ".hidden-folder", "to-folder"};

	for (file_panel_mode mode : {B_OPEN_PANEL, B_SAVE_PANEL}) {
		SCOPED_TRACE(mode == B_OPEN_PANEL ? "open" : "save");
		ExtensionsFilePanel panel("Language", nullptr, nullptr, mode, nullptr, &start, false,
			nullptr, false, true);
		FileDialogDriver driver(&panel);
		panel.Show();
		std::set<std::string> expected = directories;
		// "link.txt" is listed for its target, a.Language, despite its own extension.
		expected.insert({"a.Language", "b.language", ".Language", "link.txt"});
		EXPECT_TRUE(driver.WaitForListing(expected)) << driver.Listing().size();
		panel.Hide();
	}

	ExtensionsFilePanel both("Tag", "txt", nullptr, B_OPEN_PANEL, nullptr, &start, false,
		nullptr, false, true);
	FileDialogDriver bothDriver(&both);
	std::set<std::string> expected = directories;
	// The reverse case: "txt" is accepted here, yet "link.txt" stays out because its target is
	// a.Language.
	expected.insert({"c.Tag", "notes.txt"});
	EXPECT_TRUE(bothDriver.WaitForListing(expected)) << bothDriver.Listing().size();

	DirectoryFilePanel folders(B_OPEN_PANEL, nullptr, &start, false, nullptr, false, true);
	FileDialogDriver foldersDriver(&folders);
	EXPECT_TRUE(foldersDriver.WaitForListing(directories)) << foldersDriver.Listing().size();
}

TEST(DocumentPanels, TheDirectoryPanelRepliesWithTheChosenDirectory)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	DeliveryLog log;
	// Quit() deletes the looper, so it is made with new and not deleted here. The handler lives on
	// the stack and is removed before that.
	BLooper* looper = new BLooper("panel target");
	RecordingHandler handler(&log, "target");
	looper->AddHandler(&handler);
	BMessenger target(&handler);

	DirectoryFilePanel panel(B_OPEN_PANEL, &target, &start, false, nullptr, false, true);
	FileDialogDriver driver(&panel);
	panel.Show();
	// The entry has to be listed before it can be chosen.
	ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count("folder") > 0; }));
	driver.Choose("folder");
	// A choice sends two messages, the reference and then B_CANCEL as the panel closes. Waiting
	// for only one could compare the log too early.
	ASSERT_TRUE(WaitUntil([&] { return log.size() >= 2; }));
	EXPECT_EQ(codes(log), (std::vector<uint32>{B_REFS_RECEIVED, B_CANCEL}));
	entry_ref chosen;
	EXPECT_EQ(log[0].message.FindRef("refs", &chosen), B_OK);
	EXPECT_EQ(chosen, ref_for(scratch / "folder"));

	looper->RemoveHandler(&handler);
	looper->Quit();
}
