// The document commands of each page: how the document's state (its file, its changes) moves,
// and every answer to the save question before New, Open, a drop and closing.
#include "tests/documents/DocumentTestSupport.h"
#include "tests/harness/AlertResponder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Each test on this fixture runs once for the tag page and once for the language page, so its body
// has to reach the page through the fixture's helpers.
class CommandsTest : public DocumentTest {
};

INSTANTIATE_TEST_SUITE_P(Pages, CommandsTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(CommandsTest, TheDocumentMovesBetweenFilesAndChangesAsTheUserWorks)
{
	// Expected results are named relative to the state before the event, so one row serves every
	// starting state.
	enum FileAfter { kSameFile, kNoFile, kOpenedFile, kSavedFile, kSavedAsFile };
	enum ChangedAfter { kKept, kChanged, kUnchanged };
	enum Event { kEdit, kNew, kOpen, kOpenMissing, kSave, kSaveAs };
	struct Row {
		const char* what;
		Event event;
		FileAfter file;
		ChangedAfter changed;
	};
	// Each of the six rows runs from four starting states, with or without a file and changed or
	// not, which makes 24 combinations for a page.
	const Row rows[] = {
		{"an edit", kEdit, kSameFile, kChanged},
		{"New past the question", kNew, kNoFile, kUnchanged},
		{"a file opened", kOpen, kOpenedFile, kUnchanged},
		// The document stays, and its file with it.
		{"a file that cannot be opened", kOpenMissing, kSameFile, kKept},
		// Into the document's file, or through the save panel when it has none.
		{"Save", kSave, kSavedFile, kUnchanged},
		{"Save as", kSaveAs, kSavedAsFile, kUnchanged},
	};
	const std::string first = Path("first");
	const std::string other = Path("other");
	const std::string missing = Path("missing");
	const std::string savedAs = Path("saved as");

	for (bool withFile : {false, true}) {
		for (bool changed : {false, true}) {
			for (const Row& row : rows) {
				SCOPED_TRACE(std::string(row.what) + (withFile ? ", with a file" : ", no file")
					+ (changed ? ", changed" : ", unchanged"));
				Reset();
				// Written again for each combination, because Save on a document with a file
				// writes into the first one.
				WriteDataFile(first, "first words");
				WriteDataFile(other, "other words");
				if (withFile)
					OpenFile(first);
				if (changed)
					Edit("edited words");
				// Read after the setup, so "same file" means the first file or, for a document
				// without one, the empty path.
				std::string before = CurrentPath();

				// "No" lets New and Open go past the question without saving, so a changed
				// document gives way as an unchanged one does.
				AnswerQuestions answers(kNo);
				switch (row.event) {
					case kEdit:
						Edit("more words");
						break;
					case kNew:
						Send(kMsgNewFile);
						break;
					case kOpen:
						OpenFile(other);
						break;
					// The reference is put together from the directory and a name that was never
					// written, so it is well formed but leads to no file.
					case kOpenMissing: {
						BMessage message(B_REFS_RECEIVED);
						entry_ref ref(scratch.Path().c_str(), Name("missing").c_str());
						message.AddRef("refs", &ref);
						Send(&message);
						break;
					}
					case kSave:
						Send(kMsgSaveFile);
						// Save asks for a name only when the document has no file; SaveAs then
						// stands for the user's reply to the panel.
						EXPECT_EQ(Document()->SavePanel()->IsShowing(), !withFile);
						if (!withFile)
							SaveAs(scratch.Path(), Name("saved as"));
						break;
					case kSaveAs:
						Send(kMsgSaveFileAs);
						// Save as shows the panel even for a document that already has a file.
						EXPECT_TRUE(Document()->SavePanel()->IsShowing());
						SaveAs(scratch.Path(), Name("saved as"));
						break;
				}

				std::string expected;
				switch (row.file) {
					case kSameFile:
						expected = before;
						break;
					case kNoFile:
						expected = "";
						break;
					case kOpenedFile:
						expected = other;
						break;
					case kSavedFile:
						expected = withFile ? first : savedAs;
						break;
					case kSavedAsFile:
						expected = savedAs;
						break;
				}
				EXPECT_EQ(CurrentPath(), expected);
				// "Kept" takes the starting state: after a missing file, a changed document is
				// still changed and an unchanged one still unchanged.
				bool expectChanged = row.changed == kChanged
					|| (row.changed == kKept && changed);
				EXPECT_EQ(IsChanged(), expectChanged);
				if (row.event == kSave || row.event == kSaveAs) {
					// Compared with the page rather than a fixed text, since what is saved depends
					// on the starting state: the first file's words, the edited words or nothing.
					EXPECT_EQ(ReadDataFile(expected), Content());
				}
				if (row.event == kOpen) {
					EXPECT_EQ(Content(), "other words");
				}
				// The next combination must find no file under this name; where none was made, the
				// call simply fails.
				unlink(savedAs.c_str());
			}
		}
	}
}

TEST_P(CommandsTest, EveryAnswerToTheSaveQuestion)
{
	enum Command { kNewCommand, kOpenCommand, kDropCommand, kCloseCommand };
	enum Setup { kWithFile, kWithoutFile, kWithForeignFile };
	struct Case {
		int32 answer;
		Setup setup;
		// Whether the command is carried out once the question is answered.
		bool goesOn;
		// Whether the edit reaches the document's own file before the command goes on.
		bool savesFirst;
		bool showsSavePanel;
		bool reportsFailure;
	};
	const Case cases[] = {
		{kCancel, kWithFile, false, false, false, false},
		{kNo, kWithFile, true, false, false, false},
		{kYes, kWithFile, true, true, false, false},
		// The save panel instead, and the command is given up.
		{kYes, kWithoutFile, false, false, true, false},
		// A file that is no data file any more cannot take the save; the document stays.
		{kYes, kWithForeignFile, false, false, false, true},
	};
	const std::string current = Path("current");
	const std::string chosen = Path("chosen");
	const std::string foreign = Path("foreign");
	const std::string foreignBytes = "not a data file";

	for (Command command : {kNewCommand, kOpenCommand, kDropCommand, kCloseCommand}) {
		for (const Case& c : cases) {
			SCOPED_TRACE("command " + std::to_string(command) + ", answer "
				+ std::to_string(c.answer) + ", setup " + std::to_string(c.setup));
			Reset();
			WriteDataFile(current, "current words");
			WriteDataFile(chosen, "chosen words");
			// It has to be a sound data file at first, since the page must load it to take it as
			// its own; its bytes are replaced only after that.
			WriteDataFile(foreign, "foreign words");
			{
				// This responder ends with the block, so alerts raised during the setup do not
				// count among those of the command.
				AnswerQuestions setup(kNo);
				if (c.setup == kWithFile)
					OpenFile(current);
				else if (c.setup == kWithForeignFile)
					OpenFile(foreign);
			}
			// Another program has made the document's file something else since.
			storage_test::WriteBytes(foreign, foreignBytes);
			Edit("unsaved words");
			std::string fileBefore = CurrentPath();

			AnswerQuestions answers(c.answer);
			switch (command) {
				case kNewCommand:
					Send(kMsgNewFile);
					break;
				case kOpenCommand:
					OpenFile(chosen);
					break;
				case kDropCommand: {
					BMessage drop = Refs(chosen);
					// A drop carries the same references as an open and differs only in the
					// message's code.
					drop.what = B_SIMPLE_DATA;
					Send(&drop);
					break;
				}
				case kCloseCommand:
					// Posting only queues the message; the close has been handled once the loopers
					// have run until idle.
					window->PostMessage(B_QUIT_REQUESTED);
					ASSERT_TRUE(RunLoopersUntilIdle());
					break;
			}

			// The question comes first and a failed save adds its report after it, so "Yes" with
			// the foreign file gives two alerts and every other case one.
			std::vector<std::string> expectedAlerts = {kSaveQuestion};
			if (c.reportsFailure)
				expectedAlerts.push_back(std::string(kCouldNotSave)
					+ " It is not a data file, so it was left as it was.");
			ASSERT_EQ(texts_of(answers.records), expectedAlerts);
			const AlertRecord& question = answers.records[0];
			EXPECT_EQ(question.title, "Alert");
			EXPECT_EQ(question.buttons, (std::vector<std::string>{"Cancel", "No", "Yes"}));
			EXPECT_EQ(question.spacing, B_OFFSET_SPACING);
			EXPECT_EQ(question.width, B_WIDTH_AS_USUAL);
			EXPECT_EQ(question.type, B_WARNING_ALERT);

			// Checked in every setup: when the document has no file or the foreign one, "current"
			// must keep its old words too.
			EXPECT_EQ(ReadDataFile(current), c.savesFirst ? "unsaved words" : "current words");
			EXPECT_EQ(storage_test::ReadBytes(foreign), foreignBytes);
			EXPECT_EQ(Document()->SavePanel()->IsShowing(), c.showsSavePanel);
			if (command == kCloseCommand) {
				// An agreed close reaches the application as one quit request, and the window
				// object is still alive whether or not the close was agreed to.
				EXPECT_EQ(test_app()->QuitRequests(), c.goesOn ? 1 : 0);
				EXPECT_TRUE(guard->Alive());
			}
			// Closing takes the other branch even when it goes on, because it does not replace the
			// document. After "Yes" with a file the words stay and are no longer marked as
			// changed; after "No" they stay marked.
			if (c.goesOn && command != kCloseCommand) {
				EXPECT_EQ(Content(), command == kNewCommand ? "" : "chosen words");
				EXPECT_EQ(CurrentPath(), command == kNewCommand ? "" : chosen);
				EXPECT_FALSE(IsChanged());
			} else {
				// Kept; closing with "No" keeps the changes marked for the next time.
				EXPECT_EQ(Content(), "unsaved words");
				EXPECT_EQ(CurrentPath(), fileBefore);
				EXPECT_EQ(IsChanged(), !c.savesFirst);
			}
		}
	}
}

TEST_P(CommandsTest, AnUnchangedDocumentGoesWithoutAQuestion)
{
	const std::string chosen = Path("chosen");
	WriteDataFile(chosen, "chosen words");
	// With "Cancel" as the answer, an unexpected question would also stop its command, so the
	// checks of content and path would fail along with the count of alerts.
	AnswerQuestions answers(kCancel);

	OpenFile(chosen);
	EXPECT_EQ(Content(), "chosen words");
	Send(kMsgNewFile);
	BMessage drop = Refs(chosen);
	drop.what = B_SIMPLE_DATA;
	Send(&drop);
	EXPECT_EQ(CurrentPath(), chosen);
	Send(kMsgNewFile);
	EXPECT_EQ(Content(), "");
	EXPECT_EQ(CurrentPath(), "");
	window->PostMessage(B_QUIT_REQUESTED);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(test_app()->QuitRequests(), 1);
	EXPECT_TRUE(answers.records.empty());
}

TEST_P(CommandsTest, AYesWithoutAFileSavesThroughThePanelAndTheUserStartsAgain)
{
	AnswerQuestions answers(kYes);
	Edit("kept words");
	Send(kMsgNewFile);
	ASSERT_TRUE(Document()->SavePanel()->IsShowing());
	// "Yes" without a file gives New up in favour of the panel, so the words must still be there.
	EXPECT_EQ(Content(), "kept words");

	SaveAs(scratch.Path(), Name("named"));
	EXPECT_EQ(Content(), "kept words");
	EXPECT_FALSE(IsChanged());
	EXPECT_EQ(CurrentPath(), Path("named"));
	EXPECT_EQ(ReadDataFile(Path("named")), "kept words");

	// New has to be sent again, since the save through the panel does not resume the one given up.
	Send(kMsgNewFile);
	EXPECT_EQ(Content(), "");
	EXPECT_EQ(CurrentPath(), "");
	// One question for the whole test: the second New finds the document saved and does not ask.
	EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
}

namespace {

// The whole window: both pages' documents at once.
class ClosingTest : public DocumentTest {
protected:
	// Makes the changes on the pages asked for and checks both marks exactly, so a page passed as
	// false must already be unchanged when this is called. A failed ASSERT leaves only this
	// helper, not the test that called it.
	void EditBoth(bool tags, bool words)
	{
		if (tags) {
			TagEditorViewTestAccess::TagName(window->TagEditor())->SetText("body");
			Send(kMsgAddTag, window->TagEditor());
		}
		if (words) {
			LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), WORDSET_KEYWORDS)
				->SetText("while");
			ASSERT_TRUE(RunLoopersUntilIdle());
		}
		ASSERT_EQ(window->TagEditor()->IsChanged(), tags);
		ASSERT_EQ(window->LanguageEditor()->IsChanged(), words);
	}

	void Close()
	{
		window->PostMessage(B_QUIT_REQUESTED);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// Declaring this Send hides the base class's overloads of that name, which is why the call
	// inside is qualified.
	void Send(uint32 what, BHandler* target)
	{
		BMessage message(what);
		DocumentTest::Send(&message, target);
	}
};

// The tests here address both pages themselves, so a second parameter value would only repeat
// them.
INSTANTIATE_TEST_SUITE_P(Window, ClosingTest, ::testing::Values(kTagPage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(ClosingTest, TheTagPageIsAskedFirstAndTheLanguagePageOnlyWhenItAgreed)
{
	struct Case {
		const char* what;
		bool tagsChanged;
		bool wordsChanged;
		std::deque<int32> answers;
		// Fewer than the changed pages when the tag page stops the close: "Cancel" there leaves
		// the language page unasked.
		size_t questions;
		int quitRequests;
		// Which save panel a "Yes" without a file brought up.
		bool tagPanel;
		bool languagePanel;
	};
	// Neither page has a file here, so "Yes" brings up that page's save panel and stops the close.
	// "No, then Yes" therefore asks twice, shows the language page's panel and sends no quit
	// request.
	const Case cases[] = {
		{"nothing changed", false, false, {}, 0, 1, false, false},
		{"Cancel on the tag page", true, true, {kCancel}, 1, 0, false, false},
		{"Yes on the tag page", true, true, {kYes}, 1, 0, true, false},
		{"No, then Yes on the language page", true, true, {kNo, kYes}, 2, 0, false, true},
		{"No on both", true, true, {kNo, kNo}, 2, 1, false, false},
		{"only the language page changed", false, true, {kYes}, 1, 0, false, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		{
			// Clears what the case before left on both pages. The responder ends with the block,
			// before the scripted one for this case is set up.
			AnswerQuestions answers(kNo);
			Send(kMsgNewFile, window->TagEditor());
			Send(kMsgNewFile, window->LanguageEditor());
		}
		// A case answered with "Yes" leaves its panel showing, which would upset the next case's
		// checks.
		HidePanels();
		// The count adds up over closes, while each case expects only its own 0 or 1.
		test_app()->ResetQuitRequests();
		EditBoth(c.tagsChanged, c.wordsChanged);

		ScriptedAlerts alerts(c.answers);
		Close();
		EXPECT_EQ(alerts.records.size(), c.questions);
		EXPECT_EQ(test_app()->QuitRequests(), c.quitRequests);
		EXPECT_EQ(window->TagEditor()->Document()->SavePanel()->IsShowing(), c.tagPanel);
		EXPECT_EQ(window->LanguageEditor()->Document()->SavePanel()->IsShowing(),
			c.languagePanel);
		EXPECT_TRUE(guard->Alive());
	}
}

TEST_P(ClosingTest, ChangesGivenUpOnACloseThatDidNotHappenAreAskedAboutAgain)
{
	EditBoth(true, true);
	{
		// "No" on the tag page, "Cancel" on the language page: the window stays.
		ScriptedAlerts alerts({kNo, kCancel});
		Close();
		EXPECT_EQ(alerts.records.size(), 2u);
		EXPECT_EQ(test_app()->QuitRequests(), 0);
	}
	// The tag page's "No" held only for that close; its changes are still marked after the
	// language page stopped it.
	EXPECT_TRUE(window->TagEditor()->IsChanged());
	ScriptedAlerts alerts({kNo, kNo});
	Close();
	// Both pages ask again, the tag page included, although it was already answered once.
	EXPECT_EQ(alerts.records.size(), 2u);
	EXPECT_EQ(test_app()->QuitRequests(), 1);
}

TEST_P(ClosingTest, EachPageIsShownBeforeItAsks)
{
	struct Case {
		const char* what;
		// Tab 0 is the tag page and tab 1 the language page.
		long shownBefore;
		bool tagsChanged;
		bool wordsChanged;
		// The tab shown at each question, and after the last.
		std::vector<long> shownAtQuestions;
		long shownAfter;
	};
	// With both pages changed and tab 1 showing, the close moves to tab 0 for the first question
	// and back to tab 1 for the second, where it stays. An unchanged page is never brought
	// forward.
	const Case cases[] = {
		{"both changed, closed on the language page", 1, true, true, {0, 1}, 1},
		{"both changed, closed on the tag page", 0, true, true, {0, 1}, 1},
		{"only the tag page changed, closed on the language page", 1, true, false, {0}, 0},
		{"only the language page changed, closed on the tag page", 0, false, true, {1}, 1},
		{"nothing changed: the page shown stays", 1, false, false, {}, 1},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		{
			AnswerQuestions answers(kNo);
			Send(kMsgNewFile, window->TagEditor());
			Send(kMsgNewFile, window->LanguageEditor());
		}
		EditBoth(c.tagsChanged, c.wordsChanged);
		// Chosen after the edits, so that the close starts from this tab whatever the edits did.
		window->TabView()->SelectTab(c.shownBefore);
		ASSERT_TRUE(RunLoopersUntilIdle());

		std::vector<long> shown;
		// The tab has to be read while the question is being asked, so this responder notes it
		// before answering "No"; looking after the close would show only the last tab.
		BAlert::TestResponder previous
			= BAlert::SetTestResponder([&](const AlertRecord&) -> int32 {
				  shown.push_back(window->TabView()->SelectedTab());
				  return kNo;
			  });
		Close();
		// The responder refers to this round's list of tabs, so the previous one must be put back
		// before the list goes out of scope.
		BAlert::SetTestResponder(std::move(previous));
		EXPECT_EQ(shown, c.shownAtQuestions);
		EXPECT_EQ(window->TabView()->SelectedTab(), c.shownAfter);
	}
}
