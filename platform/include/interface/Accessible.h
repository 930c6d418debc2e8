// What a view that draws itself tells assistive technology: its role and the items it shows.
//
// A plain view appears as a grouping named by its view name, with its child views below it. A
// view that draws items of its own (the tabs of a tab strip, say) gives itself a BAccessible
// with BView::SetAccessible: the view then appears in the role given, with one entry per item
// (name, rectangle, role, state) ahead of its child views, and a screen reader can activate an
// item. After the items or the selection change the view calls
// BView::AccessibleItemsChanged() or BView::AccessibleSelectionChanged().
#ifndef _INTERFACE_ACCESSIBLE_H
#define _INTERFACE_ACCESSIBLE_H

#include <interface/Rect.h>
#include <support/String.h>
#include <support/SupportDefs.h>

enum accessible_role {
	B_ACCESSIBLE_GROUPING = 1,
	B_ACCESSIBLE_PANE,
	B_ACCESSIBLE_CLIENT,
	B_ACCESSIBLE_PAGE_TAB_LIST,
	B_ACCESSIBLE_PAGE_TAB,
	B_ACCESSIBLE_LIST,
	B_ACCESSIBLE_LIST_ITEM,
	B_ACCESSIBLE_BUTTON,
	B_ACCESSIBLE_STATIC_TEXT,
};

// State bits of an item.
enum {
	B_ACCESSIBLE_SELECTED = 0x0001,
	B_ACCESSIBLE_SELECTABLE = 0x0002,
	B_ACCESSIBLE_DISABLED = 0x0004,
	B_ACCESSIBLE_FOCUSED = 0x0008,
};

struct accessible_item {
	BString name;
	BRect frame; // in the view's coordinates
	accessible_role role = B_ACCESSIBLE_LIST_ITEM;
	uint32 state = 0;
};

// Hooks are called on the GUI thread with the view's window locked.
class BAccessible {
public:
	BAccessible() = default;
	virtual ~BAccessible();

	// Default: a grouping.
	virtual accessible_role Role() const;
	// Default: null, which names the view by its view name.
	virtual const char* Name() const;

	// Default: no items.
	virtual int32 CountItems() const;
	// False for an index without an item.
	virtual bool GetItem(int32 index, accessible_item* item) const;
	// The item's action (for a tab: select it). False when it did nothing.
	virtual bool ActivateItem(int32 index);

private:
	BAccessible(const BAccessible&) = delete;
	BAccessible& operator=(const BAccessible&) = delete;
};

#endif
