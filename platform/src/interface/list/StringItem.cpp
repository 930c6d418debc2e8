/*
 * Keeps a private copy of one line of text, measures it and draws it in a list row. Update sets
 * the size and baseline from a font, and DrawItem places the text by that baseline. SetText leaves
 * the measurements alone, so a new text's width shows only after the next Update.
 */
#include <interface/StringItem.h>

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>

#include <cmath>
#include <cstring>

namespace {

// Room between the item's left edge and its text.
constexpr float kTextInset = 4;
// Room above and below the line.
constexpr float kLinePadding = 2;

} // namespace

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
	: BListItem(outlineLevel, expanded), fText(nullptr), fBaselineOffset(0)
{
	BStringItem::SetText(text);
}

BStringItem::~BStringItem()
{
	delete[] fText;
}

void BStringItem::SetText(const char* text)
{
	// Copy first: `text` may be our own text.
	char* copy = nullptr;
	if (text != nullptr) {
		size_t size = strlen(text) + 1;
		copy = new char[size];
		memcpy(copy, text, size);
	}
	delete[] fText;
	fText = copy;
}

const char* BStringItem::Text() const
{
	return fText;
}

float BStringItem::BaselineOffset() const
{
	return fBaselineOffset;
}

void BStringItem::Update(BView* owner, const BFont* font)
{
	// Without a font the base class decides the size, and the baseline keeps its last value.
	if (font == nullptr) {
		BListItem::Update(owner, font);
		return;
	}
	font_height height;
	font->GetHeight(&height);
	SetWidth(kTextInset + (fText != nullptr ? font->StringWidth(fText) : 0));
	// Ascent 11.2, descent 3.1 and leading 1 give ceil(15.3) + 4 = 20 here, and a baseline of 2 +
	// ceil(11.7) = 14.
	SetHeight(std::ceil(height.ascent + height.descent + height.leading) + 2 * kLinePadding);
	fBaselineOffset = kLinePadding + std::ceil(height.ascent + height.leading / 2);
}

void BStringItem::DrawItem(BView* owner, BRect frame, bool complete)
{
	if (owner == nullptr)
		return;
	BListItem::DrawItem(owner, frame, complete);
	if (fText == nullptr)
		return;
	// The owner's colour is put back after drawing, so it doesn't leak into later drawing.
	rgb_color high = owner->HighColor();
	rgb_color text = ui_color(IsSelected() ? B_LIST_SELECTED_ITEM_TEXT_COLOR
		: B_LIST_ITEM_TEXT_COLOR);
	if (!IsEnabled())
		text = tint_color(ui_color(B_LIST_BACKGROUND_COLOR), B_DISABLED_LABEL_TINT);
	owner->SetHighColor(text);
	float baseline = fBaselineOffset;
	if (baseline == 0) {
		// Drawn before any Update: measure with the owner's font.
		font_height height;
		owner->GetFontHeight(&height);
		baseline = kLinePadding + std::ceil(height.ascent + height.leading / 2);
	}
	owner->DrawString(fText, BPoint(frame.left + kTextInset, frame.top + baseline));
	owner->SetHighColor(high);
}
