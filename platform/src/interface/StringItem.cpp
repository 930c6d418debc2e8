/*
 * Keeps a list item's text as its own heap copy, which SetText replaces and the destructor frees;
 * null text is kept as null.
 */
#include <interface/StringItem.h>

#include <cstring>

BStringItem::BStringItem(const char* text, uint32 outlineLevel, bool expanded)
	: BListItem(outlineLevel, expanded), fText(nullptr)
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

// The pointer dies with the next SetText.
const char* BStringItem::Text() const
{
	return fText;
}
