/*
 * Presents views to Qt's accessibility layer and reports their changes. Once the factory is
 * installed, Qt's question about a ViewBridge yields a ViewAccessibleInterface, which stores a
 * pointer to itself in the view's data so that the BView methods can find it later. That interface
 * answers from the view's BAccessible and creates an ItemInterface per item on demand, keeping the
 * ids Qt assigned in fItems. In the other direction, the BView setters store a value first and
 * then send an event through notify(), so a listener that reads back sees the new state.
 */
#include "interface/view/ViewAccessible.h"

#include "interface/view/Convert.h"
#include "interface/view/ViewBridge.h"
#include "interface/view/ViewPrivate.h"

#include <interface/Accessible.h>
#include <interface/View.h>
#include <interface/Window.h>

namespace {

// A role outside this list is reported as Grouping, the same role a view without a BAccessible
// gets.
QAccessible::Role qt_role(accessible_role role)
{
	switch (role) {
		case B_ACCESSIBLE_GROUPING: return QAccessible::Grouping;
		case B_ACCESSIBLE_PANE: return QAccessible::Pane;
		case B_ACCESSIBLE_CLIENT: return QAccessible::Client;
		case B_ACCESSIBLE_PAGE_TAB_LIST: return QAccessible::PageTabList;
		case B_ACCESSIBLE_PAGE_TAB: return QAccessible::PageTab;
		case B_ACCESSIBLE_LIST: return QAccessible::List;
		case B_ACCESSIBLE_LIST_ITEM: return QAccessible::ListItem;
		case B_ACCESSIBLE_BUTTON: return QAccessible::Button;
		case B_ACCESSIBLE_STATIC_TEXT: return QAccessible::StaticText;
	}
	return QAccessible::Grouping;
}

// One item of a view's BAccessible. It reads the item afresh on every question, so it needs
// replacing only when the number of items changes.
class ItemInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
	// Item() is const and so passes a const parent, while parent() has to hand Qt a mutable
	// pointer; hence the cast.
	ItemInterface(const ViewAccessibleInterface* parent, int index)
		: fParent(const_cast<ViewAccessibleInterface*>(parent)), fIndex(index)
	{
	}

	bool isValid() const override { return fParent->isValid() && _Get(nullptr); }
	// An item has no QObject behind it, so Qt cannot find it through the factory. Item() has to
	// register it by hand, and events about it must name the interface instead of an object.
	QObject* object() const override { return nullptr; }
	QWindow* window() const override { return fParent->window(); }
	QAccessibleInterface* parent() const override { return fParent; }
	QAccessibleInterface* child(int) const override { return nullptr; }
	int childCount() const override { return 0; }
	int indexOfChild(const QAccessibleInterface*) const override { return -1; }
	QAccessibleInterface* childAt(int, int) const override { return nullptr; }

	QString text(QAccessible::Text type) const override
	{
		accessible_item item;
		if (type != QAccessible::Name || !_Get(&item))
			return QString();
		return QString::fromUtf8(item.name.String());
	}

	void setText(QAccessible::Text, const QString&) override {}

	QRect rect() const override
	{
		accessible_item item;
		BView* view = fParent->View();
		if (view == nullptr || !_Get(&item))
			return QRect();
		// The item's frame is in view coordinates, but Qt expects screen coordinates here, and
		// ViewAccessibleInterface::childAt() compares against them.
		return to_qt(view->ConvertToScreen(item.frame));
	}

	QAccessible::Role role() const override
	{
		accessible_item item;
		return _Get(&item) ? qt_role(item.role) : QAccessible::NoRole;
	}

	QAccessible::State state() const override
	{
		QAccessible::State state;
		accessible_item item;
		if (!_Get(&item)) {
			state.invalid = true;
			return state;
		}
		state.selectable = (item.state & B_ACCESSIBLE_SELECTABLE) != 0;
		state.selected = (item.state & B_ACCESSIBLE_SELECTED) != 0;
		state.disabled = (item.state & B_ACCESSIBLE_DISABLED) != 0;
		state.focused = (item.state & B_ACCESSIBLE_FOCUSED) != 0;
		// An item counts as focusable just while it holds the focus; the others report neither
		// flag.
		state.focusable = state.focused;
		return state;
	}

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		// The cast matters because of the double inheritance: the result travels as a void
		// pointer, so it must already point at the action base and not at the start of the object.
		if (type == QAccessible::ActionInterface)
			return static_cast<QAccessibleActionInterface*>(this);
		return nullptr;
	}

	QStringList actionNames() const override { return QStringList() << pressAction(); }

	void doAction(const QString& name) override
	{
		BView* view = fParent->View();
		if (name != pressAction() || view == nullptr)
			return;
		HookLock lock(view);
		if (BAccessible* accessible = view->Accessible())
			accessible->ActivateItem(fIndex);
	}

	QStringList keyBindingsForAction(const QString&) const override { return QStringList(); }

private:
	// Looks the item up through the view each time and keeps no pointer to the BAccessible, so
	// SetAccessible() can replace it at any moment. Pass null to learn only whether the item
	// exists; the scratch item then takes the data. With 3 items, an adapter for index 3 fails
	// here, and its callers answer with empty values or an invalid state.
	bool _Get(accessible_item* item) const
	{
		BView* view = fParent->View();
		BAccessible* accessible = view != nullptr ? view->Accessible() : nullptr;
		if (accessible == nullptr || fIndex >= accessible->CountItems())
			return false;
		accessible_item scratch;
		return accessible->GetItem(fIndex, item != nullptr ? item : &scratch);
	}

	// Not owned. The parent deletes its item adapters in its destructor, so this pointer stays
	// good for the adapter's lifetime.
	ViewAccessibleInterface* fParent;
	int fIndex;
};

// The widget that stands for the view to assistive technology: the one that takes the
// keyboard focus for it (a control's button, a text control's field), else its native widget.
QWidget* accessible_widget(const BView::Data* data)
{
	// The result is null for a view with neither a focus proxy nor a native widget; text() and the
	// setters below treat that as the view speaking for itself.
	if (QWidget* proxy = data->widget->focusProxy())
		return proxy;
	return data->nativeWidget;
}

accessibility_observer sObserver = nullptr;

void notify(QAccessibleEvent* event)
{
	// The observer runs before Qt gets the event, so it sees the event even when Qt drops it.
	if (sObserver != nullptr)
		sObserver(event);
	QAccessible::updateAccessibility(event);
}

QAccessibleInterface* view_factory(const QString&, QObject* object)
{
	// Null for other objects lets Qt go on to its remaining factories.
	if (ViewBridge* bridge = dynamic_cast<ViewBridge*>(object))
		return new ViewAccessibleInterface(bridge);
	return nullptr;
}

} // namespace

// A bridge that was already disowned gives a null view; the interface then reports no items and
// leaves view data alone.
ViewAccessibleInterface::ViewAccessibleInterface(ViewBridge* widget)
	: QAccessibleWidget(widget, QAccessible::Grouping), fView(widget->Owner())
{
	if (fView != nullptr)
		ViewAccess::DataOf(fView)->accessibleInterface = this;
}

ViewAccessibleInterface::~ViewAccessibleInterface()
{
	// The items point back at this object, so they must go first. Clearing the view's pointer
	// afterwards keeps AccessibleItemsChanged() from calling a deleted interface; after Forget()
	// there is no view left to clear it in.
	ResetItems();
	if (BView* view = View())
		ViewAccess::DataOf(view)->accessibleInterface = nullptr;
}

void ViewAccessibleInterface::ResetItems()
{
	// The map is emptied before the first deletion, so a call that comes back here meanwhile finds
	// no id of an adapter being deleted.
	std::map<int, QAccessible::Id> items;
	items.swap(fItems);
	for (const auto& entry : items)
		QAccessible::deleteAccessibleInterface(entry.second);
}

int ViewAccessibleInterface::CountItems() const
{
	BView* view = View();
	BAccessible* accessible = view != nullptr ? view->Accessible() : nullptr;
	return accessible != nullptr ? static_cast<int>(accessible->CountItems()) : 0;
}

// Returns the adapter for an item, creating it at first request. Registration hands the adapter to
// Qt, which is why just its id is kept and ResetItems() deletes through QAccessible. An index
// outside the current count gives null, even if an older adapter is still in the map.
QAccessibleInterface* ViewAccessibleInterface::Item(int index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	auto found = fItems.find(index);
	if (found != fItems.end())
		return QAccessible::accessibleInterface(found->second);
	QAccessibleInterface* item = new ItemInterface(this, index);
	fItems[index] = QAccessible::registerAccessibleInterface(item);
	return item;
}

QAccessible::Role ViewAccessibleInterface::role() const
{
	BView* view = View();
	BAccessible* accessible = view != nullptr ? view->Accessible() : nullptr;
	return accessible != nullptr ? qt_role(accessible->Role()) : QAccessible::Grouping;
}

// The name is the first of these that is not null: the accessible name set on the view, the
// BAccessible's name, the view's own name, then an empty string. The first step is skipped when a
// native widget or focus proxy carries that name.
QString ViewAccessibleInterface::text(QAccessible::Text type) const
{
	BView* view = View();
	// A view whose own widget carries its name and description leaves them to that widget:
	// a screen reader would say them twice.
	bool ownsName = view != nullptr && accessible_widget(ViewAccess::DataOf(view)) == nullptr;
	if (ownsName && type == QAccessible::Description) {
		const char* description = view->AccessibleDescription();
		return QString::fromUtf8(description != nullptr ? description : "");
	}
	if (type != QAccessible::Name || view == nullptr)
		return QAccessibleWidget::text(type);
	if (const char* name = view->AccessibleName(); ownsName && name != nullptr)
		return QString::fromUtf8(name);
	BAccessible* accessible = view->Accessible();
	const char* name = accessible != nullptr ? accessible->Name() : nullptr;
	if (name == nullptr)
		name = view->Name();
	return QString::fromUtf8(name != nullptr ? name : "");
}

int ViewAccessibleInterface::childCount() const
{
	return CountItems() + QAccessibleWidget::childCount();
}

QAccessibleInterface* ViewAccessibleInterface::child(int index) const
{
	// Items come before child widgets. With 3 items, index 1 is an item and index 3 becomes child
	// 0 of the base class; indexOfChild() must apply the same shift in reverse. A negative index
	// goes to Item(), which returns null.
	int items = CountItems();
	if (index < items)
		return Item(index);
	return QAccessibleWidget::child(index - items);
}

int ViewAccessibleInterface::indexOfChild(const QAccessibleInterface* child) const
{
	int items = CountItems();
	// Searching only the adapters made so far is enough, since an item without one cannot have
	// been handed out. Entries at or past the current count are left over from a longer list and
	// are skipped.
	for (const auto& entry : fItems) {
		if (entry.first < items && QAccessible::accessibleInterface(entry.second) == child)
			return entry.first;
	}
	int index = QAccessibleWidget::indexOfChild(child);
	return index >= 0 ? index + items : -1;
}

QAccessibleInterface* ViewAccessibleInterface::childAt(int x, int y) const
{
	int items = CountItems();
	// Items win over child widgets, and the lowest index wins where items overlap. The search
	// creates adapters for the items it passes.
	for (int i = 0; i < items; i++) {
		QAccessibleInterface* item = Item(i);
		if (item != nullptr && item->rect().contains(x, y))
			return item;
	}
	return QAccessibleWidget::childAt(x, y);
}

void set_accessibility_observer(accessibility_observer observer)
{
	sObserver = observer;
}

void install_view_accessibility()
{
	static bool installed = false;
	if (installed)
		return;
	installed = true;
	QAccessible::installFactory(&view_factory);
}

BAccessible::~BAccessible() = default;

// The defaults describe a grouping without items. The null name makes text() fall back to the
// view's name, and a count of 0 leaves child indices to the child widgets.
accessible_role BAccessible::Role() const
{
	return B_ACCESSIBLE_GROUPING;
}

const char* BAccessible::Name() const
{
	return nullptr;
}

int32 BAccessible::CountItems() const
{
	return 0;
}

bool BAccessible::GetItem(int32, accessible_item*) const
{
	return false;
}

bool BAccessible::ActivateItem(int32)
{
	return false;
}

namespace {

void notify_changed(QWidget* widget, QAccessible::Event what)
{
	QAccessibleEvent event(widget, what);
	notify(&event);
}

} // namespace

void BView::SetAccessibleName(const char* name)
{
	fData->accessibleName.reset();
	if (name != nullptr)
		fData->accessibleName = name;
	if (QWidget* widget = accessible_widget(fData)) {
		// The widget's own name is saved once, before the first overwrite, so that null can
		// restore it. If the widget says "OK", setting "Save" and then null brings "OK" back;
		// saving on each call would bring back "Save". The value_or() below also relies on this
		// being filled.
		if (!fData->widgetName)
			fData->widgetName = widget->accessibleName().toStdString();
		widget->setAccessibleName(QString::fromStdString(
			fData->accessibleName.value_or(*fData->widgetName)));
	}
	notify_changed(fData->widget, QAccessible::NameChanged);
}

const char* BView::AccessibleName() const
{
	// The pointer refers to the stored string, so it lasts only until the name is set again.
	return fData->accessibleName ? fData->accessibleName->c_str() : nullptr;
}

void BView::SetAccessibleDescription(const char* description)
{
	fData->accessibleDescription.reset();
	if (description != nullptr)
		fData->accessibleDescription = description;
	if (QWidget* widget = accessible_widget(fData)) {
		if (!fData->widgetDescription)
			fData->widgetDescription = widget->accessibleDescription().toStdString();
		widget->setAccessibleDescription(QString::fromStdString(
			fData->accessibleDescription.value_or(*fData->widgetDescription)));
	}
	notify_changed(fData->widget, QAccessible::DescriptionChanged);
}

const char* BView::AccessibleDescription() const
{
	return fData->accessibleDescription ? fData->accessibleDescription->c_str() : nullptr;
}

void BView::SetAccessible(BAccessible* accessible)
{
	// The view takes ownership of the object. The item adapters may describe the previous one, so
	// they are dropped right after.
	fData->accessible.reset(accessible);
	AccessibleItemsChanged();
}

BAccessible* BView::Accessible() const
{
	return fData->accessible.get();
}

void BView::AccessibleItemsChanged()
{
	ViewAccessibleInterface* interface = fData->accessibleInterface;
	if (interface == nullptr)
		return;
	// Only a view that assistive technology has asked about has an interface to notify.
	interface->ResetItems();
	QAccessibleEvent reorder(fData->widget, QAccessible::ObjectReorder);
	notify(&reorder);
}

// Sends two events for the item: one saying that its selected state changed, and one for the
// selection itself. An index out of range sends nothing.
void BView::AccessibleSelectionChanged(int32 index)
{
	ViewAccessibleInterface* interface = fData->accessibleInterface;
	if (interface == nullptr)
		return;
	QAccessibleInterface* item = interface->Item(static_cast<int>(index));
	if (item == nullptr)
		return;
	QAccessible::State changed;
	// This flag marks which state changed, not its new value; a listener reads that from the
	// item's state().
	changed.selected = true;
	QAccessibleStateChangeEvent state(item, changed);
	notify(&state);
	QAccessibleEvent selection(item, QAccessible::Selection);
	notify(&selection);
}
