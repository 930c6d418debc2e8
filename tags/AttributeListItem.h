// The item that shows an attribute in the page's attribute list, with its name as text. It
// refers back to the attribute but does not own it: the attribute owns the item.
#ifndef QUORIN_ATTRIBUTE_LIST_ITEM_H
#define QUORIN_ATTRIBUTE_LIST_ITEM_H

#include <interface/StringItem.h>

class TagAttribute;

class AttributeListItem : public BStringItem {
public:
	explicit AttributeListItem(TagAttribute* attribute);
	~AttributeListItem() override;

	AttributeListItem(const AttributeListItem&) = delete;
	AttributeListItem& operator=(const AttributeListItem&) = delete;

	TagAttribute* Attribute() const;

private:
	TagAttribute* fAttribute;
};

#endif
