// The Language Editor page is built after the window's first frame, or as soon as anything
// needs it before then; either way the window is the same.
#include "tests/documents/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace quorin_test;

namespace {

// Windows made here stay unshown unless a test calls Show, so a test decides whether a first frame
// can come.
class DeferredPageTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		test_app()->SetQuitAnswers(std::deque<bool>(100, false));
		test_app()->ResetQuitRequests();
		alerts = std::make_unique<AnswerQuestions>(kCancel);
	}

	// The window goes first and the loopers run dry while the quit and alert answers are still in
	// place; only then are those withdrawn.
	void TearDown() override
	{
		guard.reset();
		RunLoopersUntilIdle();
		test_app()->SetQuitAnswers({});
		alerts.reset();
	}

	void NewWindow()
	{
		// The previous window is released before the next is made, so the cases of one test do not
		// share a window.
		guard.reset();
		window = new TWindow();
		guard = std::make_unique<WindowGuard<TWindow>>(window);
	}

	// The page in the second tab, without building it.
	LanguageEditorView* BuiltPage() const
	{
		// The cast gives null while the tab holds something other than the editor.
		// LanguageEditor() cannot serve here, as asking for the page builds it.
		return dynamic_cast<LanguageEditorView*>(window->TabView()->ItemAt(1));
	}

	std::unique_ptr<AnswerQuestions> alerts;
	TWindow* window = nullptr;
	std::unique_ptr<WindowGuard<TWindow>> guard;
	storage_test::ScratchDir scratch;
};

TEST_F(DeferredPageTest, ThePageIsBuiltAfterTheFirstFrameWithTheStripAsItWas)
{
	NewWindow();
	EXPECT_EQ(BuiltPage(), nullptr);
	ASSERT_EQ(window->TabView()->CountTabs(), 2);
	EXPECT_STREQ(window->TabView()->GetLabelForTab(1), "Language Editor");

	window->Show();
	ASSERT_TRUE(RunUntil([this] { return BuiltPage() != nullptr; }));
	EXPECT_EQ(window->TabView()->CountTabs(), 2);
	EXPECT_STREQ(window->TabView()->GetLabelForTab(1), "Language Editor");
	EXPECT_EQ(window->TabView()->SelectedTab(), 0);
	EXPECT_TRUE(BuiltPage()->IsHidden());
	// Asked only once the page is known to exist, since this call would otherwise build it and
	// hide a failure.
	EXPECT_EQ(window->LanguageEditor(), BuiltPage());
	EXPECT_EQ(window->LanguageEditor()->Window(), window);
}

TEST_F(DeferredPageTest, WhatNeedsThePageBeforeTheFirstFrameBuildsIt)
{
	// A language data file, as the command line would name it.
	BMessage descriptor(0);
	descriptor.AddString("name", "Sample");
	BMessage keywords(0);
	keywords.AddInt32("wordset_identification", WORDSET_KEYWORDS);
	keywords.AddString("word", "early");
	BMessage wordSets(0);
	wordSets.AddMessage("wordset", &keywords);
	std::string path = scratch / "early.Language";
	{
		// The inner block ends the life of the resources and the file before any window opens that
		// path.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		BResources resources(&file, true);
		std::string descriptorBytes = flat(descriptor);
		std::string wordSetBytes = flat(wordSets);
		ASSERT_EQ(resources.AddResource(B_MESSAGE_TYPE, 0, descriptorBytes.data(),
					  descriptorBytes.size(), "Quorin_language_data_file_descriptor"),
			B_OK);
		ASSERT_EQ(resources.AddResource(B_MESSAGE_TYPE, 1, wordSetBytes.data(),
					  wordSetBytes.size(), "wordsets"),
			B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
	}

	// `act` is the one thing that needs the page; the other members are the selected tab and the
	// keyword text expected afterwards.
	struct Case {
		const char* what;
		std::function<void()> act;
		int32 shownTab;
		const char* keywords;
	};
	const Case cases[] = {
		{"its tab is selected", [this] { window->TabView()->SelectTab(1); }, 1, ""},
		{"the window asks for it",
			[this] { EXPECT_NE(window->LanguageEditor(), nullptr); }, 0, ""},
		{"a language file is opened",
			[&] {
				BMessage refs(B_REFS_RECEIVED);
				entry_ref ref(scratch.Path().c_str(), "early.Language");
				refs.AddRef("refs", &ref);
				window->PostMessage(&refs);
				ASSERT_TRUE(RunLoopersUntilIdle());
			},
			1, "early"},
		{"the window is closed",
			[this] {
				// The fixture's queued false answers meet this request, and the checks after the
				// case still use the window.
				window->PostMessage(B_QUIT_REQUESTED);
				ASSERT_TRUE(RunLoopersUntilIdle());
				EXPECT_EQ(test_app()->QuitRequests(), 1);
			},
			0, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The closing case expects exactly one request, so the count starts from zero for each
		// case.
		test_app()->ResetQuitRequests();
		NewWindow();
		// The window is never shown in this test, so a page found after `act` was built by it and
		// not by a first frame.
		ASSERT_EQ(BuiltPage(), nullptr);
		c.act();
		ASSERT_NE(BuiltPage(), nullptr);
		EXPECT_EQ(window->TabView()->SelectedTab(), c.shownTab);
		// Building the page must not bring it forward: it is hidden in the cases that leave tab 0
		// selected.
		EXPECT_EQ(BuiltPage()->IsHidden(), c.shownTab != 1);
		EXPECT_EQ(normalised(
			LanguageEditorViewTestAccess::WordSet(BuiltPage(), WORDSET_KEYWORDS)->Text()), c.keywords);
	}
}

} // namespace
