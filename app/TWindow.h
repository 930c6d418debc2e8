// The main window: a tab view over the whole content area with the two editor pages.
//
// Closing the window (its close button or Ctrl+Q) asks the tag page, then the language page,
// whether their documents may go, showing each page before it asks; when both agree the
// application is asked to quit, which takes the window with it. The document shortcuts
// (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S) act on the page shown, as its buttons do.
//
// The title names the document of the page shown: "NAME – Quorin Tag & Language Editor",
// with a leading "*" while the page has unsaved changes and "Untitled" for a changed document
// without a file; a page with neither file nor changes leaves the plain title.
#ifndef TWINDOW_H
#define TWINDOW_H

#include <interface/Window.h>

class BView;
class LanguageEditorView;
class TagEditorView;
class YTabView;

class TWindow : public BWindow {
public:
	TWindow();
	~TWindow() override;

	// Whatever a record changed, the title follows afterwards.
	void DispatchMessage(BMessage* message, BHandler* target) override;
	void MessageReceived(BMessage* message) override;
	// Always false: the window goes when the application quits.
	bool QuitRequested() override;

	TagEditorView* TagEditor() const { return fTagEditor; }
	LanguageEditorView* LanguageEditor() const { return fLanguageEditor; }
	YTabView* TabView() const { return fTabView; }

private:
	void ForwardToShownPage(uint32 command);
	void UpdateTitle();
	void ShowPage(BView* page);

	// Not owned: the pages belong to the window's view tree.
	TagEditorView* fTagEditor;
	LanguageEditorView* fLanguageEditor;
	YTabView* fTabView;
};

#endif
