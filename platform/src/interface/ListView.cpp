// The list on Qt: a QListView over a model that reads the item list, a delegate that lets each
// item draw itself through DrawItem, and Qt's selection model as the one record of what is
// selected.
#include <interface/ListView.h>

#include "interface/ControlSupport.h"
#include "interface/DragDrop.h"
#include "interface/ViewPrivate.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <interface/Font.h>
#include <interface/ListItem.h>
#include <interface/StringItem.h>
#include <interface/Window.h>
#include <support/List.h>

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
#include <vector>

namespace {

class ListModel;
class ListWidget;

// Hooks run with the window locked, as every other call into a view does.
class HookLock {
public:
	// Locking fails while the view is in no window. The hook then runs unlocked, and the
	// destructor releases only what was taken.
	explicit HookLock(BView* view) : fView(view), fLocked(view->LockLooper()) {}
	~HookLock()
	{
		if (fLocked)
			fView->UnlockLooper();
	}

private:
	BView* fView;
	bool fLocked;
};

} // namespace

// State shared by the list, its model and its widget, which both point back here. The items stay
// the caller's: removing them, emptying the list or deleting it frees none of them.
struct BListView::Private {
	BListView* owner = nullptr;
	list_view_type type = B_SINGLE_SELECTION_LIST;
	BList items;
	BMessage* selectionMessage = nullptr;
	ListModel* model = nullptr;
	ListWidget* widget = nullptr;
	// While positive the selection changes because items come, go or move; that is not sent.
	int silent = 0;
	// Item tops in list coordinates, one more for the bottom of the last item.
	mutable std::vector<float> tops;
	// Cleared by Restructure and InvalidateItem. A height set directly on an item doesn't reach
	// the tops until one of them runs.
	mutable bool topsValid = false;

	int32 Count() const { return items.CountItems(); }
	BListItem* At(int32 index) const { return static_cast<BListItem*>(items.ItemAt(index)); }
	float RowHeight(int32 index) const;
	const std::vector<float>& Tops() const;
	bool IsSelected(int32 index) const;
	void SyncItemFlags();
	// Runs `change` to the model and keeps the same items selected afterwards, whatever Qt
	// made of the selection meanwhile.
	template <typename Change>
	void Restructure(Change change);
	void SelectionChangedByQt();
	void SyncOrigin();
	void DrawRow(QPainter* painter, const QRect& rect, int row);
	bool InitiateDrag(QPoint viewportPoint, int row, bool wasSelected);
	void Invoke();
};

namespace {

// Keeps no rows of its own but reads the item list, so each change to that list has to stand
// between the matching begin and end calls.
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
		// Only the invisible root has rows; a valid parent is an item, and items have no children.
		return parent.isValid() ? 0 : fList->Count();
	}

	QVariant data(const QModelIndex& index, int role) const override
	{
		// The text is not for drawing, which DrawItem does; it serves assistive technology and
		// Qt's search by typing. Items that are not string items have none.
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
		// Without the selectable flag Qt won't let a click or key select a disabled item.
		if (item == nullptr || !item->IsEnabled())
			return Qt::ItemNeverHasChildren;
		return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
	}

private:
	BListView::Private* fList;
};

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

class ListWidget : public QListView {
public:
	explicit ListWidget(BListView::Private* list) : fList(list)
	{
		// Setting the model also creates the selection model, so this must come before the
		// connection to selectionChanged.
		setModel(list->model);
		setItemDelegate(new ListDelegate(list, this));
		setSelectionMode(list->type == B_MULTIPLE_SELECTION_LIST
			? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
		setEditTriggers(QAbstractItemView::NoEditTriggers);
		// List coordinates are the viewport's plus the scrolled offset, so the viewport must
		// start at the widget's corner: no frame (a scroll view draws one around the list).
		setFrameShape(QFrame::NoFrame);
		// Makes the scroll bars count pixels, which SyncOrigin uses as list coordinates.
		setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
		setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
		// A scroll view shows them; the list scrolls with the wheel and keys all the same.
		setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
		setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
		setAcceptDrops(true);
		viewport()->setAcceptDrops(true);

		connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
			[this] { fList->SelectionChangedByQt(); });
		// A double click and the Return key both end in Private::Invoke.
		connect(this, &QAbstractItemView::doubleClicked, this, [this] { fList->Invoke(); });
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
		fPressed = QPersistentModelIndex();
		if (event->button() == Qt::LeftButton) {
			QModelIndex index = indexAt(event->position().toPoint());
			if (index.isValid()) {
				// A persistent index follows the item if rows come or go before the drag starts,
				// and turns invalid if the item is removed.
				fPressed = index;
				fPressPoint = event->position().toPoint();
				// Must be read before the base class sees the press, which may change the
				// selection.
				fWasSelected = selectionModel()->isSelected(index);
			}
		}
		QListView::mousePressEvent(event);
	}

	void mouseMoveEvent(QMouseEvent* event) override
	{
		bool held = (event->buttons() & Qt::LeftButton) != 0;
		// Once the list has taken the drag, moves are swallowed so that Qt doesn't go on
		// selecting.
		if (fDragging && held) {
			event->accept();
			return;
		}
		// Reached with the flag set only if the button is up, so a drag whose release never came
		// here ends now.
		fDragging = false;
		QPoint point = event->position().toPoint();
		// InitiateDrag is asked at most once for each press, when the pointer has gone far enough:
		// with a distance of 10, a move by 6 and 4 will do. If it declines, Qt carries on with its
		// normal handling.
		if (held && fPressed.isValid() && !fDragChecked
			&& (point - fPressPoint).manhattanLength() >= QApplication::startDragDistance()) {
			fDragChecked = true;
			// Passes the point of the press, not the present one, which may already lie over
			// another row.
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
		// The flag is copied because it is reset before it decides whether Qt hears of the
		// release.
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
		if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
			fList->Invoke();
			event->accept();
			return;
		}
		QListView::keyPressEvent(event);
	}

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
		// The base class is left out, as it would offer the drop to the model. The auto-scroll and
		// drag state it would have ended are ended here instead.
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
	bool fDragChecked = false;
	bool fDragging = false;
};

} // namespace

float BListView::Private::RowHeight(int32 index) const
{
	BListItem* item = At(index);
	// Rounds up to whole pixels, at least one: 12.2 becomes 13 and 0 becomes 1. Both the
	// delegate's size hint and Tops() use this, which keeps Qt's rows and ItemFrame in agreement.
	return item != nullptr ? std::max(1.0f, std::ceil(item->Height())) : 0;
}

const std::vector<float>& BListView::Private::Tops() const
{
	if (!topsValid) {
		int32 count = Count();
		// Row heights of 10, 13 and 1 give the tops 0, 10, 23 and 24. An empty list still has one
		// entry, 0.
		tops.resize(static_cast<size_t>(count) + 1);
		float top = 0;
		for (int32 i = 0; i < count; i++) {
			tops[static_cast<size_t>(i)] = top;
			top += RowHeight(i);
		}
		tops[static_cast<size_t>(count)] = top;
		topsValid = true;
	}
	return tops;
}

bool BListView::Private::IsSelected(int32 index) const
{
	return widget->selectionModel()->isSelected(model->index(index, 0));
}

void BListView::Private::SyncItemFlags()
{
	// Copies Qt's selection into the flag that BListItem::IsSelected returns. A Select() called on
	// an item directly is therefore undone at the next change.
	for (int32 i = 0; i < Count(); i++) {
		if (IsSelected(i))
			At(i)->Select();
		else
			At(i)->Deselect();
	}
	widget->viewport()->update();
}

template <typename Change>
void BListView::Private::Restructure(Change change)
{
	// Remembers items by pointer because the change shifts row numbers. If C is selected in A, B,
	// C and an item is inserted in front, it is found again at row 3.
	std::vector<BListItem*> selected;
	for (int32 i = 0; i < Count(); i++) {
		if (IsSelected(i))
			selected.push_back(At(i));
	}
	QModelIndex currentIndex = widget->currentIndex();
	BListItem* current = currentIndex.isValid() ? At(currentIndex.row()) : nullptr;

	// Stays raised until the old selection is back, so SelectionChangedByQt ignores each step
	// between. A counter lets such changes nest.
	silent++;
	change();
	topsValid = false;
	// Qt moves the selection of a single selection list to a neighbour of a removed item;
	// here taking an item out only deselects it.
	QItemSelection keep;
	for (BListItem* item : selected) {
		int32 row = items.IndexOf(item);
		// An item that was taken out is no longer found and simply drops out of the selection.
		if (row >= 0)
			keep.select(model->index(row, 0), model->index(row, 0));
	}
	QItemSelectionModel* selection = widget->selectionModel();
	selection->select(keep, QItemSelectionModel::ClearAndSelect);
	int32 currentRow = current != nullptr ? items.IndexOf(current) : -1;
	// NoUpdate moves only the current index; the selection restored just above is left as it is.
	selection->setCurrentIndex(currentRow >= 0 ? model->index(currentRow, 0) : QModelIndex(),
		QItemSelectionModel::NoUpdate);
	silent--;
	SyncItemFlags();
}

void BListView::Private::SelectionChangedByQt()
{
	if (silent > 0)
		return;
	// The flags come first so that the hook, and whoever gets the message, already find the items
	// up to date.
	SyncItemFlags();
	HookLock lock(owner);
	owner->SelectionChanged();
	if (selectionMessage != nullptr)
		owner->_Send(selectionMessage);
}

void BListView::Private::SyncOrigin()
{
	// The origin follows the scroll bars; DrawRow, InitiateDrag and the view code then agree on
	// where the list is scrolled to.
	ViewAccess::DataOf(owner)->origin = BPoint(
		static_cast<float>(widget->horizontalScrollBar()->value()),
		static_cast<float>(widget->verticalScrollBar()->value()));
}

void BListView::Private::DrawRow(QPainter* painter, const QRect& rect, int row)
{
	BListItem* item = At(row);
	if (item == nullptr)
		return;
	BView::Data* data = ViewAccess::DataOf(owner);
	BRect frame = owner->ItemFrame(row);
	HookLock lock(owner);
	painter->save();
	painter->setClipRect(rect, Qt::IntersectClip);
	// Qt's rectangle for the row is the item frame where the viewport shows it.
	painter->translate(rect.left() - frame.left, rect.top() - frame.top);
	painter->setBrushOrigin(0, 0);
	painter->setRenderHint(QPainter::Antialiasing, false);
	painter->setRenderHint(QPainter::TextAntialiasing, true);
	// Drawing calls on the list go to this painter while the item draws. The earlier one is put
	// back because Qt's is valid only during the paint.
	QPainter* outer = data->painter;
	data->painter = painter;
	item->DrawItem(owner, frame, true);
	data->painter = outer;
	painter->restore();
}

bool BListView::Private::InitiateDrag(QPoint viewportPoint, int row, bool wasSelected)
{
	QPoint inView = widget->viewport()->mapTo(ViewAccess::Widget(owner), viewportPoint);
	BPoint origin = ViewAccess::DataOf(owner)->origin;
	// From the viewport to the view's widget, then to list coordinates: y 30 in a list scrolled
	// down by 200 becomes 230.
	BPoint point(static_cast<float>(inView.x()) + origin.x,
		static_cast<float>(inView.y()) + origin.y);
	HookLock lock(owner);
	return owner->InitiateDrag(point, row, wasSelected);
}

void BListView::Private::Invoke()
{
	// With nothing selected, a double click or Return sends nothing.
	if (owner->CurrentSelection(0) < 0)
		return;
	HookLock lock(owner);
	owner->Invoke();
}

BListView::BListView(BRect frame, const char* name, list_view_type type, uint32 resizingMode,
	uint32 flags)
	: BView(frame, name, resizingMode, flags), fList(new Private)
{
	// The order matters: the widget's constructor reads the type and the model, so both must be
	// set before it runs.
	fList->owner = this;
	fList->type = type;
	fList->model = new ListModel(fList);
	fList->widget = new ListWidget(fList);
	// The widget now owns the model, and deleting the one deletes the other.
	fList->model->setParent(fList->widget);
	if (name != nullptr)
		fList->widget->setAccessibleName(QString::fromUtf8(name));
	embed_control_widget(this, fList->widget);
	ViewAccess::DataOf(this)->scrollArea = fList->widget;
}

BListView::~BListView()
{
	// The widget calls back into the list; it goes first.
	BView::Data* data = ViewAccess::DataOf(this);
	// BView's destructor runs after this one and would still find the pointers, so they are
	// cleared before the widget is deleted.
	data->scrollArea = nullptr;
	data->nativeWidget = nullptr;
	ViewAccess::Widget(this)->setFocusProxy(nullptr);
	delete fList->widget;
	delete fList->selectionMessage;
	delete fList;
}

void BListView::AttachedToWindow()
{
	// A target chosen before attaching is kept; otherwise messages go to the window.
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
	// An index equal to the count appends. An item may be in the list only once, as Restructure
	// finds items again by pointer.
	if (item == nullptr || index < 0 || index > CountItems() || fList->items.HasItem(item))
		return false;
	BFont font;
	GetFont(&font);
	// Before the insertion, so that the item can measure itself with the list's font before Qt
	// asks for its row height.
	item->Update(this, &font);
	fList->Restructure([&] {
		fList->model->beginInsertRows(QModelIndex(), index, index);
		fList->items.AddItem(item, index);
		fList->model->endInsertRows();
	});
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
	fList->Restructure([&] {
		fList->model->beginRemoveRows(QModelIndex(), index, index);
		fList->items.RemoveItem(index);
		fList->model->endRemoveRows();
	});
	// Restructure refreshes only items still in the list, so the flag of the removed one is
	// cleared here.
	item->Deselect();
	return item;
}

void BListView::MakeEmpty()
{
	if (CountItems() == 0)
		return;
	// Done first, since the items can't be reached through the list once it is empty.
	for (int32 i = 0; i < CountItems(); i++)
		ItemAt(i)->Deselect();
	fList->Restructure([&] {
		fList->model->beginResetModel();
		fList->items.MakeEmpty();
		fList->model->endResetModel();
	});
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
	// A BRect's width is one less than its pixels: a width of 99 covers x from 0 to below 100.
	if (point.x < 0 || point.x >= width + 1)
		return -1;
	const std::vector<float>& tops = fList->Tops();
	// The first top below the point ends the item that holds it.
	auto above = std::upper_bound(tops.begin(), tops.end(), point.y);
	// With tops 0, 10 and 23, y 10 finds 23 and so item 1. A negative y stops at the first top and
	// y 23 runs off the end; neither is on an item.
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
	// The bottom edge is inclusive, so tops of 10 and 23 give a frame from 10 to 22.
	return BRect(0, tops[at], Bounds().Width(), tops[at + 1] - 1);
}

bool BListView::MoveItem(int32 from, int32 to)
{
	int32 count = CountItems();
	if (from < 0 || from >= count || to < 0 || to > count)
		return false;
	// `to` names the gap to move into, counted before the move. The gaps on either side of the
	// item leave it where it is, and Qt refuses them as moves.
	if (to == from || to == from + 1)
		return true;
	fList->Restructure([&] {
		fList->model->beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
		// Qt counts the target before the item is taken out, the list after. Moving A of A, B, C,
		// D to 3 gives Qt 3 and the list 2, for B, C, A, D.
		fList->items.MoveItem(from, from < to ? to - 1 : to);
		fList->model->endMoveRows();
	});
	return true;
}

void BListView::InvalidateItem(int32 index)
{
	BListItem* item = ItemAt(index);
	if (item == nullptr)
		return;
	float height = fList->RowHeight(index);
	BFont font;
	GetFont(&font);
	item->Update(this, &font);
	fList->topsValid = false;
	QModelIndex row = fList->model->index(index, 0);
	emit fList->model->dataChanged(row, row);
	if (fList->RowHeight(index) != height)
		fList->widget->doItemsLayout();
	fList->widget->viewport()->update();
}

int32 BListView::CurrentSelection(int32 index) const
{
	if (index < 0)
		return -1;
	int32 seen = 0;
	// Counts selected rows from the top: with rows 2 and 5 selected, index 1 gives 5 and index 2
	// gives -1, so callers can count up until the result is negative.
	for (int32 i = 0; i < CountItems(); i++) {
		if (fList->IsSelected(i) && seen++ == index)
			return i;
	}
	return -1;
}

void BListView::Select(int32 index, bool extend)
{
	if (index < 0 || index >= CountItems())
		return;
	QModelIndex row = fList->model->index(index, 0);
	// A single selection list ignores `extend` and replaces its selection.
	bool add = extend && fList->type == B_MULTIPLE_SELECTION_LIST;
	QItemSelectionModel* selection = fList->widget->selectionModel();
	// The change is sent from the selection model's signal, as for a click.
	selection->select(row, add ? QItemSelectionModel::Select
		: QItemSelectionModel::ClearAndSelect);
	// Arrow keys go on from this row; NoUpdate keeps the selection just made.
	selection->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
}

void BListView::DeselectAll()
{
	// Goes through the selection model's signal too, so the hook and message follow if anything
	// was selected.
	fList->widget->selectionModel()->clearSelection();
}

void BListView::SetSelectionMessage(BMessage* message)
{
	// The list owns the message, so setting the same one again must not delete it. Null stops the
	// sending.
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
	// A null argument stands for the invocation message; if that isn't set either, nothing is
	// sent.
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	return _Send(message);
}

status_t BListView::_Send(const BMessage* message)
{
	// Works on a copy, or the stored message would gather another source and more indexes each
	// time. Rows 2 and 5 add two "index" values in that order.
	BMessage copy(*message);
	copy.AddPointer("source", this);
	for (int32 i = 0; i < CountItems(); i++) {
		if (fList->IsSelected(i))
			copy.AddInt32("index", i);
	}
	return _SendInvocation(&copy);
}

void BListView::SelectionChanged()
{
}

bool BListView::InitiateDrag(BPoint, int32, bool)
{
	// Declines the drag, so by default the press goes on as an ordinary selection.
	return false;
}
