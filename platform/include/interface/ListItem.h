// An entry of a list view: selection, enabled state, size and outline state. Drawing comes with
// the list view.
#ifndef _INTERFACE_LIST_ITEM_H
#define _INTERFACE_LIST_ITEM_H

#include <support/SupportDefs.h>

class BListItem {
public:
	BListItem(uint32 outlineLevel = 0, bool expanded = true);
	virtual ~BListItem();

	void Select();
	void Deselect();
	bool IsSelected() const;

	void SetEnabled(bool enabled);
	bool IsEnabled() const;

	void SetHeight(float height);
	float Height() const;
	void SetWidth(float width);
	float Width() const;

	void SetExpanded(bool expanded);
	bool IsExpanded() const;
	uint32 OutlineLevel() const;

private:
	float fWidth;
	float fHeight;
	uint32 fOutlineLevel;
	bool fSelected;
	bool fEnabled;
	bool fExpanded;
};

#endif
