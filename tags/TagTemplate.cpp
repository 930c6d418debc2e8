#include "tags/TagTemplate.h"

#include "tags/SlotArray.h"
#include "tags/TagAttribute.h"
#include "tags/TagRecordLayout.h"
#include "tags/TagListItem.h"
#include "text/TextUtils.h"

#include <app/Message.h>

#include <cstring>
#include <utility>

namespace {

const char* attribute_name(const TagAttribute* attribute)
{
	return attribute->Name();
}

} // namespace

TagTemplate::TagTemplate(const char* name)
	: fName(newtext(name != nullptr ? name : "")), fPairTag(false), fType(TAG_INLINE),
	  fAttributes(), fListItem(nullptr), fRecord(nullptr), fRecordSize(0)
{
	fListItem = new TagListItem(this);
}

TagTemplate::TagTemplate(const BMessage* archive)
	: TagTemplate(archive != nullptr ? archive->GetString("name", "") : "")
{
	if (archive == nullptr)
		return;
	BMessage copy(*archive);
	_ReadFrom(copy);
}

TagTemplate::TagTemplate(BMessage&& archive)
	: TagTemplate(archive.GetString("name", ""))
{
	_ReadFrom(archive);
}

TagTemplate::~TagTemplate()
{
	delete[] fRecord;
	slot_array::DeleteAll(fAttributes, kMaxTagAttributes);
	delete fListItem;
	delete[] fName;
}

void TagTemplate::_ReadFrom(BMessage& archive)
{
	fPairTag = archive.GetBool("pair_tag", false);
	fType = static_cast<tag_type>(archive.GetInt32("type", TAG_INLINE));
	if (!tag_record::WritesBackAsRead(archive)) {
		// A save would write it otherwise: the tag is what it built.
		_BuildFrom(archive);
		return;
	}
	if (!archive.HasMessage("attribute"))
		return;
	// A save writes the list's order anew, so the bytes leave the position out.
	archive.RemoveName(tag_record::kPositionField);
	ssize_t size = archive.FlattenedSize();
	char* bytes = size > 0 ? new char[size_t(size)] : nullptr;
	if (bytes == nullptr || archive.Flatten(bytes, size) != B_OK) {
		delete[] bytes;
		_BuildFrom(archive);
		return;
	}
	fRecord = bytes;
	fRecordSize = uint32(size);
}

void TagTemplate::_BuildFrom(const BMessage& archive) const
{
	// Created for this tag, as the record constructor always did.
	TagTemplate* self = const_cast<TagTemplate*>(this);
	for (int32 index = 0; index < kMaxTagAttributes; index++) {
		const BMessage* record = nullptr;
		if (archive.PeekMessage("attribute", index, &record) != B_OK)
			break;
		fAttributes[index] = new TagAttribute(record, self);
	}
}

void TagTemplate::_BuildAttributes() const
{
	if (fRecord == nullptr)
		return;
	BMessage archive;
	// Bytes that this tag flattened itself.
	archive.Unflatten(fRecord, ssize_t(fRecordSize));
	delete[] fRecord;
	fRecord = nullptr;
	fRecordSize = 0;
	_BuildFrom(archive);
}

size_t TagTemplate::RecordBodySize() const
{
	if (fRecord == nullptr)
		return tag_record::ModelBodySize(*this);
	return fRecordSize - tag_record::kHeaderSize + tag_record::kPositionFieldSize;
}

char* TagTemplate::WriteRecordBody(char* out, int32 position) const
{
	if (fRecord == nullptr)
		return tag_record::WriteModelBody(*this, position, out);
	// The command code as read, then one field more: the position, written last.
	const char* body = fRecord + tag_record::kHeaderSize;
	uint32 fields = 0;
	memcpy(out, body, 4);
	for (int i = 0; i < 4; i++)
		fields |= uint32(uint8(body[4 + i])) << (8 * i);
	tag_record::WriteU32(out + 4, fields + 1);
	size_t rest = fRecordSize - tag_record::kHeaderSize - tag_record::kBodyHeaderSize;
	memcpy(out + tag_record::kBodyHeaderSize, body + tag_record::kBodyHeaderSize, rest);
	return tag_record::WritePosition(out + tag_record::kBodyHeaderSize + rest, position);
}

bool TagTemplate::KeepsRecordAsRead() const
{
	return fRecord != nullptr;
}

const char* TagTemplate::Name() const
{
	return fName;
}

void TagTemplate::SetName(const char* name)
{
	// The kept bytes would no longer describe the tag.
	_BuildAttributes();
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
	// The kept bytes would no longer describe the tag.
	_BuildAttributes();
	fPairTag = pairTag;
}

tag_type TagTemplate::Type() const
{
	return fType;
}

void TagTemplate::SetType(tag_type type)
{
	// The kept bytes would no longer describe the tag.
	_BuildAttributes();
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
