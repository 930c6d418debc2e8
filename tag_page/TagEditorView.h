// The first page of the main window: edits one tag data file.
#ifndef TAG_EDITOR_VIEW_H
#define TAG_EDITOR_VIEW_H

#include <interface/View.h>

class YTabView;

class TagEditorView : public BView {
public:
	// Adds the page to `tabView` as its last tab, "Tag Editor".
	explicit TagEditorView(YTabView* tabView);
	~TagEditorView() override;
};

#endif
