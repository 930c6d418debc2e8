// A text loaded word by word is shown once the screen's lines are wrapped; the rest is wrapped
// from the event loop. Meanwhile everything that reads the text or a place in it sees the
// whole text and lands where a view wrapped all at once puts it.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace quorin_test;

namespace {

// The word-set box of the language page.
const BRect kFrame(0, 0, 409, 76);
// The inset of 5 on each side matters below: a scroll position minus this top gives a position
// within the lines.
const BRect kTextRect(5, 5, 404, 71);

std::string RandomWords(int count)
{
	// The fixed seed gives the same words in each run, so both views and repeated runs wrap the
	// same text.
	std::mt19937 random(11);
	std::string text;
	for (int i = 0; i < count; i++) {
		// Lengths run from 3 to 9 letters, as the remainder is 0 to 6. With plain ASCII, byte and
		// character counts agree.
		std::string word(3 + random() % 7, 'a');
		for (char& letter : word)
			letter = static_cast<char>('a' + random() % 26);
		text += word + ' ';
	}
	return text;
}

// Fixture with two views of the same text and size: `view` is caught while most of its lines are
// still unwrapped, and `whole` is wrapped completely as the reference.
class DeferredLayoutTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 529, 299));
		text = RandomWords(40000);
		view = AddView(0);
		// Placed 100 lower, clear of the first view's height of 76, so both are visible at once.
		whole = AddView(100);
		show_active(window);
		// The same text, wrapped all at once.
		Fill(whole);
		// Asking for the line count forces the remaining lines to be wrapped now.
		whole->CountLines();
		ASSERT_FALSE(text_of(whole)->lines.NeedsLayout());
	}
	void TearDown() override { window->Quit(); }

	BTextView* AddView(float top)
	{
		BTextView* added = new BTextView(kFrame.OffsetByCopy(0, top), "text", kTextRect,
			B_FOLLOW_NONE, B_WILL_DRAW);
		window->AddChild(added);
		return added;
	}

	// As the language page loads a word set: one Insert per word and blank, window locked.
	void Fill(BTextView* into)
	{
		window->Lock();
		size_t start = 0;
		while (start < text.size()) {
			// The text ends in a blank, so a search from any word's start succeeds. Without that
			// last blank, find would return npos, and adding 1 would wrap `start` to 0 and begin
			// again endlessly.
			size_t blank = text.find(' ', start);
			into->Insert(text.substr(start, blank - start).c_str());
			into->Insert(" ");
			start = blank + 1;
		}
		window->Unlock();
	}

	// Loaded and shown, with most of the text still to wrap.
	void Load()
	{
		Fill(view);
		// One turn of the event loop and a direct repaint are enough to show the first lines but
		// not to wrap the rest.
		PumpOnce();
		editor_of(view)->repaint();
		const TextLines& lines = text_of(view)->lines;
		ASSERT_TRUE(lines.NeedsLayout());
		// Precondition of these tests: with the text already wrapped, the comparisons would hold
		// without exercising the deferred part.
		ASSERT_LT(lines.CountLines(), text_of(whole)->lines.CountLines() / 2)
			<< "the text was wrapped at once";
	}

	bool Wrapped() const { return !text_of(view)->lines.NeedsLayout(); }

	static QScrollBar* Bar(BTextView* of) { return editor_of(of)->verticalScrollBar(); }

	// The lines of `view` are those of `whole` as far as they reach.
	void ExpectLinesOfWhole()
	{
		const TextLines& ours = text_of(view)->lines;
		const TextLines& theirs = text_of(whole)->lines;
		// Compares just the lines wrapped so far, which may be fewer than the reference has but
		// must agree in start and position.
		ASSERT_LE(ours.CountLines(), theirs.CountLines());
		for (int32 i = 0; i < ours.CountLines(); i++) {
			ASSERT_EQ(ours.LineStart(i), theirs.LineStart(i)) << "line " << i;
			ASSERT_FLOAT_EQ(ours.LineTop(i), theirs.LineTop(i)) << "line " << i;
		}
	}

	BWindow* window = nullptr;
	BTextView* view = nullptr;
	BTextView* whole = nullptr;
	std::string text;
};

} // namespace

TEST_F(DeferredLayoutTest, ALoadedTextIsShownFirstAndReadWholeWhileTheRestIsWrapped)
{
	Load();
	const TextLines& lines = text_of(view)->lines;
	EXPECT_EQ(view->TextLength(), static_cast<int32>(text.size()));
	EXPECT_EQ(std::string(view->Text()), text);
	QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor_of(view));
	ASSERT_NE(accessible, nullptr);
	ASSERT_NE(accessible->textInterface(), nullptr);
	EXPECT_EQ(accessible->textInterface()->characterCount(), static_cast<int>(text.size()));
	EXPECT_EQ(accessible->textInterface()->text(0, static_cast<int>(text.size())).toStdString(),
		text);
	ExpectLinesOfWhole();
	// The range is estimated from the lines wrapped so far.
	float height = text_of(whole)->lines.TotalHeight();
	EXPECT_NEAR(lines.TotalHeight(), height, height * 0.1f);
	// The scroll range has to be near its final size from the start, so at least nine tenths of
	// the reference is asked for before wrapping is done.
	EXPECT_GT(Bar(view)->maximum(), Bar(whole)->maximum() * 9 / 10);

	ASSERT_TRUE(RunUntil([this] { return Wrapped(); }, 10000));
	ExpectLinesOfWhole();
	// With equal counts, the line comparison just made covered the complete text.
	EXPECT_EQ(lines.CountLines(), text_of(whole)->lines.CountLines());
	EXPECT_FLOAT_EQ(lines.TotalHeight(), height);
	EXPECT_EQ(Bar(view)->maximum(), Bar(whole)->maximum());
}

TEST_F(DeferredLayoutTest, AllTheLinesWrappedAtOnceCorrectTheRange)
{
	Load();
	EXPECT_EQ(view->CountLines(), whole->CountLines());
	// No event loop turn lies between the two checks, so the scroll bar must be corrected within
	// CountLines itself.
	EXPECT_EQ(Bar(view)->maximum(), Bar(whole)->maximum());
}

TEST_F(DeferredLayoutTest, WhatIsShownStaysWhenTheEstimateIsCorrected)
{
	Load();
	QScrollBar* bar = Bar(view);
	// Two fifths of an estimated range, far below the lines wrapped at loading, so scrolling has
	// to wrap further lines on the way.
	bar->setValue(bar->maximum() * 2 / 5);
	int value = bar->value();
	const TextLines& lines = text_of(view)->lines;
	// Turns the scroll position into a position among the lines by taking off the inset: 1000
	// becomes 995.
	float top = static_cast<float>(value) - kTextRect.top;
	int32 shown = lines.LineStart(lines.LineAtY(top));
	// The jump may wrap what it needs to show its target but must leave the rest for later, or
	// there would be no correction to test.
	ASSERT_FALSE(Wrapped());
	ExpectLinesOfWhole();

	ASSERT_TRUE(RunUntil([this] { return Wrapped(); }, 10000));
	// Neither the scroll position nor the text found there may change while the estimate gives way
	// to the real height.
	EXPECT_EQ(bar->value(), value);
	EXPECT_EQ(lines.LineStart(lines.LineAtY(top)), shown);
	const TextLines& theirs = text_of(whole)->lines;
	EXPECT_EQ(theirs.LineStart(theirs.LineAtY(top)), shown);
}

TEST_F(DeferredLayoutTest, CaretMovesClicksSelectionsAndScrollsLandWhereTheWholeLayoutPutsThem)
{
	struct Case {
		const char* what;
		// Does it to `target`, returns the offset that must be shown.
		std::function<int32(BTextView* target)> act;
	};
	const int32 length = static_cast<int32>(text.size());
	const std::vector<Case> cases = {
		{"control End", [](BTextView* target) {
			 // The key press moves the caret, so the view is given the focus first.
			 target->MakeFocus(true);
			 press(target, Qt::Key_End, Qt::ControlModifier);
			 int32 caret = -1;
			 target->GetSelection(nullptr, &caret);
			 return caret;
		 }},
		{"scroll to the end", [length](BTextView* target) {
			 target->ScrollToOffset(length);
			 return length;
		 }},
		{"a selection scrolled to", [length](BTextView* target) {
			 // Selects 40 characters starting three fifths into the text. The end of the selection
			 // is the place that has to come into view.
			 target->Select(length * 3 / 5, length * 3 / 5 + 40);
			 target->ScrollToSelection();
			 return length * 3 / 5 + 40;
		 }},
		{"a click halfway down", [half = Bar(whole)->maximum() / 2](BTextView* target) {
			 TextEditor* editor = editor_of(target);
			 // Both views scroll to the same absolute value, taken from the reference's final
			 // range. Half of each view's own maximum could differ while one is still an estimate.
			 editor->verticalScrollBar()->setValue(half);
			 QPointF at(200, 30);
			 QMouseEvent down(QEvent::MouseButtonPress, at, editor->mapToGlobal(at),
				 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
			 QApplication::sendEvent(editor, &down);
			 QMouseEvent up(QEvent::MouseButtonRelease, at, editor->mapToGlobal(at),
				 Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
			 QApplication::sendEvent(editor, &up);
			 int32 caret = -1;
			 target->GetSelection(nullptr, &caret);
			 return caret;
		 }},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		// Emptying the view discards the lines wrapped by the previous case, so Load starts again
		// from an unwrapped text.
		view->SetText("");
		PumpOnce();
		Load();
		// A failed ASSERT inside Load leaves only Load, so the test has to stop itself here.
		if (HasFatalFailure())
			return;
		int32 ours = test.act(view);
		int32 theirs = test.act(whole);
		EXPECT_EQ(ours, theirs);
		EXPECT_EQ(Bar(view)->value(), Bar(whole)->value());
		QRectF caret = editor_of(view)->CaretRect(ours);
		// Equal offsets and scroll values are not enough: the caret must also be drawn at the same
		// spot, and the two checks below require it to lie fully inside the widget.
		EXPECT_EQ(caret, editor_of(whole)->CaretRect(theirs));
		EXPECT_GE(caret.top(), 0);
		EXPECT_LE(caret.bottom(), editor_of(view)->height());
		ExpectLinesOfWhole();
		// The reference keeps its text and lines across cases, so just its selection and scroll
		// position are put back.
		whole->Select(0, 0);
		whole->ScrollToOffset(0);
	}
}

TEST_F(DeferredLayoutTest, BackToTheStartShowsTheFirstLineWithItsInsetAsBeforeScrolling)
{
	QRectF unscrolled = editor_of(whole)->CaretRect(0);
	whole->ScrollToOffset(whole->TextLength());
	ASSERT_GT(Bar(whole)->value(), 0);
	whole->Select(0, 0);
	whole->ScrollToOffset(0);
	// The first line begins 5 below the top of the content. Scrolling back just far enough to
	// reveal that line would stop short of 0 and cut off the inset.
	EXPECT_EQ(Bar(whole)->value(), 0);
	EXPECT_EQ(editor_of(whole)->CaretRect(0), unscrolled);
}
