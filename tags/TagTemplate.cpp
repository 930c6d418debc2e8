/*
 * Keeps a tag in one of two states: the flattened fields of its record as read (fFields, kept
 * alive by fOwner), or TagAttribute objects in fAttributes. Reading picks the first state when the
 * record has attributes and would be written back unchanged. The setters and the methods that need
 * the attribute objects call _BuildAttributes first, which turns the bytes into objects and lets
 * go of them; nothing here leads back. ForEachAttributeName and KeptRecordFields skip that step
 * and leave the bytes in place.
 */
#include "tags/TagTemplate.h"

#include "tags/SlotArray.h"
#include "tags/TagAttribute.h"
#include "tags/TagRecordLayout.h"
#include "tags/TagListItem.h"
#include "text/TextUtils.h"

#include <app/Message.h>

#include <cstring>
#include <string>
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
	  fAttributes(), fListItem(nullptr), fFields(nullptr), fOwner(),
	  fFieldsSize(0), fFieldCount(0), fFieldsCrc(0)
{
	// Made last, when the other members are set, because the item is given a pointer to this tag.
	fListItem = new TagListItem(this);
}

TagTemplate::TagTemplate(const BMessage* archive)
	: TagTemplate(archive != nullptr ? archive->GetString("name", "") : "")
{
	if (archive == nullptr)
		return;
	// _ReadFrom takes the position out of the record it is given, so the caller's record must be
	// copied first.
	BMessage copy(*archive);
	_ReadFrom(copy);
}

TagTemplate::TagTemplate(BMessage&& archive)
	: TagTemplate(archive.GetString("name", ""))
{
	_ReadFrom(archive);
}

TagTemplate* TagTemplate::FromRecordBody(const char* body, size_t size,
	const std::shared_ptr<const void>& owner, bool* positioned, int32* position)
{
	const char* positionField = nullptr;
	if (!tag_record::BodyWritesBackAsRead(body, size, &positionField))
		return nullptr;
	*positioned = positionField != nullptr;
	// The value is the last 4 bytes of the 24-byte field, so it is read at offset 20.
	if (positionField != nullptr)
		*position = int32(tag_record::ReadU32(positionField + tag_record::kPositionFieldSize - 4));
	tag_record::FieldView name;
	tag_record::FieldView pairTag;
	tag_record::FieldView type;
	// The check above settled the order "name", "pair_tag", "type", so each field is read where
	// the one before it ends.
	tag_record::ReadField(body + tag_record::kBodyHeaderSize, &name);
	tag_record::ReadField(name.end, &pairTag);
	tag_record::ReadField(pairTag.end, &type);
	// The text starts 4 bytes into the string value. The tag takes its own copy, so the name does
	// not depend on `owner`.
	TagTemplate* tag = new TagTemplate(name.values + 4);
	tag->fPairTag = pairTag.values[0] != 0;
	tag->fType = static_cast<tag_type>(int32(tag_record::ReadU32(type.values)));
	const char* fieldsEnd = positionField != nullptr ? positionField : body + size;
	// Nothing follows "type": the tag is complete without attributes, and holding `owner` would
	// gain nothing.
	if (fieldsEnd == type.end)
		return tag;
	// Without the position: a save writes the list's order anew.
	uint32 fields = tag_record::ReadU32(body + 4) - (positionField != nullptr ? 1 : 0);
	// The body's 8-byte header is left out, as its field count may differ: five fields with a
	// position become four kept ones.
	const char* start = body + tag_record::kBodyHeaderSize;
	tag->_KeepFields(start, uint32(fieldsEnd - start), fields, owner);
	return tag;
}

TagTemplate::~TagTemplate()
{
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
	// Without attributes the name, flag and type already read are the whole tag, so no bytes are
	// kept.
	if (!archive.HasMessage("attribute"))
		return;
	// A save writes the list's order anew, so the bytes leave the position out.
	archive.RemoveName(tag_record::kPositionField);
	// Measured after the position is removed, so that the size matches what Flatten writes.
	ssize_t size = archive.FlattenedSize();
	const size_t start = tag_record::kHeaderSize + tag_record::kBodyHeaderSize;
	// Less than the 20 bytes of the two headers, or a negative error, gives no buffer; this also
	// keeps the subtraction below from wrapping.
	std::shared_ptr<char[]> bytes(size >= ssize_t(start) ? new char[size_t(size)] : nullptr);
	if (bytes == nullptr || archive.Flatten(bytes.get(), size) != B_OK) {
		_BuildFrom(archive);
		return;
	}
	// The field count is the body's second word, at offset 12 + 4. The pointer to void shares the
	// array's ownership, so the array is still released as an array.
	_KeepFields(bytes.get() + start, uint32(size_t(size) - start),
		tag_record::ReadU32(bytes.get() + tag_record::kHeaderSize + 4),
		std::shared_ptr<const void>(bytes, bytes.get()));
}

void TagTemplate::_KeepFields(const char* fields, uint32 size, uint32 count,
	std::shared_ptr<const void> owner)
{
	fFields = fields;
	fFieldsSize = size;
	fFieldCount = count;
	fOwner = std::move(owner);
	fFieldsCrc = uint32(crc32_z(0, reinterpret_cast<const Bytef*>(fields), size));
}

// Fills slots that must still be empty, since it overwrites them without deleting. It stops at the
// first index that has no record and at 64, so the last slot stays null. The cast is there because
// the lazy build runs in const methods while an attribute takes a plain tag pointer.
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
	// Already built, or never kept: this makes repeated calls cheap and prevents a second build.
	if (fFields == nullptr)
		return;
	// The record around the kept fields, which were checked when they were read.
	std::string record(tag_record::kHeaderSize + tag_record::kBodyHeaderSize + fFieldsSize,
		'\0');
	// The total counts both headers: 100 bytes of fields make a record of 120.
	char* out = tag_record::WriteHeader(record.data(), uint32(record.size()));
	out = tag_record::WriteU32(out, 0);
	out = tag_record::WriteU32(out, fFieldCount);
	memcpy(out, fFields, fFieldsSize);
	// The bytes are copied by now. The pointer is cleared along with the owner, whose release may
	// free what it points to.
	fFields = nullptr;
	fOwner.reset();
	BMessage archive;
	archive.Unflatten(record.data(), ssize_t(record.size()));
	_BuildFrom(archive);
}

void TagTemplate::ForEachAttributeName(
	const std::function<void(std::string_view name, bool enumeratedWithoutValues)>& each) const
{
	if (fFields != nullptr) {
		tag_record::ForEachKeptAttribute(fFields, fFieldsSize, fFieldCount, each);
		return;
	}
	for (TagAttribute* const* attribute = fAttributes; *attribute != nullptr; attribute++) {
		each((*attribute)->Name(),
			(*attribute)->Type() == ATTRIBUTE_ENUMERATED && (*attribute)->Values()[0] == nullptr);
	}
}

// When null is returned the outputs are left as they were. The pointer holds until something
// builds the attributes, so use it before calling a setter or Attributes().
const char* TagTemplate::KeptRecordFields(size_t* size, uint32* fieldCount, uint32* crc) const
{
	if (fFields == nullptr)
		return nullptr;
	*crc = fFieldsCrc;
	*fieldCount = fFieldCount;
	*size = fFieldsSize;
	return fFields;
}

const char* TagTemplate::Name() const
{
	return fName;
}

void TagTemplate::SetName(const char* name)
{
	// The kept bytes would no longer describe the tag.
	_BuildAttributes();
	// Copied before the old name is deleted, so that passing the tag's own Name() works.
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
	// After the null test, so that a call without a target does not cost the tag its kept bytes.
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

// With 70 attributes, 6 are counted as omitted. A kept attribute with 66 values adds 2, while the
// values of the 6 omitted ones are not counted.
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
