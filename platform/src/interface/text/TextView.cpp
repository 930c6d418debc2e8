/*
 * Ties a text view's bytes, lines, selection and undo steps to the editor widget that shows them.
 * Edits by the user go through UserInsert() and UserDelete(), which change the store, record an
 * undo step and then call the InsertText() or DeleteText() hook. A pending note tells the base
 * hook that the change is already made. Edits by the program enter through the hooks without such
 * a note, are applied there and clear the undo steps. Both ways end in ApplyInsert() or
 * ApplyDelete(), which keep the store, the lines and the selection in step.
 */
#include <interface/TextView.h>

#include "interface/control/NativeControl.h"
#include "interface/text/TextEditor.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/view/ViewPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Accessible.h>
#include <interface/Window.h>

#include <algorithm>
#include <cstring>

namespace {

const rgb_color kBlack = {0, 0, 0, 255};

// The view around the text: the text itself carries the view's name (TextAccessible.h).
class UnnamedAccessible : public BAccessible {
public:
	const char* Name() const override { return ""; }
};

} // namespace

// `lines` keeps a reference to `store`, so the two have to stay together in one object.
BTextView::Private::Private(BTextView* owner, const BFont& font, rgb_color color, BRect rect)
	: view(owner), store(font, color), lines(store), textRect(rect)
{
}

int32 BTextView::Private::Clamp(int32 offset) const
{
	// An offset inside a three-byte character goes back to its first byte, so an edit cannot cut a
	// character in two.
	return store.CharStart(std::clamp(offset, 0, store.Length()));
}

void BTextView::Private::ApplyInsert(int32 offset, const char* text, int32 length,
	const text_run_array* runs, bool byUser)
{
	if (length <= 0)
		return;
	store.Insert(offset, text, length, runs, stylable);
	// The lines read from the store, so they are told only after it has changed.
	lines.Edited(offset, 0, length);
	// Insertion points at or after the new text move with the text that follows them.
	if (anchor >= offset)
		anchor += length;
	if (caret >= offset)
		caret += length;
	// A change by the program is not recorded, so the offsets in the older undo steps would no
	// longer fit the text.
	if (!byUser)
		undo.Clear();
	if (editor != nullptr)
		editor->TextEdited(offset, length, byUser);
}

void BTextView::Private::ApplyDelete(int32 start, int32 finish, bool byUser)
{
	if (finish <= start)
		return;
	store.Remove(start, finish);
	lines.Edited(start, finish - start, 0);
	// After removing 3 to 8, position 10 becomes 5, position 5 becomes 3 and position 2 stays.
	auto follow = [start, finish](int32 position) {
		if (position >= finish)
			return position - (finish - start);
		return position > start ? start : position;
	};
	anchor = follow(anchor);
	caret = follow(caret);
	if (!byUser)
		undo.Clear();
	if (editor != nullptr)
		editor->TextEdited(start, 0, byUser);
}

void BTextView::Private::UserInsert(int32 offset, const std::string& text,
	const text_run_array* runs)
{
	int32 length = static_cast<int32>(text.size());
	if (length == 0)
		return;
	ApplyInsert(offset, text.data(), length, runs, true);
	// While a step is replayed it already exists and moves between the undo and redo lists, so its
	// edits are not recorded again.
	if (!fReplaying)
		undo.Record(TextEdit{true, offset, text, nullptr});
	// The text is in the store before the hook runs. The note lets the base InsertText() recognise
	// this very insertion and return; its pointer into `text` is good only during this call.
	fPending = Pending{true, true, text.data(), offset, offset + length};
	{
		HookLock lock(view);
		view->InsertText(text.data(), length, offset, runs);
	}
	// An override need not call the base hook. A note left active could swallow a later insertion
	// by the program at the same place.
	fPending.active = false;
	if (fieldEdited)
		fieldEdited();
}

void BTextView::Private::UserDelete(int32 start, int32 finish)
{
	if (finish <= start)
		return;
	if (!fReplaying) {
		// Only a stylable view has styles of its own to give back.
		std::shared_ptr<RunArrayHolder> runs;
		if (stylable)
			runs = store.RunArray(start, finish);
		// Recorded before the deletion, since the bytes and their styles can be read only while
		// they are in the store.
		undo.Record(TextEdit{false, start,
			store.Text().substr(static_cast<size_t>(start), static_cast<size_t>(finish - start)),
			runs});
	}
	ApplyDelete(start, finish, true);
	fPending = Pending{true, false, nullptr, start, finish};
	{
		HookLock lock(view);
		view->DeleteText(start, finish);
	}
	fPending.active = false;
	if (fieldEdited)
		fieldEdited();
}

void BTextView::Private::UserReplaceSelection(const std::string& text, bool typing)
{
	int32 start = SelectionStart();
	int32 end = SelectionEnd();
	if (start == end && text.empty())
		return;
	// Only typing at a bare caret may join the step before it; replacing a selection is a step of
	// its own. The selection is passed as it was before the edit, for undo to restore.
	undo.Begin(anchor, caret, typing && start == end ? UNDO_TYPING : UNDO_OTHER);
	UserDelete(start, end);
	// Set outright from `start`, because an override of the hook may have moved the selection in
	// the meantime.
	anchor = caret = start;
	UserInsert(start, text, nullptr);
	anchor = caret = start + static_cast<int32>(text.size());
	// Closes the step that Begin() opened, so the deletion and the insertion are undone together.
	undo.End(anchor, caret);
	if (editor != nullptr)
		editor->SelectionChanged();
}

void BTextView::Private::_Replay(const UndoStep& step, bool backwards)
{
	fReplaying = true;
	if (backwards) {
		// Each offset fits the text as it was at that edit, so undoing runs from the last edit to
		// the first. If "ab" replaced "xyz" at 4, undo deletes 4 to 6 and then inserts "xyz" at 4.
		for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
			if (edit->insert)
				UserDelete(edit->offset, edit->offset + static_cast<int32>(edit->bytes.size()));
			else
				UserInsert(edit->offset, edit->bytes, edit->runs ? edit->runs->Get() : nullptr);
		}
		anchor = step.anchorBefore;
		caret = step.caretBefore;
	} else {
		for (const TextEdit& edit : step.edits) {
			if (edit.insert)
				UserInsert(edit.offset, edit.bytes, nullptr);
			else
				UserDelete(edit.offset, edit.offset + static_cast<int32>(edit.bytes.size()));
		}
		anchor = step.anchorAfter;
		caret = step.caretAfter;
	}
	fReplaying = false;
	// Overrides of the hooks may have changed the text during the replay, so the remembered
	// positions are brought back inside it.
	anchor = Clamp(anchor);
	caret = Clamp(caret);
	if (editor != nullptr)
		editor->SelectionChanged();
}

void BTextView::Private::Undo()
{
	if (!undo.CanUndo())
		return;
	// The step is taken off the list and held here, so a hook that clears the undo steps cannot
	// destroy the edits being replayed.
	UndoStep step = undo.TakeUndo();
	_Replay(step, true);
	undo.PushUndone(std::move(step));
}

void BTextView::Private::Redo()
{
	if (!undo.CanRedo())
		return;
	UndoStep step = undo.TakeRedo();
	_Replay(step, false);
	undo.PushRedone(std::move(step));
}

// True when the base hook was reached from UserInsert() with that same insertion. Offset and end
// are compared first, so the lengths are known to be equal when memcmp() reads both texts.
bool BTextView::Private::TakePendingInsert(const char* text, int32 length, int32 offset)
{
	// The hook may pass on a copy of the text it was given.
	if (!fPending.active || !fPending.insert || fPending.offset != offset
		|| fPending.end != offset + length || text == nullptr
		|| (text != fPending.text
			&& memcmp(text, fPending.text, static_cast<size_t>(length)) != 0)) {
		return false;
	}
	// The note serves once: a second call with the same text counts as an insertion by the
	// program.
	fPending.active = false;
	return true;
}

bool BTextView::Private::TakePendingDelete(int32 start, int32 finish)
{
	// Both ends must match; an override that passes on another range deletes that range as a
	// change by the program.
	if (!fPending.active || fPending.insert || fPending.offset != start
		|| fPending.end != finish) {
		return false;
	}
	fPending.active = false;
	return true;
}

BRect BTextView::Private::EffectiveTextRect() const
{
	if (field && editor != nullptr)
		return editor->FieldTextRect();
	return textRect;
}

TextLines& BTextView::Private::WrappedLines()
{
	BRect rect = EffectiveTextRect();
	// A field stays on unwrapped lines whatever `wrap` says. The width is at least 1, so an empty
	// or inverted rectangle still gives a positive one.
	lines.SetWrapping(wrap && !field, std::max(1.0f, rect.Width()));
	return lines;
}

void BTextView::Private::EnsureLayout()
{
	WrappedLines().Layout();
	// The scroll range was an estimate while lines were left to wrap.
	if (editor != nullptr)
		editor->LinesLaidOut();
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
	uint32 flags)
	: BTextView(frame, name, textRect, nullptr, nullptr, resizingMode, flags)
{
}

// Without a font or a color the text starts in be_plain_font and black, so be_plain_font must
// exist before the first view is made without a font.
BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
	const rgb_color* initialColor, uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fText(new Private(this, initialFont != nullptr ? *initialFont : *be_plain_font,
		  initialColor != nullptr ? *initialColor : kBlack, textRect))
{
	fText->editor = new TextEditor(fText);
	embed_native_widget(this, fText->editor);
	QWidget* bridge = ViewAccess::Widget(this);
	// The bridge widget takes no focus by click or tab; focus given to it in code goes on to the
	// editor.
	bridge->setFocusPolicy(Qt::NoFocus);
	bridge->setFocusProxy(fText->editor);
	BView::Data* data = ViewAccess::DataOf(this);
	data->ownVerticalBar = fText->editor->verticalScrollBar();
	data->ownHorizontalBar = fText->editor->horizontalScrollBar();
	SetAccessible(new UnnamedAccessible);
	fText->editor->SettingsChanged();
}

BTextView::~BTextView()
{
	// The widget goes with the view's bridge; it must not call back into what is left.
	fText->editor->Disown();
	// Methods here test for a null editor, so it is cleared before the rest of the state goes.
	fText->editor = nullptr;
	delete fText;
}

void BTextView::InsertText(const char* text, int32 length, int32 offset,
	const text_run_array* runs)
{
	// Comes before the checks below: for an edit by the user the work is done, and applying it
	// again would double the text and clear the undo steps.
	if (fText->TakePendingInsert(text, length, offset))
		return;
	if (text == nullptr || length <= 0)
		return;
	// The text ends at its first zero byte, even when `length` reaches further.
	length = static_cast<int32>(strnlen(text, static_cast<size_t>(length)));
	fText->ApplyInsert(fText->Clamp(offset), text, length, runs, false);
}

void BTextView::DeleteText(int32 start, int32 finish)
{
	if (fText->TakePendingDelete(start, finish))
		return;
	start = fText->Clamp(start);
	finish = fText->Clamp(finish);
	fText->ApplyDelete(start, finish, false);
}

void BTextView::SetText(const char* text, const text_run_array* runs)
{
	int32 old = TextLength();
	// Goes through the hooks for both halves, so an override sees a new text as a deletion and an
	// insertion.
	if (old > 0)
		DeleteText(0, old);
	int32 length = text != nullptr ? static_cast<int32>(strlen(text)) : 0;
	if (length > 0)
		InsertText(text, length, 0, runs);
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != nullptr ? static_cast<int32>(strlen(text)) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	// The selection is not replaced but moves behind the new text: with 3 to 5 selected, two
	// inserted bytes make it 5 to 7.
	Insert(fText->SelectionStart(), text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length,
	const text_run_array* runs)
{
	if (text == nullptr || length <= 0)
		return;
	length = static_cast<int32>(strnlen(text, static_cast<size_t>(length)));
	// A text that begins with a zero byte has no length left, and the hook is not called for it.
	if (length > 0)
		InsertText(text, length, fText->Clamp(offset), runs);
}

void BTextView::Delete()
{
	Delete(fText->SelectionStart(), fText->SelectionEnd());
}

void BTextView::Delete(int32 start, int32 finish)
{
	start = fText->Clamp(start);
	finish = fText->Clamp(finish);
	// Tested after clamping, so the hook is not called for an empty or reversed range.
	if (start < finish)
		DeleteText(start, finish);
}

const char* BTextView::Text() const
{
	// The pointer leads into the store's own string and is good only until the text next changes.
	return fText->store.Bytes();
}

int32 BTextView::TextLength() const
{
	return fText->store.Length();
}

void BTextView::Select(int32 start, int32 finish)
{
	start = fText->Clamp(start);
	finish = fText->Clamp(finish);
	// The caret ends at the higher offset, whichever order the arguments came in.
	if (finish < start)
		std::swap(start, finish);
	fText->anchor = start;
	fText->caret = finish;
	// Typing after this starts a new undo step, even when the caret is back where the last key
	// left it.
	fText->undo.Break();
	if (fText->editor != nullptr)
		fText->editor->SelectionChanged();
}

void BTextView::ScrollToOffset(int32 offset)
{
	if (fText->editor != nullptr)
		fText->editor->ScrollToOffset(fText->Clamp(offset));
}

void BTextView::ScrollToSelection()
{
	ScrollToOffset(fText->caret);
}

void BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != nullptr)
		*start = fText->SelectionStart();
	if (finish != nullptr)
		*finish = fText->SelectionEnd();
}

void BTextView::SetFontAndColor(int32 start, int32 finish, const BFont* font, uint32 mode,
	const rgb_color* color)
{
	// A view that is not stylable ignores the range and restyles the whole text, so all its lines
	// are laid out anew.
	bool whole = !fText->stylable;
	if (!whole) {
		start = fText->Clamp(start);
		finish = fText->Clamp(finish);
		if (finish <= start)
			return;
	}
	fText->store.SetStyle(start, finish, font, mode, color, whole);
	if (whole)
		fText->lines.InvalidateAll();
	else
		fText->lines.Restyled(start, finish);
	if (fText->editor != nullptr)
		fText->editor->TextChanged(false);
}

void BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	// Where two runs meet this is the style of the character after `offset`, while text inserted
	// there continues the run before it.
	const StyleRun& run = fText->store.StyleAt(fText->Clamp(offset));
	if (font != nullptr)
		*font = run.font;
	if (color != nullptr)
		*color = run.color;
}

void BTextView::SetStylable(bool stylable)
{
	// Changes no runs: styles already in the text stay until SetFontAndColor() next sets the whole
	// text.
	fText->stylable = stylable;
}

bool BTextView::IsStylable() const
{
	return fText->stylable;
}

void BTextView::SetWordWrap(bool wrap)
{
	if (wrap == fText->wrap)
		return;
	fText->wrap = wrap;
	fText->editor->SettingsChanged();
}

bool BTextView::DoesWordWrap() const
{
	return fText->wrap;
}

void BTextView::MakeEditable(bool editable)
{
	fText->editable = editable;
	fText->editor->SettingsChanged();
}

bool BTextView::IsEditable() const
{
	return fText->editable;
}

void BTextView::MakeSelectable(bool selectable)
{
	fText->selectable = selectable;
	// A selection left from before collapses to the caret.
	if (!selectable)
		fText->anchor = fText->caret;
	fText->editor->SettingsChanged();
}

bool BTextView::IsSelectable() const
{
	return fText->selectable;
}

void BTextView::SetTextRect(BRect rect)
{
	fText->textRect = rect;
	fText->editor->SettingsChanged();
}

BRect BTextView::TextRect() const
{
	return fText->textRect;
}

int32 BTextView::CountLines() const
{
	// Wraps whatever is left of the text, since the count is exact only when every line is laid
	// out; on a long text this can take a while.
	fText->EnsureLayout();
	return fText->lines.CountLines();
}

bool BTextView::CanUndo() const
{
	return fText->undo.CanUndo();
}

bool BTextView::CanRedo() const
{
	return fText->undo.CanRedo();
}

void BTextView::Undo()
{
	// Does not ask whether the view is editable; MessageReceived() does that for the user's
	// commands.
	fText->Undo();
	if (fText->editor != nullptr)
		fText->editor->ScrollToOffset(fText->caret);
}

void BTextView::Redo()
{
	fText->Redo();
	if (fText->editor != nullptr)
		fText->editor->ScrollToOffset(fText->caret);
}

void BTextView::ForgetUndo()
{
	fText->undo.Clear();
}

void BTextView::MarkSaved()
{
	fText->undo.MarkSaved();
}

bool BTextView::IsAtSaved() const
{
	return fText->undo.IsAtSaved();
}

void BTextView::ReplaceByUser(int32 start, int32 finish, const char* text, int32 length)
{
	start = fText->Clamp(start);
	// A finish before the start makes an empty range, so the text is simply inserted at `start`.
	finish = fText->Clamp(std::max(start, finish));
	std::string bytes;
	// Copied before anything is deleted, so `text` may point into this view's own text.
	if (text != nullptr && length > 0)
		bytes.assign(text, strnlen(text, static_cast<size_t>(length)));
	Private& state = *fText;
	state.undo.Break();
	state.undo.Begin(state.anchor, state.caret, UNDO_OTHER);
	// The caret ends at the start of the new text: only the lines from there to the bottom
	// of the view are laid out now, not all the lines of a long replacement.
	state.deferLayout = true;
	state.UserDelete(start, finish);
	state.UserInsert(start, bytes, nullptr);
	state.deferLayout = false;
	// The new text ends up selected backwards, with the anchor at its end and the caret at its
	// start.
	state.anchor = start + static_cast<int32>(bytes.size());
	state.caret = start;
	// When nothing was deleted or inserted, End() drops the empty step again.
	state.undo.End(state.anchor, state.caret);
	if (state.editor != nullptr)
		state.editor->SelectionChanged();
}

void BTextView::MessageReceived(BMessage* message)
{
	TextEditor* editor = fText->editor;
	switch (message->what) {
		case B_UNDO:
			// In a view that is not editable the command is still used up here and does not reach
			// BView.
			if (fText->editable)
				Undo();
			break;
		case B_REDO:
			if (fText->editable)
				Redo();
			break;
		case B_CUT:
			if (editor != nullptr)
				editor->Cut();
			break;
		case B_COPY:
			if (editor != nullptr)
				editor->Copy();
			break;
		case B_PASTE:
			if (editor != nullptr)
				editor->Paste();
			break;
		case B_CLEAR:
			// With nothing selected this does nothing and leaves no undo step.
			if (fText->editable)
				fText->UserReplaceSelection(std::string(), false);
			break;
		case B_SELECT_ALL:
			// Select() does not ask whether the view is selectable, so it is asked here.
			if (fText->selectable)
				Select(0, TextLength());
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}

void BTextView::ContextMenuOpening(BPopUpMenu*)
{
}
