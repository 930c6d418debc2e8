#include <interface/MenuItem.h>

#include "interface/control/ControlSupport.h"
#include "interface/menu/MenuPrivate.h"

#include <app/Message.h>
#include <interface/Menu.h>

#include <QAction>

#include <algorithm>

namespace {

// Only the marked item is checkable, so that the popup shows a check beside it and nothing
// beside the others.
void show_mark(BMenuItem::Data* data)
{
	data->action->setCheckable(data->marked);
	data->action->setChecked(data->marked);
}

} // namespace

BMenuItem::BMenuItem(const char* label, BMessage* message)
	: BInvoker(message, nullptr, nullptr), fData(new Data)
{
	fData->label = label != nullptr ? label : "";
	fData->action = new QAction(control_label(label));
	// `triggered` comes from the user's choice in the popup only; setters never emit it.
	QObject::connect(fData->action, &QAction::triggered, fData->action,
		[this] { MenuAccess::Chosen(this); });
}

BMenuItem::~BMenuItem()
{
	if (BMenu* menu = fData->menu) {
		std::vector<BMenuItem*>& items = MenuAccess::DataOf(menu)->items;
		items.erase(std::find(items.begin(), items.end(), this));
		MenuAccess::Changed(menu);
	}
	// Deleting the action takes it out of the popup.
	delete fData->action;
	delete fData;
}

const char* BMenuItem::Label() const
{
	return fData->label.c_str();
}

void BMenuItem::SetEnabled(bool enabled)
{
	fData->enabled = enabled;
	fData->action->setEnabled(enabled);
}

bool BMenuItem::IsEnabled() const
{
	return fData->enabled;
}

void BMenuItem::SetMarked(bool marked)
{
	fData->marked = marked;
	BMenu* menu = fData->menu;
	if (marked && menu != nullptr && menu->IsRadioMode()) {
		for (BMenuItem* other : MenuAccess::DataOf(menu)->items) {
			if (other != this && other->fData->marked) {
				other->fData->marked = false;
				show_mark(other->fData);
			}
		}
	}
	show_mark(fData);
	if (menu != nullptr)
		MenuAccess::Changed(menu);
}

bool BMenuItem::IsMarked() const
{
	return fData->marked;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	BMessage copy(*message);
	copy.AddPointer("source", this);
	if (BMenu* menu = fData->menu) {
		const std::vector<BMenuItem*>& items = MenuAccess::DataOf(menu)->items;
		copy.AddInt32("index",
			static_cast<int32>(std::find(items.begin(), items.end(), this) - items.begin()));
	}
	return _SendInvocation(&copy);
}
