// Editable, multi-line text with style runs.
//
// Offsets are byte offsets into the UTF-8 text; an offset inside a character is taken back to
// the character's start. Every change of the text, by the user (typing, deleting, cut, paste,
// drop, undo) or by the code (Insert, Delete, SetText), goes once through InsertText or
// DeleteText. A change by the user is already in the text when the hook hears of it; a change
// by the code is made by the base hooks, so a subclass that does not call them keeps the text
// as it was. Changes by the code do not scroll and forget what the user could undo.
#ifndef _INTERFACE_TEXT_VIEW_H
#define _INTERFACE_TEXT_VIEW_H

#include <interface/Font.h>
#include <interface/GraphicsDefs.h>
#include <interface/Rect.h>
#include <interface/View.h>
#include <support/SupportDefs.h>

class BPopUpMenu;

// A style from `offset` on, up to the next run's offset.
struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

// `count` runs in ascending order of offset, the first at 0; the array is allocated with room
// for `count` entries.
struct text_run_array {
	int32 count;
	text_run runs[1];
};

class BTextView : public BView {
public:
	// `textRect` is where the text is laid out, in the view's coordinates; its width is the
	// width lines wrap at. The text starts in be_plain_font, black.
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
		uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
		const rgb_color* initialColor, uint32 resizingMode, uint32 flags);
	~BTextView() override;

	// Replaces the whole text: DeleteText of the old text, then InsertText of the new.
	void SetText(const char* text, const text_run_array* runs = nullptr);
	// Inserts at the start of the selection. Insertion points at or after the place of an
	// insertion move along with the text, so successive inserts append in order.
	void Insert(const char* text, const text_run_array* runs = nullptr);
	void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
	void Insert(int32 offset, const char* text, int32 length,
		const text_run_array* runs = nullptr);
	// Deletes the selection, or the bytes from `start` up to `finish`.
	void Delete();
	void Delete(int32 start, int32 finish);

	// Zero-terminated; valid until the next change.
	const char* Text() const;
	int32 TextLength() const;

	void Select(int32 start, int32 finish);
	void GetSelection(int32* start, int32* finish) const;
	// Scroll the text the least that shows the place of `offset`, or of the selection's end.
	void ScrollToOffset(int32 offset);
	void ScrollToSelection();

	// Applies the properties in `mode` of `font` (B_FONT_ALL, B_FONT_SIZE, ...) and the colour
	// (null keeps it) to the bytes from `start` up to `finish`. A view that is not stylable
	// has one style for all of its text, so the whole text takes it.
	void SetFontAndColor(int32 start, int32 finish, const BFont* font,
		uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
	// The style of the character at `offset`.
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = nullptr) const;

	void SetStylable(bool stylable);
	bool IsStylable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	// Whether the user may change the text; the code always may.
	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	// Whether the user may select text (and so copy it).
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;

	void SetTextRect(BRect rect);
	BRect TextRect() const;

	// Lines as laid out in the text rectangle's width (one per paragraph without word wrap).
	int32 CountLines() const;

	// The user's undo history, one step per Undo or Redo as the keys take them. Changes by
	// the code forget it; ForgetUndo forgets it without a change.
	bool CanUndo() const;
	bool CanRedo() const;
	void Undo();
	void Redo();
	void ForgetUndo();
	// Remembers the text as the saved one; IsAtSaved tells whether undoing and redoing led
	// back to it. A change by the code, or an edit after undoing past it, leaves no way back.
	void MarkSaved();
	bool IsAtSaved() const;
	// Replaces the bytes from `start` up to `finish` by `text` as an edit of the user's: one
	// step to undo, which the hooks hear of as of typing. The new text ends selected, the
	// caret at its start.
	void ReplaceByUser(int32 start, int32 finish, const char* text, int32 length);

	// B_UNDO, B_REDO, B_CUT, B_COPY, B_PASTE, B_CLEAR and B_SELECT_ALL act as their keys do;
	// they are what the context menu sends.
	void MessageReceived(BMessage* message) override;

	struct Private;

protected:
	// The context menu is about to open with its standard items (targeted at this view,
	// enabled as they can act); a subclass may add items of its own. The menu is deleted
	// after the user's choice.
	virtual void ContextMenuOpening(BPopUpMenu* menu);

	// The hooks. `runs` (may be null) has offsets relative to `text`.
	virtual void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs);
	virtual void DeleteText(int32 start, int32 finish);

private:
	friend struct Private;

	Private* fText;
};

#endif
