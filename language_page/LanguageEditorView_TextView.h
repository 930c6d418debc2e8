// A word-set box of the language page: a text view in a scroll view in a labelled box.
#ifndef LANGUAGE_EDITOR_VIEW_TEXT_VIEW_H
#define LANGUAGE_EDITOR_VIEW_TEXT_VIEW_H

#include "language_page/LanguageEditorView.h"

#include <interface/TextView.h>

#include <string>

class BBox;
class BScrollView;

class LanguageEditorView::_TextView : public BTextView {
public:
	// Builds the box with `label` over `frame` of `parent`, the scroll view inside it and the
	// text view inside that; `owner` is the page that each edit marks changed.
	_TextView(BRect frame, const char* label, BView* parent, LanguageEditorView* owner);
	~_TextView() override;

	BBox* Box() const { return fBox; }
	BScrollView* ScrollView() const { return fScrollView; }

	// A box that takes the focus is scrolled into sight, so that nobody types blind.
	void MakeFocus(bool focus = true) override;
	void MessageReceived(BMessage* message) override;
	// Ctrl+F asks for a word to find, F3 and Shift+F3 find it again.
	void KeyDown(const char* bytes, int32 numBytes) override;

	// The words sorted in the page's case rule, or without their later copies: each one
	// step to undo.
	void SortWords();
	void RemoveDuplicateWords();

protected:
	void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs) override;
	void DeleteText(int32 start, int32 finish) override;
	// The word tools below the standard items.
	void ContextMenuOpening(BPopUpMenu* menu) override;

private:
	// Gives the box `text` as one edit of the user's, unless it holds that already.
	void ReplaceWords(const std::string& text);

	BBox* fBox;
	BScrollView* fScrollView;
	LanguageEditorView* fOwner;
};

#endif
