/*
 * Keeps an item's selected, enabled and expanded flags, its size and its outline level as plain
 * values; the setters redraw nothing and notify no list, so a list shows a change only when it
 * next reads them.
 */
#include <interface/ListItem.h>

BListItem::BListItem(uint32 outlineLevel, bool expanded)
	: fWidth(0), fHeight(0), fOutlineLevel(outlineLevel), fSelected(false), fEnabled(true),
	  fExpanded(expanded)
{
}

BListItem::~BListItem() = default;

void BListItem::Select()
{
	fSelected = true;
}

void BListItem::Deselect()
{
	fSelected = false;
}

bool BListItem::IsSelected() const
{
	return fSelected;
}

void BListItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
}

bool BListItem::IsEnabled() const
{
	return fEnabled;
}

void BListItem::SetHeight(float height)
{
	fHeight = height;
}

float BListItem::Height() const
{
	return fHeight;
}

void BListItem::SetWidth(float width)
{
	fWidth = width;
}

float BListItem::Width() const
{
	return fWidth;
}

void BListItem::SetExpanded(bool expanded)
{
	fExpanded = expanded;
}

bool BListItem::IsExpanded() const
{
	return fExpanded;
}

uint32 BListItem::OutlineLevel() const
{
	return fOutlineLevel;
}
