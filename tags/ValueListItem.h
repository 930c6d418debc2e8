// The item that shows an allowed value in the page's value list, with the value's text. It
// refers back to the value but does not own it: the value owns the item.
#ifndef QUORIN_VALUE_LIST_ITEM_H
#define QUORIN_VALUE_LIST_ITEM_H

#include <interface/StringItem.h>

class TagAttributeValue;

class ValueListItem : public BStringItem {
public:
	explicit ValueListItem(TagAttributeValue* value);
	~ValueListItem() override;

	ValueListItem(const ValueListItem&) = delete;
	ValueListItem& operator=(const ValueListItem&) = delete;

	TagAttributeValue* AttributeValue() const;

private:
	TagAttributeValue* fAttributeValue;
};

#endif
