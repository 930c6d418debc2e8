// The tag page's document state, in one place: which tag and attribute the page shows and at
// which index of their lists, the definitions taken out of the document, and whether the
// document changed since it was last saved or loaded.
//
// Ownership: a definition handed to Keep stays alive until Release, since a list may still
// show it, and an edit may put it back (Restore hands it back to the document).
#ifndef QUORIN_TAG_DOCUMENT_H
#define QUORIN_TAG_DOCUMENT_H

#include <support/SupportDefs.h>

#include <string>
#include <unordered_set>

class TagAttribute;
class TagAttributeValue;
class TagTemplate;

class TagDocument {
public:
	// The six language fields as the page shows them.
	struct LanguageFields {
		std::string name;
		bool caseSensitive = false;
		std::string doctypeName;
		std::string doctypeVersion;
		std::string doctypeDTD;
		std::string version;

		bool operator==(const LanguageFields& other) const;
		bool operator!=(const LanguageFields& other) const { return !(*this == other); }
	};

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
	// Deletes everything kept; nothing is shown after it.
	void Release();

	bool IsChanged(const LanguageFields& shown) const;
	// Whether the fields differ from what was last loaded, saved or cleared.
	bool LanguageFieldsDiffer(const LanguageFields& shown) const;
	bool ChangedFlag() const { return fChanged; }
	void MarkChanged() { fChanged = true; }
	// The document as it stands, with `shown` in its language fields, is what is saved.
	void MarkSaved(const LanguageFields& shown);

private:
	TagTemplate* fCurrentTag = nullptr;
	TagAttribute* fCurrentAttribute = nullptr;
	int32 fSelectedTag = -1;
	int32 fSelectedAttribute = -1;

	bool fChanged = false;
	LanguageFields fSavedFields;

	std::unordered_set<TagTemplate*> fKeptTags;
	std::unordered_set<TagAttribute*> fKeptAttributes;
	std::unordered_set<TagAttributeValue*> fKeptValues;
};

#endif
