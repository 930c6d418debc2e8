// An entry of a list view: selection, enabled state, size and outline state, and the hooks
// through which a list view measures and draws it.
#ifndef _INTERFACE_LIST_ITEM_H
#define _INTERFACE_LIST_ITEM_H

#include <interface/Rect.h>
#include <support/SupportDefs.h>

class BFont;
class BView;

class BListItem {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	virtual ~BListItem();

	// The list view keeps this in step with its selection; calling it directly changes only
	// the flag, not the list's selection.
	void Select();
	void Deselect();
	bool IsSelected() const;

	// A disabled item cannot be selected by the user.
	void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// In pixels. A list gives an item ceil(Height()) rows, at least one.
	void SetHeight(float height);
	float Height() const;
	void SetWidth(float width);
	float Width() const;

	void SetExpanded(bool expanded);
	bool IsExpanded() const;
	uint32 OutlineLevel() const;

	// Draws the item inside `frame` (the owner's coordinates, see BListView::ItemFrame) with
	// the owner's drawing operations; called while the owner paints. `complete` asks for the
	// background as well. The default fills the background: the selection colour for a
	// selected item, the owner's view colour when `complete`.
	virtual void DrawItem(BView* owner, BRect frame, bool complete = false);
	// Measures the item for `owner` drawing in `font`; the list calls it when the item is added
	// and from InvalidateItem. The default takes the owner's width and the font's line height.
	virtual void Update(BView* owner, const BFont* font);

private:
	float fWidth;
	float fHeight;
	uint32 fOutlineLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
};

#endif
