// The text editor widget: keys, the mouse, input methods, the clipboard and drops. Every edit
// goes through BTextView::Private's user edits, so that the hooks hear of it.
#include "interface/text/TextEditor.h"

#include "interface/menu/MenuPrivate.h"
#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/view/FontMetrics.h"
#include "interface/view/ViewPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

// Word moves, word deletes and double clicks all go by this test, so they agree on where a word
// ends. It takes a whole code point, not a byte: `foo_bar2` is one word, and so is a word with
// accented letters.
bool is_word_char(char32_t point)
{
	return point == '_' || QChar::isLetterOrNumber(point);
}

} // namespace

// Leaves the word at `offset`, if there is one, then crosses the gap to the start of the next. In
// "one, two", 1 goes to 3 in the first loop and to 5 in the second. Line breaks count as gap, so
// the walk crosses lines; with no further word it ends at the text's length.
int32 TextEditor::_NextWord(int32 offset) const
{
	const TextStore& store = fText->store;
	int32 length = store.Length();
	const char* bytes = store.Bytes();
	while (offset < length && is_word_char(utf8_code_point(bytes, length, offset)))
		offset = store.NextChar(offset);
	while (offset < length && !is_word_char(utf8_code_point(bytes, length, offset)))
		offset = store.NextChar(offset);
	return offset;
}

// The mirror of _NextWord, with the loops swapped: first the gap, then the word. Both test the
// character before `offset`, so in "one, two" 5 goes back to 3 and then to 0. At 0 nothing before
// the text is read.
int32 TextEditor::_PreviousWord(int32 offset) const
{
	const TextStore& store = fText->store;
	int32 length = store.Length();
	const char* bytes = store.Bytes();
	while (offset > 0
		&& !is_word_char(utf8_code_point(bytes, length, store.PreviousChar(offset)))) {
		offset = store.PreviousChar(offset);
	}
	while (offset > 0
		&& is_word_char(utf8_code_point(bytes, length, store.PreviousChar(offset)))) {
		offset = store.PreviousChar(offset);
	}
	return offset;
}

// Grows both ways from a word character to the whole word; at any other character it takes just
// that one. The caret ends up behind the selection, the anchor before it.
void TextEditor::_SelectWordAt(int32 offset)
{
	const TextStore& store = fText->store;
	int32 length = store.Length();
	const char* bytes = store.Bytes();
	int32 start = offset;
	int32 end = offset;
	if (offset < length && is_word_char(utf8_code_point(bytes, length, offset))) {
		while (start > 0 && is_word_char(utf8_code_point(bytes, length, store.PreviousChar(start))))
			start = store.PreviousChar(start);
		while (end < length && is_word_char(utf8_code_point(bytes, length, end)))
			end = store.NextChar(end);
	} else {
		end = store.NextChar(offset);
	}
	fText->anchor = start;
	fText->caret = end;
	// mouseMoveEvent needs the first word's bounds for as long as the drag lasts, while the anchor
	// and caret change under it.
	fWordAnchorStart = start;
	fWordAnchorEnd = end;
	SelectionChanged();
}

int32 TextEditor::_LineStartOf(int32 offset)
{
	// LineIndexOf knows just the lines laid out so far and would answer with the last of them for
	// an offset further down, so the layout has to reach `offset` first.
	_LayoutThrough(-1, offset);
	TextLines& lines = fText->lines;
	return lines.LineStart(lines.LineIndexOf(offset));
}

// An offset where a wrapped line ends is also where the next one starts, and LineIndexOf counts it
// to the next. So End on a wrapped line has to stop one character earlier, or the caret would land
// a line too low. With "aaa bbb" wrapped into lines at 0 and 4, the end of the first is 3.
int32 TextEditor::_LineEndOf(int32 offset)
{
	_LayoutThrough(-1, offset);
	TextLines& lines = fText->lines;
	int32 line = lines.LineIndexOf(offset);
	// LineTextEnd leaves out a line break. If it equals LineEnd the line has none, so it is either
	// wrapped or the last one, and the test for a following line tells which.
	int32 end = lines.LineTextEnd(line);
	// The end of a wrapped line is before the blank it wrapped at.
	if (end == lines.LineEnd(line) && line + 1 < lines.CountLines())
		end = std::max(lines.LineStart(line), fText->store.PreviousChar(end));
	return end;
}

// Puts the caret at `offset`. With `extend` the anchor stays and the selection grows or shrinks;
// without it, or in a text that can't be selected, the anchor follows and no selection is left.
void TextEditor::_MoveCaret(int32 offset, bool extend)
{
	BTextView::Private& text = *fText;
	text.caret = offset;
	if (!extend || !text.selectable)
		text.anchor = offset;
	text.undo.Break();
	// The goal is put back after SelectionChanged, so what the caller set in fGoalX holds whatever
	// that call does to it. Callers that don't move vertically must set it to -1 themselves.
	qreal goal = fGoalX;
	SelectionChanged();
	fGoalX = goal;
	_EnsureCaretVisible();
	_RestartBlink();
}

// Turns a key into a target offset and leaves the move to _MoveCaret. It returns false, with the
// event untouched, for a key that moves nothing, so that keyPressEvent can try its other uses.
bool TextEditor::_MoveKey(QKeyEvent* event)
{
	BTextView::Private& text = *fText;
	const TextStore& store = text.store;
	TextLines& lines = text.lines;
	int32 caret = text.caret;
	bool extend = false;
	int32 target = -1;
	bool vertical = false;

	// Tests a move together with its selecting twin and sets `extend` as a side effect. The chain
	// below stops at the first match, so `extend` belongs to the move that was taken.
	auto key = [event, &extend](QKeySequence::StandardKey move, QKeySequence::StandardKey select) {
		if (event->matches(move))
			return true;
		if (event->matches(select)) {
			extend = true;
			return true;
		}
		return false;
	};

	// With a selection, a plain Left or Right collapses it to its edge.
	bool collapse = text.anchor != text.caret;
	if (key(QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar)) {
		// With 3 to 8 selected, Right goes to 8 and Left to 3, whichever end the caret is at. When
		// extending, the step is made from the caret.
		target = collapse && !extend ? text.SelectionEnd() : store.NextChar(caret);
	} else if (key(QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar)) {
		target = collapse && !extend ? text.SelectionStart() : store.PreviousChar(caret);
	} else if (key(QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord)) {
		target = _NextWord(caret);
	} else if (key(QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord)) {
		target = _PreviousWord(caret);
	} else if (key(QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine)) {
		target = _LineStartOf(caret);
	} else if (key(QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine)) {
		target = _LineEndOf(caret);
	} else if (key(QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument)) {
		target = 0;
	} else if (key(QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument)) {
		target = store.Length();
	} else if (key(QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine)
		|| key(QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine)
		|| key(QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage)
		|| key(QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage)) {
		// The condition above doesn't tell which of its eight keys matched, so direction and
		// distance are asked for again.
		bool down = event->matches(QKeySequence::MoveToNextLine)
			|| event->matches(QKeySequence::SelectNextLine)
			|| event->matches(QKeySequence::MoveToNextPage)
			|| event->matches(QKeySequence::SelectNextPage);
		bool page = event->matches(QKeySequence::MoveToNextPage)
			|| event->matches(QKeySequence::SelectNextPage)
			|| event->matches(QKeySequence::MoveToPreviousPage)
			|| event->matches(QKeySequence::SelectPreviousPage);
		QRectF rect = CaretRect(caret);
		// Below zero means no goal yet. It is kept over a run of vertical moves: from x 120
		// through a line that ends at 40, the caret comes back to 120 on the next long line.
		// Taking off the origin makes it independent of scrolling.
		if (fGoalX < 0)
			fGoalX = rect.left() - _Origin().x();
		// Down to a page below the caret.
		_LayoutThrough(static_cast<float>(rect.bottom() - _Origin().y() + contentsRect().height()),
			caret);
		int32 line = lines.LineIndexOf(caret);
		int32 next = line;
		if (page) {
			qreal step = contentsRect().height() * (down ? 1 : -1);
			next = lines.LineAtY(static_cast<float>(lines.LineTop(line) + step));
			QScrollBar* bar = verticalScrollBar();
			// The view scrolls by the same step, so the caret keeps its height on the screen as
			// far as the scroll bar's range allows.
			bar->setValue(bar->value() + static_cast<int>(step));
		} else {
			next = line + (down ? 1 : -1);
		}
		// Up from the first line goes to the start of the text and Down from the last to its end.
		// LineAtY stays within the lines, so a page down at the bottom shows itself by returning
		// the same line; it goes to the end too.
		if (next < 0)
			target = 0;
		else if (next >= lines.CountLines() || (page && down && next == line))
			target = store.Length();
		else
			target = _OffsetInLine(next, fGoalX);
		vertical = true;
	} else {
		return false;
	}
	// A sideways move or a jump ends the vertical run, and the next Up or Down takes its goal from
	// the new caret.
	if (!vertical)
		fGoalX = -1;
	_MoveCaret(target, extend);
	event->accept();
	return true;
}

// Makes text from outside fit the store: UTF-8, with "\n" as the line break. Pasting and dropping
// both use it.
std::string TextEditor::_FromClipboardText(const QString& text) const
{
	QString clean = text;
	// The pairs must go before the single "\r": the other way round "a\r\nb" would become
	// "a\n\nb", with an empty line too many.
	clean.replace(QLatin1String("\r\n"), QLatin1String("\n"));
	clean.replace(QLatin1Char('\r'), QLatin1Char('\n'));
	// A field holds one line.
	if (fText->field)
		clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
	QByteArray bytes = clean.toUtf8();
	return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Without a selection it returns early, which leaves the clipboard's contents as they were.
// Offsets are bytes, so the selection is a plain slice of the store.
void TextEditor::Copy()
{
	BTextView::Private& text = *fText;
	int32 start = text.SelectionStart();
	int32 end = text.SelectionEnd();
	if (!text.selectable || start == end)
		return;
	QGuiApplication::clipboard()->setText(utf8_to_qt(text.store.Bytes() + start, end - start));
}

void TextEditor::Cut()
{
	if (!fText->editable || fText->SelectionStart() == fText->SelectionEnd())
		return;
	// Copied first, since the replacement with nothing takes the selected bytes out of the store.
	Copy();
	fText->UserReplaceSelection(std::string(), false);
}

void TextEditor::Paste()
{
	if (!fText->editable)
		return;
	QString clipboard = QGuiApplication::clipboard()->text();
	// Going on with an empty clipboard would replace the selection with nothing and so delete it.
	if (clipboard.isEmpty())
		return;
	fText->UserReplaceSelection(_FromClipboardText(clipboard), false);
}

// Expects an editable text, which keyPressEvent checks. It returns false for a key that edits
// nothing, so that the caller can pass it on.
bool TextEditor::_EditKey(QKeyEvent* event)
{
	BTextView::Private& text = *fText;
	const TextStore& store = text.store;
	bool selection = text.anchor != text.caret;

	// Deletes a range as one undo step, which records the selection before and after. An empty
	// range returns before the step begins, so Backspace at the start of the text leaves no empty
	// step in the history.
	auto remove = [&text](int32 start, int32 end) {
		if (start >= end)
			return;
		text.undo.Begin(text.anchor, text.caret, UNDO_DELETING);
		text.UserDelete(start, end);
		text.anchor = text.caret = start;
		text.undo.End(text.anchor, text.caret);
	};

	if (event->matches(QKeySequence::Cut)) {
		Cut();
	} else if (event->matches(QKeySequence::Paste)) {
		Paste();
	} else if (event->matches(QKeySequence::Undo)) {
		text.Undo();
	} else if (event->matches(QKeySequence::Redo) || IsRedoKey(event)) {
		text.Redo();
	} else if (event->matches(QKeySequence::DeleteStartOfWord)) {
		// A selection takes the place of the range the key would have removed, here and for the
		// other delete keys below.
		if (selection)
			text.UserReplaceSelection(std::string(), false);
		else
			remove(_PreviousWord(text.caret), text.caret);
	} else if (event->matches(QKeySequence::DeleteEndOfWord)) {
		if (selection)
			text.UserReplaceSelection(std::string(), false);
		else
			remove(text.caret, _NextWord(text.caret));
	} else if (event->key() == Qt::Key_Backspace
		&& (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
		// Shift and the keypad flag make no difference to Backspace; with any other modifier it
		// doesn't come here.
		if (selection)
			text.UserReplaceSelection(std::string(), false);
		else
			remove(store.PreviousChar(text.caret), text.caret);
	} else if (event->matches(QKeySequence::Delete)) {
		if (selection)
			text.UserReplaceSelection(std::string(), false);
		else
			remove(text.caret, store.NextChar(text.caret));
	} else if (!text.field
		&& (event->matches(QKeySequence::InsertParagraphSeparator)
			|| event->matches(QKeySequence::InsertLineSeparator))) {
		// A field doesn't get here: keyPressEvent has already given its Enter to fieldEnter.
		text.UserReplaceSelection("\n", false);
	} else {
		QString typed = event->text();
		// Ctrl and Meta are refused so that an unclaimed shortcut doesn't type its letter; Alt is
		// let through. Each character has to be printable or a tab, which keeps out the control
		// characters that keys such as Escape carry.
		bool printable = !typed.isEmpty()
			&& (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) == 0;
		for (QChar character : typed)
			printable = printable && (character.isPrint() || character == QLatin1Char('\t'));
		if (!printable)
			return false;
		QByteArray bytes = typed.toUtf8();
		// The `true` marks typed characters; the other edits in this function pass `false`.
		text.UserReplaceSelection(std::string(bytes.constData(),
			static_cast<size_t>(bytes.size())), true);
	}
	// An edit runs hooks, so fText is asked again before the caret is shown.
	if (fText != nullptr) {
		_EnsureCaretVisible();
		_RestartBlink();
	}
	event->accept();
	return true;
}

// Tries the key's uses in turn: Enter in a field, the context menu, moves, Select All, Copy and
// then edits. Those before the edits work in a read-only text too. What nothing takes is ignored,
// and Qt offers it to the parent widget.
void TextEditor::keyPressEvent(QKeyEvent* event)
{
	if (fText == nullptr) {
		event->ignore();
		return;
	}
	BTextView::Private& text = *fText;
	if (text.field && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
		event->accept();
		if (text.fieldEnter)
			text.fieldEnter();
		return;
	}
	if (event->key() == Qt::Key_Menu
		|| (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
		event->accept();
		QRectF caret = CaretRect(text.caret);
		QPoint below(static_cast<int>(caret.left()), static_cast<int>(caret.bottom()));
		// At the caret, or amid the text when the caret is scrolled out of sight.
		ShowContextMenu(mapToGlobal(rect().contains(below) ? below : rect().center()));
		return;
	}
	if (_MoveKey(event))
		return;
	if (event->matches(QKeySequence::SelectAll)) {
		if (text.selectable) {
			// Unlike _MoveCaret, this doesn't ask for the caret to be made visible, though the
			// caret is now at the end of the text.
			text.anchor = 0;
			text.caret = text.store.Length();
			text.undo.Break();
			SelectionChanged();
		}
		event->accept();
		return;
	}
	if (event->matches(QKeySequence::Copy)) {
		Copy();
		event->accept();
		return;
	}
	if (text.editable && _EditKey(event))
		return;
	event->ignore();
}

// Committed text goes into the store as a user edit. The composition stays outside it in fPreedit,
// so giving it up needs no edit to take it back.
void TextEditor::inputMethodEvent(QInputMethodEvent* event)
{
	if (fText == nullptr || !fText->editable) {
		event->ignore();
		return;
	}
	QString commit = event->commitString();
	if (!commit.isEmpty()) {
		QByteArray bytes = commit.toUtf8();
		fText->UserReplaceSelection(std::string(bytes.constData(),
			static_cast<size_t>(bytes.size())), false);
	}
	// Every event gives the whole composition anew; an empty one ends it.
	fPreedit = event->preeditString();
	// The cursor is behind the composition unless an attribute says otherwise, and -1 means none
	// is shown. For three units without an attribute it is 3; an attribute with start 1 makes it
	// 1, or -1 if its length is 0.
	fPreeditCursor = fPreedit.isEmpty() ? -1 : static_cast<int>(fPreedit.size());
	for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
		if (attribute.type == QInputMethodEvent::Cursor)
			fPreeditCursor = attribute.length > 0 ? attribute.start : -1;
	}
	update();
	event->accept();
}

// Takes both common redo keys, as QKeySequence::Redo differs between platforms. Other modifiers
// must match exactly, so Ctrl+Z alone is not a redo.
bool TextEditor::IsRedoKey(const QKeyEvent* key)
{
	Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
	return (key->key() == Qt::Key_Y && modifiers == Qt::ControlModifier)
		|| (key->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier));
}

// Builds the menu from the state at this moment and hands it to the caller, who must delete it.
// The items don't act themselves: each carries a message for the text view.
BPopUpMenu* TextEditor::BuildContextMenu()
{
	BTextView::Private& text = *fText;
	BTextView* view = text.view;
	bool selection = text.anchor != text.caret;
	bool editable = text.editable;
	bool selectable = text.selectable;
	BPopUpMenu* menu = new BPopUpMenu("Edit", false, false);
	struct Entry {
		const char* label;
		uint32 what;
		bool enabled;
		// A separator goes before the entry: history, clipboard, selection.
		bool startsGroup = false;
	};
	// Select All is off when there is nothing left to select: with 10 bytes, a selection of 10
	// disables it and one of 9 doesn't.
	const Entry entries[] = {
		{"Undo", B_UNDO, editable && text.undo.CanUndo()},
		{"Redo", B_REDO, editable && text.undo.CanRedo()},
		{"Cut", B_CUT, editable && selectable && selection, true},
		{"Copy", B_COPY, selectable && selection},
		{"Paste", B_PASTE, editable && !QGuiApplication::clipboard()->text().isEmpty()},
		{"Delete", B_CLEAR, editable && selection},
		{"Select All", B_SELECT_ALL,
			selectable && text.store.Length() > 0
				&& text.SelectionEnd() - text.SelectionStart() < text.store.Length(),
			true},
	};
	for (const Entry& entry : entries) {
		if (entry.startsGroup)
			menu->AddSeparatorItem();
		BMenuItem* item = new BMenuItem(entry.label, new BMessage(entry.what));
		item->SetEnabled(entry.enabled);
		menu->AddItem(item);
	}
	// Targets are set before the hook runs, so items that the hook adds aren't redirected to the
	// view.
	menu->SetTargetForItems(view);
	{
		HookLock lock(view);
		text.ContextMenuOpening(menu);
	}
	return menu;
}

void TextEditor::ShowContextMenu(QPoint global)
{
	if (fText == nullptr)
		return;
	// exec returns when the popup closes, so the menu has to be held until then; it is deleted on
	// leaving.
	std::unique_ptr<BPopUpMenu> menu(BuildContextMenu());
	QMenu* popup = MenuAccess::DataOf(menu.get())->popup;
	popup->setAccessibleName(QStringLiteral("Edit"));
	popup->exec(global);
}

void TextEditor::contextMenuEvent(QContextMenuEvent* event)
{
	if (fText == nullptr) {
		event->ignore();
		return;
	}
	event->accept();
	if (event->reason() == QContextMenuEvent::Mouse && fText->selectable) {
		// A right click outside the selection moves the caret there first, so that the menu
		// acts where it was opened.
		int32 offset = OffsetAt(event->pos());
		// Both edges count as inside: with 3 to 8 selected, a click at 3 or 8 keeps the selection
		// and one at 2 or 9 drops it. With nothing selected the caret moves to the click.
		if (offset < fText->SelectionStart() || offset > fText->SelectionEnd()
			|| fText->anchor == fText->caret) {
			fGoalX = -1;
			_MoveCaret(offset, false);
		}
	}
	ShowContextMenu(event->globalPos());
}

// Qt counts in UTF-16 units, the store in bytes, so positions are converted: behind a leading "é"
// the caret is at byte 2 but at unit 1. The surrounding text is the whole text, which is why
// positions count from its start.
QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
	if (fText == nullptr)
		return QWidget::inputMethodQuery(query);
	TextEditor* self = const_cast<TextEditor*>(this);
	const BTextView::Private& text = *fText;
	const char* bytes = text.store.Bytes();
	switch (query) {
		case Qt::ImEnabled:
			return text.editable;
		case Qt::ImCursorRectangle:
			return self->CaretRect(text.caret).toAlignedRect();
		case Qt::ImFont:
			return text.store.StyleAt(text.caret).font._Metrics().font;
		case Qt::ImCursorPosition:
			return utf16_units_in(bytes, text.caret);
		case Qt::ImAnchorPosition:
			return utf16_units_in(bytes, text.anchor);
		case Qt::ImSurroundingText:
			return utf8_to_qt(bytes, text.store.Length());
		case Qt::ImCurrentSelection:
			return utf8_to_qt(bytes + text.SelectionStart(),
				text.SelectionEnd() - text.SelectionStart());
		case Qt::ImHints:
			return static_cast<int>(text.field ? Qt::ImhNone : Qt::ImhMultiLine);
		default:
			return QWidget::inputMethodQuery(query);
	}
}

void TextEditor::mousePressEvent(QMouseEvent* event)
{
	if (fText == nullptr || event->button() != Qt::LeftButton
		|| (!fText->selectable && !fText->editable)) {
		event->ignore();
		return;
	}
	event->accept();
	int32 offset = OffsetAt(event->position());
	bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
	fWordSelecting = false;
	// A text that is editable but not selectable gets its caret placed, but no drag follows.
	fMouseSelecting = fText->selectable;
	fGoalX = -1;
	_MoveCaret(offset, extend);
}

void TextEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
	if (fText == nullptr || event->button() != Qt::LeftButton || !fText->selectable) {
		// Without a word to select, the second click counts as another press.
		mousePressEvent(event);
		return;
	}
	event->accept();
	_SelectWordAt(OffsetAt(event->position()));
	fWordSelecting = true;
	fMouseSelecting = true;
}

void TextEditor::mouseMoveEvent(QMouseEvent* event)
{
	if (fText == nullptr || !fMouseSelecting || (event->buttons() & Qt::LeftButton) == 0) {
		event->ignore();
		return;
	}
	event->accept();
	int32 offset = OffsetAt(event->position());
	if (fWordSelecting) {
		// Dragging after a double click keeps the first word whole.
		fText->anchor = offset < fWordAnchorStart ? fWordAnchorEnd : fWordAnchorStart;
		// With the first word at 4 to 7, dragging to 2 selects from 7 back to 2, to 5 keeps 4 to
		// 7, and to 10 gives 4 to 10. The far end moves by characters, not words.
		fText->caret = offset < fWordAnchorStart ? offset : std::max(offset, fWordAnchorEnd);
		SelectionChanged();
		_EnsureCaretVisible();
		return;
	}
	_MoveCaret(offset, true);
}

void TextEditor::mouseReleaseEvent(QMouseEvent* event)
{
	if (fText == nullptr || !fMouseSelecting) {
		event->ignore();
		return;
	}
	event->accept();
	fMouseSelecting = false;
	fWordSelecting = false;
	QClipboard* clipboard = QGuiApplication::clipboard();
	int32 start = fText->SelectionStart();
	int32 end = fText->SelectionEnd();
	// Where the platform has a selection clipboard, as X11 does, it is filled once the drag is
	// over. The clipboard that Copy uses is left alone.
	if (clipboard->supportsSelection() && start < end) {
		clipboard->setText(utf8_to_qt(fText->store.Bytes() + start, end - start),
			QClipboard::Selection);
	}
}

void TextEditor::focusInEvent(QFocusEvent* event)
{
	QWidget::focusInEvent(event);
	if (fText == nullptr)
		return;
	ViewAccess::FocusTaken(fText->view, event);
	// Tabbing into a field selects its text, ready to be typed over.
	if (fText->field && fText->selectable
		&& (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
		// Focus that comes by a click has another reason and doesn't select, so the caret stays
		// where the click puts it.
		fText->anchor = 0;
		fText->caret = fText->store.Length();
		SelectionChanged();
	}
	_RestartBlink();
}

void TextEditor::focusOutEvent(QFocusEvent* event)
{
	QWidget::focusOutEvent(event);
	fBlink.stop();
	fCaretShown = false;
	update();
	// A field that the focus leaves gives up its selection, so that only the field being
	// typed into shows one; it keeps it while its window is only in the background, or
	// behind a popup of its own.
	Qt::FocusReason reason = event->reason();
	if (fText != nullptr && fText->field && fText->anchor != fText->caret
		&& reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
		fText->anchor = fText->caret;
		SelectionChanged();
	}
	// A window going to the background keeps the field's selection but still calls fieldFocusOut;
	// a popup does neither.
	if (fText != nullptr && fText->fieldFocusOut && event->reason() != Qt::PopupFocusReason)
		fText->fieldFocusOut();
}

// Asked on entering, on each move and again at the drop, since the text may have changed in
// between. Data with URLs is refused even if it has text as well.
bool TextEditor::_CanDrop(const QMimeData* data) const
{
	// Files and our own records are for the views around the text.
	return fText != nullptr && fText->editable && data != nullptr && data->hasText()
		&& !data->hasUrls();
}

void TextEditor::dragEnterEvent(QDragEnterEvent* event)
{
	if (!_CanDrop(event->mimeData())) {
		event->ignore();
		return;
	}
	event->acceptProposedAction();
}

void TextEditor::dragMoveEvent(QDragMoveEvent* event)
{
	if (!_CanDrop(event->mimeData())) {
		event->ignore();
		return;
	}
	// Marks where the text would go in; -1 means that no drag is over the editor.
	fDropOffset = OffsetAt(event->position());
	update();
	event->acceptProposedAction();
}

void TextEditor::dragLeaveEvent(QDragLeaveEvent*)
{
	fDropOffset = -1;
	update();
}

void TextEditor::dropEvent(QDropEvent* event)
{
	fDropOffset = -1;
	if (!_CanDrop(event->mimeData())) {
		event->ignore();
		return;
	}
	BTextView::Private& text = *fText;
	int32 offset = OffsetAt(event->position());
	std::string dropped = _FromClipboardText(event->mimeData()->text());
	event->acceptProposedAction();
	if (dropped.empty())
		return;
	// The drop goes in at the pointer and doesn't replace the selection. It is one undo step and
	// ends up selected: 5 bytes dropped at 12 leave the anchor at 12 and the caret at 17.
	text.undo.Begin(text.anchor, text.caret, UNDO_OTHER);
	text.UserInsert(offset, dropped, nullptr);
	text.anchor = offset;
	text.caret = offset + static_cast<int32>(dropped.size());
	text.undo.End(text.anchor, text.caret);
	SelectionChanged();
	// This reason keeps focusInEvent from selecting all of a field, as it would after Tab, so the
	// dropped text stays the selection.
	setFocus(Qt::OtherFocusReason);
}
