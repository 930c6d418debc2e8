/*
 * Builds a list row from an attribute's name; a null attribute gives a null label and pointer.
 */
#include "tags/AttributeListItem.h"

#include "tags/TagAttribute.h"

AttributeListItem::AttributeListItem(TagAttribute* attribute)
	: BStringItem(attribute != nullptr ? attribute->Name() : nullptr), fAttribute(attribute)
{
}

AttributeListItem::~AttributeListItem() = default;

TagAttribute* AttributeListItem::Attribute() const
{
	return fAttribute;
}
