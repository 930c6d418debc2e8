#include "LanguageEditorView.h"

#include <YTabView.h>

LanguageEditorView::LanguageEditorView(YTabView* tabView)
	: BView(BRect(0, 0, 720, 500), "Quorin Language Editor", B_FOLLOW_ALL, 0)
{
	// Attached to the window before anything addresses messages to the page.
	tabView->AddTab(this, "Language Editor", -1);

	BView* background = new BView(BRect(0, 0, 720, 500), nullptr, B_FOLLOW_NONE, 0);
	background->SetViewColor(216, 216, 216, 255);
	background->SetLowColor(216, 216, 216, 255);
	AddChild(background);
}

LanguageEditorView::~LanguageEditorView()
{
}
