// The tag page's document state, in one place: which tag and attribute the page shows and at
// which index of their lists, the definitions taken out of the document, the history of its
// edits, and whether it changed since it was last saved or loaded.
//
// Ownership: a definition handed to Keep stays alive until Release, since a list may still
// show it, and an edit may put it back (Restore hands it back to the document).
#ifndef QUORIN_TAG_DOCUMENT_H
#define QUORIN_TAG_DOCUMENT_H

#include "tag_page/TagHistory.h"
#include "tag_page/TagLanguageFields.h"

#include <support/SupportDefs.h>

#include <string>
#include <unordered_set>
#include <utility>

class TagAttribute;
class TagAttributeValue;
class TagTemplate;

class TagDocument {
public:
	using LanguageFields = TagLanguageFields;

	TagDocument();
	~TagDocument();

	TagDocument(const TagDocument&) = delete;
	TagDocument& operator=(const TagDocument&) = delete;

	TagTemplate* CurrentTag() const { return fCurrentTag; }
	TagAttribute* CurrentAttribute() const { return fCurrentAttribute; }
	// The list indexes of the shown tag and attribute; -1 when the next selection must be
	// handled even at the index shown.
	int32 SelectedTag() const { return fSelectedTag; }
	int32 SelectedAttribute() const { return fSelectedAttribute; }

	// `tag`, at `index` of the tag list, is shown, and none of its attributes yet.
	void ShowTag(TagTemplate* tag, int32 index);
	void ShowAttribute(TagAttribute* attribute, int32 index);
	void ShowNoTag();
	void ShowNoAttribute();
	void SetSelectedTag(int32 index) { fSelectedTag = index; }
	void SetSelectedAttribute(int32 index) { fSelectedAttribute = index; }

	// Moves a value of the shown attribute, as TagAttribute::MoveValue. The values the page
	// lists are always the shown attribute's.
	bool MoveShownValue(const TagAttributeValue* value, long index);

	void Keep(TagTemplate* tag);
	void Keep(TagAttribute* attribute);
	void Keep(TagAttributeValue* value);
	void Restore(TagTemplate* tag);
	void Restore(TagAttribute* attribute);
	void Restore(TagAttributeValue* value);
	// Deletes everything kept and forgets the history; nothing is shown after it.
	void Release();

	TagHistory& History() { return fHistory; }
	void Record(TagEdit&& edit) { fHistory.Add(std::move(edit)); }

	// Changed: the history stands elsewhere than where the document was saved, or a field
	// holds an edit the user has not committed.
	bool IsChanged(const LanguageFields& shown) const;
	// Whether the fields differ from what they held when last committed, loaded or saved.
	bool LanguageFieldsDiffer(const LanguageFields& shown) const;
	const LanguageFields& CommittedFields() const { return fCommittedFields; }
	void SetCommittedFields(const LanguageFields& fields) { fCommittedFields = fields; }
	bool ChangedFlag() const { return !fHistory.AtSaved(); }
	// Changed, and no undo leads back to the saved state.
	void MarkChanged() { fHistory.ForgetSaved(); }
	// The document as it stands, with `shown` in its language fields, is what is saved.
	void MarkSaved(const LanguageFields& shown);

private:
	TagTemplate* fCurrentTag = nullptr;
	TagAttribute* fCurrentAttribute = nullptr;
	int32 fSelectedTag = -1;
	int32 fSelectedAttribute = -1;

	TagHistory fHistory;
	LanguageFields fCommittedFields;

	std::unordered_set<TagTemplate*> fKeptTags;
	std::unordered_set<TagAttribute*> fKeptAttributes;
	std::unordered_set<TagAttributeValue*> fKeptValues;
};

#endif
