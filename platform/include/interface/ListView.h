// A scrolling list of items (BListItem) that the user selects with the mouse or the keyboard.
//
// The list keeps pointers to items it does not own: RemoveItem and MakeEmpty take items out
// and never delete them, and deleting the list leaves them alone. Items are measured with
// BListItem::Update when they are added and from InvalidateItem, and drawn with
// BListItem::DrawItem, one below the other from the top, each ceil(Height()) pixels high
// (at least one) and as wide as the list. Item frames are in the list's own coordinates, which
// follow its scrolling: Bounds().top is the height scrolled away. The list scrolls itself (the
// wheel, the keys, a drag near its edges) and shows no scroll bars of its own; a BScrollView
// around it shows them.
//
// Selection. A change of the selection, made by the user (click, arrow keys) or by Select
// and DeselectAll, calls SelectionChanged and then sends a copy of the selection message with
// one int32 "index" per selected item (ascending), "when" and "source" (the list). The copy
// goes through the target's queue, so its handler runs later, after the code that selected.
// Selecting what is selected already changes nothing and sends nothing. Taking items out
// (RemoveItem, MakeEmpty) or moving them changes what is selected without sending anything.
// A click below the last item deselects. Invocation (a double click on an item, or Enter
// while something is selected) sends the invocation message with the same fields. Without a
// target set, the list targets its window once attached.
//
// Clicks select without taking the keyboard focus, so that a text field keeps its text until
// the user commits it; with B_NAVIGABLE the Tab key moves the focus into the list.
#ifndef _INTERFACE_LIST_VIEW_H
#define _INTERFACE_LIST_VIEW_H

#include <app/Invoker.h>
#include <interface/View.h>
#include <support/SupportDefs.h>

class BList;
class BListItem;
class BMessage;

enum list_view_type {
	B_SINGLE_SELECTION_LIST,
	B_MULTIPLE_SELECTION_LIST,
};

class BListView : public BView, public BInvoker {
public:
	BListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	~BListView() override;

	void AttachedToWindow() override;

	// Adding and removing; false or null (and no change) for an index out of range, a null
	// item, or an item the list holds already.
	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 index);
	// Appends the items of `items` (BListItem pointers) in order, as one change; false (and
	// no change) when one of them is null or held already.
	virtual bool AddList(BList* items);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 index);
	virtual void MakeEmpty();

	int32 CountItems() const;
	// Null out of range.
	BListItem* ItemAt(int32 index) const;
	// -1 when the list does not hold the item.
	int32 IndexOf(BListItem* item) const;
	// The item whose frame holds the point (list coordinates); -1 where there is none.
	int32 IndexOf(BPoint point) const;
	// Invalid (BRect()) out of range.
	BRect ItemFrame(int32 index) const;

	// The item at `from` ends just before the item that stood at `to`; `to` equal to
	// CountItems() puts it last, and `to` equal to `from` (or to `from` + 1) leaves it where it
	// is. So when `from` < `to` the item ends at `to` - 1. A selected item stays selected.
	// False for indexes out of range.
	bool MoveItem(int32 from, int32 to);

	// Re-measures the item (BListItem::Update) and redraws it, after its text changed.
	void InvalidateItem(int32 index);

	// The index-th selected index in ascending order, -1 past the last one.
	int32 CurrentSelection(int32 index = 0) const;
	// Selects the item at `index`; `extend` keeps the other selected items in a multiple
	// selection list. An index out of range changes nothing.
	void Select(int32 index, bool extend = false);
	void DeselectAll();

	// The list owns its two records; null removes one. The invocation message is the
	// invoker's message.
	virtual void SetSelectionMessage(BMessage* message);
	virtual void SetInvocationMessage(BMessage* message);
	BMessage* SelectionMessage() const;
	BMessage* InvocationMessage() const;
	// Sends a copy of `message` (or of the invocation message) with the fields described
	// above.
	status_t Invoke(BMessage* message = nullptr) override;

	// Hooks. SelectionChanged runs after each change of the selection that is sent.
	virtual void SelectionChanged();
	// Called when the user presses on an item and moves the pointer a few pixels with the
	// button held: `point` is the press in list coordinates, `wasSelected` whether the item
	// was selected before the press. Return true when a drag began (DragMessage); the list
	// then does nothing more with that press. The default starts nothing and returns false,
	// and the pointer goes on selecting.
	virtual bool InitiateDrag(BPoint point, int32 index, bool wasSelected);

	struct Private;

private:
	BListView(const BListView&) = delete;
	BListView& operator=(const BListView&) = delete;

	status_t _Send(const BMessage* message);

	Private* fList;
};

#endif
