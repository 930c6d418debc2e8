/*
 * Presents a TextEditor to assistive technology through Qt's accessibility interfaces. Qt counts
 * in UTF-16 units while the store and the anchor and caret count UTF-8 bytes, so offsets pass
 * through _Bytes on the way in and _Units on the way out. Selections and edits set anchor and
 * caret first and then notify the editor or replace the selection. The factory at the end creates
 * the interface for each editor and has to be installed once before Qt can use it.
 */
#include "interface/text/TextAccessible.h"

#include "interface/text/TextEditor.h"
#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"
#include "interface/text/TextViewPrivate.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// Positions here are in UTF-16 units of the whole text, as Qt's text interfaces count them.
class TextAccessibleInterface : public QAccessibleWidget,
								public QAccessibleTextInterface,
								public QAccessibleEditableTextInterface {
public:
	explicit TextAccessibleInterface(TextEditor* editor)
		: QAccessibleWidget(editor, QAccessible::EditableText), fEditor(editor)
	{
	}

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		if (type == QAccessible::TextInterface)
			return static_cast<QAccessibleTextInterface*>(this);
		// Editing is offered only while the text is editable, and the answer follows the flag at
		// each query.
		if (type == QAccessible::EditableTextInterface && _Text() != nullptr
			&& _Text()->editable) {
			return static_cast<QAccessibleEditableTextInterface*>(this);
		}
		return QAccessibleWidget::interface_cast(type);
	}

	QAccessible::Role role() const override
	{
		BTextView::Private* text = _Text();
		return text != nullptr && !text->editable ? QAccessible::StaticText
												  : QAccessible::EditableText;
	}

	QAccessible::State state() const override
	{
		QAccessible::State state = QAccessibleWidget::state();
		BTextView::Private* text = _Text();
		if (text == nullptr)
			return state;
		state.editable = text->editable;
		state.readOnly = !text->editable;
		state.multiLine = !text->field;
		state.selectableText = text->selectable;
		return state;
	}

	QString text(QAccessible::Text type) const override
	{
		BTextView::Private* text = _Text();
		if (text == nullptr)
			return QString();
		// The widget's own accessible name comes first, then the callback's answer, even if that
		// is empty, and last the view's name.
		if (type == QAccessible::Name) {
			// Given to the view (or, for a text control's field, to the control).
			if (!fEditor->accessibleName().isEmpty())
				return fEditor->accessibleName();
			if (text->accessibleName)
				return QString::fromStdString(text->accessibleName());
			const char* name = text->view->Name();
			return QString::fromUtf8(name != nullptr ? name : "");
		}
		if (type == QAccessible::Value)
			return _All();
		return QAccessibleWidget::text(type);
	}

	void setText(QAccessible::Text type, const QString& value) override
	{
		// Read-only text stays as it is, since replaceText checks for that.
		if (type == QAccessible::Value)
			replaceText(0, characterCount(), value);
	}

	// A text control's label stands beside the field's view, not beside the field itself, where
	// Qt would look for it.
	QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
		QAccessible::Relation match) const override
	{
		auto found = QAccessibleWidget::relations(match);
		// Whatever Qt finds itself is kept; the search below runs only when labels are asked for
		// and Qt found nothing.
		if ((match & QAccessible::Label) == 0 || !found.isEmpty())
			return found;
		for (QLabel* label : fEditor->window()->findChildren<QLabel*>()) {
			if (label->buddy() != fEditor)
				continue;
			if (QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label))
				found.append(qMakePair(labelInterface, QAccessible::Label));
		}
		return found;
	}

	// The viewport and the hidden scroll bars are not for the user.
	int childCount() const override { return 0; }
	QAccessibleInterface* child(int) const override { return nullptr; }
	int indexOfChild(const QAccessibleInterface*) const override { return -1; }
	QAccessibleInterface* childAt(int, int) const override { return nullptr; }

	// QAccessibleTextInterface
	void selection(int index, int* start, int* end) const override
	{
		*start = *end = 0;
		BTextView::Private* text = _Text();
		// There is at most one selection, at index 0. Equal anchor and caret mean a bare caret,
		// reported as the empty range 0 to 0.
		if (index != 0 || text == nullptr || text->anchor == text->caret)
			return;
		*start = _Units(text->SelectionStart());
		*end = _Units(text->SelectionEnd());
	}

	int selectionCount() const override
	{
		BTextView::Private* text = _Text();
		return text != nullptr && text->anchor != text->caret ? 1 : 0;
	}

	void addSelection(int start, int end) override { setSelection(0, start, end); }
	// Collapses the selection onto the caret, which stays where it is.
	void removeSelection(int) override { setSelection(0, cursorPosition(), cursorPosition()); }

	void setSelection(int, int start, int end) override
	{
		BTextView::Private* text = _Text();
		if (text == nullptr || !text->selectable)
			return;
		// The caret goes to `end`, so a caller passing start 5 and end 2 gets a selection whose
		// caret is at its front.
		text->anchor = _Bytes(start);
		text->caret = _Bytes(end);
		fEditor->SelectionChanged();
	}

	int cursorPosition() const override
	{
		BTextView::Private* text = _Text();
		return text != nullptr ? _Units(text->caret) : 0;
	}

	void setCursorPosition(int position) override
	{
		BTextView::Private* text = _Text();
		if (text == nullptr)
			return;
		text->anchor = text->caret = _Bytes(position);
		fEditor->SelectionChanged();
	}

	// Counted and converted only as far as asked: assistive technology asks after every edit,
	// and a text may hold megabytes.
	QString text(int start, int end) const override
	{
		BTextView::Private* text = _Text();
		if (text == nullptr || end <= start)
			return QString();
		start = std::max(0, start);
		// Converting to bytes and back exposes a split pair. In "a😀b" the emoji holds units 1 and
		// 2, so no byte offset maps back to 2, and text(2, 4) has to be cut from the UTF-16
		// string. When `to` is already the end of the store, `end` may lie beyond the text, so it
		// isn't compared.
		int32 from = _Bytes(start);
		int32 to = _Bytes(end);
		// A position between the halves of a surrogate pair is taken from the whole text.
		if (_Units(from) != start || (to < text->store.Length() && _Units(to) != end))
			return _All().mid(start, end - start);
		return utf8_to_qt(text->store.Bytes() + from, to - from);
	}
	int characterCount() const override
	{
		BTextView::Private* text = _Text();
		return text != nullptr ? _Units(text->store.Length()) : 0;
	}

	QRect characterRect(int offset) const override
	{
		if (_Text() == nullptr)
			return QRect();
		// CharacterRect answers in the editor's coordinates, while Qt expects screen coordinates;
		// only the corner needs mapping.
		QRectF rect = fEditor->CharacterRect(_Bytes(offset));
		return QRect(fEditor->mapToGlobal(rect.topLeft().toPoint()), rect.size().toSize());
	}

	int offsetAtPoint(const QPoint& point) const override
	{
		if (_Text() == nullptr)
			return -1;
		QPoint local = fEditor->mapFromGlobal(point);
		return _Units(fEditor->OffsetAt(local));
	}

	// Scrolls by moving the caret to `start`, which also drops any selection.
	void scrollToSubstring(int start, int) override { setCursorPosition(start); }

	QString attributes(int offset, int* start, int* end) const override
	{
		*start = *end = offset;
		return QString();
	}

	QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
		int* end) const override
	{
		QString all = _All();
		int from = 0;
		int to = 0;
		// Finds the piece holding `offset`, then the one holding the unit just before it. By
		// lines, offset 4 in "ab\ncd\nef" lies in 3 to 6, so unit 2 leads to 0 to 3, "ab\n". A
		// piece starting at 0 has nothing before it, reported as -1.
		_Boundary(all, offset, type, &from, &to);
		if (from <= 0) {
			*start = *end = -1;
			return QString();
		}
		_Boundary(all, from - 1, type, start, end);
		return all.mid(*start, *end - *start);
	}

	QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
		int* end) const override
	{
		QString all = _All();
		int from = 0;
		int to = 0;
		_Boundary(all, offset, type, &from, &to);
		if (to >= all.size()) {
			*start = *end = -1;
			return QString();
		}
		// The end of a piece is exclusive, so `to` is already the first unit of the next one.
		_Boundary(all, to, type, start, end);
		return all.mid(*start, *end - *start);
	}

	QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
		int* end) const override
	{
		QString all = _All();
		_Boundary(all, offset, type, start, end);
		return all.mid(*start, *end - *start);
	}

	// QAccessibleEditableTextInterface: changes as if the user had made them.
	void deleteText(int start, int end) override { replaceText(start, end, QString()); }
	void insertText(int offset, const QString& value) override
	{
		replaceText(offset, offset, value);
	}
	void replaceText(int start, int end, const QString& value) override
	{
		BTextView::Private* text = _Text();
		if (text == nullptr || !text->editable)
			return;
		text->anchor = _Bytes(start);
		// An `end` before `start` counts as `start`, which turns the call into a plain insertion
		// there.
		text->caret = _Bytes(std::max(start, end));
		QByteArray bytes = value.toUtf8();
		// The length is passed along because the value may contain null characters, which would
		// otherwise cut it short.
		text->UserReplaceSelection(std::string(bytes.constData(),
			static_cast<size_t>(bytes.size())), false);
	}

private:
	BTextView::Private* _Text() const { return fEditor->Text(); }

	QString _All() const
	{
		BTextView::Private* text = _Text();
		return text != nullptr ? utf8_to_qt(text->store.Bytes(), text->store.Length())
							   : QString();
	}

	// This and _Bytes use the text unchecked, so callers must first make sure that _Text() is not
	// null.
	int _Units(int32 bytes) const
	{
		return utf16_units_in(_Text()->store.Bytes(), bytes);
	}

	int32 _Bytes(int units) const
	{
		const TextStore& store = _Text()->store;
		// Negative positions count as 0. "é" is one unit but two bytes, so unit 1 in "éa" becomes
		// byte 2.
		return utf8_bytes_for_units(store.Bytes(), store.Length(), std::max(0, units));
	}

	// The piece of `all` of the boundary type around `offset`.
	static void _Boundary(const QString& all, int offset, QAccessible::TextBoundaryType type,
		int* start, int* end)
	{
		int length = static_cast<int>(all.size());
		offset = std::clamp(offset, 0, length);
		if (type == QAccessible::NoBoundary) {
			*start = 0;
			*end = length;
			return;
		}
		if (type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary) {
			// A line includes its closing newline. In "ab\ncd", offset 2 is the newline itself and
			// gives 0 to 3; offset 4 finds no later newline and gives 3 to 5. At offset 0 the
			// backward search is skipped, since a start of -1 would make Qt search from the last
			// character.
			int before = offset > 0
				? static_cast<int>(all.lastIndexOf(QLatin1Char('\n'), offset - 1))
				: -1;
			int after = static_cast<int>(all.indexOf(QLatin1Char('\n'), offset));
			*start = before + 1;
			*end = after < 0 ? length : after + 1;
			return;
		}
		QTextBoundaryFinder::BoundaryType kind = QTextBoundaryFinder::Grapheme;
		if (type == QAccessible::WordBoundary)
			kind = QTextBoundaryFinder::Word;
		else if (type == QAccessible::SentenceBoundary)
			kind = QTextBoundaryFinder::Sentence;
		QTextBoundaryFinder finder(kind, all);
		finder.setPosition(offset);
		// An offset on a boundary starts its own piece. In "one two", offset 5 steps back to 4 and
		// gives "two", while offset 3 gives the space alone, 3 to 4.
		if (!finder.isAtBoundary())
			finder.toPreviousBoundary();
		*start = std::max(0, static_cast<int>(finder.position()));
		finder.setPosition(offset);
		int next = static_cast<int>(finder.toNextBoundary());
		*end = next < 0 ? length : next;
	}

	TextEditor* fEditor;
};

QAccessibleInterface* text_factory(const QString&, QObject* object)
{
	if (TextEditor* editor = dynamic_cast<TextEditor*>(object))
		return new TextAccessibleInterface(editor);
	// Null leaves other objects to Qt's remaining factories.
	return nullptr;
}

} // namespace

void install_text_accessibility()
{
	static bool installed = false;
	// Calls after the first do nothing.
	if (installed)
		return;
	installed = true;
	QAccessible::installFactory(&text_factory);
}
