// A list view whose items can be addressed in the full list as well as in the visible one.
//
// This layer shows every item at the top level: it draws no latches and collapses nothing,
// so the full list and the visible list are the same list, in the same order, and an item's
// outline level does not change where or how it is shown. The full-list calls are there so
// that code written for outlines reads the same here.
#ifndef _INTERFACE_OUTLINE_LIST_VIEW_H
#define _INTERFACE_OUTLINE_LIST_VIEW_H

#include <interface/ListView.h>

class BOutlineListView : public BListView {
public:
	BOutlineListView(BRect frame, const char* name,
		list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	~BOutlineListView() override;

	int32 FullListCountItems() const;
	// Null out of range.
	BListItem* FullListItemAt(int32 index) const;
	// -1 when the list does not hold the item.
	int32 FullListIndexOf(BListItem* item) const;
	// The index-th selected index of the full list, -1 past the last one.
	int32 FullListCurrentSelection(int32 index = 0) const;
};

#endif
