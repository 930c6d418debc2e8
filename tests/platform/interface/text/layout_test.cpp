// Lines, styles and the user's permissions: wrapping, incremental layout against a fresh one,
// style runs where SetFontAndColor put them, and views the user may not edit or select.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include "interface/text/TextUtf8.h"

#include <interface/Font.h>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>

#include <gtest/gtest.h>

#include <random>

using namespace quorin_test;

namespace {

const rgb_color kBlack = {0, 0, 0, 255};

const char* const kHelp = "Case sensitive - e. g. XHTML is, while HTML is not\n\n"
						  "<!DOCTYPE> section - used to identify a document written in this "
						  "language. Make sure to set the values exactly as they are in the "
						  "document's <!DOCTYPE> tag.";

bool is_bold(BTextView* view, int32 offset)
{
	BFont font;
	view->GetFontAndColor(offset, &font);
	return (font.Face() & B_BOLD_FACE) != 0;
}

// The lines a fresh layout of the same text gives, against the lines kept up to date.
void expect_same_lines(TextLines& kept, const TextStore& store, float width)
{
	TextLines fresh(store);
	fresh.SetWrapping(true, width);
	fresh.Layout();
	kept.Layout();
	ASSERT_EQ(kept.CountLines(), fresh.CountLines());
	for (int32 i = 0; i < fresh.CountLines(); i++) {
		ASSERT_EQ(kept.LineStart(i), fresh.LineStart(i)) << "line " << i;
		ASSERT_FLOAT_EQ(kept.LineTop(i), fresh.LineTop(i)) << "line " << i;
	}
	EXPECT_FLOAT_EQ(kept.TotalHeight(), fresh.TotalHeight());
}

// A partial layout: every line that starts above `y` or at a byte up to `offset` is the line
// of a fresh layout, its end included.
void expect_same_lines_through(TextLines& kept, const TextStore& store, float width, float y,
	int32 offset)
{
	TextLines fresh(store);
	fresh.SetWrapping(true, width);
	fresh.Layout();
	for (int32 i = 0; i < fresh.CountLines(); i++) {
		if (fresh.LineTop(i) > y && fresh.LineStart(i) > offset)
			break;
		ASSERT_LT(i, kept.CountLines());
		ASSERT_EQ(kept.LineStart(i), fresh.LineStart(i)) << "line " << i;
		ASSERT_EQ(kept.LineEnd(i), fresh.LineEnd(i)) << "line " << i;
		ASSERT_FLOAT_EQ(kept.LineTop(i), fresh.LineTop(i)) << "line " << i;
	}
}

// Where Qt itself breaks each paragraph laid out whole, as byte offsets.
std::vector<int32> qt_line_starts(const TextStore& store, float width)
{
	std::vector<int32> starts;
	const std::string& text = store.Text();
	size_t paragraph = 0;
	for (;;) {
		size_t end = text.find('\n', paragraph);
		size_t stop = end == std::string::npos ? text.size() : end;
		QTextLayout layout;
		prepare_layout(&layout, store, static_cast<int32>(paragraph), static_cast<int32>(stop));
		QTextOption option;
		option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
		layout.setTextOption(option);
		layout.beginLayout();
		for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
			line.setLineWidth(width);
			starts.push_back(static_cast<int32>(paragraph) + utf8_bytes_for_units(
				text.data() + paragraph, static_cast<int32>(stop - paragraph), line.textStart()));
		}
		layout.endLayout();
		if (end == std::string::npos)
			return starts;
		paragraph = end + 1;
	}
}

void expect_qt_breaks(TextLines& lines, const TextStore& store, float width)
{
	lines.Layout();
	std::vector<int32> ours;
	for (int32 i = 0; i < lines.CountLines(); i++)
		ours.push_back(lines.LineStart(i));
	EXPECT_EQ(ours, qt_line_starts(store, width));
}

// `phrase` written `times` over into an empty store, and laid out at `width`.
void fill_and_lay_out(TextStore& store, TextLines& lines, float width, const char* phrase,
	int times)
{
	lines.SetWrapping(true, width);
	std::string text;
	for (int i = 0; i < times; i++)
		text += phrase;
	store.Insert(0, text.data(), static_cast<int32>(text.size()), nullptr, false);
	lines.Edited(0, 0, static_cast<int32>(text.size()));
	lines.Layout();
}

class LayoutTest : public testing::Test {
protected:
	void SetUp() override { window = new_window(BRect(100, 100, 499, 399)); }
	void TearDown() override { window->Quit(); }

	BTextView* AddView(BRect frame, BRect textRect)
	{
		BTextView* view = new BTextView(frame, "text", textRect, B_FOLLOW_NONE, B_WILL_DRAW);
		window->AddChild(view);
		return view;
	}

	BWindow* window = nullptr;
};

} // namespace

TEST(TextLinesTest, EditsLaidOutPieceByPieceGiveTheLinesOfAFreshLayout)
{
	TextStore store(*be_plain_font, kBlack);
	TextLines lines(store);
	const float width = 150;
	lines.SetWrapping(true, width);
	std::mt19937 random(7);
	const std::vector<std::string> pieces = {"word ", "x", " ", "\n", "longerword ", "\xc3\xa9t\xc3\xa9 ",
		"\xe2\x82\xac", "  ", "supercalifragilistic", "\n\n"};
	std::string start;
	for (int i = 0; i < 300; i++)
		start += pieces[random() % pieces.size()];
	store.Insert(0, start.data(), static_cast<int32>(start.size()), nullptr, false);
	lines.Edited(0, 0, static_cast<int32>(start.size()));
	expect_same_lines(lines, store, width);
	expect_qt_breaks(lines, store, width);

	for (int round = 0; round < 300; round++) {
		// Several edits may come before one layout.
		int edits = 1 + static_cast<int>(random() % 3);
		for (int e = 0; e < edits; e++) {
			int32 at = store.CharStart(static_cast<int32>(random() % (store.Length() + 1)));
			if (random() % 2 == 0 || store.Length() == 0) {
				const std::string& piece = pieces[random() % pieces.size()];
				store.Insert(at, piece.data(), static_cast<int32>(piece.size()), nullptr, false);
				lines.Edited(at, 0, static_cast<int32>(piece.size()));
			} else {
				int32 end = store.CharStart(std::min(store.Length(),
					at + static_cast<int32>(random() % 40)));
				store.Remove(at, end);
				lines.Edited(at, end - at, 0);
			}
		}
		SCOPED_TRACE("round " + std::to_string(round));
		// Sometimes only what a screen shows, or a piece more, and the next edits come while
		// the rest is still to be wrapped.
		switch (random() % 3) {
			case 0:
				expect_same_lines(lines, store, width);
				break;
			case 1: {
				float y = static_cast<float>(random() % 200);
				int32 offset = static_cast<int32>(random() % (store.Length() + 1));
				lines.LayoutThrough(y, offset);
				expect_same_lines_through(lines, store, width, y, offset);
				break;
			}
			default:
				lines.LayoutMore(1 + static_cast<int32>(random() % 4));
				break;
		}
		if (HasFatalFailure())
			return;
	}
	expect_same_lines(lines, store, width);
	expect_qt_breaks(lines, store, width);
}

TEST(TextLinesTest, AnEditThatMovesEveryLineBelowIsWrappedAPieceAtATime)
{
	// One word repeated: a letter typed at the start moves a word on to every line below.
	TextStore store(*be_plain_font, kBlack);
	TextLines lines(store);
	const float width = 150;
	fill_and_lay_out(store, lines, width, "word ", 4000);
	const int32 count = lines.CountLines();
	ASSERT_GT(count, 200);
	const float height = lines.TotalHeight();

	int32 typed = 0;
	for (const char* letters : {"x", "xx", "xxx"}) {
		std::string letter = letters + typed;
		store.Insert(0, letter.data(), static_cast<int32>(letter.size()), nullptr, false);
		lines.Edited(0, 0, static_cast<int32>(letter.size()));
		typed += static_cast<int32>(letter.size());
		lines.LayoutThrough(40, 0);
		if (lines.NeedsLayout())
			break;
	}
	ASSERT_TRUE(lines.NeedsLayout()) << "no letter moved a word to the next line";
	expect_same_lines_through(lines, store, width, 40, 0);
	// The old lines stand in for the rest until they are wrapped.
	EXPECT_EQ(lines.CountLines(), count);
	EXPECT_FLOAT_EQ(lines.TotalHeight(), height);

	int pieces = 0;
	while (lines.NeedsLayout() && pieces < count) {
		lines.LayoutMore(50);
		pieces++;
	}
	EXPECT_GT(pieces, 1);
	EXPECT_FALSE(lines.NeedsLayout());
	expect_same_lines(lines, store, width);
}

TEST(TextLinesTest, LinesBreakWhereQtBreaksTheWholeParagraph)
{
	TextStore store(*be_plain_font, kBlack);
	TextLines lines(store);
	// Long enough for the largest window, with words that only fit broken, and paragraphs
	// without any blank: one that only breaks anywhere, one that Qt may break after its
	// hyphens and slashes, and one of CJK characters.
	std::string text;
	for (int i = 0; i < 3000; i++)
		text += i % 97 == 0 ? "averyveryveryverylongwordthatdoesnotfitanywhere " : "w\xc3\xb6rd ";
	text += "\n" + std::string(2000, 'x') + "\n\n";
	for (int i = 0; i < 300; i++)
		text += "ab-cd/efgh";
	text += "\n";
	for (int i = 0; i < 800; i++)
		text += "\xe6\xbc\xa2";
	text += "\nend";
	store.Insert(0, text.data(), static_cast<int32>(text.size()), nullptr, false);
	for (float width : {60.0f, 150.0f, 400.0f}) {
		SCOPED_TRACE(width);
		lines.SetWrapping(true, width);
		expect_qt_breaks(lines, store, width);
	}
}

TEST(TextLinesTest, RestylingLaysTheChangedLinesOutAgain)
{
	TextStore store(*be_plain_font, kBlack);
	TextLines lines(store);
	fill_and_lay_out(store, lines, 120, "some words ", 60);
	int32 plain = lines.CountLines();
	BFont big(be_bold_font);
	big.SetSize(20);
	store.SetStyle(100, 300, &big, B_FONT_ALL, nullptr, false);
	lines.Restyled(100, 300);
	expect_same_lines(lines, store, 120);
	EXPECT_GT(lines.CountLines(), plain);
}

TEST_F(LayoutTest, WordWrapKeepsTheTextInsideTheTextRectangle)
{
	BTextView* view = AddView(BRect(0, 0, 299, 149), BRect(10, 5, 110, 140));
	view->SetViewColor(250, 240, 230);
	view->SetText("Enter words of this language to the boxes on the left. Spaces are used "
				  "as separators. ");
	EXPECT_TRUE(view->DoesWordWrap());
	int32 wrapped = view->CountLines();
	EXPECT_GE(wrapped, 4);
	window->Show();
	ASSERT_TRUE(RunLoopersUntilIdle());
	PixelProbe probe(view);
	BRect ink = probe.BoundsOf([](rgb_color c) { return c.red < 128 && c.green < 128; });
	ASSERT_TRUE(ink.IsValid());
	EXPECT_GE(ink.left, 10);
	EXPECT_LE(ink.right, 110);
	EXPECT_EQ(probe.At(290, 140), (rgb_color{250, 240, 230, 255}));

	view->SetTextRect(BRect(10, 5, 60, 140));
	EXPECT_EQ(view->TextRect(), BRect(10, 5, 60, 140));
	EXPECT_GT(view->CountLines(), wrapped);
	view->SetTextRect(BRect(10, 5, 110, 140));
	EXPECT_EQ(view->CountLines(), wrapped);

	view->SetWordWrap(false);
	EXPECT_EQ(view->CountLines(), 1);
	view->SetText("one\ntwo\n");
	EXPECT_EQ(view->CountLines(), 3);
	view->SetWordWrap(true);
	EXPECT_EQ(view->CountLines(), 3);
}

TEST_F(LayoutTest, AKeystrokeWrapsWhatTheScreenShowsAndTheEventLoopTheRest)
{
	std::string words;
	for (int i = 0; i < 4000; i++)
		words += "word ";
	BTextView* view = AddView(BRect(10, 10, 209, 109), BRect(2, 2, 197, 97));
	view->SetText(words.c_str());
	BTextView* peer = AddView(BRect(10, 150, 209, 249), BRect(2, 2, 197, 97));
	show_active(window);
	view->MakeFocus(true);
	view->Select(0, 0);
	ASSERT_TRUE(RunLoopersUntilIdle());
	TextLines& lines = text_of(view)->lines;
	const int32 count = view->CountLines();

	// Over eight words' worth of letters: the text needs another line at its end. Not a
	// whole number of words, or the lines below would meet the old ones again.
	std::string typed;
	for (int i = 0; i < 14; i++)
		typed += "xx ";
	type(view, typed.c_str());
	ASSERT_TRUE(lines.NeedsLayout()) << "the letters moved no word to the next line";
	EXPECT_EQ(std::string(view->Text(), 0, typed.size() + 4), typed + "word");

	// The rest is wrapped in pieces from the event loop, and then the scroll range is that of
	// a view that laid the same text out whole.
	EXPECT_TRUE(RunUntil([&lines] { return !lines.NeedsLayout(); }));
	peer->SetText(view->Text());
	ASSERT_TRUE(RunLoopersUntilIdle());
	ASSERT_GT(peer->CountLines(), count);
	EXPECT_EQ(editor_of(view)->verticalScrollBar()->maximum(),
		editor_of(peer)->verticalScrollBar()->maximum());
}

TEST_F(LayoutTest, StyleRunsAreWhereSetFontAndColorPutThem)
{
	BTextView* help = AddView(BRect(15, 230, 193, 395), BRect(0, 0, 178, 165));
	BTextView* plain = AddView(BRect(15, 230, 193, 395), BRect(0, 0, 178, 165));
	help->SetStylable(true);
	help->SetText(kHelp);
	plain->SetText(kHelp);
	help->SetFontAndColor(0, 14, be_bold_font, B_FONT_ALL);
	help->SetFontAndColor(52, 62, be_bold_font, B_FONT_ALL);
	EXPECT_EQ(std::string(help->Text() + 52, 10), "<!DOCTYPE>");

	const std::vector<std::pair<int32, bool>> expected = {{0, true}, {13, true}, {14, false},
		{51, false}, {52, true}, {61, true}, {62, false},
		{static_cast<int32>(strlen(kHelp)) - 5, false}};
	for (const auto& [offset, bold] : expected)
		EXPECT_EQ(is_bold(help, offset), bold) << "offset " << offset;
	// What is drawn is bold there too: the bold words are wider than the plain ones.
	EXPECT_GT(editor_of(help)->CaretRect(14).left(), editor_of(plain)->CaretRect(14).left());
	EXPECT_FLOAT_EQ(editor_of(help)->CaretRect(0).left(), editor_of(plain)->CaretRect(0).left());
}

TEST_F(LayoutTest, TheCodesAndTheUsersNewTextTakeTheStylesGiven)
{
	BTextView* view = AddView(BRect(0, 0, 299, 99), BRect(0, 0, 299, 99));
	view->SetStylable(true);
	view->SetText("plain ");
	text_run_array runs;
	runs.count = 1;
	runs.runs[0] = text_run{0, *be_bold_font, rgb_color{200, 0, 0, 255}};
	view->Insert(6, "bold", 4, &runs);
	rgb_color color;
	view->GetFontAndColor(7, nullptr, &color);
	EXPECT_TRUE(is_bold(view, 6));
	EXPECT_EQ(color, (rgb_color{200, 0, 0, 255}));
	EXPECT_FALSE(is_bold(view, 5));
	// Typing goes on in the style before the caret.
	view->Select(10, 10);
	type(view, "er");
	EXPECT_TRUE(is_bold(view, 11));

	// A view made with a font and a colour starts its text in them.
	const rgb_color blue = {0, 0, 200, 255};
	BTextView* made = new BTextView(BRect(0, 0, 299, 99), nullptr, BRect(0, 0, 299, 99),
		be_bold_font, &blue, B_FOLLOW_NONE, B_WILL_DRAW);
	window->AddChild(made);
	type(made, "typed");
	made->GetFontAndColor(2, nullptr, &color);
	EXPECT_TRUE(is_bold(made, 2));
	EXPECT_EQ(color, blue);

	// Without styles one style is the whole text's.
	BTextView* single = AddView(BRect(0, 0, 299, 99), BRect(0, 0, 299, 99));
	single->SetText("all of it");
	single->Insert(0, "X", 1, &runs);
	EXPECT_FALSE(is_bold(single, 0));
	single->SetFontAndColor(0, 3, be_bold_font, B_FONT_ALL);
	EXPECT_TRUE(is_bold(single, 0));
	EXPECT_TRUE(is_bold(single, 9));
}

TEST_F(LayoutTest, WhatTheUserMayNotDoLeavesTextAndSelectionAlone)
{
	struct Case {
		const char* name;
		bool editable;
		bool selectable;
		Qt::FocusPolicy focus;
		const char* textAfterTyping;
		int32 selectionEnd;
	};
	const std::vector<Case> cases = {
		{"editable", true, true, Qt::StrongFocus, "abxcdef", 3},
		{"read only", false, true, Qt::ClickFocus, "abcdef", 3},
		{"neither", false, false, Qt::NoFocus, "abcdef", 2},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RecordingTextView* view = new RecordingTextView(BRect(0, 0, 299, 99),
			BRect(2, 2, 297, 97));
		window->AddChild(view);
		view->SetText("abcdef");
		view->MakeEditable(test.editable);
		view->MakeSelectable(test.selectable);
		EXPECT_EQ(view->IsEditable(), test.editable);
		EXPECT_EQ(view->IsSelectable(), test.selectable);
		TextEditor* editor = editor_of(view);
		EXPECT_EQ(editor->focusPolicy(), test.focus);

		view->Select(2, 2);
		view->calls.clear();
		type(view, "x");
		press(view, Qt::Key_Backspace);
		press(view, Qt::Key_Backspace);
		press(view, Qt::Key_Z, Qt::ControlModifier);
		press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
		if (!test.editable) {
			EXPECT_TRUE(view->calls.empty());
			EXPECT_STREQ(view->Text(), test.textAfterTyping);
		}

		// A drag with the mouse from the second to the fourth character.
		view->SetText("abcdef");
		view->Select(2, 2);
		QPointF from = editor->CaretRect(1).center();
		QPointF to = editor->CaretRect(3).center();
		QMouseEvent down(QEvent::MouseButtonPress, from, editor->mapToGlobal(from),
			Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
		QApplication::sendEvent(editor, &down);
		QMouseEvent move(QEvent::MouseMove, to, editor->mapToGlobal(to),
			Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
		QApplication::sendEvent(editor, &move);
		QMouseEvent up(QEvent::MouseButtonRelease, to, editor->mapToGlobal(to),
			Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
		QApplication::sendEvent(editor, &up);
		int32 start = -1;
		int32 end = -1;
		view->GetSelection(&start, &end);
		EXPECT_EQ(end, test.selectionEnd);

		// The code may always change the text.
		view->Insert(0, "Z", 1);
		EXPECT_EQ(view->Text()[0], 'Z');
	}
}

TEST_F(LayoutTest, TheCaretMovesByCharactersWordsLinesAndTheWholeText)
{
	BTextView* view = AddView(BRect(0, 0, 299, 99), BRect(2, 2, 297, 97));
	view->SetText("one two\none three\nsix");
	struct Case {
		const char* name;
		int32 from;
		int key;
		Qt::KeyboardModifiers modifiers;
		int32 start;
		int32 end;
	};
	const std::vector<Case> cases = {
		{"right", 1, Qt::Key_Right, Qt::NoModifier, 2, 2},
		{"left at the start", 0, Qt::Key_Left, Qt::NoModifier, 0, 0},
		{"next word", 0, Qt::Key_Right, Qt::ControlModifier, 4, 4},
		{"previous word", 7, Qt::Key_Left, Qt::ControlModifier, 4, 4},
		{"end of line", 1, Qt::Key_End, Qt::NoModifier, 7, 7},
		{"start of line", 12, Qt::Key_Home, Qt::NoModifier, 8, 8},
		{"down keeps the column", 2, Qt::Key_Down, Qt::NoModifier, 10, 10},
		{"up keeps the column", 10, Qt::Key_Up, Qt::NoModifier, 2, 2},
		{"up from the first line", 3, Qt::Key_Up, Qt::NoModifier, 0, 0},
		{"down from the last line", 19, Qt::Key_Down, Qt::NoModifier, 21, 21},
		{"end of the text", 0, Qt::Key_End, Qt::ControlModifier, 21, 21},
		{"select to the right", 1, Qt::Key_Right, Qt::ShiftModifier, 1, 2},
		{"select the line above", 10, Qt::Key_Up, Qt::ShiftModifier, 2, 10},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		view->Select(test.from, test.from);
		press(view, test.key, test.modifiers);
		int32 start = -1;
		int32 end = -1;
		view->GetSelection(&start, &end);
		EXPECT_EQ(start, test.start);
		EXPECT_EQ(end, test.end);
	}
	// With a selection, Left and Right go to its edges.
	view->Select(4, 7);
	press(view, Qt::Key_Left);
	int32 start = -1;
	int32 end = -1;
	view->GetSelection(&start, &end);
	EXPECT_EQ(start, 4);
	EXPECT_EQ(end, 4);
}
