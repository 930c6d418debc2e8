/*
 * Keeps a value's text and its list row in step: both are made and released together, and SetValue
 * replaces the text in both.
 */
#include "tags/TagAttributeValue.h"

#include "tags/ValueListItem.h"
#include "text/TextUtils.h"

TagAttributeValue::TagAttributeValue(const char* value, const TagAttribute* attribute)
	: fValue(newtext(value != nullptr ? value : "")), fAttribute(attribute), fListItem(nullptr)
{
	fListItem = new ValueListItem(this);
}

TagAttributeValue::~TagAttributeValue()
{
	delete fListItem;
	delete[] fValue;
}

const char* TagAttributeValue::Value() const
{
	return fValue;
}

void TagAttributeValue::SetValue(const char* value)
{
	// Copied before the old text is freed, so passing the pointer from Value() works.
	char* copy = newtext(value != nullptr ? value : "");
	delete[] fValue;
	fValue = copy;
	fListItem->SetText(fValue);
}

const TagAttribute* TagAttributeValue::Attribute() const
{
	return fAttribute;
}

ValueListItem* TagAttributeValue::ListItem() const
{
	return fListItem;
}
