/*
 * Shows a value's text in a list row and leads from the row back to the value.
 */
#include "tags/ValueListItem.h"

#include "tags/TagAttributeValue.h"

ValueListItem::ValueListItem(TagAttributeValue* value)
	: BStringItem(value != nullptr ? value->Value() : nullptr), fAttributeValue(value)
{
}

ValueListItem::~ValueListItem() = default;

TagAttributeValue* ValueListItem::AttributeValue() const
{
	return fAttributeValue;
}
