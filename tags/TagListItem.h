// The item that shows a tag in the page's tag list, with the tag's name as its text. It refers
// back to the tag but does not own it: the tag owns the item.
#ifndef QUORIN_TAG_LIST_ITEM_H
#define QUORIN_TAG_LIST_ITEM_H

#include <interface/StringItem.h>

class TagTemplate;

class TagListItem : public BStringItem {
public:
	explicit TagListItem(TagTemplate* tag);
	~TagListItem() override;

	TagListItem(const TagListItem&) = delete;
	TagListItem& operator=(const TagListItem&) = delete;

	TagTemplate* Tag() const;

private:
	TagTemplate* fTag;
};

#endif
