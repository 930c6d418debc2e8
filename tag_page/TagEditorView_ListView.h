// The page's three lists: single selection, top-level items only. An item is reordered by
// dragging it to another place in the same list; for attributes and values the definition
// moves in its owner too, so the list and the model stay in step. The page then shows the
// dragged item (TagEditorView::_ItemDropped).
#ifndef TAG_EDITOR_VIEW_LIST_VIEW_H
#define TAG_EDITOR_VIEW_LIST_VIEW_H

#include "tag_page/TagEditorView.h"

#include <interface/OutlineListView.h>

class TagEditorView::_ListView : public BOutlineListView {
public:
	_ListView(BRect frame, TagEditorView* owner);
	~_ListView() override;

	void MessageReceived(BMessage* message) override;
	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override;

private:
	void _Drop(BMessage* message);

	TagEditorView* fOwner;
};

#endif
