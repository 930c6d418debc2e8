// A list of items that the user chooses from in a popup.
//
// The menu owns its items. Marking an item sends nothing; in radio mode at most one item is
// marked, as marking one unmarks the others. A menu that takes its label from the marked item
// makes the menu field showing it display that item's label (the menu's title while none is
// marked). The user's choice of an item marks it when the menu is in radio mode, then invokes
// it. The menu is not a view here: its field shows it as a native popup.
#ifndef _INTERFACE_MENU_H
#define _INTERFACE_MENU_H

#include <app/Handler.h>
#include <support/SupportDefs.h>

class BMenuItem;

// The popup always lists its items one below the other.
enum menu_layout {
	B_ITEMS_IN_COLUMN = 1,
};

class BMenu : public BHandler {
public:
	// The title is the menu's name. Radio mode and label-from-marked start off.
	explicit BMenu(const char* title, menu_layout layout = B_ITEMS_IN_COLUMN);
	// Deletes the items.
	~BMenu() override;

	// Appends `item` and takes ownership of it; false for null or an item of a menu already.
	bool AddItem(BMenuItem* item);
	// Appends a BSeparatorItem.
	bool AddSeparatorItem();
	// Null outside 0 .. CountItems() - 1.
	BMenuItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	// The first item whose record has the command `command`, or null.
	BMenuItem* FindItem(uint32 command) const;
	// The first marked item, or null.
	BMenuItem* FindMarked() const;

	// Targets every item the menu holds now at `target` (BInvoker::SetTarget with no looper);
	// the first failure is returned, B_OK when all succeeded.
	virtual status_t SetTargetForItems(BHandler* target);

	// Turning radio mode on leaves the marks as they are; the next marking unmarks the others.
	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const;
	// Turning it on also turns radio mode on.
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;

	// The GUI layer's state behind the object; opaque outside the platform.
	struct Data;

private:
	friend struct MenuAccess;

	BMenu(const BMenu&) = delete;
	BMenu& operator=(const BMenu&) = delete;

	Data* fData;
};

#endif
