#include "language_page/LanguageEditorView_TextView.h"

#include <interface/Box.h>
#include <interface/ScrollView.h>

LanguageEditorView::_TextView::_TextView(BRect frame, const char* label, BView* parent,
	LanguageEditorView* owner)
	// The 14 pixels kept free on the right are the vertical scroll bar's.
	: BTextView(BRect(8, 16, frame.Width() - 22, frame.Height() - 8), nullptr,
		  BRect(5, 5, frame.Width() - 29, frame.Height() - 15), B_FOLLOW_ALL,
		  B_WILL_DRAW | B_FRAME_EVENTS),
	  fBox(nullptr),
	  fScrollView(nullptr),
	  fOwner(nullptr)
{
	fBox = new BBox(frame, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_FANCY_BORDER);
	fScrollView = new BScrollView(nullptr, this, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true,
		B_FANCY_BORDER);
	fOwner = owner;
	fBox->SetLabel(label);
	// The box's label says which set the text is, also to a screen reader.
	SetAccessibleName(label);
	fBox->AddChild(fScrollView);
	parent->AddChild(fBox);
}

LanguageEditorView::_TextView::~_TextView() = default;

void LanguageEditorView::_TextView::MakeFocus(bool focus)
{
	BTextView::MakeFocus(focus);
	if (focus)
		fOwner->_ScrollToWordSet(this);
}

void LanguageEditorView::_TextView::InsertText(const char* text, int32 length, int32 offset,
	const text_run_array* runs)
{
	BTextView::InsertText(text, length, offset, runs);
	fOwner->_MarkChanged();
}

void LanguageEditorView::_TextView::DeleteText(int32 start, int32 finish)
{
	BTextView::DeleteText(start, finish);
	fOwner->_MarkChanged();
}
