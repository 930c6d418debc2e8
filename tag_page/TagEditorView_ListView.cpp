#include "tag_page/TagEditorView_ListView.h"

#include "tag_page/TagMessages.h"

#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"

#include <app/Message.h>

TagEditorView::_ListView::_ListView(BRect frame, TagEditorView* owner)
	: BOutlineListView(frame, nullptr, B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	  fOwner(owner)
{
}

TagEditorView::_ListView::~_ListView()
{
}

void TagEditorView::_ListView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgListDrag:
			_Drop(message);
			break;
		default:
			BOutlineListView::MessageReceived(message);
			break;
	}
}

bool TagEditorView::_ListView::InitiateDrag(BPoint point, int32 index, bool wasSelected)
{
	BOutlineListView::InitiateDrag(point, index, wasSelected);
	BMessage drag(kMsgListDrag);
	drag.AddInt32("index", index);
	DragMessage(&drag, ItemFrame(index), nullptr);
	return true;
}

void TagEditorView::_ListView::_Drop(BMessage* message)
{
	// The record names an index only: read against another list's items, or coming from
	// another program, it would move whatever stands there.
	if (!message->WasDropped() || BView::DragSourceOf(message) != this)
		return;

	int32 from = 0;
	message->FindInt32("index", &from);
	BPoint where = ConvertFromScreen(message->DropPoint());
	int32 to = IndexOf(where);
	if (to < 0)
		to = where.y < 0 ? 0 : CountItems();

	BListItem* item = ItemAt(from);
	if (item == nullptr)
		return;
	if (AttributeListItem* attributeItem = dynamic_cast<AttributeListItem*>(item)) {
		TagAttribute* attribute = attributeItem->Attribute();
		attribute->Tag()->MoveAttribute(attribute, to);
	} else if (ValueListItem* valueItem = dynamic_cast<ValueListItem*>(item)) {
		TagAttributeValue* value = valueItem->AttributeValue();
		const_cast<TagAttribute*>(value->Attribute())->MoveValue(value, to);
	}
	// The list's move follows the model's rule: the item ends just before the one that stood
	// at `to`.
	MoveItem(from, to);
	fOwner->_ItemDropped(this, item);
}
