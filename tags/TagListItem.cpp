/*
 * Builds a list row from a tag's name and leads back to it.
 */
#include "tags/TagListItem.h"

#include "tags/TagTemplate.h"

TagListItem::TagListItem(TagTemplate* tag)
	: BStringItem(tag != nullptr ? tag->Name() : nullptr), fTag(tag)
{
}

TagListItem::~TagListItem() = default;

TagTemplate* TagListItem::Tag() const
{
	return fTag;
}
