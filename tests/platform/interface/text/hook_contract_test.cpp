// Every change of a text view's text passes once through InsertText or DeleteText: the user's
// after it is made, the code's made by the base hooks.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>

using namespace quorin_test;

namespace {

// Gives each test a view that records its hook calls in `calls`; its flags decide how the hooks
// treat the base class.
class HookTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 399, 199));
		view = new RecordingTextView(BRect(0, 0, 299, 99), BRect(2, 2, 297, 97));
		window->AddChild(view);
	}

	void TearDown() override { window->Quit(); }

	// Text and selection to start from, with the calls that made them forgotten.
	void Start(const char* text, int32 selectionStart, int32 selectionEnd)
	{
		// SetText passes through the hooks too, so the calls are cleared only after it. The hooks
		// must be calling the base at this point, or the text is not set; callBase is not reset
		// here.
		view->SetText(text);
		view->Select(selectionStart, selectionEnd);
		view->calls.clear();
		view->alwaysLocked = true;
	}

	BWindow* window = nullptr;
	RecordingTextView* view = nullptr;
};

void drop_text(BTextView* view, int32 offset, const char* text)
{
	TextEditor* editor = editor_of(view);
	// The events below only point to this data. sendEvent returns after the event is handled, so a
	// local object lives long enough.
	QMimeData data;
	data.setText(QString::fromUtf8(text));
	// The middle of the caret's rectangle is a point that falls on `offset`: for 2 in "abcd",
	// between "b" and "c".
	QPoint at = editor->CaretRect(offset).center().toPoint();
	// As Qt delivers a drag: it enters, moves over the place, and drops there.
	QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
	QApplication::sendEvent(editor, &enter);
	QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
	QApplication::sendEvent(editor, &move);
	QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
	QApplication::sendEvent(editor, &drop);
}

// One edit as the user makes it: `act` runs on `text` with the given selection, and `calls` lists
// the hook calls it must cause, in order.
struct UserCase {
	const char* name;
	const char* text;
	int32 selectionStart;
	int32 selectionEnd;
	std::function<void(BTextView*)> act;
	std::vector<HookCall> calls;
	const char* result;
};

} // namespace

TEST_F(HookTest, EachEditOfTheUserPassesOnceAfterItIsMade)
{
	// Offsets are bytes in the text as it is when that call's change is made. Typing "Z" over 1 to
	// 3 of "abcd" first deletes 1 to 3, leaving "ad", and then inserts at 1, giving "aZd".
	const std::vector<UserCase> cases = {
		{"typing", "abcd", 2, 2, [](BTextView* v) { type(v, "x"); }, {inserted(2, "x")},
			"abxcd"},
		{"typing over a selection", "abcd", 1, 3, [](BTextView* v) { type(v, "Z"); },
			{deleted(1, 3), inserted(1, "Z")}, "aZd"},
		{"typing non-ASCII", "abcd", 1, 1, [](BTextView* v) { type(v, "é"); },
			{inserted(1, "é")}, "aébcd"},
		{"backspace", "abcd", 2, 2, [](BTextView* v) { press(v, Qt::Key_Backspace); },
			{deleted(1, 2)}, "acd"},
		{"delete", "abcd", 2, 2, [](BTextView* v) { press(v, Qt::Key_Delete); },
			{deleted(2, 3)}, "abd"},
		{"enter", "abcd", 4, 4, [](BTextView* v) { press(v, Qt::Key_Return, Qt::NoModifier, "\r"); },
			{inserted(4, "\n")}, "abcd\n"},
		{"tab", "abcd", 0, 0, [](BTextView* v) { press(v, Qt::Key_Tab, Qt::NoModifier, "\t"); },
			{inserted(0, "\t")}, "\tabcd"},
		{"cut", "abcd", 1, 3,
			[](BTextView* v) { press(v, Qt::Key_X, Qt::ControlModifier); },
			{deleted(1, 3)}, "ad"},
		{"paste", "abcd", 4, 4,
			[](BTextView* v) {
				QGuiApplication::clipboard()->setText("PQ");
				press(v, Qt::Key_V, Qt::ControlModifier);
			},
			{inserted(4, "PQ")}, "abcdPQ"},
		{"undo of typing", "abcd", 4, 4,
			[](BTextView* v) {
				// Two characters pass as two insertions, at 4 and 5, but form one undo step, so a
				// single deletion of 4 to 6 takes both back.
				type(v, "xy");
				press(v, Qt::Key_Z, Qt::ControlModifier);
			},
			{inserted(4, "x"), inserted(5, "y"), deleted(4, 6)}, "abcd"},
		{"undo after typing and a deletion takes back the deletion", "abcd", 4, 4,
			[](BTextView* v) {
				type(v, "xy");
				// A deletion starts an undo step of its own. It removes the "y" at 5, and the undo
				// puts back just that, leaving the typed "xy" in place.
				press(v, Qt::Key_Backspace);
				press(v, Qt::Key_Z, Qt::ControlModifier);
			},
			{inserted(4, "x"), inserted(5, "y"), deleted(5, 6), inserted(5, "y")}, "abcdxy"},
		{"undo of a deletion, then redo", "abcd", 3, 3,
			[](BTextView* v) {
				press(v, Qt::Key_Backspace);
				// The two backspaces remove "c" and then "b", and join into one undo step: the
				// undo inserts "bc" at 1 in one call, and the redo deletes 1 to 3 in one call.
				press(v, Qt::Key_Backspace);
				press(v, Qt::Key_Z, Qt::ControlModifier);
				press(v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
			},
			{deleted(2, 3), deleted(1, 2), inserted(1, "bc"), deleted(1, 3)}, "ad"},
		{"drop", "abcd", 0, 0, [](BTextView* v) { drop_text(v, 2, "DD"); },
			{inserted(2, "DD")}, "abDDcd"},
	};
	for (const UserCase& test : cases) {
		SCOPED_TRACE(test.name);
		Start(test.text, test.selectionStart, test.selectionEnd);
		test.act(view);
		// Compares the whole list, so a call made twice, left out or out of order fails.
		EXPECT_EQ(view->calls, test.calls);
		EXPECT_STREQ(view->Text(), test.result);
		EXPECT_TRUE(view->alwaysLocked);
	}
}

TEST_F(HookTest, CutPutsTheTextOnTheClipboard)
{
	Start("abcd", 1, 3);
	press(view, Qt::Key_X, Qt::ControlModifier);
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("bc"));
	// Start forgets the calls of the cut, so the empty list below speaks for the copy alone:
	// copying changes no text and passes no hook.
	Start("wxyz", 0, 2);
	press(view, Qt::Key_C, Qt::ControlModifier);
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("wx"));
	EXPECT_TRUE(view->calls.empty());
}

TEST_F(HookTest, TheUsersEditStandsAlsoWhenTheHookSkipsTheBase)
{
	Start("abcd", 2, 2);
	// Set after Start, whose SetText needs the base hooks to put "abcd" into the view.
	view->callBase = false;
	type(view, "xy");
	press(view, Qt::Key_Backspace);
	// The typing gives "abxycd" and the backspace takes the "y" at 3 away. All of it stands
	// without the base hooks, because a user's edit is already made when the hook is called.
	EXPECT_STREQ(view->Text(), "abxcd");
	EXPECT_EQ(view->calls, (std::vector<HookCall>{inserted(2, "x"), inserted(3, "y"),
		deleted(3, 4)}));
}

TEST_F(HookTest, TheUsersEditIsNotMadeAgainWhenTheHookPassesACopy)
{
	Start("abcd", 2, 2);
	view->passCopy = true;
	// The base hook must know a user's edit even when the text comes from another address;
	// inserting it again would give "abxxcd".
	type(view, "x");
	// An edit by the code through the same hook is the opposite case: here the base has to do the
	// inserting, copy or not.
	view->Insert(0, "y", 1);
	EXPECT_STREQ(view->Text(), "yabxcd");
}

// Has no selection of its own, since every case starts from "abcd" with the caret at 2.
struct CodeCase {
	const char* name;
	std::function<void(BTextView*)> act;
	std::vector<HookCall> calls;
	const char* result;
};

TEST_F(HookTest, EachEditOfTheCodePassesOnceAndTheBaseHooksMakeIt)
{
	// A change of nothing passes no call: SetText("") deletes 0 to 4 without an empty insertion
	// after it, and Delete(3, 3) calls neither hook.
	const std::vector<CodeCase> cases = {
		{"insert at the selection", [](BTextView* v) { v->Insert("xy"); }, {inserted(2, "xy")},
			"abxycd"},
		{"insert a length", [](BTextView* v) { v->Insert("xyz", 2); }, {inserted(2, "xy")},
			"abxycd"},
		{"insert at an offset", [](BTextView* v) { v->Insert(1, "xyz", 3); },
			{inserted(1, "xyz")}, "axyzbcd"},
		{"delete the selection", [](BTextView* v) {
			 v->Select(1, 3);
			 v->Delete();
		 },
			{deleted(1, 3)}, "ad"},
		{"delete a range", [](BTextView* v) { v->Delete(0, 2); }, {deleted(0, 2)}, "cd"},
		{"set a text", [](BTextView* v) { v->SetText("new"); },
			{deleted(0, 4), inserted(0, "new")}, "new"},
		{"set no text", [](BTextView* v) { v->SetText(""); }, {deleted(0, 4)}, ""},
		{"delete nothing", [](BTextView* v) { v->Delete(3, 3); }, {}, "abcd"},
	};
	// The second round expects the same calls but an unchanged "abcd", which shows that the base
	// hooks, and not their callers, change the text.
	for (bool callBase : {true, false}) {
		for (const CodeCase& test : cases) {
			SCOPED_TRACE(std::string(test.name) + (callBase ? "" : ", hooks skip the base"));
			// The round with skipped hooks leaves this false, and Start needs the base to set its
			// text.
			view->callBase = true;
			Start("abcd", 2, 2);
			view->callBase = callBase;
			test.act(view);
			EXPECT_EQ(view->calls, test.calls);
			EXPECT_STREQ(view->Text(), callBase ? test.result : "abcd");
		}
	}
}

TEST_F(HookTest, SuccessiveInsertsAtTheInsertionPointAppendInOrder)
{
	Start("", 0, 0);
	// Each insertion must leave the caret at its end for the next: 0, then 2, 3, 7 and finally 8.
	for (const char* word : {"if", " ", "else", " "})
		view->Insert(word);
	EXPECT_STREQ(view->Text(), "if else ");
	EXPECT_EQ(view->calls, (std::vector<HookCall>{inserted(0, "if"), inserted(2, " "),
		inserted(3, "else"), inserted(7, " ")}));
	int32 start = -1;
	int32 end = -1;
	view->GetSelection(&start, &end);
	EXPECT_EQ(start, 8);
	EXPECT_EQ(end, 8);
}

TEST_F(HookTest, AnEditByTheCodeLeavesNothingToUndo)
{
	Start("abcd", 4, 4);
	type(view, "x");
	// This moves the typed "x" from 4 to 5. An undo step kept from before would delete 4 to 5,
	// which is now the "d".
	view->Insert(0, "A", 1);
	// Forgets the typing and the insertion, so that any call left below can only come from the
	// undo.
	view->calls.clear();
	press(view, Qt::Key_Z, Qt::ControlModifier);
	EXPECT_TRUE(view->calls.empty());
	EXPECT_STREQ(view->Text(), "Aabcdx");
}

TEST_F(HookTest, EditsFromTheCodeAreLaidOutOnceTheLoopRuns)
{
	Start("", 0, 0);
	BTextView::Private* text = text_of(view);
	// Waits for the layout Start caused, so that the one pending later is due to the insertions
	// alone.
	ASSERT_TRUE(RunUntil([text] { return !text->lines.NeedsLayout(); }));
	for (int i = 0; i < 500; i++)
		view->Insert("word ");
	// Nothing has been laid out yet; the pending pass brings every piece at once.
	EXPECT_TRUE(text->lines.NeedsLayout());
	EXPECT_EQ(view->calls.size(), 500u);
	ASSERT_TRUE(RunUntil([text] { return !text->lines.NeedsLayout(); }, 3));
	// The 500 words are one paragraph without a newline, so more than one line shows that the
	// pending pass really wrapped them.
	EXPECT_GT(view->CountLines(), 10);
}
