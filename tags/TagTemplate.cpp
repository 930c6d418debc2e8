#include "TagTemplate.h"

#include "SlotArray.h"
#include "TagAttribute.h"
#include "TagListItem.h"
#include "TextUtils.h"

#include <app/Message.h>

namespace {

const char* attribute_name(const TagAttribute* attribute)
{
	return attribute->Name();
}

} // namespace

TagTemplate::TagTemplate(const char* name)
	: fName(newtext(name != nullptr ? name : "")), fPairTag(false), fType(TAG_INLINE),
	  fAttributes(), fListItem(nullptr)
{
	fListItem = new TagListItem(this);
}

TagTemplate::TagTemplate(const BMessage* archive)
	: TagTemplate(archive != nullptr ? archive->GetString("name", "") : "")
{
	if (archive == nullptr)
		return;
	fPairTag = archive->GetBool("pair_tag", false);
	fType = static_cast<tag_type>(archive->GetInt32("type", TAG_INLINE));
	for (int32 index = 0; index < kMaxTagAttributes; index++) {
		BMessage record;
		if (archive->FindMessage("attribute", index, &record) != B_OK)
			break;
		fAttributes[index] = new TagAttribute(&record, this);
	}
}

TagTemplate::~TagTemplate()
{
	slot_array::DeleteAll(fAttributes, kMaxTagAttributes);
	delete fListItem;
	delete[] fName;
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
	return fAttributes;
}

long TagTemplate::FindAttribute(const char* name) const
{
	return slot_array::Find(fAttributes, kMaxTagAttributes, name, attribute_name);
}

bool TagTemplate::AddAttribute(TagAttribute* attribute)
{
	return slot_array::Append(fAttributes, kMaxTagAttributes, attribute, attribute_name);
}

TagAttribute* TagTemplate::RemoveAttribute(TagAttribute* attribute)
{
	return slot_array::Remove(fAttributes, kMaxTagAttributes, attribute);
}

bool TagTemplate::MoveAttribute(const TagAttribute* attribute, long index)
{
	return slot_array::Move(fAttributes, kMaxTagAttributes, attribute, index);
}

void TagTemplate::Archive(BMessage* into) const
{
	if (into == nullptr)
		return;
	into->AddString("name", fName);
	into->AddBool("pair_tag", fPairTag);
	into->AddInt32("type", fType);
	for (int32 i = 0; i < kMaxTagAttributes && fAttributes[i] != nullptr; i++) {
		BMessage record;
		fAttributes[i]->Archive(&record);
		into->AddMessage("attribute", &record);
	}
}

TagListItem* TagTemplate::ListItem() const
{
	return fListItem;
}
