// The prompt of Ctrl+F in a word-set box: a field for the word, Find and Cancel, and a line
// that says when the box holds no such word. Each Find sends kMsgFindWord with the word in
// "word" to the page; the page closes the prompt when it found the word and answers
// kMsgWordNotFound otherwise, so the prompt stays for another try.
#ifndef WORD_FIND_WINDOW_H
#define WORD_FIND_WINDOW_H

#include <app/Messenger.h>
#include <interface/Window.h>

class BTextControl;
class BTextView;

class WordFindWindow : public BWindow {
public:
	// Centred over `ownerFrame`; `word` is the word of the last find, `note` a first line
	// (may be empty).
	WordFindWindow(BRect ownerFrame, const char* word, const char* note, BMessenger page);

	void DispatchMessage(BMessage* message, BHandler* target) override;
	void MessageReceived(BMessage* message) override;

	BTextControl* Field() const { return fField; }
	BTextView* Note() const { return fNote; }

private:
	void _Submit();
	void _NotFound(const BMessage* message);

	BTextControl* fField;
	BTextView* fNote;
	BMessenger fPage;
};

#endif
