// One step of the tag page's history: what one edit changed, enough to take it back and to
// make it again. A step names the definitions it changed (they stay alive while the document
// does, in it or kept by TagDocument) and holds the other side of what it swaps: the name,
// text, flag or kind that the definition did not have after the last time the step was
// applied. Applying a swap step twice gives the state back, so undo and redo are one code.
#ifndef QUORIN_TAG_EDIT_H
#define QUORIN_TAG_EDIT_H

#include "tag_page/TagLanguageFields.h"

#include <support/SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

class TagAttribute;
class TagAttributeValue;
class TagTemplate;

struct TagEdit {
	enum Kind : uint8 {
		// Presence: made by adding, taken back by removing, or the other way round. `index`
		// is the place in the list or in the owner.
		kAddTag,
		kRemoveTag,
		kAddAttribute,
		kRemoveAttribute,
		kAddValue,
		kRemoveValue,
		// Swaps: `text` holds the other name or value text, `number` the other flag or kind.
		kRenameTag,
		kPairTag,
		kTagType,
		kRenameAttribute,
		kAttributeType,
		kChangeValue,
		// Moves from `index` to the final place `at`.
		kMoveTag,
		kMoveAttribute,
		kMoveValue,
		// Swaps the six fields with `document`'s.
		kLanguageFields,
		// Swaps the whole document, its tags in order and its fields, with `document`: a
		// Clear or an import.
		kReplaceDocument,
	};

	// The other side of a swap of fields or of the whole document.
	struct Document {
		std::vector<TagTemplate*> tags;
		TagLanguageFields fields;
	};

	explicit TagEdit(Kind kind = kAddTag) : kind(kind) {}

	bool IsAddition() const
	{
		return kind == kAddTag || kind == kAddAttribute || kind == kAddValue;
	}
	// What the step holds of its own, beyond the definitions it names.
	size_t Bytes() const
	{
		// Short texts live inside the string itself.
		size_t bytes = sizeof(TagEdit) + (text.capacity() > 15 ? text.capacity() + 1 : 0);
		if (document != nullptr) {
			bytes += sizeof(Document) + document->tags.capacity() * sizeof(TagTemplate*)
				+ document->fields.Bytes();
		}
		return bytes;
	}

	Kind kind;
	int32 number = 0;
	int32 index = -1;
	int32 at = -1;
	// Assigned by the history: tells the states apart.
	uint32 serial = 0;
	TagTemplate* tag = nullptr;
	TagAttribute* attribute = nullptr;
	TagAttributeValue* value = nullptr;
	std::string text;
	std::unique_ptr<Document> document;
};

#endif
