// One attribute of a tag: a name, a kind and its allowed values, in order.
//
// Ownership: an attribute owns its name, its list item and the values it currently holds; its
// destructor releases all of them. AddValue hands the value to the attribute (a refused one
// stays with the caller); RemoveValue hands it, with its list item, back to the caller. The
// attribute does not own its tag, and the tag that holds it need not be the one it was created
// for. The item refers back to the attribute but never owns it.
#ifndef QUORIN_TAG_ATTRIBUTE_H
#define QUORIN_TAG_ATTRIBUTE_H

#include "tags/TagTypes.h"

class AttributeListItem;
class BMessage;
class TagAttributeValue;
class TagTemplate;

class TagAttribute {
public:
	// ATTRIBUTE_PLAIN_TEXT, no values. A null name is taken as "".
	TagAttribute(const char* name, TagTemplate* tag);
	// The same defaults, then filled from an attribute record: "name" (absent: ""), "type"
	// (kept as read) and at most 64 "value" strings, stored as they come, without the
	// duplicate test of AddValue.
	TagAttribute(const BMessage* archive, TagTemplate* tag);
	~TagAttribute();

	TagAttribute(const TagAttribute&) = delete;
	TagAttribute& operator=(const TagAttribute&) = delete;

	// Never null.
	const char* Name() const;
	// Renames the list item too.
	void SetName(const char* name);

	tag_attribute_type Type() const;
	void SetType(tag_attribute_type type);
	// The tag this attribute was created for.
	TagTemplate* Tag() const;

	// kMaxAttributeValues + 1 slots; walk them up to the first null one.
	TagAttributeValue* const* Values() const;
	// Index of the first value with exactly this text, or -1.
	long FindValue(const char* value) const;
	// False for null, for a text already held, or when 64 are held.
	bool AddValue(TagAttributeValue* value);
	// As TagTemplate::InsertAttribute: a value this attribute held, put back at `index`.
	bool InsertValue(TagAttributeValue* value, long index);
	// The value (found by identity) taken out, the rest closed up; null when not held.
	TagAttributeValue* RemoveValue(TagAttributeValue* value);
	// As TagTemplate::MoveAttribute: by identity; false when not held or for an index outside
	// 0 to the count.
	bool MoveValue(const TagAttributeValue* value, long index);

	// Adds "name", "type" and one "value" string per value, in order.
	void Archive(BMessage* into) const;

	// The item that shows this attribute in the page's attribute list.
	AttributeListItem* ListItem() const;

private:
	char* fName;
	TagTemplate* fTag;
	TagAttributeValue* fValues[kMaxAttributeValues + 1];
	tag_attribute_type fType;
	AttributeListItem* fListItem;
};

#endif
