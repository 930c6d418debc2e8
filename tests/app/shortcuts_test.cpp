// The main window's keyboard shortcuts: the document keys act on the page shown, as its
// buttons do, and Ctrl+Q closes the window through the same questions as its close button.
#include "tests/documents/DocumentTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

class ShortcutsTest : public DocumentTest {
protected:

	// The keys go where the user types: into the focused widget.
	void Press(int key, Qt::KeyboardModifiers modifiers)
	{
		QWidget* target = QApplication::focusWidget();
		if (target == nullptr)
			target = WindowAccess::Widget(window);
		QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// The main window active again: a panel may have come to the front.
	void Activate()
	{
		QWidget* widget = WindowAccess::Widget(window);
		widget->activateWindow();
		ASSERT_TRUE(RunUntil([widget] { return QApplication::activeWindow() == widget; }));
	}

	// The main window active and the focus in a text field of the page.
	void FocusText()
	{
		Activate();
		QWidget* widget = WindowAccess::Widget(window);
		Field()->MakeFocus(true);
		ASSERT_TRUE(RunUntil([widget] {
			QWidget* focus = QApplication::focusWidget();
			return focus != nullptr && focus != widget && focus->window() == widget;
		}));
	}
};

INSTANTIATE_TEST_SUITE_P(Pages, ShortcutsTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(ShortcutsTest, TheDocumentKeysActOnThePageShown)
{
	FocusText();
	const std::string path = Path("keys");
	struct Case {
		const char* what;
		int key;
		Qt::KeyboardModifiers modifiers;
		bool withFile;
		bool savePanel;
		bool openPanel;
	};
	const Case cases[] = {
		{"Ctrl+S without a file", Qt::Key_S, Qt::ControlModifier, false, true, false},
		{"Ctrl+S with a file", Qt::Key_S, Qt::ControlModifier, true, false, false},
		{"Ctrl+Shift+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, true, true, false},
		{"Ctrl+O", Qt::Key_O, Qt::ControlModifier, true, false, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Reset();
		if (c.withFile) {
			WriteDataFile(path, "old words");
			OpenFile(path);
		}
		Edit("typed words");
		FocusText();
		Press(c.key, c.modifiers);
		EXPECT_EQ(Document()->SavePanel()->IsShowing(), c.savePanel);
		EXPECT_EQ(Document()->OpenPanel()->IsShowing(), c.openPanel);
		bool saved = c.withFile && !c.savePanel && !c.openPanel;
		EXPECT_EQ(IsChanged(), !saved);
		if (c.withFile) {
			EXPECT_EQ(ReadDataFile(path), saved ? "typed words" : "old words");
		}
		// The keys typed nothing into the box that had the focus.
		EXPECT_EQ(Content(), "typed words");
	}

	// Ctrl+N, with the question first.
	HidePanels();
	for (int32 answer : {kCancel, kNo}) {
		AnswerQuestions answers(answer);
		FocusText();
		Press(Qt::Key_N, Qt::ControlModifier);
		EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
		EXPECT_EQ(Content(), answer == kCancel ? "typed words" : "");
	}

	// With the other tab selected the keys belong to the other page.
	Edit("typed words");
	window->TabView()->SelectTab(1 - Kind().tab);
	ASSERT_TRUE(RunLoopersUntilIdle());
	struct OtherCase {
		int key;
		Qt::KeyboardModifiers modifiers;
		bool savePanel;
		bool openPanel;
	};
	const OtherCase others[] = {
		{Qt::Key_S, Qt::ControlModifier, true, false},
		{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, true, false},
		{Qt::Key_O, Qt::ControlModifier, false, true},
		{Qt::Key_N, Qt::ControlModifier, false, false},
	};
	for (const OtherCase& c : others) {
		HidePanels();
		Activate();
		Press(c.key, c.modifiers);
		EXPECT_EQ(OtherDocument()->SavePanel()->IsShowing(), c.savePanel) << c.key;
		EXPECT_EQ(OtherDocument()->OpenPanel()->IsShowing(), c.openPanel) << c.key;
		EXPECT_FALSE(Document()->SavePanel()->IsShowing());
		EXPECT_FALSE(Document()->OpenPanel()->IsShowing());
	}
	EXPECT_EQ(Content(), "typed words");
	EXPECT_TRUE(IsChanged());
}

TEST_P(ShortcutsTest, CtrlQClosesThroughTheSameQuestionsAsTheCloseButton)
{
	struct Case {
		const char* what;
		bool changed;
		int32 answer;
		int quitRequests;
	};
	const Case cases[] = {
		{"unchanged", false, kCancel, 1},
		{"changed, Cancel", true, kCancel, 0},
		{"changed, No", true, kNo, 1},
	};
	for (bool keys : {true, false}) {
		for (const Case& c : cases) {
			SCOPED_TRACE(std::string(c.what) + (keys ? ", Ctrl+Q" : ", the close button"));
			Reset();
			if (c.changed)
				Edit("typed words");
			AnswerQuestions answers(c.answer);
			if (keys) {
				FocusText();
				Press(Qt::Key_Q, Qt::ControlModifier);
			} else {
				WindowAccess::Widget(window)->close();
				ASSERT_TRUE(RunLoopersUntilIdle());
			}
			EXPECT_EQ(answers.records.size(), c.changed ? 1u : 0u);
			EXPECT_EQ(test_app()->QuitRequests(), c.quitRequests);
			// The window goes with the application, never by itself.
			EXPECT_TRUE(guard->Alive());
			EXPECT_TRUE(WindowAccess::Widget(window)->isVisible());
		}
	}
}
