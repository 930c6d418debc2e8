// The page's three lists: single selection, top-level items only. An item is reordered by
// dragging it to another place in the same list: the list tells the page with its move
// command ("from", "to"), at once, so that the next event finds the move made; the page moves
// the definition and the item and shows the dragged item.
#ifndef TAG_EDITOR_VIEW_LIST_VIEW_H
#define TAG_EDITOR_VIEW_LIST_VIEW_H

#include "tag_page/TagEditorView.h"

#include <interface/OutlineListView.h>

class TagEditorView::_ListView : public BOutlineListView {
public:
	_ListView(BRect frame, TagEditorView* owner, uint32 moveCommand);
	~_ListView() override;

	void MessageReceived(BMessage* message) override;
	bool InitiateDrag(BPoint point, int32 index, bool wasSelected) override;

private:
	void _Drop(BMessage* message);

	TagEditorView* fOwner;
	uint32 fMoveCommand;
};

#endif
