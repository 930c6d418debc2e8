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

	// Copies `text`; null leaves the item without text.
	virtual void SetText(const char* text);
	// Null when the item has no text.
	const char* Text() const;

private:
	char* fText;
};

#endif
