// What a page says when its save meets a file that another program changed, or cannot be
// done: the question before overwriting, and the reason after "Could not save the file.".
#include "tests/documents/DocumentTestSupport.h"

#include "storage/SystemCalls.h"

#include "documents/Alerts.h"
#include "documents/DocumentSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace quorin_test;

namespace {

// The buttons of the question.
enum : int32 {
	// The values are button indexes, in the order "Cancel", "Overwrite" that the test below
	// checks.
	kKeepTheirs = 0,
	kOverwrite = 1,
};

// While it lives, the question about a changed file is answered with `answer`, the save
// question with "Yes", any other alert with its only button; every alert is written down.
class AnswerOverwrite {
public:
	explicit AnswerOverwrite(int32 answer)
	{
		// The responder holds a pointer to this object, so it may only stay installed while the
		// object lives. Keeping the previous one lets two of these nest, provided they end in
		// reverse order.
		fPrevious = BAlert::SetTestResponder([this, answer](const AlertRecord& record) {
			records.push_back(record);
			if (record.text == kChangedByAnotherProgramText)
				return answer;
			// Both casts give int32, the type of `answer`, because a lambda's returns must agree
			// on one type.
			return record.text == kSaveQuestion ? int32(kYes) : int32(0);
		});
	}
	~AnswerOverwrite() { BAlert::SetTestResponder(std::move(fPrevious)); }

	std::vector<AlertRecord> records;

private:
	BAlert::TestResponder fPrevious;
};

class SaveOutcomeTest : public DocumentTest {
protected:
	// The document's file is `path`, its content "unsaved words", not saved yet.
	void StartWithChanges(const std::string& path)
	{
		Reset();
		WriteDataFile(path, "current words");
		OpenFile(path);
		ASSERT_EQ(CurrentPath(), path);
		Edit("unsaved words");
	}
};

INSTANTIATE_TEST_SUITE_P(Pages, SaveOutcomeTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

TEST_P(SaveOutcomeTest, AFileChangedBehindThePagesBackIsOverwrittenOnlyWhenTheUserSaysSo)
{
	struct Change {
		const char* name;
		std::function<void(const std::string& path)> make;
	};
	// Three ways to lose the file the page knows: a different file under the same name, the same
	// file with new bytes, and no file at all.
	const Change changes[] = {
		{ "replaced by another program's file",
			[this](const std::string& path) {
				WriteDataFile(Path("theirs"), "their words");
				ASSERT_EQ(rename(Path("theirs").c_str(), path.c_str()), 0);
			} },
		{ "written in place", [this](const std::string& path) {
			 WriteDataFile(Path("theirs"), "their words");
			 // Copies the finished bytes into the existing file, so the content is valid data but
			 // no rename takes place.
			 storage_test::WriteBytes(path, storage_test::ReadBytes(Path("theirs")));
			 unlink(Path("theirs").c_str());
		 } },
		{ "removed", [](const std::string& path) {
			 ASSERT_EQ(unlink(path.c_str()), 0);
		 } },
	};
	for (const Change& change : changes) {
		for (int32 answer : { kKeepTheirs, kOverwrite }) {
			SCOPED_TRACE(std::string(change.name) + ", answer " + std::to_string(answer));
			const std::string path = Path("current");
			// Clears what the round before left. On the first round there is nothing to remove,
			// and the result is ignored.
			unlink(path.c_str());
			StartWithChanges(path);
			// Must come after the page has opened the file, or the page would simply know the
			// changed one.
			change.make(path);
			// False only for the removed file; when the user cancels, that file must stay missing.
			const bool present = access(path.c_str(), F_OK) == 0;
			const std::string theirs = present ? storage_test::ReadBytes(path) : "";

			AnswerOverwrite answers(answer);
			Send(kMsgSaveFile);
			ASSERT_EQ(texts_of(answers.records),
				std::vector<std::string>{ kChangedByAnotherProgramText });
			EXPECT_EQ(answers.records[0].buttons,
				(std::vector<std::string>{ "Cancel", "Overwrite" }));
			EXPECT_EQ(CurrentPath(), path);
			if (answer == kKeepTheirs) {
				EXPECT_EQ(access(path.c_str(), F_OK) == 0, present);
				if (present) {
					// Compared inside EXPECT_TRUE, which keeps the raw file bytes out of a failure
					// message.
					EXPECT_TRUE(storage_test::ReadBytes(path) == theirs);
				}
				EXPECT_TRUE(IsChanged());
				EXPECT_EQ(Content(), "unsaved words");
				continue;
			}
			EXPECT_EQ(ReadDataFile(path), "unsaved words");
			EXPECT_FALSE(IsChanged());

			// What the page saved is the file it expects from now on.
			Edit("later words");
			// Would cancel the save if the question came again. No alert and "later words" on disk
			// show that the page now expects the file it wrote itself.
			AnswerOverwrite later(kKeepTheirs);
			Send(kMsgSaveFile);
			EXPECT_TRUE(later.records.empty());
			EXPECT_EQ(ReadDataFile(path), "later words");
		}
	}
}

TEST_P(SaveOutcomeTest, ClosingWithAFileChangedBehindThePagesBackAsksAndCanStayOpen)
{
	const std::string path = Path("current");
	StartWithChanges(path);
	WriteDataFile(Path("theirs"), "their words");
	ASSERT_EQ(rename(Path("theirs").c_str(), path.c_str()), 0);

	{
		// The block restores the earlier responder before the second attempt installs its own
		// answer.
		AnswerOverwrite answers(kKeepTheirs);
		window->PostMessage(B_QUIT_REQUESTED);
		ASSERT_TRUE(RunLoopersUntilIdle());
		// Closing asks twice, in this order: "Yes" to saving leads to the question about the
		// changed file, and cancelling that one stops the quit.
		EXPECT_EQ(texts_of(answers.records),
			(std::vector<std::string>{ kSaveQuestion, kChangedByAnotherProgramText }));
		EXPECT_EQ(test_app()->QuitRequests(), 0);
		EXPECT_EQ(ReadDataFile(path), "their words");
		EXPECT_TRUE(IsChanged());
	}
	AnswerOverwrite answers(kOverwrite);
	window->PostMessage(B_QUIT_REQUESTED);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// The count is a total, so 1 also confirms that the first attempt asked for no quit.
	EXPECT_EQ(test_app()->QuitRequests(), 1);
	EXPECT_EQ(ReadDataFile(path), "unsaved words");
}

// Stands in for write. The errno it sets is what the save has to turn into the words about a full
// disk.
ssize_t disk_full(int, const void*, size_t)
{
	errno = ENOSPC;
	return -1;
}

// A global, because the system call table takes a plain function that cannot carry state. It has
// to be reset before each use.
int gFsyncCalls = 0;

// The file's own flush works; the folder's, after the rename, fails.
int folder_flush_fails(int fd)
{
	// Counts the calls: the first flushes the file and passes through to the real fsync, the
	// second is the folder's and fails with EIO.
	if (++gFsyncCalls == 2) {
		errno = EIO;
		return -1;
	}
	return fsync(fd);
}

TEST_P(SaveOutcomeTest, EachFailureIsSaidInWords)
{
	// A folder of its own, so that it can be renamed or removed while the scratch folder stays.
	const std::string folder = scratch / "folder";
	const std::string path = folder + "/" + Name("current");
	struct Case {
		const char* name;
		std::function<void()> make;
		std::string text;
		bool saved;
	};
	const Case cases[] = {
		{ "the folder renamed",
			[&]() { ASSERT_EQ(rename(folder.c_str(), (scratch / "renamed").c_str()), 0); },
			"Could not save the file. The folder \"" + folder + "\" no longer exists.", false },
		{ "the folder removed",
			[&]() {
				// The file goes first, since rmdir removes only an empty folder.
				ASSERT_EQ(unlink(path.c_str()), 0);
				ASSERT_EQ(rmdir(folder.c_str()), 0);
			},
			"Could not save the file. The folder \"" + folder + "\" no longer exists.", false },
		{ "the disk full", []() { BPrivate::gStorageSystemCalls.write = disk_full; },
			"Could not save the file. The disk is full.", false },
		{ "the folder not flushed",
			[]() {
				gFsyncCalls = 0;
				BPrivate::gStorageSystemCalls.fsync = folder_flush_fails;
			},
			"The file was saved, but it may not be on the disk yet: its folder could not be "
			"flushed.",
			true },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Both names are cleared because an earlier case may have left the folder under either
		// one, and mkdir fails if it exists.
		storage_test::RemoveAll(folder);
		storage_test::RemoveAll(scratch / "renamed");
		ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
		StartWithChanges(path);
		// Runs only after the file is written, opened and edited, so the failure hits the save and
		// not the preparation.
		c.make();
		AnswerOverwrite answers(kKeepTheirs);
		Send(kMsgSaveFile);
		// Put back before the checks, so that they and the next case use the real calls.
		BPrivate::reset_storage_system_calls();
		EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{ c.text });
		// A failed folder flush comes after the rename, so the new content is already in place and
		// the page counts as saved. The other failures leave it changed.
		EXPECT_EQ(IsChanged(), !c.saved);
		EXPECT_EQ(CurrentPath(), path);
		if (c.saved) {
			EXPECT_EQ(ReadDataFile(path), "unsaved words");
		}
	}
}

TEST_P(SaveOutcomeTest, AFileThatWouldChangeHandsIsNotSaved)
{
	// Root's file, which anyone may write, in a folder anyone may write: a new file made by
	// another user would be theirs.
	ASSERT_EQ(chmod(scratch.Path().c_str(), 0777), 0);
	const std::string path = Path("current");
	StartWithChanges(path);
	ASSERT_EQ(chmod(path.c_str(), 0666), 0);
	const std::string bytes = storage_test::ReadBytes(path);
	BView* page = Page();
	BMessage save(kMsgSaveFile);
	int code = storage_test::RunInChild([&]() {
		// The group is changed before the user: once root's user is given up, the process may no
		// longer change its group.
		if (geteuid() != 0 || setresgid(65534, 65534, 65534) != 0
			|| setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		AnswerOverwrite answers(kKeepTheirs);
		// Called directly instead of posted, so the save runs in this thread of the child and is
		// finished when the call returns.
		page->MessageReceived(&save);
		if (texts_of(answers.records)
			!= std::vector<std::string>{ "Could not save the file. A new file could not be "
										 "given its owner, access rights or extended "
										 "attributes, so it was left as it was." })
			return 10;
		if (!IsChanged())
			return 11;
		return 0;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "needs root, to make a file of root's that another user saves";
	EXPECT_EQ(code, 0);
	EXPECT_TRUE(storage_test::ReadBytes(path) == bytes);
	// A single entry in the folder shows that the refused save left no new file behind.
	EXPECT_EQ(storage_test::Listing(scratch.Path()), std::set<std::string>{ Name("current") });
}

} // namespace
