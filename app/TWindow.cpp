#include "TWindow.h"

#include <DocumentCommands.h>
#include <DocumentMessages.h>
#include <LanguageEditorView.h>
#include <RFile.h>
#include <TagEditorView.h>
#include <YTabView.h>

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>

#include <string>

namespace {

const char* const kEditorTitle = "Quorin Tag & Language Editor";

// A document shortcut, for the page shown. The page's own code in "command" is what the
// page's button sends; a code of its own keeps a command that the page passes on from coming
// back to it.
const uint32 kMsgPageCommand = 'pcmd';

BMessage* page_command(uint32 command)
{
	BMessage* message = new BMessage(kMsgPageCommand);
	message->AddInt32("command", static_cast<int32>(command));
	return message;
}

} // namespace

TWindow::TWindow()
	: BWindow(BRect(50, 25, 770, 550), kEditorTitle, B_FLOATING_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE),
	  fTagEditor(nullptr),
	  fLanguageEditor(nullptr),
	  fTabView(nullptr)
{
	fTabView = new YTabView(Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL, B_FOLLOW_ALL,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
	fTabView->SetViewColor(216, 216, 216, 255);
	AddChild(fTabView);

	// Each page adds itself to the tab view as it is built.
	fTagEditor = new TagEditorView(fTabView);
	fLanguageEditor = new LanguageEditorView(fTabView);
	fTabView->SelectTab(0);

	AddShortcut('n', B_COMMAND_KEY, page_command(kMsgNewFile));
	AddShortcut('o', B_COMMAND_KEY, page_command(kMsgOpenFile));
	AddShortcut('s', B_COMMAND_KEY, page_command(kMsgSaveFile));
	AddShortcut('s', B_COMMAND_KEY | B_SHIFT_KEY, page_command(kMsgSaveFileAs));
	// The same questions as the close button.
	AddShortcut('q', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED));
	UpdateTitle();
}

TWindow::~TWindow()
{
}

void TWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	BWindow::DispatchMessage(message, target);
	// Every change of a document, and every change of the page shown, is made while the window
	// handles a record; edits that bypass the queue post kMsgDocumentChanged.
	UpdateTitle();
}

void TWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgPageCommand:
			ForwardToShownPage(static_cast<uint32>(message->GetInt32("command", 0)));
			break;
		case kMsgDocumentChanged:
			// The title follows in DispatchMessage.
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

bool TWindow::QuitRequested()
{
	// The language page is asked only when the tag page agreed. A page about to ask is shown
	// first, so that the question is seen beside the document it is about.
	if (fTagEditor->IsChanged())
		ShowPage(fTagEditor);
	if (!fTagEditor->QuitRequested())
		return false;
	if (fLanguageEditor->IsChanged())
		ShowPage(fLanguageEditor);
	if (!fLanguageEditor->QuitRequested())
		return false;
	be_app->PostMessage(B_QUIT_REQUESTED);
	return false;
}

void TWindow::ShowPage(BView* page)
{
	long index = fTabView->FindTabByContent(page);
	if (index >= 0 && index != fTabView->SelectedTab())
		fTabView->SelectTab(index);
}

void TWindow::UpdateTitle()
{
	BView* page = fTabView != nullptr ? fTabView->ItemAt(-1) : nullptr;
	DocumentCommands* document = nullptr;
	bool changed = false;
	if (page != nullptr && page == fTagEditor) {
		document = fTagEditor->Document();
		changed = fTagEditor->IsChanged();
	} else if (page != nullptr && page == fLanguageEditor) {
		document = fLanguageEditor->Document();
		changed = fLanguageEditor->IsChanged();
	}
	RFile* file = document != nullptr ? document->CurrentFile() : nullptr;
	const char* fileName = file != nullptr ? file->FileName() : nullptr;

	std::string title = kEditorTitle;
	if (fileName != nullptr || changed) {
		std::string name = fileName != nullptr ? fileName : "Untitled";
		title = (changed ? "*" : "") + name + " – " + title;
	}
	if (title != Title())
		SetTitle(title.c_str());
}

void TWindow::ForwardToShownPage(uint32 command)
{
	// Through the queue, so that the page gets the command as it gets a button's.
	if (BView* page = fTabView->ItemAt(-1))
		PostMessage(command, page);
}
