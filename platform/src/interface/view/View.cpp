// The view tree, hiding, hooks and focus. Geometry, drawing, archiving and accessibility have
// files of their own.
#include <interface/View.h>

#include "interface/view/Convert.h"
#include "interface/view/ViewAccessible.h"
#include "interface/view/ViewBridge.h"
#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <app/Looper.h>
#include <app/Message.h>
#include <app/AppDefs.h>
#include <interface/ScrollBar.h>
#include <interface/Window.h>
#include <support/Debug.h>

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace {

// Qt::TabFocus lets the Tab key reach the view but not a click. A view that wants the focus on a
// click has to call MakeFocus itself.
void apply_focus_policy(BView::Data* data)
{
	data->widget->setFocusPolicy((data->flags & B_NAVIGABLE) != 0 ? Qt::TabFocus : Qt::NoFocus);
}

// Goes from parent to child. The window and handler are set before the hook, so AttachedToWindow
// can already use Window().
void attach_tree(BView* view, BWindow* window)
{
	BView::Data* data = ViewAccess::DataOf(view);
	data->window = window;
	window->AddHandler(view);
	view->AttachedToWindow();
	for (size_t i = 0; i < data->children.size(); i++)
		attach_tree(data->children[i], window);
}

// Runs after attach_tree has covered the tree, children first, so AllAttached finds everything
// below the view attached.
void all_attached(BView* view)
{
	BView::Data* data = ViewAccess::DataOf(view);
	for (size_t i = 0; i < data->children.size(); i++)
		all_attached(data->children[i]);
	view->AllAttached();
}

// Parent first, with the window still set, so the hooks can reach it. Indexes are used because a
// hook may change the vector and invalidate iterators.
void detach_hooks(BView* view)
{
	BView::Data* data = ViewAccess::DataOf(view);
	view->DetachedFromWindow();
	for (size_t i = 0; i < data->children.size(); i++)
		detach_hooks(data->children[i]);
}

void all_detached(BView* view)
{
	BView::Data* data = ViewAccess::DataOf(view);
	for (size_t i = 0; i < data->children.size(); i++)
		all_detached(data->children[i]);
	view->AllDetached();
}

// Calls no detach hooks. The window's focus record is cleared before the pointer to the window
// goes, so it does not go on naming a view that has left.
void forget_window(BView* view)
{
	BView::Data* data = ViewAccess::DataOf(view);
	for (BView* child : data->children)
		forget_window(child);
	if (data->window == nullptr)
		return;
	if (data->window->CurrentFocus() == view)
		WindowAccess::SetFocus(data->window, nullptr);
	data->window->RemoveHandler(view);
	data->window = nullptr;
}

} // namespace

void ViewAccess::Init(BView* view, BRect frame, uint32 resizingMode, uint32 flags)
{
	BView::Data* data = new BView::Data;
	view->fData = data;
	data->frame = frame;
	data->resizingMode = resizingMode;
	data->flags = flags;
	data->font = *be_plain_font;
	data->widget = new ViewBridge(view);
	if (view->Name() != nullptr)
		data->widget->setObjectName(QString::fromUtf8(view->Name()));
	// Tells Qt not to erase the background before painting, so the paint code has to cover all the
	// pixels it is asked for.
	data->widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
	apply_focus_policy(data);
	ViewAccess::SyncGeometry(view);
}

QWidget* ViewAccess::Widget(const BView* view)
{
	return view->fData->widget;
}

// Gives null for a null widget and for one that is not a ViewBridge, such as a native control's
// own widget.
BView* ViewAccess::FromWidget(const QWidget* widget)
{
	const ViewBridge* bridge = dynamic_cast<const ViewBridge*>(widget);
	return bridge != nullptr ? bridge->Owner() : nullptr;
}

// Makes `view` the root that the window's views hang from. No attach hooks run for it. Since its
// window is set here, a child added later is attached at once. The explicit show is needed because
// setParent hides a widget.
void ViewAccess::MakeTopView(BView* view, BWindow* window, QWidget* host)
{
	BView::Data* data = view->fData;
	data->isTopView = true;
	data->widget->setParent(host);
	ViewAccess::SyncGeometry(view);
	data->widget->show();
	view->SetNextHandler(window);
	data->window = window;
	window->AddHandler(view);
}

// Input goes through the window's message queue with the view as its handler. With no window it is
// dropped.
void ViewAccess::PostInput(BView* view, BMessage* message)
{
	BWindow* window = view->fData->window;
	if (window != nullptr)
		window->PostMessage(message, view);
}

void ViewAccess::FocusTaken(BView* view, const QFocusEvent* event)
{
	BWindow* window = view->fData->window;
	if (window == nullptr)
		return;
	// Read before SetFocus overwrites it. On a Tab from one view to another, the first gets
	// MakeFocus(false) and the second MakeFocus(true), so overrides of MakeFocus hear of it.
	// MakeFocus itself uses OtherFocusReason, so the focus event it causes returns early here and
	// does not loop.
	BView* previous = window->CurrentFocus();
	WindowAccess::SetFocus(window, view);
	bool navigated = event->reason() == Qt::TabFocusReason
		|| event->reason() == Qt::BacktabFocusReason;
	if (!navigated || previous == view)
		return;
	if (previous != nullptr)
		previous->MakeFocus(false);
	view->MakeFocus(true);
}

void ViewAccess::ReleaseFocus(BView* view)
{
	// Left to itself, Qt passes the focus on along its tab chain, to whatever follows in the
	// window: often a field, which then selects all its text as if the user had tabbed into
	// it, and the next key replaces that text. The focus goes outward instead.
	QWidget* widget = view->fData->widget;
	// The window's focus widget is known even while the window is inactive, so a view hidden then
	// gives up its claim too. If the focus lies outside this view's tree, there is nothing to
	// release.
	QWidget* focus = widget->window()->focusWidget();
	if (focus == nullptr || (focus != widget && !widget->isAncestorOf(focus)))
		return;
	// The nearest enclosing view that is navigable, shown and enabled takes the focus. The top
	// view is passed over, and if no other view qualifies the window is left with no focus.
	for (BView* around = view->fData->parent; around != nullptr && !around->fData->isTopView;
		 around = around->fData->parent) {
		if ((around->fData->flags & B_NAVIGABLE) != 0 && !around->IsHidden()
			&& around->fData->widget->isEnabled()) {
			around->MakeFocus(true);
			return;
		}
	}
	BWindow* window = view->fData->window;
	if (window != nullptr)
		WindowAccess::SetFocus(window, nullptr);
	focus->clearFocus();
}

void ViewAccess::NotifyActivated(BView* view, bool active)
{
	if (!view->fData->isTopView)
		view->WindowActivated(active);
	// Copied because a WindowActivated hook may add or remove children, which would invalidate a
	// loop over the real vector.
	std::vector<BView*> children = view->fData->children;
	for (BView* child : children)
		NotifyActivated(child, active);
}

// With `hooks` set, the whole tree hears DetachedFromWindow and then AllDetached while Window()
// still answers; forget_window must come last. A tree without a window gets no hooks.
void ViewAccess::Detach(BView* view, bool hooks)
{
	if (view->fData->window == nullptr)
		return;
	if (hooks) {
		detach_hooks(view);
		all_detached(view);
	}
	forget_window(view);
}

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	: BHandler(name), fData(nullptr)
{
	ViewAccess::Init(this, frame, resizingMode, flags);
}

BView::~BView()
{
	// Either way the window forgets this tree before anything is freed. The derived part is
	// already destroyed, so hooks called on this view reach BView's empty versions.
	if (fData->parent != nullptr)
		fData->parent->RemoveChild(this);
	else
		ViewAccess::Detach(this, false);
	// The list is emptied and each parent link cut before the delete, or the child's destructor
	// would call RemoveChild and erase from the vector being walked. Children go before this
	// view's widget, since deleting a QWidget also deletes the widgets inside it.
	std::vector<BView*> children;
	children.swap(fData->children);
	for (BView* child : children) {
		child->fData->parent = nullptr;
		delete child;
	}
	fData->widget->Disown();
	// Qt drops the widget's accessibility adapter with the widget, after this view is gone.
	if (fData->accessibleInterface != nullptr)
		fData->accessibleInterface->Forget();
	delete fData->widget;
	delete fData;
}

// This hook and those down to WindowActivated are empty, so a subclass overrides just the ones it
// needs.
void BView::AttachedToWindow()
{
}

void BView::AllAttached()
{
}

void BView::DetachedFromWindow()
{
}

void BView::AllDetached()
{
}

void BView::Draw(BRect)
{
}

void BView::MouseDown(BPoint)
{
}

void BView::MouseUp(BPoint)
{
}

void BView::MouseMoved(BPoint, uint32, const BMessage*)
{
}

void BView::KeyDown(const char*, int32)
{
}

void BView::KeyUp(const char*, int32)
{
}

void BView::FrameMoved(BPoint)
{
}

void BView::FrameResized(float, float)
{
}

void BView::WindowActivated(bool)
{
}

namespace {

// The bar of a scroll view that scrolls `view`: a sibling that names it as its target.
BScrollBar* vertical_bar_of(const BView* view)
{
	BView* parent = view->Parent();
	for (int32 i = 0; parent != nullptr && i < parent->CountChildren(); i++) {
		BScrollBar* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
		if (bar != nullptr && bar->Target() == view && bar->Orientation() == B_VERTICAL)
			return bar;
	}
	return nullptr;
}

} // namespace

void BView::MessageReceived(BMessage* message)
{
	// A wheel turned over a view that has no scrolling of its own goes up the chain until a
	// view with a scroll bar takes it, as over the boxes inside a scrolled container. A bar
	// that cannot move that way, such as an empty text's, lets it go on to the views around.
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		if (BScrollBar* bar = vertical_bar_of(this)) {
			float delta = message->GetFloat("wheel_delta_y", 0);
			float small = 0;
			float large = 0;
			bar->GetSteps(&small, &large);
			float before = bar->Value();
			// Three small steps a notch, as Qt's own widgets scroll.
			bar->SetValue(before + delta * small * 3);
			// A delta of 0, also the result when the field is absent, ends here.
			if (bar->Value() != before || delta == 0)
				return;
		}
	}
	BHandler::MessageReceived(message);
}

void BView::AddChild(BView* child, BView* before)
{
	// A child must be free of any parent, so callers moving a view remove it first. A refused call
	// leaves both views as they were.
	if (child == nullptr || child == this || child->fData->parent != nullptr
		|| child->fData->isTopView) {
		_debuggerAssert(__FILE__, __LINE__, "AddChild: the view cannot be added here");
		return;
	}
	// Adding an ancestor would close the tree into a ring, and loops that climb the parents, like
	// the one in IsHidden, would not end.
	for (BView* ancestor = this; ancestor != nullptr; ancestor = ancestor->fData->parent) {
		if (ancestor == child) {
			_debuggerAssert(__FILE__, __LINE__, "AddChild: a view cannot hold its ancestor");
			return;
		}
	}

	std::vector<BView*>& children = fData->children;
	// A `before` that is not a child here is not found, which leaves end(), so the new child is
	// appended.
	auto position = std::find(children.begin(), children.end(), before);
	if (before == nullptr)
		position = children.end();
	position = children.insert(position, child);
	child->fData->parent = this;

	ViewBridge* widget = child->fData->widget;
	widget->setParent(fData->widget);
	ViewAccess::SyncGeometry(child);
	// Stacking follows list order, with later children on top. Adding B before C in the list A, C
	// gives A, B, C, with B's widget directly under C's.
	if (position + 1 != children.end())
		widget->stackUnder((*(position + 1))->fData->widget);
	else
		widget->raise();
	if (child->fData->hideLevel == 0)
		widget->show();

	// Linked before attaching, so that the attach hooks find the handler chain in place.
	child->SetNextHandler(this);
	if (fData->window != nullptr) {
		attach_tree(child, fData->window);
		all_attached(child);
	}
}

// The child is not deleted; it passes back to the caller. Detaching comes first, while the parent
// link still stands, so the hooks can use both Parent() and Window().
bool BView::RemoveChild(BView* child)
{
	if (child == nullptr || child->fData->parent != this)
		return false;
	ViewAccess::Detach(child, true);
	std::vector<BView*>& children = fData->children;
	children.erase(std::find(children.begin(), children.end(), child));
	child->fData->parent = nullptr;
	child->SetNextHandler(nullptr);
	// Without a parent the widget is hidden until it is added again.
	child->fData->widget->setParent(nullptr);
	return true;
}

bool BView::RemoveSelf()
{
	// Uses the stored parent and not Parent(), which gives null for a view placed directly in the
	// window.
	return fData->parent != nullptr && fData->parent->RemoveChild(this);
}

int32 BView::CountChildren() const
{
	return static_cast<int32>(fData->children.size());
}

BView* BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return nullptr;
	return fData->children[static_cast<size_t>(index)];
}

BView* BView::NextSibling() const
{
	if (fData->parent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fData->parent->fData->children;
	// The search succeeds because AddChild and RemoveChild keep the parent link and the list in
	// step, so self + 1 is valid.
	auto self = std::find(siblings.begin(), siblings.end(), this);
	return self + 1 != siblings.end() ? *(self + 1) : nullptr;
}

BView* BView::PreviousSibling() const
{
	if (fData->parent == nullptr)
		return nullptr;
	const std::vector<BView*>& siblings = fData->parent->fData->children;
	auto self = std::find(siblings.begin(), siblings.end(), this);
	return self != siblings.begin() ? *(self - 1) : nullptr;
}

BView* BView::Parent() const
{
	// The top view is kept from callers: a view directly in the window appears to have no parent.
	if (fData->parent == nullptr || fData->parent->fData->isTopView)
		return nullptr;
	return fData->parent;
}

BWindow* BView::Window() const
{
	return fData->window;
}

// Searches depth first, starting with this view itself, so among duplicate names the first in that
// order wins.
BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	if (Name() != nullptr && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fData->children) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return nullptr;
}

void BView::Hide()
{
	// Calls nest: after two Hides it takes two Shows to bring the view back, and just the first
	// Hide touches the widget.
	if (++fData->hideLevel != 1)
		return;
	// Must come before hide(), because Qt moves the focus on by itself when the focused widget
	// disappears.
	ViewAccess::ReleaseFocus(this);
	fData->widget->hide();
}

void BView::Show()
{
	// A Show without a matching Hide is ignored, so the level does not fall below zero.
	if (fData->hideLevel == 0)
		return;
	// A view without parent has no place to show in; it shows when it is added.
	if (--fData->hideLevel == 0 && fData->parent != nullptr)
		fData->widget->show();
}

bool BView::IsHidden() const
{
	// A view counts as hidden when any view around it is, even if its own level is 0.
	for (const BView* view = this; view != nullptr; view = view->fData->parent) {
		if (view->fData->hideLevel > 0)
			return true;
	}
	return false;
}

uint32 BView::ResizingMode() const
{
	return fData->resizingMode;
}

void BView::SetResizingMode(uint32 mode)
{
	fData->resizingMode = mode;
}

uint32 BView::Flags() const
{
	return fData->flags;
}

void BView::SetFlags(uint32 flags)
{
	fData->flags = flags;
	apply_focus_policy(fData);
	fData->widget->update();
}

void BView::Invalidate()
{
	fData->widget->update();
}

void BView::Invalidate(BRect rect)
{
	if (!rect.IsValid())
		return;
	// The rectangle is in view coordinates, which scrolling shifts against the widget's. With an
	// origin of y = 100, a top of 120 lies at 20 in the widget.
	fData->widget->update(to_qt(rect.OffsetByCopy(-fData->origin.x, -fData->origin.y)));
}

void BView::MakeFocus(bool focus)
{
	BWindow* window = fData->window;
	if (window == nullptr)
		return;
	if (focus) {
		// Recorded before setFocus, so when the focus event reaches FocusTaken this view is
		// already the current one.
		WindowAccess::SetFocus(window, this);
		fData->widget->setFocus(Qt::OtherFocusReason);
	} else if (window->CurrentFocus() == this) {
		// Reached just when this view holds the focus, so a late MakeFocus(false) does not take it
		// from another view.
		WindowAccess::SetFocus(window, nullptr);
		fData->widget->clearFocus();
	}
}

bool BView::IsFocus() const
{
	return fData->window != nullptr && fData->window->CurrentFocus() == this;
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
	// Reads the pointer as it is now, not from queued messages, and adds the origin to turn widget
	// coordinates into view ones. Either pointer may be null, and the last argument is ignored.
	if (location != nullptr)
		*location = from_qt(fData->widget->mapFromGlobal(QCursor::pos())) + fData->origin;
	if (buttons != nullptr)
		*buttons = static_cast<uint32>(buttons_from_qt(QGuiApplication::mouseButtons()));
}

bool BView::LockLooper()
{
	return BHandler::LockLooper();
}

void BView::UnlockLooper()
{
	BHandler::UnlockLooper();
}
