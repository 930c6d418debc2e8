/*
 * Implements one word-set box, which nests itself as text view, scroll view and labelled box in
 * the page's container. InsertText and DeleteText tell the owner page of edits. The find keys go
 * to the page, which keeps the word for all boxes, while the word tools arrive as messages from
 * the context menu and end in ReplaceWords.
 */
#include "language_page/LanguageEditorView_TextView.h"

#include "language_page/LanguageMessages.h"
#include "text/WordLists.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Box.h>
#include <interface/InterfaceDefs.h>
#include <interface/Window.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/ScrollBar.h>
#include <interface/ScrollView.h>

#include <string_view>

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
	// In the page's frame, 439 wide and 100 high, the text view spans 8 to 417. The scroll bar
	// adds 14 up to 431, which leaves 8 on the right as on the left.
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

void LanguageEditorView::_TextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSortWords:
			SortWords();
			break;
		case kMsgRemoveDuplicateWords:
			RemoveDuplicateWords();
			break;
		default:
			BTextView::MessageReceived(message);
			break;
	}
}

void LanguageEditorView::_TextView::KeyDown(const char* bytes, int32 numBytes)
{
	// Function keys all arrive as the same byte, so the key code in the window's current message
	// has to tell F3 from the others. Without a message both values are 0 and the key is handled
	// as plain typing.
	BMessage* message = Window() != nullptr ? Window()->CurrentMessage() : nullptr;
	int32 modifiers = message != nullptr ? message->GetInt32("modifiers", 0) : 0;
	int32 key = message != nullptr ? message->GetInt32("key", 0) : 0;
	bool command = (modifiers & B_COMMAND_KEY) != 0;
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	if (numBytes > 0 && bytes[0] == B_FUNCTION_KEY && key == B_F3_KEY && !command) {
		fOwner->_FindAgain(this, !shift);
		return;
	}
	// Ctrl+F types the control character of F, or F itself where the keyboard gives none.
	if (numBytes == 1 && command && !shift
		&& (bytes[0] == 'f' || bytes[0] == 'F' || bytes[0] == 'F' - '@')) {
		// 'F' - '@' is 70 - 64 = 6, the control character. With Shift held the key goes on to
		// BTextView.
		fOwner->_AskFind(this);
		return;
	}
	BTextView::KeyDown(bytes, numBytes);
}

void LanguageEditorView::_TextView::ContextMenuOpening(BPopUpMenu* menu)
{
	bool enabled = IsEditable() && TextLength() > 0;
	BMenuItem* sort = new BMenuItem("Sort words", new BMessage(kMsgSortWords));
	BMenuItem* dedupe = new BMenuItem("Remove duplicate words",
		new BMessage(kMsgRemoveDuplicateWords));
	menu->AddSeparatorItem();
	for (BMenuItem* item : {sort, dedupe}) {
		item->SetEnabled(enabled);
		menu->AddItem(item);
		// Makes the item's message arrive in this box's MessageReceived and not elsewhere.
		item->SetTarget(this);
	}
}

void LanguageEditorView::_TextView::SortWords()
{
	// The result is a string of its own, so replacing the text cannot disturb it.
	ReplaceWords(sorted_words(std::string_view(Text(), static_cast<size_t>(TextLength())),
		fOwner->IsCaseSensitive()));
}

void LanguageEditorView::_TextView::RemoveDuplicateWords()
{
	ReplaceWords(without_duplicate_words(
		std::string_view(Text(), static_cast<size_t>(TextLength())), fOwner->IsCaseSensitive()));
}

void LanguageEditorView::_TextView::ReplaceWords(const std::string& text)
{
	// Equal text is no edit: sorting words that are already in order adds no undo step and posts
	// no notice.
	if (text.size() == static_cast<size_t>(TextLength())
		&& text.compare(0, text.size(), Text()) == 0) {
		return;
	}
	ReplaceByUser(0, TextLength(), text.c_str(), static_cast<int32>(text.size()));
	// Back to the first words, where the caret is; the bar moves without a layout of the
	// lines below.
	if (BScrollBar* bar = fScrollView->ScrollBar(B_VERTICAL))
		bar->SetValue(0);
}
