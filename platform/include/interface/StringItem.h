// A list item that shows one line of text. The item keeps its own copy of the text.
#ifndef _INTERFACE_STRING_ITEM_H
#define _INTERFACE_STRING_ITEM_H

#include <interface/ListItem.h>

class BStringItem : public BListItem {
public:
	BStringItem(const char* text, uint32 outlineLevel = 0, bool expanded = true);
	~BStringItem() override;

	BStringItem(const BStringItem&) = delete;
	BStringItem& operator=(const BStringItem&) = delete;

	// Copies `text`; null leaves the item without text. A list shows the new text once it is
	// told with BListView::InvalidateItem.
	virtual void SetText(const char* text);
	// Null when the item has no text.
	const char* Text() const;

	// The text in the owner's font, inset from the left edge, in the list colours.
	void DrawItem(BView* owner, BRect frame, bool complete = false) override;
	// Width of the text, height of a line of `font` with two pixels above and below.
	void Update(BView* owner, const BFont* font) override;
	// From the item's top to the text's baseline, as measured by Update.
	float BaselineOffset() const;

private:
	char* fText;
	float fBaselineOffset;
};

#endif
