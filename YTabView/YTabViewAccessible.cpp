#include "YTabView/YTabViewAccessible.h"

#include "YTabView/YTabView.h"

accessible_role YTabViewAccessible::Role() const
{
	return B_ACCESSIBLE_PAGE_TAB_LIST;
}

int32 YTabViewAccessible::CountItems() const
{
	// Indices past the records (after restoring a short archive) are no tabs one could see.
	int32 records = fView->fTabs.CountItems();
	return fView->fTabCount < records ? fView->fTabCount : records;
}

bool YTabViewAccessible::GetItem(int32 index, accessible_item* item) const
{
	if (index < 0 || index >= CountItems())
		return false;
	const tab_item* tab = static_cast<const tab_item*>(fView->fTabs.ItemAt(index));
	item->name = tab->label;
	item->role = B_ACCESSIBLE_PAGE_TAB;
	item->state = B_ACCESSIBLE_SELECTABLE;
	if (index == fView->fSelection)
		item->state |= B_ACCESSIBLE_SELECTED;
	if (tab->disabled)
		item->state |= B_ACCESSIBLE_DISABLED;
	// The same walk as the drawing, so the frame is right before the first paint too.
	item->frame = BRect();
	if (fView->_ValidOrientation()) {
		fView->_WalkStrip(
			[index, item](long tabIndex, BRect frame) {
				if (tabIndex == index)
					item->frame = frame;
			},
			[](float, float, YTabView::StripRow) {});
	}
	return true;
}

bool YTabViewAccessible::ActivateItem(int32 index)
{
	return fView->SelectTab(index) == B_OK;
}
