// The text editor widget: layout scheduling, geometry, scrolling and drawing. The user's input
// is in TextEditorInput.cpp.
#include "interface/text/TextEditor.h"

#include "interface/view/Convert.h"
#include "interface/view/FontMetrics.h"
#include "interface/text/TextAccessible.h"
#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/view/ViewPrivate.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

// Posted once for any number of edits made before control returns to the event loop.
const QEvent::Type kLayoutEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// Layouts of lines this far off the screen are kept for scrolling back.
constexpr int32 kKeptLines = 64;

// How far the ends of a change told to assistive technology may move to reach ASCII bytes.
constexpr int32 kAccessibleReach = 256;

// How long the wrapping left after edits and loads may take in one round of the event loop,
// for all text views together, so that typing and painting go on between the rounds.
constexpr double kRoundMilliseconds = 4;

// One zero timer for every text view with lines left to wrap: in each round they take turns
// within one budget, so that nine boxes loaded at once cost one piece a round, not nine.
class WrapRounds : public QObject {
public:
	static WrapRounds* Get()
	{
		static QPointer<WrapRounds> rounds;
		if (rounds.isNull())
			rounds = new WrapRounds(QCoreApplication::instance());
		return rounds.data();
	}

	void Add(TextEditor* editor)
	{
		if (std::find(fQueue.begin(), fQueue.end(), editor) == fQueue.end())
			fQueue.push_back(editor);
		if (!fTimer.isActive())
			fTimer.start(0, this);
	}

	void Remove(TextEditor* editor)
	{
		fQueue.erase(std::remove(fQueue.begin(), fQueue.end(), editor), fQueue.end());
	}

protected:
	void timerEvent(QTimerEvent* event) override
	{
		if (event->timerId() != fTimer.timerId()) {
			QObject::timerEvent(event);
			return;
		}
		QElapsedTimer clock;
		clock.start();
		// At least one piece a round, however short the budget left.
		while (!fQueue.empty()) {
			TextEditor* editor = fQueue.front();
			fQueue.pop_front();
			double left = kRoundMilliseconds - static_cast<double>(clock.nsecsElapsed()) / 1e6;
			if (editor->WrapPiece(left))
				fQueue.push_back(editor);
			if (clock.nsecsElapsed() >= kRoundMilliseconds * 1e6)
				break;
		}
		if (fQueue.empty())
			fTimer.stop();
	}

private:
	explicit WrapRounds(QObject* parent) : QObject(parent) {}

	std::deque<TextEditor*> fQueue;
	QBasicTimer fTimer;
};

} // namespace

TextEditor::TextEditor(BTextView::Private* text)
	: fText(text),
	  fVerticalBar(new QScrollBar(Qt::Vertical, this)),
	  fHorizontalBar(new QScrollBar(Qt::Horizontal, this))
{
	fVerticalBar->hide();
	fHorizontalBar->hide();
	fVerticalBar->setRange(0, 0);
	fHorizontalBar->setRange(0, 0);
	connect(fVerticalBar, &QScrollBar::valueChanged, this, [this] { _Scrolled(); });
	connect(fHorizontalBar, &QScrollBar::valueChanged, this, [this] { _Scrolled(); });
	setAttribute(Qt::WA_OpaquePaintEvent, true);
	install_text_accessibility();
}

TextEditor::~TextEditor()
{
	WrapRounds::Get()->Remove(this);
}

void TextEditor::TextEdited(int32 offset, int32 inserted, bool byUser)
{
	int32 after = fText != nullptr ? fText->store.Length() - (offset + inserted) : 0;
	if (!QAccessible::isActive())
		fAccessibleTextKnown = false;
	if (!fAccessibleDirty) {
		fAccessibleFrom = offset;
		fAccessibleTail = after;
	} else {
		fAccessibleFrom = std::min(fAccessibleFrom, offset);
		fAccessibleTail = std::min(fAccessibleTail, after);
	}
	fAccessibleDirty = true;
	TextChanged(byUser);
}

void TextEditor::TextChanged(bool byUser)
{
	if (byUser && (fText == nullptr || !fText->deferLayout)) {
		Flush();
		_EnsureCaretVisible();
		_RestartBlink();
		return;
	}
	if (!fLayoutPending) {
		fLayoutPending = true;
		QCoreApplication::postEvent(this, new QEvent(kLayoutEvent));
	}
}

void TextEditor::SelectionChanged()
{
	fGoalX = -1;
	update();
	if (fText == nullptr || !QAccessible::isActive())
		return;
	int32 caret = fText->caret;
	QAccessibleTextCursorEvent event(this, utf16_units_in(fText->store.Bytes(), caret));
	QAccessible::updateAccessibility(&event);
}

void TextEditor::SettingsChanged()
{
	if (fText == nullptr)
		return;
	bool editable = fText->editable;
	bool selectable = fText->selectable;
	// A text view takes the focus from a click as well as from Tab, unlike a button.
	setFocusPolicy(editable ? Qt::StrongFocus : (selectable ? Qt::ClickFocus : Qt::NoFocus));
	setAttribute(Qt::WA_InputMethodEnabled, editable);
	setAcceptDrops(editable);
	setCursor(editable || selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
	// The wrapping width is checked when laying out.
	TextChanged(false);
}

void TextEditor::Flush()
{
	_Flush(true);
}

void TextEditor::_Flush(bool throughCaret)
{
	fLayoutPending = false;
	if (fText == nullptr)
		return;
	_LayoutThrough(_VisibleBottom(), throughCaret ? fText->caret : -1);
	_UpdateScrollRanges();
	update();
	_NotifyAccessibility();
}

bool TextEditor::event(QEvent* event)
{
	if (event->type() == kLayoutEvent) {
		// Edits from the code: a text loaded word by word has grown its storage by doubling.
		// The caret they left (at the end of a loaded text) is laid out when it is shown.
		if (fLayoutPending) {
			if (fText != nullptr)
				fText->store.Compact();
			_Flush(false);
		}
		return true;
	}
	if (event->type() == QEvent::KeyPress && fText != nullptr && isEnabled()) {
		// Tab types a tab into an editable text; only a field passes it on to move the focus.
		QKeyEvent* key = static_cast<QKeyEvent*>(event);
		if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier
			&& fText->editable && !fText->field) {
			keyPressEvent(key);
			return true;
		}
		// Control with Tab leaves a text that takes Tab itself.
		if (_LeavesByControlTab(key)) {
			bool back = key->key() == Qt::Key_Backtab
				|| (key->modifiers() & Qt::ShiftModifier) != 0;
			focusNextPrevChild(!back);
			return true;
		}
	}
	if (event->type() == QEvent::ShortcutOverride && fText != nullptr) {
		// Editing keys belong to the text while it has the focus, and so does Control with
		// Tab where it is the way out: the window's shortcut for it must wait. Undo and redo
		// are the text's only while it has a step of its own to take back or make again;
		// otherwise they go to the window, whose document may have one.
		QKeyEvent* key = static_cast<QKeyEvent*>(event);
		bool editing = _LeavesByControlTab(key) || key->matches(QKeySequence::Copy)
			|| key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)
			|| (key->matches(QKeySequence::Undo) && fText->undo.CanUndo())
			|| ((key->matches(QKeySequence::Redo) || IsRedoKey(key)) && fText->undo.CanRedo())
			|| key->matches(QKeySequence::SelectAll)
			|| (fText->editable && !key->text().isEmpty() && key->text().at(0).isPrint()
				&& (key->modifiers() & Qt::ControlModifier) == 0);
		if (editing) {
			event->accept();
			return true;
		}
	}
	return QWidget::event(event);
}

void TextEditor::_DrawPreedit(QPainter& painter, const QColor& background, const QColor& ink)
{
	// Drawn over the text after the caret rather than laid out into it: the text itself holds
	// none of it until the input method commits.
	QRectF caret = CaretRect(fText->caret);
	const QFont& font = fText->store.StyleAt(fText->caret).font._Metrics().font;
	QFontMetricsF metrics(font);
	qreal width = metrics.horizontalAdvance(fPreedit);
	QRectF box(caret.left(), caret.top(), width + 1, caret.height());
	painter.fillRect(box, background);
	painter.setFont(font);
	painter.setPen(ink);
	qreal baseline = caret.top() + (caret.height() - metrics.height()) / 2 + metrics.ascent();
	painter.drawText(QPointF(caret.left(), baseline), fPreedit);
	// Underlined, as input methods mark text that is still being composed.
	qreal underline = std::min(caret.bottom() - 1, baseline + metrics.underlinePos());
	painter.fillRect(QRectF(caret.left(), underline, width, 1), ink);
	if (fPreeditCursor >= 0) {
		qreal x = caret.left() + metrics.horizontalAdvance(fPreedit.left(fPreeditCursor));
		painter.fillRect(QRectF(x, caret.top(), 1, caret.height()), ink);
	}
}

bool TextEditor::_LeavesByControlTab(const QKeyEvent* key) const
{
	// A field passes Tab on by itself; Control with Tab is left to the window there.
	return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
		&& (key->modifiers() & Qt::ControlModifier) != 0 && fText->editable && !fText->field;
}

BRect TextEditor::FieldTextRect() const
{
	int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
	QSize size = contentsRect().size();
	const QFontMetricsF& metrics = fText->store.Runs().front().font._Metrics().metrics;
	float line = static_cast<float>(metrics.lineSpacing());
	float top = std::floor((static_cast<float>(size.height()) - line) / 2);
	return BRect(frame + 2, top, size.width() - frame - 3, top + line - 1);
}

QPointF TextEditor::_Origin() const
{
	BRect rect = fText->EffectiveTextRect();
	return QPointF(rect.left - horizontalScrollBar()->value(),
		rect.top - verticalScrollBar()->value());
}

void TextEditor::_UpdateScrollRanges()
{
	BRect rect = fText->EffectiveTextRect();
	const TextLines& lines = fText->lines;
	QSize size = contentsRect().size();
	int vertical = 0;
	if (!fText->field) {
		// Below the last line the same margin as above the first.
		qreal height = rect.top + lines.TotalHeight() + std::max(0.0f, rect.top);
		vertical = std::max(0, static_cast<int>(std::ceil(height)) - size.height());
	}
	int horizontal = 0;
	if (!fText->wrap || fText->field) {
		qreal rightMargin = size.width() - 1 - rect.right;
		qreal width = rect.left + lines.WidestLine() + 1 + rightMargin;
		horizontal = std::max(0, static_cast<int>(std::ceil(width)) - size.width());
	}
	QScrollBar* bar = verticalScrollBar();
	bar->setRange(0, vertical);
	bar->setPageStep(std::max(1, size.height()));
	int32 count = lines.CountLines();
	bar->setSingleStep(std::max(1, static_cast<int>(lines.LinesHeight() / std::max(1, count))));
	bar = horizontalScrollBar();
	bar->setRange(0, horizontal);
	bar->setPageStep(std::max(1, size.width()));
	bar->setSingleStep(8);
}

void TextEditor::_LayoutThrough(float y, int32 offset)
{
	fText->WrappedLines().LayoutThrough(y, offset);
	if (fText->lines.NeedsLayout())
		WrapRounds::Get()->Add(this);
}

float TextEditor::_VisibleBottom() const
{
	return static_cast<float>(contentsRect().height() - _Origin().y());
}

bool TextEditor::WrapPiece(double milliseconds)
{
	if (fText == nullptr)
		return false;
	// Lines wrapped since (all of them, for CountLines()) correct the estimate of the range.
	if (fText->lines.NeedsLayout())
		fText->WrappedLines().LayoutFor(milliseconds);
	_UpdateScrollRanges();
	return fText->lines.NeedsLayout();
}

QRectF TextEditor::CaretRect(int32 offset)
{
	if (fText == nullptr)
		return QRectF();
	_LayoutThrough(-1, offset);
	TextLines& lines = fText->lines;
	int32 line = lines.LineIndexOf(offset);
	int32 start = lines.LineStart(line);
	QTextLayout* layout = lines.DisplayLayout(line);
	qreal x = 0;
	if (layout->lineCount() > 0) {
		int32 units = utf16_units_in(fText->store.Bytes() + start, offset - start);
		x = layout->lineAt(0).cursorToX(units);
	}
	QPointF origin = _Origin();
	return QRectF(origin.x() + x, origin.y() + lines.LineTop(line), 1, lines.LineHeight(line));
}

QRectF TextEditor::CharacterRect(int32 offset)
{
	QRectF caret = CaretRect(offset);
	int32 next = fText->store.NextChar(offset);
	if (next == offset || fText->lines.LineIndexOf(next) != fText->lines.LineIndexOf(offset))
		return caret;
	QRectF after = CaretRect(next);
	return QRectF(QPointF(std::min(caret.left(), after.left()), caret.top()),
		QPointF(std::max(caret.left(), after.left()), caret.bottom()));
}

int32 TextEditor::_OffsetInLine(int32 line, qreal x)
{
	TextLines& lines = fText->lines;
	int32 start = lines.LineStart(line);
	int32 textEnd = lines.LineTextEnd(line);
	QTextLayout* layout = lines.DisplayLayout(line);
	int32 offset = start;
	if (layout->lineCount() > 0) {
		int units = layout->lineAt(0).xToCursor(x);
		offset = start + utf8_bytes_for_units(fText->store.Bytes() + start, textEnd - start,
			units);
	}
	// A wrapped line ends where the next begins; a place at its end stays on this line.
	if (textEnd == lines.LineEnd(line) && line + 1 < lines.CountLines() && offset >= textEnd)
		offset = fText->store.PreviousChar(textEnd);
	return std::max(offset, start);
}

int32 TextEditor::OffsetAt(QPointF point)
{
	if (fText == nullptr)
		return 0;
	QPointF local = point - _Origin();
	_LayoutThrough(static_cast<float>(local.y()), -1);
	int32 line = fText->lines.LineAtY(static_cast<float>(local.y()));
	return _OffsetInLine(line, local.x());
}

void TextEditor::ScrollToOffset(int32 offset)
{
	if (fText == nullptr)
		return;
	_LayoutThrough(-1, offset);
	_EnsureVisible(offset);
	update();
}

void TextEditor::_EnsureCaretVisible()
{
	if (fText == nullptr)
		return;
	_EnsureVisible(fText->caret);
}

void TextEditor::_EnsureVisible(int32 offset)
{
	// The range must know the line of `offset`, which may not have been wrapped yet.
	_LayoutThrough(-1, offset);
	_UpdateScrollRanges();
	QRectF caret = CaretRect(offset);
	QSize size = contentsRect().size();
	QScrollBar* bar = verticalScrollBar();
	BRect rect = fText->EffectiveTextRect();
	int target = bar->value();
	if (caret.top() < 0)
		target += static_cast<int>(std::floor(caret.top()));
	else if (caret.bottom() > size.height())
		target += static_cast<int>(std::ceil(caret.bottom() - size.height()));
	// A scroll never stops inside the inset above the first line or below the last: the
	// first and last lines are shown with it, as before any scrolling.
	int insetAbove = std::max(0, static_cast<int>(std::ceil(rect.top)));
	int insetBelow = std::max(0, static_cast<int>(std::ceil(size.height() - 1 - rect.bottom)));
	if (target != bar->value()) {
		if (target <= bar->minimum() + insetAbove)
			target = bar->minimum();
		else if (target >= bar->maximum() - insetBelow)
			target = bar->maximum();
		bar->setValue(target);
	}
	bar = horizontalScrollBar();
	qreal left = std::max<qreal>(0, rect.left);
	qreal right = std::min<qreal>(size.width() - 1, rect.right);
	if (caret.left() < left)
		bar->setValue(bar->value() - static_cast<int>(std::ceil(left - caret.left())));
	else if (caret.right() > right + 1)
		bar->setValue(bar->value() + static_cast<int>(std::ceil(caret.right() - right - 1)));
}

void TextEditor::_RestartBlink()
{
	fCaretShown = true;
	int flash = QApplication::cursorFlashTime();
	if (hasFocus() && flash > 0)
		fBlink.start(flash / 2, this);
	else
		fBlink.stop();
	update();
}

void TextEditor::timerEvent(QTimerEvent* event)
{
	if (event->timerId() != fBlink.timerId()) {
		QWidget::timerEvent(event);
		return;
	}
	fCaretShown = !fCaretShown;
	if (fText != nullptr && _CaretLaidOut(fText->caret))
		update(CaretRect(fText->caret).toAlignedRect());
}

void TextEditor::_NotifyAccessibility()
{
	if (!fAccessibleDirty || fText == nullptr || !QAccessible::isActive())
		return;
	fAccessibleDirty = false;
	const char* bytes = fText->store.Bytes();
	int32 length = fText->store.Length();
	// Only the changed part is told, so that an edit of a long text does not send it whole,
	// twice. Its ends are moved out onto unchanged ASCII bytes: such a byte starts a
	// character however the bytes around it read, so the text outside reads as it did.
	int32 from = std::clamp(fAccessibleFrom, 0, length);
	int32 to = std::clamp(length - fAccessibleTail, from, length);
	auto ascii = [bytes](int32 at) { return static_cast<unsigned char>(bytes[at]) < 0x80; };
	if (from > 0) {
		from--;
		for (int32 limit = from - kAccessibleReach; from > 0 && from > limit && !ascii(from);)
			from--;
	}
	for (int32 limit = to + kAccessibleReach; to < length && to < limit && !ascii(to);)
		to++;
	bool clean = (from == 0 || ascii(from)) && (to == length || ascii(to));
	if (fAccessibleTextKnown && clean) {
		int32 position = utf16_units_in(bytes, from);
		int32 tail = utf16_units_in(bytes + to, length - to);
		int32 removedLength = static_cast<int32>(fAccessibleText.size()) - position - tail;
		if (removedLength >= 0) {
			QString inserted = utf8_to_qt(bytes + from, to - from);
			QString removed = fAccessibleText.mid(position, removedLength);
			fAccessibleText.replace(position, removedLength, inserted);
			QAccessibleTextUpdateEvent event(this, position, removed, inserted);
			QAccessible::updateAccessibility(&event);
			return;
		}
	}
	QString text = utf8_to_qt(bytes, length);
	QAccessibleTextUpdateEvent event(this, 0, fAccessibleText, text);
	QAccessible::updateAccessibility(&event);
	fAccessibleText = text;
	fAccessibleTextKnown = true;
}

void TextEditor::resizeEvent(QResizeEvent* event)
{
	QWidget::resizeEvent(event);
	TextChanged(false);
}

void TextEditor::wheelEvent(QWheelEvent* event)
{
	// As a scroll area does: the bar scrolls, or the event goes on to the views around.
	QPoint delta = event->angleDelta();
	bool sideways = std::abs(delta.x()) > std::abs(delta.y());
	QCoreApplication::sendEvent(sideways ? fHorizontalBar : fVerticalBar, event);
}

bool TextEditor::_CaretLaidOut(int32 offset) const
{
	// Bytes not wrapped yet are below what is shown.
	const TextLines& lines = fText->lines;
	return lines.TailStart() >= fText->store.Length() || offset < lines.TailStart();
}

void TextEditor::_Scrolled()
{
	// As for any view, Bounds() starts where the view is scrolled to.
	if (fText != nullptr) {
		// Lines scrolled to are wrapped before they are drawn, and the range follows what the
		// wrapping found; the value stays.
		if (fText->lines.TailStart() < fText->store.Length()) {
			_LayoutThrough(_VisibleBottom(), -1);
			_UpdateScrollRanges();
		}
		ViewAccess::DataOf(fText->view)->origin = BPoint(
			static_cast<float>(horizontalScrollBar()->value()),
			static_cast<float>(verticalScrollBar()->value()));
	}
	update();
}

void TextEditor::paintEvent(QPaintEvent* event)
{
	QPainter painter(this);
	if (fText == nullptr)
		return;
	BTextView::Private& text = *fText;
	QRect area = event->rect();
	if (text.field) {
		QStyleOptionFrame frame;
		frame.initFrom(this);
		frame.rect = rect();
		frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
		frame.midLineWidth = 0;
		frame.state |= QStyle::State_Sunken;
		if (!text.editable)
			frame.state |= QStyle::State_ReadOnly;
		style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
	} else {
		rgb_color color = ViewAccess::DataOf(text.view)->viewColor;
		if (color != B_TRANSPARENT_COLOR)
			painter.fillRect(area, to_qt(color));
	}

	QPointF origin = _Origin();
	_LayoutThrough(static_cast<float>(area.bottom() - origin.y()), -1);
	TextLines& lines = text.lines;
	int32 first = lines.LineAtY(static_cast<float>(area.top() - origin.y()));
	int32 last = lines.LineAtY(static_cast<float>(area.bottom() - origin.y()));
	int32 selectionStart = text.SelectionStart();
	int32 selectionEnd = text.SelectionEnd();
	const QPalette& colors = palette();
	QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
		: hasFocus() ? QPalette::Active : QPalette::Inactive;
	const char* bytes = text.store.Bytes();

	for (int32 i = first; i <= last; i++) {
		QTextLayout* layout = lines.DisplayLayout(i);
		int32 start = lines.LineStart(i);
		int32 end = lines.LineTextEnd(i);
		QList<QTextLayout::FormatRange> overlays;
		if (!isEnabled()) {
			QTextLayout::FormatRange all;
			all.start = 0;
			all.length = static_cast<int>(layout->text().size());
			all.format.setForeground(colors.color(QPalette::Disabled, QPalette::Text));
			overlays.append(all);
		}
		if (selectionStart < selectionEnd && selectionStart < end && selectionEnd > start) {
			int32 from = std::max(selectionStart, start);
			int32 to = std::min(selectionEnd, end);
			QTextLayout::FormatRange selected;
			selected.start = utf16_units_in(bytes + start, from - start);
			selected.length = utf16_units_in(bytes + from, to - from);
			selected.format.setBackground(colors.color(group, QPalette::Highlight));
			selected.format.setForeground(colors.color(group, QPalette::HighlightedText));
			overlays.append(selected);
		}
		layout->draw(&painter, QPointF(origin.x(), origin.y() + lines.LineTop(i)), overlays);
	}

	bool caret = hasFocus() && text.editable && fCaretShown && selectionStart == selectionEnd
		&& _CaretLaidOut(text.caret);
	if (!fPreedit.isEmpty())
		_DrawPreedit(painter, colors.color(group, QPalette::Base),
			colors.color(group, QPalette::Text));
	else if (caret)
		painter.fillRect(CaretRect(text.caret), colors.color(group, QPalette::Text));
	if (fDropOffset >= 0)
		painter.fillRect(CaretRect(fDropOffset), colors.color(group, QPalette::Text));
	lines.DropDisplayLayouts(first - kKeptLines, last + kKeptLines);
}
