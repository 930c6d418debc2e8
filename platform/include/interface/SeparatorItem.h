// A line between groups of a menu's items: never enabled, never chosen, no label.
#ifndef _INTERFACE_SEPARATOR_ITEM_H
#define _INTERFACE_SEPARATOR_ITEM_H

#include <interface/MenuItem.h>

class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	~BSeparatorItem() override;

	// A separator stays disabled.
	void SetEnabled(bool enabled) override;
};

#endif
