// Undo and redo on the language page: each box and field takes back its own edits through the
// keys, and the page is changed exactly while it differs from what was last saved or loaded.
#include "tests/language_page/LanguagePageSupport.h"

#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "language_page/LanguageMessages.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// What the saved file holds: the name, the version and the words of each set.
struct Saved {
	std::string name;
	float version = 0;
	std::vector<std::vector<std::string>> words;

	bool operator==(const Saved& other) const
	{
		return name == other.name && version == other.version && words == other.words;
	}
};

std::ostream& operator<<(std::ostream& out, const Saved& saved)
{
	out << saved.name << " " << saved.version << ":";
	for (const std::vector<std::string>& set : saved.words) {
		out << " [";
		for (const std::string& word : set)
			out << word << " ";
		out << "]";
	}
	return out;
}

class UndoTest : public LanguagePageTest {
protected:
	void SetUp() override
	{
		LanguagePageTest::SetUp();
		show_active(window);
	}

	std::string Path() const { return scratch / "sample.Language"; }

	// Loads a fresh sample file.
	void Load()
	{
		std::vector<BMessage> sets{WordSet(WORDSET_KEYWORDS, {"if", "else", "If", "do", "if"}),
			WordSet(WORDSET_CUSTOM_2, {"alpha"})};
		WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName,
									Flat(Descriptor("Lang", false, 2.5f))},
			{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(WordSets(sets))}});
		BFile file(Path().c_str(), B_READ_WRITE);
		page->Load(&file);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// Saves into the sample file and reads the records back from it.
	Saved SaveAndRead()
	{
		{
			BFile file(Path().c_str(), B_READ_WRITE);
			EXPECT_EQ(page->Save(&file), B_OK);
		}
		Saved saved;
		BMessage descriptor;
		BMessage wordSets;
		EXPECT_TRUE(ReadRecord(Path(), kDescriptorName, &descriptor));
		EXPECT_TRUE(ReadRecord(Path(), kWordSetsName, &wordSets));
		saved.name = descriptor.GetString("name", "");
		saved.version = descriptor.GetFloat("version", -1);
		saved.words.resize(kWordSetCount);
		BMessage record;
		for (int32 i = 0; wordSets.FindMessage("wordset", i, &record) == B_OK; i++)
			saved.words[static_cast<size_t>(record.GetInt32("wordset_identification", 0))]
				= Words(record);
		return saved;
	}

	bool Changed()
	{
		EXPECT_TRUE(RunLoopersUntilIdle());
		return page->IsChanged();
	}

	void Focus(BTextView* view)
	{
		view->MakeFocus(true);
		view->Select(view->TextLength(), view->TextLength());
	}

	void Undo(BTextView* view) { press(view, Qt::Key_Z, Qt::ControlModifier); }
	void RedoY(BTextView* view) { press(view, Qt::Key_Y, Qt::ControlModifier); }
	void RedoShiftZ(BTextView* view)
	{
		press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
	}
};

struct Edit {
	const char* what;
	// The view the edit is made and taken back in.
	std::function<BTextView*(UndoTest*, LanguageEditorView*)> view;
	std::function<void(BTextView*)> make;
	// The file after the edit, from the loaded one.
	std::function<void(Saved*)> expect;
};

TEST_F(UndoTest, EachEditIsUndoneAndRedoneAndTheFlagFollowsTheSavedFile)
{
	auto box = [](int32 set) {
		return [set](UndoTest*, LanguageEditorView* page) {
			return static_cast<BTextView*>(LanguageEditorViewTestAccess::WordSet(page,
				static_cast<language_wordset>(set)));
		};
	};
	auto post = [this](uint32 what) {
		return [this, what](BTextView* view) {
			window->PostMessage(what, view);
			ASSERT_TRUE(RunLoopersUntilIdle());
		};
	};
	const std::vector<Edit> edits = {
		{"typing a word", box(WORDSET_CUSTOM_2), [](BTextView* view) { type(view, "beta"); },
			[](Saved* s) { s->words[2] = {"alpha", "beta"}; }},
		{"a backspace", box(WORDSET_KEYWORDS),
			[](BTextView* view) {
				view->Select(2, 2);
				press(view, Qt::Key_Backspace);
			},
			[](Saved* s) { s->words[0][0] = "i"; }},
		{"a paste into an empty box", box(WORDSET_CUSTOM_8),
			[](BTextView* view) {
				QApplication::clipboard()->setText("x y");
				press(view, Qt::Key_V, Qt::ControlModifier);
			},
			[](Saved* s) { s->words[8] = {"x", "y"}; }},
		{"the name", [](UndoTest*, LanguageEditorView* page) {
			 return LanguageEditorViewTestAccess::Name(page)->TextView();
		 },
			[](BTextView* view) { type(view, "X"); }, [](Saved* s) { s->name = "LangX"; }},
		{"the version", [](UndoTest*, LanguageEditorView* page) {
			 return LanguageEditorViewTestAccess::Version(page)->TextView();
		 },
			[](BTextView* view) {
				view->Select(0, view->TextLength());
				type(view, "3");
			},
			[](Saved* s) { s->version = 3.0f; }},
		{"sorting", box(WORDSET_KEYWORDS), post(kMsgSortWords),
			[](Saved* s) { s->words[0] = {"do", "else", "if", "If", "if"}; }},
		{"removing repeated words", box(WORDSET_KEYWORDS), post(kMsgRemoveDuplicateWords),
			[](Saved* s) { s->words[0] = {"if", "else", "do"}; }},
	};

	for (const Edit& edit : edits) {
		SCOPED_TRACE(edit.what);
		Load();
		Saved loaded = SaveAndRead();
		Saved done = loaded;
		edit.expect(&done);
		BTextView* view = edit.view(this, page);

		// The flag against the loaded file.
		Focus(view);
		edit.make(view);
		EXPECT_TRUE(Changed());
		Undo(view);
		EXPECT_FALSE(Changed());
		RedoY(view);
		EXPECT_TRUE(Changed());
		Undo(view);
		EXPECT_FALSE(Changed());
		EXPECT_EQ(SaveAndRead(), loaded);

		// The file at each step; the history outlives each save.
		RedoShiftZ(view);
		EXPECT_TRUE(Changed());
		EXPECT_EQ(SaveAndRead(), done);
		EXPECT_FALSE(Changed());
		Undo(view);
		EXPECT_TRUE(Changed());
		EXPECT_EQ(SaveAndRead(), loaded);
		RedoY(view);
		EXPECT_TRUE(Changed());
		EXPECT_EQ(SaveAndRead(), done);
	}
}

TEST_F(UndoTest, LoadAndNewLeaveNothingToUndo)
{
	for (bool viaNew : {false, true}) {
		SCOPED_TRACE(viaNew ? "New" : "Load");
		Load();
		BTextView* keywords = Box(WORDSET_KEYWORDS);
		BTextView* empty = Box(WORDSET_CUSTOM_5);
		Focus(keywords);
		type(keywords, "x");
		// Typed and taken back: the box is empty again, but its history is not.
		Focus(empty);
		type(empty, "y");
		press(empty, Qt::Key_Backspace);
		if (viaNew) {
			page->Clear();
		} else {
			Load();
		}
		std::vector<std::string> before = BoxTexts();
		for (BTextView* view : {keywords, empty}) {
			Focus(view);
			Undo(view);
		}
		EXPECT_EQ(BoxTexts(), before);
		EXPECT_FALSE(Changed());
	}
}

TEST_F(UndoTest, TheCaseBoxCountsAsChangedOnlyWhileItDiffersFromTheFile)
{
	Load();
	LanguageEditorViewTestAccess::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	EXPECT_TRUE(Changed());
	LanguageEditorViewTestAccess::CaseSensitive(page)->SetValue(B_CONTROL_OFF);
	EXPECT_FALSE(Changed());
}

TEST_F(UndoTest, AnEditAfterUndoingPastTheSaveLeavesThePageChanged)
{
	Load();
	BTextView* view = Box(WORDSET_CUSTOM_2);
	Focus(view);
	type(view, "a");
	SaveAndRead();
	Undo(view);
	// The saved text was the undone step; typing drops it from the redo steps for good.
	type(view, "a");
	EXPECT_TRUE(Changed());
	Undo(view);
	EXPECT_TRUE(Changed());
}

} // namespace
