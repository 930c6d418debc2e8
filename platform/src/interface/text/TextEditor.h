// The Qt widget of a text view: it draws the lines, the selection and the caret, and turns the
// user's keys, clicks, drops and input methods into edits of the view's text. It scrolls
// itself (BScrollView shows its scroll bars), and it lays out lazily: edits from the code are
// collected until control returns to the event loop, then laid out in one pass.
// A plain widget rather than a scroll area: a scroll area adds a viewport and two scroll bar
// containers with their layouts, five more objects for every field of a page to build, polish
// and show. Its two scroll bars here only hold the ranges and values; they are never shown.
#ifndef PLATFORM_TEXT_EDITOR_H
#define PLATFORM_TEXT_EDITOR_H

#include <interface/TextView.h>
#include <support/SupportDefs.h>

#include <QBasicTimer>
#include <QString>
#include <QWidget>

class BPopUpMenu;
class QKeyEvent;
class QMimeData;
class QPainter;
class QScrollBar;

class TextEditor : public QWidget {
public:
	explicit TextEditor(BTextView::Private* text);
	~TextEditor() override;

	BTextView::Private* Text() const { return fText; }
	// The view is going away.
	void Disown() { fText = nullptr; }

	// From the text view: bytes at `offset` were removed or `inserted` bytes put there
	// (`byUser`: through this widget); the lines or the text changed otherwise; the selection
	// moved; or a setting that changes the lines or the input changed.
	void TextEdited(int32 offset, int32 inserted, bool byUser);
	void TextChanged(bool byUser);
	void SelectionChanged();
	void SettingsChanged();
	// Lays out what is pending and updates the scroll ranges now.
	void Flush();
	// Scrolls the least that shows the place of `offset`.
	void ScrollToOffset(int32 offset);
	// All the lines were laid out from outside: the scroll ranges follow.
	void LinesLaidOut() { _UpdateScrollRanges(); }
	// Wraps some of what is left for about `milliseconds`; true while more is left.
	bool WrapPiece(double milliseconds);
	// A field's text rectangle: its one line centred inside the frame.
	BRect FieldTextRect() const;

	// Positions in the viewport.
	QRectF CaretRect(int32 offset);
	int32 OffsetAt(QPointF point);
	// The text's rectangle for assistive technology, in the viewport.
	QRectF CharacterRect(int32 offset);

	void Copy();
	void Cut();
	void Paste();

	// The context menu with the standard items enabled as they can act, after the view's
	// hook added its own; the caller deletes it.
	BPopUpMenu* BuildContextMenu();
	// Builds the menu and lets the user choose from it at `global`, on the screen.
	void ShowContextMenu(QPoint global);
	// Control+Y and Control+Shift+Z redo, whatever the desktop's own key for it is.
	static bool IsRedoKey(const QKeyEvent* key);

	// What the input method is composing, not yet part of the text, and its cursor in it
	// (UTF-16 units; negative when hidden).
	const QString& PreeditText() const { return fPreedit; }
	int PreeditCursor() const { return fPreeditCursor; }

	// The scrolling, as the bars of a scroll area would hold it.
	QScrollBar* verticalScrollBar() const { return fVerticalBar; }
	QScrollBar* horizontalScrollBar() const { return fHorizontalBar; }

protected:
	bool event(QEvent* event) override;
	void paintEvent(QPaintEvent* event) override;
	void resizeEvent(QResizeEvent* event) override;
	void wheelEvent(QWheelEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;
	void inputMethodEvent(QInputMethodEvent* event) override;
	QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
	void mousePressEvent(QMouseEvent* event) override;
	void mouseMoveEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void mouseDoubleClickEvent(QMouseEvent* event) override;
	void contextMenuEvent(QContextMenuEvent* event) override;
	void focusInEvent(QFocusEvent* event) override;
	void focusOutEvent(QFocusEvent* event) override;
	void timerEvent(QTimerEvent* event) override;
	void dragEnterEvent(QDragEnterEvent* event) override;
	void dragMoveEvent(QDragMoveEvent* event) override;
	void dragLeaveEvent(QDragLeaveEvent* event) override;
	void dropEvent(QDropEvent* event) override;

private:
	// Keys that move the caret; true when the key was one.
	bool _MoveKey(QKeyEvent* event);
	bool _EditKey(QKeyEvent* event);
	// Control with Tab moves the focus on from a text that takes Tab itself.
	bool _LeavesByControlTab(const QKeyEvent* key) const;
	void _MoveCaret(int32 offset, bool extend);
	int32 _LineStartOf(int32 offset);
	int32 _LineEndOf(int32 offset);
	int32 _OffsetInLine(int32 line, qreal x);
	int32 _NextWord(int32 offset) const;
	int32 _PreviousWord(int32 offset) const;
	void _SelectWordAt(int32 offset);
	bool _CanDrop(const QMimeData* data) const;
	std::string _FromClipboardText(const QString& text) const;

	// Content coordinates (the text rectangle's top left at its place in the view) less
	// the scroll offsets.
	QPointF _Origin() const;
	void _UpdateScrollRanges();
	// A bar's value changed.
	void _Scrolled();
	// What the screen shows and the caret; the rest is wrapped later, a piece at a time.
	void _LayoutThrough(float y, int32 offset);
	float _VisibleBottom() const;
	void _Flush(bool throughCaret);
	// Whether the place of `offset` is laid out, or only estimated.
	bool _CaretLaidOut(int32 offset) const;
	void _EnsureCaretVisible();
	void _EnsureVisible(int32 offset);
	void _RestartBlink();
	void _NotifyAccessibility();
	void _DrawPreedit(QPainter& painter, const QColor& background, const QColor& ink);

	BTextView::Private* fText;
	QScrollBar* fVerticalBar;
	QScrollBar* fHorizontalBar;
	bool fLayoutPending = false;
	bool fCaretShown = true;
	QBasicTimer fBlink;
	// The x a vertical move keeps to; negative when none.
	qreal fGoalX = -1;
	bool fMouseSelecting = false;
	bool fWordSelecting = false;
	int32 fWordAnchorStart = 0;
	int32 fWordAnchorEnd = 0;
	// Where a drag would drop, or -1.
	int32 fDropOffset = -1;
	// What changed since assistive technology last heard of the text: all but the bytes
	// before fAccessibleFrom and the last fAccessibleTail bytes.
	bool fAccessibleDirty = false;
	int32 fAccessibleFrom = 0;
	int32 fAccessibleTail = 0;
	// The text as it was last told, when it was; otherwise the whole text is told again.
	QString fAccessibleText;
	bool fAccessibleTextKnown = false;
	QString fPreedit;
	int fPreeditCursor = -1;
};

#endif
