#include "TagEditorView.h"

#include <YTabView.h>

TagEditorView::TagEditorView(YTabView* tabView)
	: BView(BRect(0, 0, 720, 500), "Quorin Tag Editor", B_FOLLOW_ALL, 0)
{
	// Added at once, so that everything created below can be targeted at a page that
	// belongs to the window.
	tabView->AddTab(this, "Tag Editor", -1);

	BView* background = new BView(BRect(0, 0, 720, 500), nullptr, B_FOLLOW_NONE, 0);
	background->SetViewColor(216, 216, 216, 255);
	background->SetLowColor(216, 216, 216, 255);
	AddChild(background);
}

TagEditorView::~TagEditorView()
{
}
