#include "tags/TagTemplate.h"

#include "tags/SlotArray.h"
#include "tags/TagAttribute.h"
#include "tags/TagRecordLayout.h"
#include "tags/TagListItem.h"
#include "text/TextUtils.h"

#include <app/Message.h>

#include <cstring>
#include <utility>
#include <zlib.h>

namespace {

const char* attribute_name(const TagAttribute* attribute)
{
	return attribute->Name();
}

} // namespace

TagTemplate::TagTemplate(const char* name)
	: fName(newtext(name != nullptr ? name : "")), fPairTag(false), fType(TAG_INLINE),
	  fAttributes(), fListItem(nullptr), fRecord(nullptr), fRecordSize(0),
	  fFieldsCrc(0)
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

TagTemplate* TagTemplate::FromRecordBody(const char* body, size_t size, bool* positioned,
	int32* position)
{
	const char* positionField = nullptr;
	if (!tag_record::BodyWritesBackAsRead(body, size, &positionField))
		return nullptr;
	*positioned = positionField != nullptr;
	if (positionField != nullptr)
		*position = int32(tag_record::ReadU32(positionField + tag_record::kPositionFieldSize - 4));
	tag_record::FieldView name;
	tag_record::FieldView pairTag;
	tag_record::FieldView type;
	tag_record::ReadField(body + tag_record::kBodyHeaderSize, &name);
	tag_record::ReadField(name.end, &pairTag);
	tag_record::ReadField(pairTag.end, &type);
	TagTemplate* tag = new TagTemplate(name.values + 4);
	tag->fPairTag = pairTag.values[0] != 0;
	tag->fType = static_cast<tag_type>(int32(tag_record::ReadU32(type.values)));
	const char* fieldsEnd = positionField != nullptr ? positionField : body + size;
	if (fieldsEnd == type.end)
		return tag;
	// Without the position: a save writes the list's order anew.
	uint32 fields = tag_record::ReadU32(body + 4) - (positionField != nullptr ? 1 : 0);
	size_t fieldsSize = size_t(fieldsEnd - (body + tag_record::kBodyHeaderSize));
	size_t recordSize = tag_record::kHeaderSize + tag_record::kBodyHeaderSize + fieldsSize;
	char* record = new char[recordSize];
	char* out = tag_record::WriteHeader(record, uint32(recordSize));
	out = tag_record::WriteU32(out, 0);
	out = tag_record::WriteU32(out, fields);
	memcpy(out, body + tag_record::kBodyHeaderSize, fieldsSize);
	tag->_KeepRecord(record, uint32(recordSize));
	return tag;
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
	_KeepRecord(bytes, uint32(size));
}

void TagTemplate::_KeepRecord(char* record, uint32 size)
{
	fRecord = record;
	fRecordSize = size;
	const size_t start = tag_record::kHeaderSize + tag_record::kBodyHeaderSize;
	fFieldsCrc = uint32(crc32_z(0, reinterpret_cast<const Bytef*>(record + start),
		size - start));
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

const char* TagTemplate::KeptRecordFields(size_t* size, uint32* fieldCount, uint32* crc) const
{
	if (fRecord == nullptr)
		return nullptr;
	*crc = fFieldsCrc;
	const size_t start = tag_record::kHeaderSize + tag_record::kBodyHeaderSize;
	const char* count = fRecord + tag_record::kHeaderSize + 4;
	*fieldCount = 0;
	for (int i = 0; i < 4; i++)
		*fieldCount |= uint32(uint8(count[i])) << (8 * i);
	*size = fRecordSize - start;
	return fRecord + start;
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
