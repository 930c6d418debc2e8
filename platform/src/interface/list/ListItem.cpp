/*
 * Keeps the state of one list row in plain fields; setting them neither repaints the row nor tells
 * the list. Sizes are 0 until Update measures the item against its owner and font, or a setter
 * gives them. The drawing here fills the background only.
 */
#include <interface/ListItem.h>

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>

#include <cmath>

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

void BListItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	// An unselected row needs its background only when it is drawn completely; a selected one is
	// filled either way.
	if (owner == nullptr || (!fSelected && !complete))
		return;
	rgb_color low = owner->LowColor();
	owner->SetLowColor(fSelected ? ui_color(B_LIST_SELECTED_BACKGROUND_COLOR) : owner->ViewColor());
	owner->FillRect(frame, B_SOLID_LOW);
	owner->SetLowColor(low);
}

void BListItem::Update(BView* owner, const BFont* font)
{
	if (owner != nullptr)
		fWidth = owner->Bounds().Width();
	if (font != nullptr) {
		font_height height;
		font->GetHeight(&height);
		// Rounded up to whole pixels: 9.3 + 2.5 + 0.4 = 12.2 gives 13.
		fHeight = std::ceil(height.ascent + height.descent + height.leading);
	}
}
