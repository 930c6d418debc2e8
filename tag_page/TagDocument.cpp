/*
 * Tracks what the page shows and owns the definitions taken out of the document. Keep and Restore
 * only put pointers into sets and take them out; Release deletes whatever the sets still hold, so
 * a definition put back must be restored first. The change check combines the history's position
 * with the language fields.
 */
#include "tag_page/TagDocument.h"

#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"

TagDocument::TagDocument()
{
}

TagDocument::~TagDocument()
{
	Release();
}

void TagDocument::ShowTag(TagTemplate* tag, int32 index)
{
	fCurrentTag = tag;
	fSelectedTag = index;
	// An attribute of the previous tag must not stay current under the new one.
	ShowNoAttribute();
}

void TagDocument::ShowAttribute(TagAttribute* attribute, int32 index)
{
	fCurrentAttribute = attribute;
	fSelectedAttribute = index;
}

void TagDocument::ShowNoTag()
{
	ShowTag(nullptr, -1);
}

void TagDocument::ShowNoAttribute()
{
	ShowAttribute(nullptr, -1);
}

bool TagDocument::MoveShownValue(const TagAttributeValue* value, long index)
{
	if (fCurrentAttribute == nullptr)
		return false;
	return fCurrentAttribute->MoveValue(value, index);
}

void TagDocument::Keep(TagTemplate* tag)
{
	fKeptTags.insert(tag);
}

void TagDocument::Keep(TagAttribute* attribute)
{
	fKeptAttributes.insert(attribute);
}

void TagDocument::Keep(TagAttributeValue* value)
{
	fKeptValues.insert(value);
}

void TagDocument::Restore(TagTemplate* tag)
{
	fKeptTags.erase(tag);
}

void TagDocument::Restore(TagAttribute* attribute)
{
	fKeptAttributes.erase(attribute);
}

void TagDocument::Restore(TagAttributeValue* value)
{
	fKeptValues.erase(value);
}

void TagDocument::Release()
{
	// The shown pointers may name definitions deleted below, so they are dropped first.
	ShowNoTag();
	// Values before their attributes and attributes before their tags: a kept definition
	// is no longer held by its owner, so each is deleted once.
	for (TagAttributeValue* value : fKeptValues)
		delete value;
	for (TagAttribute* attribute : fKeptAttributes)
		delete attribute;
	for (TagTemplate* tag : fKeptTags)
		delete tag;
	fKeptValues.clear();
	fKeptAttributes.clear();
	fKeptTags.clear();
	// Its steps named what was just deleted.
	fHistory.Clear();
}

bool TagDocument::IsChanged(const LanguageFields& shown) const
{
	return !fHistory.AtSaved() || LanguageFieldsDiffer(shown);
}

bool TagDocument::LanguageFieldsDiffer(const LanguageFields& shown) const
{
	return shown != fCommittedFields;
}

void TagDocument::MarkSaved(const LanguageFields& shown)
{
	// Both marks move together; with either one left behind, IsChanged could still report a
	// change.
	fHistory.MarkSaved();
	fCommittedFields = shown;
}
