// The GUI layer's side of BTextView: the content, its lines, the selection, what the user can
// undo, and the Qt widget that shows it all. Changes of the text go through here, whoever
// makes them, so that the lines, the selection and the screen follow.
#ifndef PLATFORM_TEXT_VIEW_PRIVATE_H
#define PLATFORM_TEXT_VIEW_PRIVATE_H

#include "interface/text/TextLines.h"
#include "interface/text/TextStore.h"
#include "interface/text/TextUndo.h"

#include <interface/TextView.h>

#include <functional>
#include <string>

class TextEditor;

struct BTextView::Private {
	Private(BTextView* owner, const BFont& font, rgb_color color, BRect rect);
	static Private* Of(BTextView* view) { return view->fText; }

	BTextView* view;
	TextStore store;
	TextLines lines;
	TextUndo undo;
	TextEditor* editor = nullptr;
	BRect textRect;
	bool editable = true;
	bool selectable = true;
	bool stylable = false;
	bool wrap = true;
	// The selection runs from the anchor to the caret, in either order.
	int32 anchor = 0;
	int32 caret = 0;

	// The one-line field of a text control: it does not wrap, centres its line in a frame
	// and tells the control of Enter, of the user's edits and of losing the focus.
	bool field = false;
	std::function<void()> fieldEnter;
	std::function<void()> fieldEdited;
	std::function<void()> fieldFocusOut;
	// An edit of the user's that replaces a long text: laid out later, as the code's are,
	// rather than through the caret before the edit returns.
	bool deferLayout = false;
	// The name assistive technology reads; the view's name when unset.
	std::function<std::string()> accessibleName;

	int32 SelectionStart() const { return anchor < caret ? anchor : caret; }
	int32 SelectionEnd() const { return anchor < caret ? caret : anchor; }
	// Offsets taken into the text and back to character starts.
	int32 Clamp(int32 offset) const;

	// The changes themselves. From the code they forget the user's undo steps.
	void ApplyInsert(int32 offset, const char* text, int32 length, const text_run_array* runs,
		bool byUser);
	void ApplyDelete(int32 start, int32 finish, bool byUser);

	// The user's edits: made first, then the hooks hear of them (with the window locked),
	// and they become part of the open undo step.
	void UserInsert(int32 offset, const std::string& text, const text_run_array* runs);
	void UserDelete(int32 start, int32 finish);
	// Replaces the selection by `text` as one undo step; `typing` joins it to typing before.
	void UserReplaceSelection(const std::string& text, bool typing);
	void Undo();
	void Redo();
	// The view's hook, which is the view's to call.
	void ContextMenuOpening(BPopUpMenu* menu) { view->ContextMenuOpening(menu); }

	// Whether a hook call is the report of the user's edit in hand; that edit is in the text
	// already. Clears the mark.
	bool TakePendingInsert(const char* text, int32 length, int32 offset);
	bool TakePendingDelete(int32 start, int32 finish);

	// The text rectangle in use: a field's follows its frame.
	BRect EffectiveTextRect() const;
	// The lines, told the wrapping and the width in use; lay them out as far as needed.
	TextLines& WrappedLines();
	// Brings all the lines up to date with the text, the wrapping and the width.
	void EnsureLayout();

private:
	void _Replay(const UndoStep& step, bool backwards);

	struct Pending {
		bool active = false;
		bool insert = false;
		const char* text = nullptr;
		int32 offset = 0;
		int32 end = 0;
	};
	Pending fPending;
	bool fReplaying = false;
};

#endif
