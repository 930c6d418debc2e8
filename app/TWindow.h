// The main window: a tab view over the whole content area with the two editor pages.
//
// Closing the window (its close button or Ctrl+Q) asks the tag page, then the language page,
// whether their documents may go, showing each page before it asks; when both agree the
// application is asked to quit, which takes the window with it. The document shortcuts
// (Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S) act on the page shown, as its buttons do.
//
// The title names the document of the page shown: "NAME – Quorin Tag & Language Editor",
// with a leading "*" while the page has unsaved changes and "Untitled" for a changed document
// without a file, and "(read-only)" after the name of a file that cannot be written; a page
// with neither file nor changes leaves the plain title.
//
// B_REFS_RECEIVED (the files of the command line) opens each file on the page of its kind,
// told by its content; one of neither kind (or missing, or unreadable) goes to the page its
// name suggests, which says why it cannot open it. A page takes the first file of its kind;
// the others are named in one alert. The page of the first file is shown.
//
// A second program started while one runs places its window apart from the first one's.
//
// The Language Editor page, hidden at start, is built right after the first frame (see
// PagesTabView), or as soon as anything needs it before then; LanguageEditor() builds it.
#ifndef TWINDOW_H
#define TWINDOW_H

#include <interface/Window.h>

struct entry_ref;
class BView;
class DocumentCommands;
class LanguageEditorView;
class PagesTabView;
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
	LanguageEditorView* LanguageEditor() const;
	YTabView* TabView() const;

private:
	void _ForwardToShownPage(uint32 command);
	void _UpdateTitle();
	void _OpenFiles(const BMessage* message);
	void _OpenOnPage(const entry_ref& ref, BView* page);
	// The page that opens the file: by its content, or else (`dataFile` false) by its name.
	BView* _PageForFile(const entry_ref& ref, bool* dataFile) const;
	DocumentCommands* _DocumentOf(BView* page) const;
	void _ShowPage(BView* page);

	// Not owned: the pages belong to the window's view tree.
	TagEditorView* fTagEditor;
	// Null until the page is built.
	LanguageEditorView* fLanguageEditor;
	PagesTabView* fTabView;
};

#endif
