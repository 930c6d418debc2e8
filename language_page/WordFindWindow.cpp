/*
 * Asks for a word in a small modal window and hands it to the page behind fPage. Enter and the
 * Find button both arrive as kMsgSubmit, which _Submit turns into a message to the page without
 * waiting for an answer. A miss comes back later and is shown by _NotFound. Cancel, Escape and a
 * successful find all close the window through B_QUIT_REQUESTED.
 */
#include "language_page/WordFindWindow.h"

#include "language_page/LanguageMessages.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Button.h>
#include <interface/InterfaceDefs.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/View.h>

#include <string>

namespace {

const float kWidth = 320;
const float kHeight = 104;
const rgb_color kPanelColor = {216, 216, 216, 255};

// The Enter of the field and the Find button.
constexpr uint32 kMsgSubmit = 'fsub';

BRect centred(BRect owner)
{
	// For an owner from 100 to 820 the left edge is 100 + (720 - 320) / 2 = 300. Over a smaller
	// owner the prompt stays centred and reaches past its edges.
	float left = owner.left + (owner.Width() - kWidth) / 2;
	float top = owner.top + (owner.Height() - kHeight) / 2;
	return BRect(left, top, left + kWidth, top + kHeight);
}

} // namespace

WordFindWindow::WordFindWindow(BRect ownerFrame, const char* word, const char* note,
	BMessenger page)
	: BWindow(centred(ownerFrame), "Find", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
		  B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	  fField(nullptr),
	  fNote(nullptr),
	  fPage(page)
{
	BView* background = new BView(Bounds(), nullptr, B_FOLLOW_ALL, 0);
	background->SetViewColor(kPanelColor);
	background->SetLowColor(kPanelColor);
	AddChild(background);

	fField = new BTextControl(BRect(10, 10, kWidth - 10, 30), nullptr, "Find word:", word,
		new BMessage(kMsgSubmit), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	background->AddChild(fField);
	fField->SetTarget(this);

	fNote = new BTextView(BRect(10, 38, kWidth - 10, 58), nullptr, BRect(0, 0, kWidth - 20, 20),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fNote->SetViewColor(kPanelColor);
	fNote->SetLowColor(kPanelColor);
	fNote->MakeEditable(false);
	fNote->MakeSelectable(false);
	fNote->SetAccessibleName("Find result");
	fNote->SetText(note);
	background->AddChild(fNote);

	BButton* cancel = new BButton(BRect(kWidth - 200, kHeight - 34, kWidth - 110, kHeight - 10),
		nullptr, "Cancel", new BMessage(B_QUIT_REQUESTED), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	background->AddChild(cancel);
	cancel->SetTarget(this);
	BButton* find = new BButton(BRect(kWidth - 100, kHeight - 34, kWidth - 10, kHeight - 10),
		nullptr, "Find", new BMessage(kMsgSubmit), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	background->AddChild(find);
	find->SetTarget(this);

	fField->MakeFocus(true);
	// The last word is selected whole, so typing replaces it and Enter searches for it again.
	fField->TextView()->Select(0, fField->TextView()->TextLength());
}

void WordFindWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	// Escape anywhere in the prompt is Cancel.
	if (message->what == B_KEY_DOWN) {
		// Caught before dispatching, since the key would otherwise go to the view that has the
		// focus.
		const char* bytes = nullptr;
		if (message->FindString("bytes", &bytes) == B_OK && bytes[0] == B_ESCAPE) {
			PostMessage(B_QUIT_REQUESTED);
			return;
		}
	}
	BWindow::DispatchMessage(message, target);
}

void WordFindWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgSubmit:
			_Submit();
			break;
		case kMsgWordNotFound:
			_NotFound(message);
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

void WordFindWindow::_Submit()
{
	const char* word = fField->Text();
	// An empty word is never sent: the page would store it, and its F3 takes an empty word to mean
	// that nothing was searched yet.
	if (word[0] == '\0') {
		fNote->SetText("Type the word to find.");
		return;
	}
	BMessage find(kMsgFindWord);
	find.AddString("word", word);
	// Sending fails when the page no longer exists; the prompt then has nobody to ask and closes
	// itself.
	if (fPage.SendMessage(&find) != B_OK)
		PostMessage(B_QUIT_REQUESTED);
}

void WordFindWindow::_NotFound(const BMessage* message)
{
	// The defaults keep the sentence whole: without "set" it reads "foo" is not in the box.
	std::string note = std::string("\"") + message->GetString("word", "") + "\" is not in "
		+ message->GetString("set", "the box") + ".";
	fNote->SetText(note.c_str());
	fField->MakeFocus(true);
	fField->TextView()->Select(0, fField->TextView()->TextLength());
}
