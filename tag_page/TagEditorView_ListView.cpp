/*
 * Lets the user reorder an item by dragging it within its own list. InitiateDrag starts a drag
 * whose record carries the item's index; the drop comes back as kMsgListDrag, and _Drop turns it
 * into a "from" and "to" command for the owner. The list does not move the item itself.
 */
#include "tag_page/TagEditorView_ListView.h"

#include "tag_page/TagMessages.h"

#include <app/Message.h>
#include <interface/Window.h>

TagEditorView::_ListView::_ListView(BRect frame, TagEditorView* owner, uint32 moveCommand)
	: BOutlineListView(frame, nullptr, B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	  fOwner(owner),
	  fMoveCommand(moveCommand)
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
	// A point over no item gives a negative index. Above the first item the target becomes 0,
	// otherwise the item count, meaning after the last: 5 with five items.
	if (to < 0)
		to = where.y < 0 ? 0 : CountItems();

	if (ItemAt(from) == nullptr || Window() == nullptr)
		return;
	BMessage moved(fMoveCommand);
	moved.AddInt32("from", from);
	moved.AddInt32("to", to);
	// DispatchMessage runs the owner's handler before it returns, so the items may already have
	// moved.
	Window()->DispatchMessage(&moved, fOwner);
}
