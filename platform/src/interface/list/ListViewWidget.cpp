// The Qt side of BListView, see ListViewPrivate.h.
#include "interface/list/ListViewPrivate.h"

#include "interface/control/ControlSupport.h"
#include "interface/view/DragDrop.h"
#include "interface/view/ViewPrivate.h"

#include <interface/ListItem.h>
#include <interface/StringItem.h>

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace platform_list {

// Reads the items straight from the list and keeps no copy, so every change of the item list has
// to happen between the matching begin and end calls.
class ListModel : public QAbstractListModel {
public:
	explicit ListModel(BListView::Private* list) : fList(list) {}

	// For the list, which changes the items.
	using QAbstractListModel::beginInsertRows;
	using QAbstractListModel::endInsertRows;
	using QAbstractListModel::beginRemoveRows;
	using QAbstractListModel::endRemoveRows;
	using QAbstractListModel::beginMoveRows;
	using QAbstractListModel::endMoveRows;
	using QAbstractListModel::beginResetModel;
	using QAbstractListModel::endResetModel;

	int rowCount(const QModelIndex& parent) const override
	{
		// Only the invisible root has rows; an item has no children.
		return parent.isValid() ? 0 : fList->Count();
	}

	QVariant data(const QModelIndex& index, int role) const override
	{
		// Gives Qt the text of string items, for assistive technology too. Painting does not
		// depend on it, as each item draws itself.
		if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
			return QVariant();
		BStringItem* item = dynamic_cast<BStringItem*>(fList->At(index.row()));
		if (item == nullptr || item->Text() == nullptr)
			return QVariant();
		return QString::fromUtf8(item->Text());
	}

	Qt::ItemFlags flags(const QModelIndex& index) const override
	{
		BListItem* item = fList->At(index.row());
		// A disabled item lacks the selectable flag, so Qt does not count it as selected even when
		// a selected range spans it.
		if (item == nullptr || !item->IsEnabled())
			return Qt::ItemNeverHasChildren;
		return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
	}

private:
	BListView::Private* fList;
};

// Sends painting and measuring back to the list, so that rows may differ in height and look as
// their items decide.
class ListDelegate : public QAbstractItemDelegate {
public:
	ListDelegate(BListView::Private* list, QObject* parent)
		: QAbstractItemDelegate(parent), fList(list)
	{
	}

	void paint(QPainter* painter, const QStyleOptionViewItem& option,
		const QModelIndex& index) const override
	{
		fList->DrawRow(painter, option.rect, index.row());
	}

	QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
	{
		// The width is the list's: items are as wide as the list.
		return QSize(0, static_cast<int>(fList->RowHeight(index.row())));
	}

private:
	BListView::Private* fList;
};

// Takes the user's input. QListView does the selecting and scrolling, and its signals lead back to
// the list; drags, typed text and Enter are offered to the list before the base class sees them.
class ListWidget : public QListView {
public:
	ListWidget(BListView::Private* list, ListModel* model) : fList(list)
	{
		// Setting the model creates the selection model that is connected below, so this must come
		// first.
		setModel(model);
		setItemDelegate(new ListDelegate(list, this));
		setSelectionMode(list->type == B_MULTIPLE_SELECTION_LIST
			? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
		setEditTriggers(QAbstractItemView::NoEditTriggers);
		// List coordinates are the viewport's plus the scrolled offset, so the viewport must
		// start at the widget's corner: no frame (a scroll view draws one around the list).
		setFrameShape(QFrame::NoFrame);
		// By pixel, the scroll bar values are offsets in list coordinates, which SyncOrigin relies
		// on.
		setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
		setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
		// A scroll view shows them; the list scrolls with the wheel and keys all the same.
		setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
		setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
		setAcceptDrops(true);
		viewport()->setAcceptDrops(true);

		connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
			[this](const QItemSelection& selected, const QItemSelection& deselected) {
				fList->SelectionChangedByQt(selected, deselected);
			});
		connect(this, &QAbstractItemView::doubleClicked, this, [this] { fList->InvokeByUser(); });
		connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
			[this] { fList->SyncOrigin(); });
		connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
			[this] { fList->SyncOrigin(); });
	}

protected:
	void mousePressEvent(QMouseEvent* event) override
	{
		fDragging = false;
		fDragChecked = false;
		// A persistent index follows its item when rows come or go while the button is held, and
		// turns invalid if the item is removed.
		fPressed = QPersistentModelIndex();
		if (event->button() == Qt::LeftButton) {
			QModelIndex index = indexAt(event->position().toPoint());
			if (index.isValid()) {
				fPressed = index;
				fPressPoint = event->position().toPoint();
				// Asked before the base class handles the press, which may itself select the item.
				fWasSelected = selectionModel()->isSelected(index);
			}
		}
		QListView::mousePressEvent(event);
	}

	void mouseMoveEvent(QMouseEvent* event) override
	{
		bool held = (event->buttons() & Qt::LeftButton) != 0;
		// Once the list has taken the drag, further moves are swallowed, or QListView would select
		// along the way.
		if (fDragging && held) {
			event->accept();
			return;
		}
		fDragging = false;
		QPoint point = event->position().toPoint();
		// The list is asked once per press, when the pointer has gone far enough: 6 across and 4
		// down count as 10. If it declines, this and later moves are ordinary ones.
		if (held && fPressed.isValid() && !fDragChecked
			&& (point - fPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
			fDragChecked = true;
			if (fList->InitiateDrag(fPressPoint, fPressed.row(), fWasSelected)) {
				// The press is the drag's now: no drag-selecting, no release handling.
				fDragging = true;
				stopAutoScroll();
				setState(NoState);
				event->accept();
				return;
			}
		}
		QListView::mouseMoveEvent(event);
	}

	void mouseReleaseEvent(QMouseEvent* event) override
	{
		// Kept aside because the state is reset either way. The release that ends a drag must not
		// reach QListView as the end of a click.
		bool dragging = fDragging;
		fDragging = false;
		fPressed = QPersistentModelIndex();
		if (dragging) {
			event->accept();
			return;
		}
		QListView::mouseReleaseEvent(event);
	}

	void keyPressEvent(QKeyEvent* event) override
	{
		// Type-ahead goes first; only keys it declines can end the typed prefix, invoke the list
		// or reach QListView.
		if (fList->TypeAhead(event)) {
			event->accept();
			return;
		}
		fList->EndTypeAhead(event);
		if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
			fList->InvokeByUser();
			event->accept();
			return;
		}
		QListView::keyPressEvent(event);
	}

	// The list's own type-ahead replaces Qt's, which times the keys by the wall clock.
	void keyboardSearch(const QString&) override {}

	// The base class keeps the view's drag state and scrolls near the edges; the drop itself
	// becomes a record for the list.
	void dragEnterEvent(QDragEnterEvent* event) override
	{
		QListView::dragEnterEvent(event);
		handle_drag_event(fList->owner, viewport(), event);
	}

	void dragMoveEvent(QDragMoveEvent* event) override
	{
		QListView::dragMoveEvent(event);
		handle_drag_event(fList->owner, viewport(), event);
	}

	void dragLeaveEvent(QDragLeaveEvent* event) override
	{
		QListView::dragLeaveEvent(event);
	}

	void dropEvent(QDropEvent* event) override
	{
		// The base class does not get the drop, which it would offer to the model, so its
		// scrolling and drag state are ended here.
		stopAutoScroll();
		setState(NoState);
		handle_drag_event(fList->owner, viewport(), event);
		viewport()->update();
	}

private:
	BListView::Private* fList;
	QPersistentModelIndex fPressed;
	QPoint fPressPoint;
	bool fWasSelected = false;
	// The list has been asked about this press; it is not asked again before the next one.
	bool fDragChecked = false;
	// The list took the press as a drag; moves and the release are kept from QListView until the
	// button goes up.
	bool fDragging = false;
};

} // namespace platform_list

using platform_list::ListModel;
using platform_list::ListWidget;

// Members are set in the order they are declared, so type and model are ready when the widget's
// constructor uses them.
BListView::Private::Private(BListView* list, list_view_type listType)
	: owner(list), type(listType), fModel(new ListModel(this)),
	  fWidget(new ListWidget(this, fModel))
{
	// The widget owns the model from here on, so deleting the widget frees both.
	fModel->setParent(fWidget);
	if (owner->Name() != nullptr)
		fWidget->setAccessibleName(QString::fromUtf8(owner->Name()));
	embed_control_widget(owner, fWidget);
	BView::Data* data = ViewAccess::DataOf(owner);
	data->ownVerticalBar = fWidget->verticalScrollBar();
	data->ownHorizontalBar = fWidget->horizontalScrollBar();
}

BListView::Private::~Private()
{
	// The view's data must let go of the widget and its scroll bars before they are deleted. The
	// deletion happens in this body, while the item list that the model reads still exists.
	BView::Data* data = ViewAccess::DataOf(owner);
	data->ownVerticalBar = nullptr;
	data->ownHorizontalBar = nullptr;
	data->nativeWidget = nullptr;
	ViewAccess::Widget(owner)->setFocusProxy(nullptr);
	delete fWidget;
}

float BListView::Private::RowHeight(int32 index) const
{
	BListItem* item = At(index);
	// A height of 12.2 gives 13 and 0 gives 1, so every item has a row that can be hit. Layout and
	// Tops both use this value and so agree. An index without an item gives 0.
	return item != nullptr ? std::max(1.0f, std::ceil(item->Height())) : 0;
}

const std::vector<float>& BListView::Private::Tops() const
{
	// Rebuilt at the first use after a change, so several changes in a row cost one walk. Heights
	// 13 and 20 give 0, 13, 33; an empty list gives a single 0.
	if (!fTopsValid) {
		int32 count = Count();
		fTops.resize(static_cast<size_t>(count) + 1);
		float top = 0;
		for (int32 i = 0; i < count; i++) {
			fTops[static_cast<size_t>(i)] = top;
			top += RowHeight(i);
		}
		fTops[static_cast<size_t>(count)] = top;
		fTopsValid = true;
	}
	return fTops;
}

void BListView::Private::Insert(int32 index, BListItem* item)
{
	// Qt shifts the selection and the current row over an insertion itself, and a new row is
	// not selected; rebuilding them as for a removal would make every addition linear.
	fSilent++;
	fModel->beginInsertRows(QModelIndex(), index, index);
	items.AddItem(item, index);
	fModel->endInsertRows();
	fTopsValid = false;
	fSilent--;
	// The item may arrive with its flag still set, while its new row is not selected in Qt.
	item->Deselect();
	fWidget->viewport()->update();
}

void BListView::Private::Append(const std::vector<BListItem*>& added)
{
	int32 first = Count();
	fSilent++;
	// Qt wants the last row inclusive: two items added to three take rows 3 to 4. `added` must not
	// be empty, or the last row would lie before the first.
	fModel->beginInsertRows(QModelIndex(), first, first + static_cast<int32>(added.size()) - 1);
	for (BListItem* item : added) {
		items.AddItem(item);
		item->Deselect();
	}
	fModel->endInsertRows();
	fTopsValid = false;
	fSilent--;
	fWidget->viewport()->update();
}

void BListView::Private::Remove(int32 index)
{
	_Restructure([&] {
		fModel->beginRemoveRows(QModelIndex(), index, index);
		items.RemoveItem(index);
		fModel->endRemoveRows();
	});
}

void BListView::Private::Move(int32 from, int32 to)
{
	// Qt's destination row is ours: the row the item goes in front of.
	_Restructure([&] {
		fModel->beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
		// BList wants the final index, counted after the item is taken out. Moving B in A B C D E
		// from 1 to 4, in front of E, makes it 3: A C D B E.
		items.MoveItem(from, from < to ? to - 1 : to);
		fModel->endMoveRows();
	});
}

void BListView::Private::Clear()
{
	// None of the remembered items is found after the reset, so _Restructure ends with no
	// selection and no current row.
	_Restructure([&] {
		fModel->beginResetModel();
		items.MakeEmpty();
		fModel->endResetModel();
	});
}

void BListView::Private::Remeasured(int32 index, float oldHeight)
{
	fTopsValid = false;
	QModelIndex row = fModel->index(index, 0);
	emit fModel->dataChanged(row, row);
	// Both heights are rounded, so going from 12.2 to 12.8 stays at 13 and needs only a repaint,
	// not a new layout.
	if (RowHeight(index) != oldHeight)
		fWidget->doItemsLayout();
	fWidget->viewport()->update();
}

std::atomic<int64_t> BListView::Private::sItemVisits{0};

bool BListView::Private::IsSelected(int32 index) const
{
	sItemVisits.fetch_add(1, std::memory_order_relaxed);
	return fWidget->selectionModel()->isSelected(fModel->index(index, 0));
}

std::vector<int32> BListView::Private::SelectedRows() const
{
	// From the selection's ranges, so that the cost is what is selected. A range may hold
	// rows Qt does not count as selected (disabled ones), and ranges may overlap.
	std::vector<int32> rows;
	const QItemSelection selection = fWidget->selectionModel()->selection();
	for (const QItemSelectionRange& range : selection) {
		for (int row = range.top(); row <= range.bottom(); row++) {
			BListItem* item = At(row);
			if (item != nullptr && item->IsEnabled())
				rows.push_back(row);
		}
	}
	// A single range is in order and free of duplicates already. Ranges 5 to 6 and 2 to 5 give 5,
	// 6, 2, 3, 4, 5, which becomes 2, 3, 4, 5, 6.
	if (selection.size() > 1) {
		std::sort(rows.begin(), rows.end());
		rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
	}
	return rows;
}

void BListView::Private::Select(int32 index, bool extend)
{
	QModelIndex row = fModel->index(index, 0);
	// In a single selection list `extend` has no effect: the new row replaces the old one.
	bool add = extend && type == B_MULTIPLE_SELECTION_LIST;
	QItemSelectionModel* selection = fWidget->selectionModel();
	selection->select(row, add ? QItemSelectionModel::Select
		: QItemSelectionModel::ClearAndSelect);
	// Moves the keyboard's starting point to the row without touching the selection just made.
	selection->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

void BListView::Private::_MoveCursor(int32 index)
{
	// The signals of an arrow key, so the same messages and accessibility notices.
	QModelIndex row = fModel->index(index, 0);
	fWidget->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
	fWidget->scrollTo(row);
}

void BListView::Private::DeselectAll()
{
	// Leaves the current row as it is, so the keyboard goes on from there.
	fWidget->selectionModel()->clearSelection();
}

void BListView::Private::_SyncItemFlags()
{
	// The flags in the items are copies of Qt's selection, kept for DrawItem. After a
	// restructuring any row may hold another item, so all are set anew.
	for (int32 i = 0; i < Count(); i++) {
		if (IsSelected(i))
			At(i)->Select();
		else
			At(i)->Deselect();
	}
	fWidget->viewport()->update();
}

void BListView::Private::_SyncItemFlags(const QItemSelection& rows)
{
	for (const QItemSelectionRange& range : rows) {
		for (int row = range.top(); row <= range.bottom(); row++) {
			// Asks Qt for each row instead of going by which set it came in, since a range may
			// span disabled rows that do not count as selected.
			if (IsSelected(row))
				At(row)->Select();
			else
				At(row)->Deselect();
		}
	}
}

template <typename Change>
void BListView::Private::_Restructure(Change change)
{
	// Remembered by item, because the change renumbers rows. With B and D selected in A B C D,
	// removing B leaves D to be found again at row 2, while B is not found and drops out.
	std::vector<BListItem*> selected;
	for (int32 i = 0; i < Count(); i++) {
		if (IsSelected(i))
			selected.push_back(At(i));
	}
	QModelIndex currentIndex = fWidget->currentIndex();
	BListItem* current = currentIndex.isValid() ? At(currentIndex.row()) : nullptr;

	// Covers the change and the reselection below, so that neither runs the hook nor sends a
	// message.
	fSilent++;
	change();
	fTopsValid = false;
	// Qt moves the selection of a single selection list to a neighbour of a removed item;
	// here taking an item out only deselects it.
	QItemSelection keep;
	for (BListItem* item : selected) {
		int32 row = items.IndexOf(item);
		if (row >= 0)
			keep.select(fModel->index(row, 0), fModel->index(row, 0));
	}
	QItemSelectionModel* selection = fWidget->selectionModel();
	selection->select(keep, QItemSelectionModel::ClearAndSelect);
	int32 currentRow = current != nullptr ? items.IndexOf(current) : -1;
	selection->setCurrentIndex(currentRow >= 0 ? fModel->index(currentRow, 0) : QModelIndex(),
		QItemSelectionModel::NoUpdate);
	fSilent--;
	// The selection signals were ignored while silent, so the items' flags are brought up to date
	// here.
	_SyncItemFlags();
}

void BListView::Private::SelectionChangedByQt(const QItemSelection& selected,
	const QItemSelection& deselected)
{
	if (fSilent > 0)
		return;
	// Qt names the rows that changed; the view repaints them itself.
	_SyncItemFlags(selected);
	_SyncItemFlags(deselected);
	// The flags are set by now, so the hook sees the items as they are selected; the message
	// follows the hook.
	HookLock lock(owner);
	owner->SelectionChanged();
	if (selectionMessage != nullptr)
		owner->_Send(selectionMessage);
}

void BListView::Private::SyncOrigin()
{
	// Scrolled down by 40, the point at y 10 in the viewport is y 50 in the list.
	ViewAccess::DataOf(owner)->origin = BPoint(
		static_cast<float>(fWidget->horizontalScrollBar()->value()),
		static_cast<float>(fWidget->verticalScrollBar()->value()));
}

void BListView::Private::DrawRow(QPainter* painter, const QRect& rect, int row)
{
	BListItem* item = At(row);
	if (item == nullptr)
		return;
	BView::Data* data = ViewAccess::DataOf(owner);
	// An item draws in list coordinates: with its frame at 120 and Qt's rectangle at 20, the
	// painter is shifted by -100 and drawing at 120 lands at 20.
	BRect frame = owner->ItemFrame(row);
	HookLock lock(owner);
	painter->save();
	// Set before the shift, as the rectangle is in viewport coordinates. It keeps an item from
	// painting over its neighbours.
	painter->setClipRect(rect, Qt::IntersectClip);
	// Qt's rectangle for the row is the item frame where the viewport shows it.
	painter->translate(rect.left() - frame.left, rect.top() - frame.top);
	painter->setBrushOrigin(0, 0);
	painter->setRenderHint(QPainter::Antialiasing, false);
	painter->setRenderHint(QPainter::TextAntialiasing, true);
	// The view's painter is replaced only for this call, and the previous one is put back for any
	// drawing still under way around it.
	QPainter* outer = data->painter;
	data->painter = painter;
	item->DrawItem(owner, frame, true);
	data->painter = outer;
	painter->restore();
}

bool BListView::Private::InitiateDrag(QPoint viewportPoint, int row, bool wasSelected)
{
	// From the viewport to the view, then by the scrolled offset into the list: y 20 with the list
	// scrolled by 100 becomes 120, the coordinates ItemFrame uses.
	QPoint inView = fWidget->viewport()->mapTo(ViewAccess::Widget(owner), viewportPoint);
	BPoint origin = ViewAccess::DataOf(owner)->origin;
	BPoint point(static_cast<float>(inView.x()) + origin.x,
		static_cast<float>(inView.y()) + origin.y);
	HookLock lock(owner);
	return owner->InitiateDrag(point, row, wasSelected);
}

void BListView::Private::InvokeByUser()
{
	// A double click or Enter with nothing selected sends nothing.
	if (owner->CurrentSelection(0) < 0)
		return;
	HookLock lock(owner);
	owner->Invoke();
}
