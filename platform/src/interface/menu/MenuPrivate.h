// What a menu, its items and the menu field that shows it share: the items, the popup and each
// item's action in it, and the field's wish to hear when what it shows may have changed.
#ifndef PLATFORM_MENU_PRIVATE_H
#define PLATFORM_MENU_PRIVATE_H

#include <app/Messenger.h>
#include <interface/Menu.h>
#include <interface/MenuItem.h>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

struct BMenu::Data {
	std::vector<BMenuItem*> items;
	bool radioMode = false;
	bool labelFromMarked = false;
	QMenu* popup = nullptr;
	// Given to items that have no valid target: the window of the field showing the menu.
	BMessenger defaultTarget;
	// Set by the field showing the menu; called after marks or modes changed.
	std::function<void()> changed;
};

struct BMenuItem::Data {
	std::string label;
	bool enabled = true;
	bool marked = false;
	BMenu* menu = nullptr;
	QAction* action = nullptr;
};

struct MenuAccess {
	static BMenu::Data* DataOf(const BMenu* menu) { return menu->fData; }
	static BMenuItem::Data* DataOf(const BMenuItem* item) { return item->fData; }
	static void Changed(const BMenu* menu)
	{
		if (menu->fData->changed)
			menu->fData->changed();
	}
	// Targets the items without a valid target at `target`, now and as they are added.
	static void SetDefaultTarget(BMenu* menu, BMessenger target);
	// The user chose `item` in the popup.
	static void Chosen(BMenuItem* item);
	// The label the field shows for the menu.
	static const char* ShownLabel(const BMenu* menu);
};

#endif
