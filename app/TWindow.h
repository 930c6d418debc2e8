// The main window: a tab view over the whole content area with the two editor pages.
#ifndef TWINDOW_H
#define TWINDOW_H

#include <interface/Window.h>

class LanguageEditorView;
class TagEditorView;

class TWindow : public BWindow {
public:
	TWindow();
	~TWindow() override;

	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;

private:
	// Not owned: the pages belong to the window's view tree.
	TagEditorView* fTagEditor;
	LanguageEditorView* fLanguageEditor;
};

#endif
