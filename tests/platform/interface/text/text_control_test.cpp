// Text controls: when they invoke, their field's text view, the label and the divider, and
// the height they take.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "tests/harness/PixelProbe.h"
#include "tests/harness/RecordingHandler.h"

#include "interface/view/FontMetrics.h"

#include <app/Message.h>
#include <interface/TextControl.h>

#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>

using namespace quorin_test;

namespace {

constexpr uint32 kCommit = 'ntag';

// Two controls share one target: `first` has a label and a text of four bytes, `second` has
// neither label nor text. What they invoke travels through the window's looper to `handler`, which
// writes it to `log`.
class TextControlTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 399, 199));
		handler = new RecordingHandler(&log, "target");
		// Comes before the controls are made, as SetTarget() needs a handler that already belongs
		// to a looper.
		window->AddHandler(handler);
		first = AddControl(BRect(5, 10, 200, 30), "Name:", "HTML");
		second = AddControl(BRect(5, 40, 200, 60), nullptr, "");
	}

	void TearDown() override
	{
		// The window goes first: its looper and controls may refer to the handler until then. The
		// handler is the fixture's own to delete.
		window->Quit();
		delete handler;
	}

	BTextControl* AddControl(BRect frame, const char* label, const char* text)
	{
		// Every control gets a message of its own, since a control owns and deletes the one it is
		// given.
		BTextControl* control = new BTextControl(frame, nullptr, label, text,
			new BMessage(kCommit));
		control->SetTarget(handler);
		window->AddChild(control);
		return control;
	}

	// Invocations that reached the target.
	size_t Invocations()
	{
		// An invocation is a posted message, so the loopers have to run before the log is counted.
		RunLoopersUntilIdle();
		return log.size();
	}

	BWindow* window = nullptr;
	DeliveryLog log;
	RecordingHandler* handler = nullptr;
	BTextControl* first = nullptr;
	BTextControl* second = nullptr;
};

} // namespace

TEST_F(TextControlTest, EnterInvokesWithTheControlAsSource)
{
	press(first->TextView(), Qt::Key_Return, Qt::NoModifier, "\r");
	// ASSERT, because the lines below read log[0].
	ASSERT_EQ(Invocations(), 1u);
	EXPECT_EQ(log[0].what, kCommit);
	void* source = nullptr;
	EXPECT_EQ(log[0].message.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(first));
	// Enter commits; it does not end up in the one-line text.
	EXPECT_STREQ(first->Text(), "HTML");
}

TEST_F(TextControlTest, LosingTheFocusInvokesOnlyAfterTheUserChangedTheText)
{
	// Only an active window hands the keyboard focus to its fields, and the cases below turn on
	// gaining and losing it.
	show_active(window);
	struct Case {
		const char* name;
		std::function<void(BTextControl*)> act;
		size_t invocations;
	};
	const std::vector<Case> cases = {
		{"typed", [](BTextControl* c) { type(c->TextView(), "5"); }, 1},
		{"nothing typed", [](BTextControl*) {}, 0},
		{"text set by the code", [](BTextControl* c) { c->SetText("XHTML"); }, 0},
		{"typed, then Enter",
			[](BTextControl* c) {
				// One invocation, not two: Enter has already reported the change, so leaving the
				// field afterwards has nothing new to tell.
				type(c->TextView(), "5");
				press(c->TextView(), Qt::Key_Return, Qt::NoModifier, "\r");
			},
			1},
		{"typed and deleted again",
			[](BTextControl* c) {
				// The text ends up as it began and still counts as changed: what matters is that
				// the user edited it, not how it compares with before.
				type(c->TextView(), "5");
				press(c->TextView(), Qt::Key_Backspace);
			},
			1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		first->MakeFocus();
		// The focus may arrive later than the call that asks for it, so each move waits for the
		// editor itself to have it.
		ASSERT_TRUE(RunUntil([this] { return editor_of(first->TextView())->hasFocus(); }));
		// The window's focus is the text view inside, not the control on which MakeFocus() was
		// called.
		EXPECT_EQ(window->CurrentFocus(), first->TextView());
		// Drops what the case before logged; the message from "typed" would otherwise count
		// against "nothing typed". The text itself carries over from case to case, which the
		// counts do not depend on.
		log.clear();
		test.act(first);
		second->MakeFocus();
		ASSERT_TRUE(RunUntil([this] { return editor_of(second->TextView())->hasFocus(); }));
		EXPECT_EQ(Invocations(), test.invocations);
	}
}

TEST_F(TextControlTest, TheTextViewEditsTheFieldsText)
{
	// Control and text view are two ways to one text, so edits are made through either and read
	// through the other.
	BTextView* field = first->TextView();
	ASSERT_NE(field, nullptr);
	EXPECT_EQ(field->Parent(), first);
	EXPECT_STREQ(field->Text(), "HTML");
	field->Delete(0, field->TextLength());
	EXPECT_STREQ(first->Text(), "");
	EXPECT_EQ(field->TextLength(), 0);
	field->Insert("4.0");
	EXPECT_STREQ(first->Text(), "4.0");
	first->SetText("1.00");
	EXPECT_STREQ(field->Text(), "1.00");
	// Edits by the code invoke nothing.
	EXPECT_EQ(Invocations(), 0u);
}

TEST_F(TextControlTest, TheLabelStandsLeftOfTheDividerAndTheFieldRightOfIt)
{
	BTextControl* control = AddControl(BRect(5, 70, 190, 88), "Name (label):", "PHP 4.0");
	EXPECT_STREQ(control->Label(), "Name (label):");
	// The space at the end is measured too and leaves a gap between the label and the field.
	float divider = be_plain_font->StringWidth("Name (label): ");
	control->SetDivider(divider);
	EXPECT_FLOAT_EQ(control->Divider(), divider);
	BRect field = control->TextView()->Frame();
	EXPECT_FLOAT_EQ(field.left, divider);
	EXPECT_FLOAT_EQ(field.right, control->Bounds().right);

	window->Show();
	ASSERT_TRUE(RunLoopersUntilIdle());
	PixelProbe probe(control);
	// Dark in all three channels: the body of the letters counts, their pale smoothed edges and
	// the background do not.
	auto ink = [](rgb_color c) { return c.red < 90 && c.green < 90 && c.blue < 90; };
	int labelInk = 0;
	int fieldInk = 0;
	for (int y = 0; y < probe.Height(); y++) {
		for (int x = 0; x < probe.Width(); x++) {
			if (!ink(probe.At(x, y)))
				continue;
			(x < divider ? labelInk : fieldInk)++;
		}
	}
	EXPECT_GT(labelInk, 20);
	EXPECT_GT(fieldInk, 20);
	// The label, drawn alone, ends before the divider.
	control->TextView()->Hide();
	// A new probe, taken with the field hidden, so that any ink found belongs to the label.
	PixelProbe alone(control);
	BRect label = alone.BoundsOf(ink);
	ASSERT_TRUE(label.IsValid());
	EXPECT_LT(label.right, divider);
	EXPECT_GE(label.left, 0);

	// Without a label the field takes the whole control.
	EXPECT_FLOAT_EQ(second->Divider(), 0);
	EXPECT_FLOAT_EQ(second->TextView()->Frame().left, 0);
}

TEST_F(TextControlTest, AControlTakesAtLeastItsPreferredHeightAndKeepsItsWidth)
{
	// Rows 80 to 90 are too low for a line of text, so the control has to grow.
	BTextControl* low = AddControl(BRect(5, 80, 140, 90), "Data File version:", "1.00");
	QLineEdit edit;
	// The expected height comes from a Qt line edit in the same font, as it varies with font and
	// style.
	edit.setFont(be_plain_font->_Metrics().font);
	int wanted = edit.sizeHint().height();
	// Frames count one less than their pixel rows, sizeHint() counts the rows.
	EXPECT_EQ(low->Frame().Height() + 1, wanted);
	EXPECT_FLOAT_EQ(low->Frame().Width(), 135);
	EXPECT_FLOAT_EQ(low->TextView()->Frame().Height(), low->Frame().Height());
	float width = 0;
	float height = 0;
	low->GetPreferredSize(&width, &height);
	EXPECT_FLOAT_EQ(height, low->Frame().Height());
	// A higher frame stays as it is.
	BTextControl* high = AddControl(BRect(5, 100, 140, 150), nullptr, "");
	// 150 - 100 = 50, the height that was asked for.
	EXPECT_FLOAT_EQ(high->Frame().Height(), 50);
}

TEST_F(TextControlTest, ADisabledControlTakesNoInput)
{
	first->SetEnabled(false);
	EXPECT_FALSE(first->IsEnabled());
	type(first->TextView(), "x");
	press(first->TextView(), Qt::Key_Return, Qt::NoModifier, "\r");
	EXPECT_STREQ(first->Text(), "HTML");
	EXPECT_EQ(Invocations(), 0u);
	first->SetEnabled(true);
	type(first->TextView(), "x");
	// Now the same key gets through, so it was the disabled state that held it back. A single x
	// also shows that the earlier one was not kept for later.
	EXPECT_STREQ(first->Text(), "HTMLx");
}

TEST_F(TextControlTest, TheCaretStaysInSightPastTheEndOfANarrowField)
{
	// Only 56 pixels wide, so the text typed below runs well past the right edge.
	BTextControl* narrow = AddControl(BRect(5, 80, 60, 100), nullptr, "");
	BTextView* field = narrow->TextView();
	type(field, "a line much longer than the field is wide");
	TextEditor* editor = editor_of(field);
	QRectF caret = editor->CaretRect(field->TextLength());
	EXPECT_GT(editor->horizontalScrollBar()->value(), 0);
	// The caret's position is relative to the visible part of the field: 0 to the editor's width
	// is in sight.
	EXPECT_GE(caret.left(), 0);
	EXPECT_LE(caret.right(), editor->width());
	press(field, Qt::Key_Home);
	EXPECT_EQ(editor->horizontalScrollBar()->value(), 0);
}

TEST_F(TextControlTest, TabGoesFromFieldToField)
{
	show_active(window);
	first->MakeFocus();
	ASSERT_TRUE(RunUntil([this] { return editor_of(first->TextView())->hasFocus(); }));
	press(first->TextView(), Qt::Key_Tab, Qt::NoModifier, "\t");
	ASSERT_TRUE(RunUntil([this] { return editor_of(second->TextView())->hasFocus(); }));
	EXPECT_EQ(window->CurrentFocus(), second->TextView());
	// The tab moved the focus and was not inserted.
	EXPECT_STREQ(first->Text(), "HTML");
	// Tabbing in selects the field's text, ready to be typed over.
	second->SetText("1.00");
	// Qt reports Shift+Tab as a key of its own, Backtab.
	press(second->TextView(), Qt::Key_Backtab, Qt::ShiftModifier);
	ASSERT_TRUE(RunUntil([this] { return editor_of(first->TextView())->hasFocus(); }));
	int32 start = -1;
	int32 end = -1;
	first->TextView()->GetSelection(&start, &end);
	EXPECT_EQ(start, 0);
	// The whole of "HTML", 4 bytes.
	EXPECT_EQ(end, 4);
}

TEST_F(TextControlTest, AFieldTheFocusLeavesGivesItsSelectionUpButNotForAnotherWindow)
{
	auto selection = [](BTextControl* control) {
		int32 start = -1;
		int32 end = -1;
		control->TextView()->GetSelection(&start, &end);
		return std::make_pair(start, end);
	};
	// Four bytes like "HTML", so a full selection is (0, 4) in either field.
	second->SetText("1.00");
	show_active(window);
	second->MakeFocus();
	ASSERT_TRUE(RunUntil([this] { return editor_of(second->TextView())->hasFocus(); }));
	// Going back with the keyboard makes `first` a field reached by tabbing, which selects its
	// text.
	press(second->TextView(), Qt::Key_Backtab, Qt::ShiftModifier);
	ASSERT_TRUE(RunUntil([this] { return editor_of(first->TextView())->hasFocus(); }));
	ASSERT_EQ(selection(first), std::make_pair(0, 4));

	// Tabbed on: the field left behind shows no selection, the one reached has its own.
	press(first->TextView(), Qt::Key_Tab, Qt::NoModifier, "\t");
	ASSERT_TRUE(RunUntil([this] { return editor_of(second->TextView())->hasFocus(); }));
	// The selection collapses to its end, 4, not to the start of the text.
	EXPECT_EQ(selection(first), std::make_pair(4, 4));
	EXPECT_EQ(selection(second), std::make_pair(0, 4));

	// Another window in front takes the focus from the whole window: the field keeps its
	// selection for when the window comes back.
	BWindow* other = new_window(BRect(500, 100, 599, 199));
	show_active(other);
	// Without this wait the check could run before the focus has left and would prove nothing.
	ASSERT_TRUE(RunUntil([this] { return !editor_of(second->TextView())->hasFocus(); }));
	EXPECT_EQ(selection(second), std::make_pair(0, 4));
	// The fixture quits only its own window.
	other->Quit();
}
