// The rules of the list: arguments, the move rule, the records it sends. The Qt side is in
// ListViewWidget.cpp.
#include <interface/ListView.h>

#include "interface/list/ListViewPrivate.h"

#include <app/Message.h>
#include <interface/Font.h>
#include <interface/ListItem.h>
#include <interface/Window.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode,
	uint32 flags)
	: BView(frame, name, resizingMode, flags), fList(new Private(this, type))
{
}

BListView::~BListView()
{
	// The selection message belongs to the list; the items do not and are left to the caller.
	delete fList->selectionMessage;
	delete fList;
}

void BListView::AttachedToWindow()
{
	// A target set before attaching is kept; the window is only the fallback.
	if (!Messenger().IsValid())
		SetTarget(Window());
	BView::AttachedToWindow();
}

bool BListView::AddItem(BListItem* item)
{
	return AddItem(item, CountItems());
}

bool BListView::AddItem(BListItem* item, int32 index)
{
	// An index equal to the count appends. An item may be in the list only once, since rows are
	// looked up by item pointer.
	if (item == nullptr || index < 0 || index > CountItems() || fList->items.HasItem(item))
		return false;
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	fList->Insert(index, item);
	return true;
}

bool BListView::AddList(BList* items)
{
	if (items == nullptr)
		return false;
	// All or nothing: the whole input is checked before the first item goes in. Adding C, C to A,
	// B fails at the second C and leaves A, B.
	std::unordered_set<BListItem*> seen;
	for (int32 i = 0; i < CountItems(); i++)
		seen.insert(ItemAt(i));
	std::vector<BListItem*> added;
	for (int32 i = 0; i < items->CountItems(); i++) {
		BListItem* item = static_cast<BListItem*>(items->ItemAt(i));
		if (item == nullptr || !seen.insert(item).second)
			return false;
		added.push_back(item);
	}
	if (added.empty())
		return true;
	BFont font;
	GetFont(&font);
	for (BListItem* item : added)
		item->Update(this, &font);
	fList->Append(added);
	return true;
}

bool BListView::RemoveItem(BListItem* item)
{
	int32 index = IndexOf(item);
	return index >= 0 && RemoveItem(index) != nullptr;
}

BListItem* BListView::RemoveItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr)
		return nullptr;
	fList->Remove(index);
	// The list now syncs only the items it still holds, so the flag of the one handed back is
	// cleared here.
	item->Deselect();
	return item;
}

void BListView::MakeEmpty()
{
	if (CountItems() == 0)
		return;
	// The flags must be cleared while the items can still be reached through the list.
	for (int32 i = 0; i < CountItems(); i++)
		ItemAt(i)->Deselect();
	fList->Clear();
}

int32 BListView::CountItems() const
{
	return fList->Count();
}

BListItem* BListView::ItemAt(int32 index) const
{
	return fList->At(index);
}

int32 BListView::IndexOf(BListItem* item) const
{
	return item != nullptr ? fList->items.IndexOf(item) : -1;
}

int32 BListView::IndexOf(BPoint point) const
{
	float width = Bounds().Width();
	// Bounds are one less than the width in pixels, so the last column still counts as inside.
	if (point.x < 0 || point.x >= width + 1)
		return -1;
	const std::vector<float>& tops = fList->Tops();
	// The first top below the point ends the item that holds it.
	auto above = std::upper_bound(tops.begin(), tops.end(), point.y);
	// With tops 0, 12, 24 a point at y 15 finds 24 at position 2, so row 1. A point above the
	// first item finds the beginning, one at 24 or below the end.
	if (above == tops.begin() || above == tops.end())
		return -1;
	return static_cast<int32>(above - tops.begin()) - 1;
}

BRect BListView::ItemFrame(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return BRect();
	const std::vector<float>& tops = fList->Tops();
	size_t at = static_cast<size_t>(index);
	return BRect(0, tops[at], Bounds().Width(), tops[at + 1] - 1);
}

bool BListView::MoveItem(int32 from, int32 to)
{
	int32 count = CountItems();
	if (from < 0 || from >= count || to < 0 || to > count)
		return false;
	// `to` is the row to go in front of, so moving row 1 to 1 or to 2 leaves it in place. Qt
	// refuses such moves.
	if (to == from || to == from + 1)
		return true;
	fList->Move(from, to);
	return true;
}

void BListView::InvalidateItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr)
		return;
	// Read before Update overwrites it, so that Remeasured can tell whether the row's height
	// changed.
	float height = fList->RowHeight(index);
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	fList->Remeasured(index, height);
}

int32 BListView::CurrentSelection(int32 index) const
{
	if (index < 0)
		return -1;
	// `index` counts selected rows, not items: with rows 2 and 5 selected, 0 gives 2, 1 gives 5
	// and 2 gives -1, which ends a caller's loop.
	std::vector<int32> rows = fList->SelectedRows();
	return static_cast<size_t>(index) < rows.size() ? rows[static_cast<size_t>(index)] : -1;
}

void BListView::Select(int32 index, bool extend)
{
	if (index >= 0 && index < CountItems())
		fList->Select(index, extend);
}

void BListView::DeselectAll()
{
	fList->DeselectAll();
}

void BListView::SetSelectionMessage(BMessage* message)
{
	if (message == fList->selectionMessage)
		return;
	delete fList->selectionMessage;
	fList->selectionMessage = message;
}

void BListView::SetInvocationMessage(BMessage* message)
{
	SetMessage(message);
}

BMessage* BListView::SelectionMessage() const
{
	return fList->selectionMessage;
}

BMessage* BListView::InvocationMessage() const
{
	return Message();
}

status_t BListView::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	return _Send(message);
}

status_t BListView::_Send(const BMessage* message)
{
	// Sent as a copy, so that the stored message does not gather the rows of every earlier send.
	BMessage copy(*message);
	copy.AddPointer("source", this);
	for (int32 row : fList->SelectedRows())
		copy.AddInt32("index", row);
	return _SendInvocation(&copy);
}

// Called after the items' selected flags are up to date and before the selection message is sent.
void BListView::SelectionChanged()
{
}

bool BListView::InitiateDrag(BPoint, int32, bool)
{
	// False leaves the mouse movement to Qt's view.
	return false;
}
