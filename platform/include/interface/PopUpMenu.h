// A menu shown as a popup from a menu field; radio mode and label-from-marked start on.
#ifndef _INTERFACE_POP_UP_MENU_H
#define _INTERFACE_POP_UP_MENU_H

#include <interface/Menu.h>

class BPopUpMenu : public BMenu {
public:
	explicit BPopUpMenu(const char* title, bool radioMode = true, bool labelFromMarked = true,
		menu_layout layout = B_ITEMS_IN_COLUMN);
	~BPopUpMenu() override;
};

#endif
