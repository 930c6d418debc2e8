/*
 * Holds an ordered list of items and mirrors it in a QMenu, whose actions belong to the items. A
 * choice in the popup arrives at MenuAccess::Chosen, which settles the mark and then invokes the
 * item. Changes of mode go out through MenuAccess::Changed, so that a field showing the menu can
 * update its label.
 */
#include <interface/Menu.h>

#include "interface/menu/MenuPrivate.h"

#include <app/Message.h>
#include <interface/MenuItem.h>
#include <interface/SeparatorItem.h>

#include <QMenu>

#include <algorithm>

BMenu::BMenu(const char* title, menu_layout)
	: BHandler(title), fData(new Data)
{
	fData->popup = new QMenu;
	if (title != nullptr)
		fData->popup->setTitle(QString::fromUtf8(title));
}

BMenu::~BMenu()
{
	// The list is emptied and each item detached first, because an item's destructor would
	// otherwise erase itself from the vector being walked.
	std::vector<BMenuItem*> items;
	items.swap(fData->items);
	for (BMenuItem* item : items) {
		MenuAccess::DataOf(item)->menu = nullptr;
		delete item;
	}
	delete fData->popup;
	delete fData;
}

bool BMenu::AddItem(BMenuItem* item)
{
	if (item == nullptr)
		return false;
	BMenuItem::Data* data = MenuAccess::DataOf(item);
	// An item belongs to one menu at a time. On false it has not been taken over and stays the
	// caller's.
	if (data->menu != nullptr)
		return false;
	fData->items.push_back(item);
	data->menu = this;
	fData->popup->addAction(data->action);
	if (!item->Messenger().IsValid() && fData->defaultTarget.IsValid())
		item->SetTarget(fData->defaultTarget);
	// A marked newcomer to a radio menu takes the mark from the others.
	if (item->IsMarked())
		item->SetMarked(true);
	return true;
}

bool BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fData->items[static_cast<size_t>(index)];
}

int32 BMenu::CountItems() const
{
	return static_cast<int32>(fData->items.size());
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fData->items) {
		if (item->Message() != nullptr && item->Command() == command)
			return item;
	}
	return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
	// Outside radio mode several items may be marked; the first in menu order wins.
	auto marked = std::find_if(fData->items.begin(), fData->items.end(),
		[](const BMenuItem* item) { return item->IsMarked(); });
	return marked != fData->items.end() ? *marked : nullptr;
}

status_t BMenu::SetTargetForItems(BHandler* target)
{
	// A failure doesn't stop the loop: the remaining items are still targeted, and the first error
	// is returned.
	status_t result = B_OK;
	for (BMenuItem* item : fData->items) {
		status_t status = item->SetTarget(target, nullptr);
		if (result == B_OK)
			result = status;
	}
	return result;
}

void BMenu::SetRadioMode(bool on)
{
	fData->radioMode = on;
	MenuAccess::Changed(this);
}

bool BMenu::IsRadioMode() const
{
	return fData->radioMode;
}

void BMenu::SetLabelFromMarked(bool on)
{
	fData->labelFromMarked = on;
	// Turning this off later leaves radio mode on.
	if (on)
		fData->radioMode = true;
	MenuAccess::Changed(this);
}

bool BMenu::IsLabelFromMarked() const
{
	return fData->labelFromMarked;
}

void MenuAccess::SetDefaultTarget(BMenu* menu, BMessenger target)
{
	menu->fData->defaultTarget = target;
	for (BMenuItem* item : menu->fData->items) {
		if (!item->Messenger().IsValid())
			item->SetTarget(target);
	}
}

void MenuAccess::Chosen(BMenuItem* item)
{
	BMenu* menu = item->fData->menu;
	if (menu == nullptr || !item->IsEnabled())
		return;
	// Qt has toggled the action's check by now; the item's own mark decides what shows.
	item->SetMarked(menu->IsRadioMode() || item->IsMarked());
	// Invoked after marking, so a receiver already sees the new mark.
	item->Invoke();
}

const char* MenuAccess::ShownLabel(const BMenu* menu)
{
	if (menu->IsLabelFromMarked()) {
		if (BMenuItem* marked = menu->FindMarked())
			return marked->Label();
	}
	return menu->Name() != nullptr ? menu->Name() : "";
}
