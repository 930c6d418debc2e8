/*
 * Forwards each full-list query with its argument unchanged to the plain BListView call, so an
 * index from one set of calls can be passed to the other, and both give the same items and
 * selection.
 */
#include <interface/OutlineListView.h>

BOutlineListView::BOutlineListView(BRect frame, const char* name, list_view_type type,
	uint32 resizingMode, uint32 flags)
	: BListView(frame, name, type, resizingMode, flags)
{
}

BOutlineListView::~BOutlineListView() = default;

// Nothing is ever collapsed here, so the full list is the list.

int32 BOutlineListView::FullListCountItems() const
{
	return CountItems();
}

BListItem* BOutlineListView::FullListItemAt(int32 index) const
{
	return ItemAt(index);
}

int32 BOutlineListView::FullListIndexOf(BListItem* item) const
{
	return IndexOf(item);
}

int32 BOutlineListView::FullListCurrentSelection(int32 index) const
{
	return CurrentSelection(index);
}
