#include "tags/TagTemplate.h"

#include "tags/SlotArray.h"
#include "tags/TagAttribute.h"
#include "tags/TagListItem.h"
#include "text/TextUtils.h"

#include <app/Message.h>

#include <utility>

namespace {

const char* attribute_name(const TagAttribute* attribute)
{
	return attribute->Name();
}

} // namespace

TagTemplate::TagTemplate(const char* name)
	: fName(newtext(name != nullptr ? name : "")), fPairTag(false), fType(TAG_INLINE),
	  fAttributes(), fListItem(nullptr), fPendingRecord(nullptr)
{
	fListItem = new TagListItem(this);
}

TagTemplate::TagTemplate(const BMessage* archive)
	: TagTemplate(archive != nullptr ? archive->GetString("name", "") : "")
{
	if (archive == nullptr)
		return;
	_ReadFrom(*archive);
	if (archive->HasMessage("attribute"))
		fPendingRecord = new BMessage(*archive);
}

TagTemplate::TagTemplate(BMessage&& archive)
	: TagTemplate(archive.GetString("name", ""))
{
	_ReadFrom(archive);
	if (archive.HasMessage("attribute"))
		fPendingRecord = new BMessage(std::move(archive));
}

TagTemplate::~TagTemplate()
{
	delete fPendingRecord;
	slot_array::DeleteAll(fAttributes, kMaxTagAttributes);
	delete fListItem;
	delete[] fName;
}

void TagTemplate::_ReadFrom(const BMessage& archive)
{
	fPairTag = archive.GetBool("pair_tag", false);
	fType = static_cast<tag_type>(archive.GetInt32("type", TAG_INLINE));
}

void TagTemplate::_BuildAttributes() const
{
	if (fPendingRecord == nullptr)
		return;
	// Created for this tag, as the record constructor always did.
	TagTemplate* self = const_cast<TagTemplate*>(this);
	for (int32 index = 0; index < kMaxTagAttributes; index++) {
		BMessage record;
		if (fPendingRecord->FindMessage("attribute", index, &record) != B_OK)
			break;
		fAttributes[index] = new TagAttribute(&record, self);
	}
	delete fPendingRecord;
	fPendingRecord = nullptr;
}

const char* TagTemplate::Name() const
{
	return fName;
}

void TagTemplate::SetName(const char* name)
{
	char* copy = newtext(name != nullptr ? name : "");
	delete[] fName;
	fName = copy;
	fListItem->SetText(fName);
}

bool TagTemplate::IsPairTag() const
{
	return fPairTag;
}

void TagTemplate::SetPairTag(bool pairTag)
{
	fPairTag = pairTag;
}

tag_type TagTemplate::Type() const
{
	return fType;
}

void TagTemplate::SetType(tag_type type)
{
	fType = type;
}

TagAttribute* const* TagTemplate::Attributes() const
{
	_BuildAttributes();
	return fAttributes;
}

long TagTemplate::FindAttribute(const char* name) const
{
	_BuildAttributes();
	return slot_array::Find(fAttributes, kMaxTagAttributes, name, attribute_name);
}

bool TagTemplate::AddAttribute(TagAttribute* attribute)
{
	_BuildAttributes();
	return slot_array::Append(fAttributes, kMaxTagAttributes, attribute, attribute_name);
}

bool TagTemplate::InsertAttribute(TagAttribute* attribute, long index)
{
	_BuildAttributes();
	return slot_array::Insert(fAttributes, kMaxTagAttributes, attribute, index);
}

TagAttribute* TagTemplate::RemoveAttribute(TagAttribute* attribute)
{
	_BuildAttributes();
	return slot_array::Remove(fAttributes, kMaxTagAttributes, attribute);
}

bool TagTemplate::MoveAttribute(const TagAttribute* attribute, long index)
{
	_BuildAttributes();
	return slot_array::Move(fAttributes, kMaxTagAttributes, attribute, index);
}

void TagTemplate::Archive(BMessage* into) const
{
	if (into == nullptr)
		return;
	_BuildAttributes();
	into->AddString("name", fName);
	into->AddBool("pair_tag", fPairTag);
	into->AddInt32("type", fType);
	for (int32 i = 0; i < kMaxTagAttributes && fAttributes[i] != nullptr; i++) {
		BMessage record;
		fAttributes[i]->Archive(&record);
		into->AddMessage("attribute", &record);
	}
}

void TagTemplate::CountOmitted(const BMessage& archive, int32* attributes, int32* values)
{
	*attributes = 0;
	*values = 0;
	type_code type = 0;
	int32 count = 0;
	if (archive.GetInfo("attribute", &type, &count) != B_OK || type != B_MESSAGE_TYPE)
		return;
	*attributes = count > kMaxTagAttributes ? count - kMaxTagAttributes : 0;
	for (int32 index = 0; index < count && index < kMaxTagAttributes; index++) {
		// Looked into where it stands: a tag data file holds many attribute records.
		const BMessage* attribute = nullptr;
		if (archive.PeekMessage("attribute", index, &attribute) != B_OK)
			break;
		int32 held = 0;
		if (attribute->GetInfo("value", &type, &held) == B_OK && type == B_STRING_TYPE
			&& held > kMaxAttributeValues)
			*values += held - kMaxAttributeValues;
	}
}

TagListItem* TagTemplate::ListItem() const
{
	return fListItem;
}
