// The question before a save of a document with likely mistakes, on both pages: what it says,
// and that only "Save anyway" lets the save, or the save panel, go on.
#include "tests/documents/DocumentTestSupport.h"
#include "tests/harness/AlertResponder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

enum : int32 {
	kCancelSave = 0,
	kSaveAnyway = 1,
};

const char* const kWords = "a b c d e f g";

class SaveChecksTest : public DocumentTest {
protected:
	// Seven mistakes: on the tag page each name is two tags, on the language page each word
	// stands in Keywords and Custom set 1.
	void EditWithMistakes()
	{
		if (IsTagPage()) {
			Edit("a a b b c c d d e e f f g g");
			return;
		}
		Edit(kWords);
		LanguageEditorViewTestAccess::WordSet(window->LanguageEditor(), WORDSET_CUSTOM_1)
			->SetText(kWords);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	std::string FirstMistake() const
	{
		return IsTagPage() ? "tag \"a\" appears 2 times" : "word \"a\" is in Keywords and Custom set 1";
	}
};

INSTANTIATE_TEST_SUITE_P(Pages, SaveChecksTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

TEST_P(SaveChecksTest, OnlySaveAnywayLetsTheSaveGoOn)
{
	struct Case {
		const char* name;
		uint32 command;
		bool withFile;
		std::deque<int32> answers;
		bool written;
		bool panel;
	};
	const Case cases[] = {
		{"Save, Cancel", kMsgSaveFile, true, {kCancelSave}, false, false},
		{"Save, Save anyway", kMsgSaveFile, true, {kSaveAnyway}, true, false},
		{"Save without a file, Cancel", kMsgSaveFile, false, {kCancelSave}, false, false},
		{"Save without a file, Save anyway", kMsgSaveFile, false, {kSaveAnyway}, false, true},
		{"Save as, Cancel", kMsgSaveFileAs, true, {kCancelSave}, false, false},
		{"Save as, Save anyway", kMsgSaveFileAs, true, {kSaveAnyway}, false, true},
		{"Yes to the save question, Cancel", kMsgNewFile, true, {kYes, kCancelSave}, false,
			false},
		{"Yes to the save question, Save anyway", kMsgNewFile, true, {kYes, kSaveAnyway}, true,
			false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Reset();
		std::string path = Path("mistakes");
		WriteDataFile(path, "current words");
		if (c.withFile)
			OpenFile(path);
		EditWithMistakes();
		std::string shown = Content();

		ScriptedAlerts alerts(c.answers);
		Send(c.command);

		EXPECT_EQ(ReadDataFile(path), c.written ? kWords : "current words");
		EXPECT_EQ(Document()->SavePanel()->IsShowing(), c.panel);
		ASSERT_EQ(alerts.records.size(), c.answers.size());
		const AlertRecord& question = alerts.records.back();
		EXPECT_EQ(question.buttons, (std::vector<std::string> {"Cancel", "Save anyway"}));
		// A page whose save was cancelled keeps its document and its changes.
		if (!c.written && c.command != kMsgNewFile) {
			EXPECT_TRUE(IsChanged());
			EXPECT_EQ(Content(), shown);
		}
		HidePanels();
	}
}

TEST_P(SaveChecksTest, TheQuestionNamesTheFirstMistakesAndHowManyThereAre)
{
	Reset();
	EditWithMistakes();
	ScriptedAlerts alerts({kCancelSave});
	Send(kMsgSaveFileAs);
	ASSERT_EQ(alerts.records.size(), 1u);
	const std::string& text = alerts.records[0].text;
	EXPECT_NE(text.find("7 likely mistakes"), std::string::npos) << text;
	EXPECT_NE(text.find(FirstMistake()), std::string::npos) << text;
	// Five are named, the other two counted.
	EXPECT_NE(text.find("\"e\""), std::string::npos) << text;
	EXPECT_EQ(text.find("\"f\""), std::string::npos) << text;
	EXPECT_NE(text.find("and 2 more"), std::string::npos) << text;
}

} // namespace
