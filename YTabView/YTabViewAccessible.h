// What assistive technology sees of a tab view: a page tab list with one page tab per tab.
#ifndef YTABVIEW_ACCESSIBLE_H
#define YTABVIEW_ACCESSIBLE_H

#include <interface/Accessible.h>

class YTabView;

class YTabViewAccessible : public BAccessible {
public:
	explicit YTabViewAccessible(YTabView* view) : fView(view) {}

	accessible_role Role() const override;
	int32 CountItems() const override;
	bool GetItem(int32 index, accessible_item* item) const override;
	// Selects the tab the way a click does, so a disabled tab refuses.
	bool ActivateItem(int32 index) override;

private:
	YTabView* fView;
};

#endif
