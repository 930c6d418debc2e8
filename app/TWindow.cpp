#include "TWindow.h"

#include <LanguageEditorView.h>
#include <TagEditorView.h>
#include <YTabView.h>

#include <app/AppDefs.h>
#include <app/Application.h>

TWindow::TWindow()
	: BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor", B_FLOATING_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE),
	  fTagEditor(nullptr),
	  fLanguageEditor(nullptr)
{
	YTabView* tabView = new YTabView(Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL, B_FOLLOW_ALL,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
	tabView->SetViewColor(216, 216, 216, 255);
	AddChild(tabView);

	// Each page adds itself to the tab view as it is built.
	fTagEditor = new TagEditorView(tabView);
	fLanguageEditor = new LanguageEditorView(tabView);
	tabView->SelectTab(0);
}

TWindow::~TWindow()
{
}

void TWindow::MessageReceived(BMessage* message)
{
	BWindow::MessageReceived(message);
}

bool TWindow::QuitRequested()
{
	// Closing the window ends the program; asking the pages about unsaved work comes later.
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}
