// The Qt side of BListView: a QListView over a model that reads the item list, a delegate
// that lets each item draw itself through DrawItem, and Qt's selection model as the one record
// of what is selected. BListView keeps the rules (ListView.cpp); this tells Qt of every change.
#ifndef PLATFORM_LIST_VIEW_PRIVATE_H
#define PLATFORM_LIST_VIEW_PRIVATE_H

#include <interface/ListView.h>
#include <support/List.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class QItemSelection;
class QKeyEvent;
class QPainter;
class QPoint;
class QRect;

namespace platform_list {
class ListModel;
class ListWidget;
}

struct BListView::Private {
	// Makes the widget and embeds it in `owner`.
	Private(BListView* owner, list_view_type type);
	// Deletes the widget, which calls back into the list.
	~Private();

	BListView* owner;
	list_view_type type;
	BList items;
	BMessage* selectionMessage = nullptr;

	int32 Count() const { return items.CountItems(); }
	BListItem* At(int32 index) const
	{
		sItemVisits.fetch_add(1, std::memory_order_relaxed);
		return static_cast<BListItem*>(items.ItemAt(index));
	}
	// Whole rows, at least one.
	float RowHeight(int32 index) const;
	// Item tops in list coordinates, one more for the bottom of the last item.
	const std::vector<float>& Tops() const;

	// Changes of the item list, each told to Qt. The same items stay selected (a removed item
	// is deselected), and nothing is sent.
	void Insert(int32 index, BListItem* item);
	// Appends `added` as one change.
	void Append(const std::vector<BListItem*>& added);
	void Remove(int32 index);
	// `to` as for BListView::MoveItem; the caller has dropped the moves that change nothing.
	void Move(int32 from, int32 to);
	void Clear();
	// After the item at `index` was measured anew.
	void Remeasured(int32 index, float oldHeight);

	// The selection. Changes are sent from Qt's signal, as for a click. Nothing here walks
	// the whole list: a change visits the rows it selects or deselects.
	bool IsSelected(int32 index) const;
	// Ascending.
	std::vector<int32> SelectedRows() const;
	void Select(int32 index, bool extend);
	void DeselectAll();

	// For the widget.
	void SelectionChangedByQt(const QItemSelection& selected, const QItemSelection& deselected);
	// A key that types text: moves to the next item whose text starts with what was typed.
	// False for keys it leaves to the view.
	bool TypeAhead(const QKeyEvent* event);
	// Any other key but a modifier ends the text typed so far.
	void EndTypeAhead(const QKeyEvent* event);
	void SyncOrigin();
	void DrawRow(QPainter* painter, const QRect& rect, int row);
	bool InitiateDrag(QPoint viewportPoint, int row, bool wasSelected);
	void InvokeByUser();

	// Every look at an item through At or IsSelected, in all lists: tests count the items a
	// change visits.
	static std::atomic<int64_t> sItemVisits;

private:
	template <typename Change>
	void _Restructure(Change change);
	void _SyncItemFlags();
	void _SyncItemFlags(const QItemSelection& rows);
	int32 _NextMatch(const std::u16string& typed, int32 from) const;
	// Selects the row and scrolls to it as an arrow key does.
	void _MoveCursor(int32 row);

	platform_list::ListModel* fModel;
	platform_list::ListWidget* fWidget;
	// While positive the selection changes because items come, go or move.
	int fSilent = 0;
	mutable std::vector<float> fTops;
	mutable bool fTopsValid = false;
	// What type-ahead has gathered, and the time stamp (ms) of its last key.
	std::u16string fTyped;
	uint64_t fTypedAt = 0;
};

#endif
