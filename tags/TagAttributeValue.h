// One allowed value of an attribute: a text.
//
// Ownership: a value owns its text and its list item and releases both. It does not own its
// attribute. The item refers back to the value but never owns it.
#ifndef QUORIN_TAG_ATTRIBUTE_VALUE_H
#define QUORIN_TAG_ATTRIBUTE_VALUE_H

class TagAttribute;
class ValueListItem;

class TagAttributeValue {
public:
	// A null text is taken as "".
	TagAttributeValue(const char* value, const TagAttribute* attribute);
	~TagAttributeValue();

	TagAttributeValue(const TagAttributeValue&) = delete;
	TagAttributeValue& operator=(const TagAttributeValue&) = delete;

	// Never null.
	const char* Value() const;
	// Changes the list item's text too.
	void SetValue(const char* value);
	// The attribute this value was created for.
	const TagAttribute* Attribute() const;

	// The item that shows this value in the page's value list.
	ValueListItem* ListItem() const;

private:
	char* fValue;
	const TagAttribute* fAttribute;
	ValueListItem* fListItem;
};

#endif
