/*
 * Makes a disabled separator through the base SetEnabled, because its own override ignores every
 * call.
 */
#include <interface/SeparatorItem.h>

#include "interface/menu/MenuPrivate.h"

#include <QAction>

BSeparatorItem::BSeparatorItem()
	: BMenuItem("", nullptr)
{
	MenuAccess::DataOf(this)->action->setSeparator(true);
	BMenuItem::SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;

void BSeparatorItem::SetEnabled(bool)
{
}
