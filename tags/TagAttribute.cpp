/*
 * Keeps an attribute's values packed in a fixed array and leaves the work on it to slot_array,
 * which ends the list at the first null slot. The list item is made with the attribute and gets
 * each new name from SetName, so the row follows. Archive writes the fields that the message
 * constructor reads.
 */
#include "tags/TagAttribute.h"

#include "tags/AttributeListItem.h"
#include "tags/SlotArray.h"
#include "tags/TagAttributeValue.h"
#include "text/TextUtils.h"

#include <app/Message.h>

namespace {

// The text slot_array compares when it searches for a value or refuses a duplicate.
const char* value_text(const TagAttributeValue* value)
{
	return value->Value();
}

} // namespace

TagAttribute::TagAttribute(const char* name, TagTemplate* tag)
	: fName(newtext(name != nullptr ? name : "")), fTag(tag), fValues(),
	  fType(ATTRIBUTE_PLAIN_TEXT), fListItem(nullptr)
{
	// The item's constructor calls Name(), so fName must be set by now.
	fListItem = new AttributeListItem(this);
}

TagAttribute::TagAttribute(const BMessage* archive, TagTemplate* tag)
	: TagAttribute(archive != nullptr ? archive->GetString("name", "") : "", tag)
{
	if (archive == nullptr)
		return;
	fType = static_cast<tag_attribute_type>(archive->GetInt32("type", ATTRIBUTE_PLAIN_TEXT));
	// Stops one slot short of the array's end, so a null slot still closes the list; further
	// strings are ignored.
	for (int32 index = 0; index < kMaxAttributeValues; index++) {
		const char* text;
		if (archive->FindString("value", index, &text) != B_OK)
			break;
		fValues[index] = new TagAttributeValue(text, this);
	}
}

TagAttribute::~TagAttribute()
{
	slot_array::DeleteAll(fValues, kMaxAttributeValues);
	delete fListItem;
	delete[] fName;
}

const char* TagAttribute::Name() const
{
	return fName;
}

void TagAttribute::SetName(const char* name)
{
	// Copied before the old name is freed, so passing the pointer from Name() works.
	char* copy = newtext(name != nullptr ? name : "");
	delete[] fName;
	fName = copy;
	fListItem->SetText(fName);
}

tag_attribute_type TagAttribute::Type() const
{
	return fType;
}

void TagAttribute::SetType(tag_attribute_type type)
{
	fType = type;
}

TagTemplate* TagAttribute::Tag() const
{
	return fTag;
}

TagAttributeValue* const* TagAttribute::Values() const
{
	return fValues;
}

long TagAttribute::FindValue(const char* value) const
{
	return slot_array::Find(fValues, kMaxAttributeValues, value, value_text);
}

bool TagAttribute::AddValue(TagAttributeValue* value)
{
	return slot_array::Append(fValues, kMaxAttributeValues, value, value_text);
}

bool TagAttribute::InsertValue(TagAttributeValue* value, long index)
{
	return slot_array::Insert(fValues, kMaxAttributeValues, value, index);
}

TagAttributeValue* TagAttribute::RemoveValue(TagAttributeValue* value)
{
	return slot_array::Remove(fValues, kMaxAttributeValues, value);
}

bool TagAttribute::MoveValue(const TagAttributeValue* value, long index)
{
	// The index counts positions before the move: with values A, B, C, moving A to 2 gives B, A,
	// C.
	return slot_array::Move(fValues, kMaxAttributeValues, value, index);
}

void TagAttribute::Archive(BMessage* into) const
{
	if (into == nullptr)
		return;
	into->AddString("name", fName);
	into->AddInt32("type", fType);
	for (int32 i = 0; i < kMaxAttributeValues && fValues[i] != nullptr; i++)
		into->AddString("value", fValues[i]->Value());
}

AttributeListItem* TagAttribute::ListItem() const
{
	return fListItem;
}
