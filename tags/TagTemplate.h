// One element of a markup language: a name, a kind, a pair-tag flag and its attributes, in
// order.
//
// Ownership: a tag owns its name, its list item and the attributes it currently holds; its
// destructor releases all of them. AddAttribute hands the attribute to the tag (a refused one
// stays with the caller); RemoveAttribute hands it, with its list item, back to the caller.
// The item refers back to the tag but never owns it, so a tag must leave every list before it
// is deleted.
#ifndef QUORIN_TAG_TEMPLATE_H
#define QUORIN_TAG_TEMPLATE_H

#include "tags/TagTypes.h"

#include <functional>
#include <memory>
#include <string_view>

class BMessage;
class TagAttribute;
class TagListItem;

class TagTemplate {
public:
	// Not a pair tag, TAG_INLINE, no attributes. A null name is taken as "".
	explicit TagTemplate(const char* name);
	// The same defaults, then filled from a tag record: "name" (absent: ""), "pair_tag",
	// "type" (kept as read) and at most 64 "attribute" records, stored as they come, without
	// the duplicate test of AddAttribute.
	//
	// A record that the tag writes back as it was read keeps only its bytes: the attributes
	// are built from them when they are first needed, and until then a save writes those
	// bytes as they are, so that a file of many tags opens and saves without building the
	// attributes and values of every tag; nothing outside can tell the difference.
	explicit TagTemplate(const BMessage* archive);
	// The same, taking the record over instead of copying it.
	explicit TagTemplate(BMessage&& archive);
	~TagTemplate();
	// A tag from the body of a tag record within bytes that BMessage::CheckFlattened
	// accepted, which `owner` keeps: the tag refers to them, not copying them, until it is
	// opened. Null when the tag would not write them back as read: the caller then
	// unflattens the record. *position is the record's when *positioned.
	static TagTemplate* FromRecordBody(const char* body, size_t size,
		const std::shared_ptr<const void>& owner, bool* positioned, int32* position);

	TagTemplate(const TagTemplate&) = delete;
	TagTemplate& operator=(const TagTemplate&) = delete;

	// Never null.
	const char* Name() const;
	// Renames the list item too.
	void SetName(const char* name);

	bool IsPairTag() const;
	void SetPairTag(bool pairTag);
	tag_type Type() const;
	void SetType(tag_type type);

	// kMaxTagAttributes + 1 slots; walk them up to the first null one.
	TagAttribute* const* Attributes() const;
	// Index of the first attribute with exactly this name, or -1.
	long FindAttribute(const char* name) const;
	// False for null, for a name already held, or when 64 are held. The attribute's own tag
	// pointer stays as it was created.
	bool AddAttribute(TagAttribute* attribute);
	// Puts back an attribute that this tag held at `index`, as it stood then: there is no test
	// of its name, which may have been held twice. False for null, when 64 are held, or for an
	// index outside 0 to the count.
	bool InsertAttribute(TagAttribute* attribute, long index);
	// The attribute (found by identity) taken out, the rest closed up; null when not held.
	TagAttribute* RemoveAttribute(TagAttribute* attribute);
	// Moves a held attribute (found by identity, so equal names do no harm) to `index`,
	// counted in the order before the move: it ends just before the attribute that stood at
	// `index`, or last for the count. False when the attribute is not held or `index` lies
	// outside 0 to the count.
	bool MoveAttribute(const TagAttribute* attribute, long index);

	// Each attribute's name and whether it is enumerated without values, in order. A tag that
	// keeps its record as read is read there and keeps it: a look builds nothing.
	void ForEachAttributeName(
		const std::function<void(std::string_view name, bool enumeratedWithoutValues)>& each)
		const;

	// Adds "name", "pair_tag", "type" and one "attribute" record per attribute, in order.
	void Archive(BMessage* into) const;
	// While the tag keeps its record as read (its attributes not built): the fields of that
	// record without "position", as flattened after the body's header, their size, their
	// number and their CRC-32 (taken once, so that a save need not read them to checksum
	// the file); a save writes them as they are. Null once the attributes are built.
	const char* KeptRecordFields(size_t* size, uint32* fieldCount, uint32* crc) const;

	// What a tag built from `archive` leaves out: the "attribute" records past the 64th, and
	// the "value" strings past the 64th of each attribute that it keeps.
	static void CountOmitted(const BMessage& archive, int32* attributes, int32* values);

	// The item that shows this tag in the page's tag list.
	TagListItem* ListItem() const;

private:
	void _ReadFrom(BMessage& archive);
	void _BuildAttributes() const;
	void _BuildFrom(const BMessage& archive) const;
	void _KeepFields(const char* fields, uint32 size, uint32 count,
		std::shared_ptr<const void> owner);

	char* fName;
	bool fPairTag;
	tag_type fType;
	// Filled from fRecord by _BuildAttributes, which also const accessors call.
	mutable TagAttribute* fAttributes[kMaxTagAttributes + 1];
	TagListItem* fListItem;
	// The fields of the record as read, flattened, without "position", while the attributes
	// are not built: in the bytes read from the file, or in a copy of the tag's own, which
	// fOwner keeps. Null once they are built. Any change builds them first, so these bytes
	// are never stale: a tag that holds them is the tag they describe.
	mutable const char* fFields;
	mutable std::shared_ptr<const void> fOwner;
	uint32 fFieldsSize;
	uint32 fFieldCount;
	uint32 fFieldsCrc;
};

#endif
