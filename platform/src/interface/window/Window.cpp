/*
 * Implements BWindow on top of a Qt widget and an internal top view that parents the window's
 * views. Input and activation arrive as messages, and DispatchMessage turns them into hook calls.
 * Geometry changes, whether made by Qt or by the program, pass through WindowAccess, which
 * compares them with reportedFrame so that a hook runs only for a real change. Every window is
 * also entered in a shared list, which decides when the application is asked to quit and what
 * DestroyAll deletes.
 */
#include <interface/Window.h>

#include "interface/view/Convert.h"
#include "interface/view/ViewPrivate.h"
#include "interface/window/WindowPrivate.h"
#include "interface/window/WindowWidget.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>
#include <interface/View.h>

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Live windows in the order of their creation; GUI thread only.
std::vector<BWindow*>& all_windows()
{
	static std::vector<BWindow*> windows;
	return windows;
}

// The window's own top view: the parent of the views added to the window.
class TopView : public BView {
public:
	explicit TopView(BRect frame) : BView(frame, nullptr, B_FOLLOW_ALL, 0)
	{
		SetViewColor(B_TRANSPARENT_COLOR);
	}
};

} // namespace

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspace)
	: BLooper(title), fData(new Data)
{
	fData->title = title != nullptr ? title : "";
	fData->look = look;
	fData->feel = feel;
	fData->flags = flags;
	fData->workspaces = workspace;

	fData->widget = new WindowWidget(this);
	QWidget* widget = fData->widget;
	widget->setWindowFlags(qt_window_flags(look, feel, flags));
	// All three modal feels block the whole application. Qt applies a changed modality only when a
	// widget is next shown, so this is settled while the window is still hidden.
	if (feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL
		|| feel == B_MODAL_SUBSET_WINDOW_FEEL)
		widget->setWindowModality(Qt::ApplicationModal);
	widget->setWindowTitle(QString::fromStdString(fData->title));
	QRect geometry = to_qt(frame);
	widget->setGeometry(geometry);
	// Has to follow setGeometry, because it freezes whatever size the widget has at this moment.
	apply_size_constraints(widget, flags);

	fData->reportedFrame = Frame();
	// BRect edges are inclusive: a widget 200 pixels wide gets a right edge of 199, and Width() is
	// then 199 as well.
	fData->topView = new TopView(BRect(0, 0, geometry.width() - 1, geometry.height() - 1));
	ViewAccess::MakeTopView(fData->topView, this, widget);
	all_windows().push_back(this);
}

BWindow::~BWindow()
{
	std::vector<BWindow*>& windows = all_windows();
	windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
	// Read before fData is deleted. This window has already left the list, so an empty list means
	// it was the last one.
	bool quitApplication = windows.empty() || (fData->flags & B_QUIT_ON_WINDOW_CLOSE) != 0;

	// Comes first: without an owner the widget's event handlers no longer call into the window, so
	// hiding and deleting the widget cannot reach an object that is being torn down.
	fData->widget->Disown();
	fData->widget->hide();
	// Detach while the views are whole, so that their hooks run; then destroy them.
	BView* top = fData->topView;
	while (top->CountChildren() > 0) {
		BView* child = top->ChildAt(top->CountChildren() - 1);
		top->RemoveChild(child);
		delete child;
	}
	delete top;
	delete fData->widget;
	delete fData;

	if (quitApplication && be_app != nullptr && be_app->IsRunning())
		be_app->PostMessage(B_QUIT_REQUESTED);
}

void BWindow::Show()
{
	// Show and Hide nest through hideLevel, which starts at 1. After two Hides on a shown window
	// the level is 2; the first Show brings it to 1 and the widget stays hidden, the second shows
	// it. A surplus Show is ignored rather than counted.
	if (fData->hideLevel == 0)
		return;
	if (--fData->hideLevel == 0)
		fData->widget->show();
}

void BWindow::Hide()
{
	if (++fData->hideLevel == 1)
		fData->widget->hide();
}

bool BWindow::IsHidden() const
{
	return fData->hideLevel > 0;
}

void BWindow::Activate(bool active)
{
	if (active && !IsHidden()) {
		fData->widget->raise();
		fData->widget->activateWindow();
	}
}

bool BWindow::IsActive() const
{
	return fData->active;
}

void BWindow::Quit()
{
	fData->widget->hide();
	BLooper::Quit();
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	if (message == nullptr || target == nullptr)
		return;
	BView* view = dynamic_cast<BView*>(target);
	BPoint where;
	// A case that returns has consumed the message. One that breaks, say because the target is not
	// a view or "where" is missing, leaves it to BLooper::DispatchMessage below.
	switch (message->what) {
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
			if (view == nullptr || message->FindPoint("where", &where) != B_OK)
				break;
			if (message->what == B_MOUSE_DOWN)
				view->MouseDown(where);
			else if (message->what == B_MOUSE_UP)
				view->MouseUp(where);
			else
				view->MouseMoved(where,
					static_cast<uint32>(message->GetInt32("be:transit", B_INSIDE_VIEW)),
					nullptr);
			return;
		case B_KEY_DOWN:
		case B_KEY_UP: {
			const char* bytes = nullptr;
			if (view == nullptr || message->FindString("bytes", &bytes) != B_OK)
				break;
			int32 length = static_cast<int32>(strlen(bytes));
			if (message->what == B_KEY_DOWN)
				view->KeyDown(bytes, length);
			else
				view->KeyUp(bytes, length);
			return;
		}
		case B_WINDOW_ACTIVATED:
			if (target != this)
				break;
			// Stored before the hooks run, so that IsActive() already gives the new state inside
			// them. It follows the last dispatched message, not Qt's state at the moment of
			// asking.
			fData->active = message->GetBool("active", false);
			WindowActivated(fData->active);
			ViewAccess::NotifyActivated(fData->topView, fData->active);
			return;
		default:
			break;
	}
	BLooper::DispatchMessage(message, target);
}

void BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BWindow::FrameMoved(BPoint)
{
}

void BWindow::FrameResized(float, float)
{
}

void BWindow::WindowActivated(bool)
{
}

BRect BWindow::Frame() const
{
	return from_qt(fData->widget->geometry());
}

BRect BWindow::Bounds() const
{
	return from_qt(fData->widget->rect());
}

void BWindow::MoveTo(BPoint where)
{
	QRect geometry = fData->widget->geometry();
	geometry.moveTopLeft(QPoint(static_cast<int>(where.x), static_cast<int>(where.y)));
	fData->widget->setGeometry(geometry);
	// Reports the move at once, even for a hidden window. If Qt sends its own event as well, the
	// position matches reportedFrame and FrameMoved is not called again.
	WindowAccess::WidgetMoved(this);
}

void BWindow::MoveBy(float dx, float dy)
{
	BRect frame = Frame();
	MoveTo(BPoint(frame.left + dx, frame.top + dy));
}

void BWindow::ResizeTo(float width, float height)
{
	QWidget* widget = fData->widget;
	// A window that is not resizable by the user can still be resized by the program.
	widget->setMinimumSize(0, 0);
	widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
	// Converts back from inclusive extents: a width of 199 asks for 200 pixels, so ResizeTo with
	// the current Bounds() extents changes nothing.
	widget->resize(static_cast<int>(width) + 1, static_cast<int>(height) + 1);
	// The limits were lifted for the resize; this locks the new size again on the axes the flags
	// fix.
	apply_size_constraints(widget, fData->flags);
	WindowAccess::WidgetResized(this);
}

void BWindow::ResizeBy(float dw, float dh)
{
	BRect bounds = Bounds();
	ResizeTo(bounds.Width() + dw, bounds.Height() + dh);
}

const char* BWindow::Title() const
{
	return fData->title.c_str();
}

void BWindow::SetTitle(const char* title)
{
	fData->title = title != nullptr ? title : "";
	SetName(title);
	fData->widget->setWindowTitle(QString::fromStdString(fData->title));
}

window_look BWindow::Look() const
{
	return fData->look;
}

window_feel BWindow::Feel() const
{
	return fData->feel;
}

uint32 BWindow::Flags() const
{
	return fData->flags;
}

uint32 BWindow::Workspaces() const
{
	return fData->workspaces;
}

void BWindow::AddChild(BView* child, BView* before)
{
	fData->topView->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
	return fData->topView->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
	return fData->topView->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
	return fData->topView->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
	// Starts at the children, so the internal top view itself is never returned.
	for (int32 i = 0; i < CountChildren(); i++) {
		if (BView* found = ChildAt(i)->FindView(name))
			return found;
	}
	return nullptr;
}

BView* BWindow::CurrentFocus() const
{
	return fData->focus;
}

QWidget* WindowAccess::Widget(const BWindow* window)
{
	return window->fData->widget;
}

BView* WindowAccess::TopView(const BWindow* window)
{
	return window->fData->topView;
}

void WindowAccess::SetFocus(BWindow* window, BView* view)
{
	window->fData->focus = view;
}

void WindowAccess::WidgetMoved(BWindow* window)
{
	BRect frame = window->Frame();
	BRect& reported = window->fData->reportedFrame;
	if (frame.LeftTop() == reported.LeftTop())
		return;
	// Updated before the hook, so that a FrameMoved that calls MoveTo is compared with the new
	// position; moving to the same place again then ends the recursion.
	reported.OffsetTo(frame.LeftTop());
	window->FrameMoved(frame.LeftTop());
}

void WindowAccess::WidgetResized(BWindow* window)
{
	// The constructor creates the top view after the widget, so until then there is no view to
	// size.
	if (window->fData->topView == nullptr)
		return;
	BRect bounds = window->Bounds();
	// Done even when the size was already reported, since reportedFrame governs only the hook.
	ViewAccess::SetFrame(window->fData->topView, bounds);
	BRect& reported = window->fData->reportedFrame;
	if (bounds.Width() == reported.Width() && bounds.Height() == reported.Height())
		return;
	// Only the far edges change, leaving the reported position to WidgetMoved: with left at 100, a
	// new Width() of 249 puts right at 349.
	reported.right = reported.left + bounds.Width();
	reported.bottom = reported.top + bounds.Height();
	window->FrameResized(bounds.Width(), bounds.Height());
}

void WindowAccess::DestroyAll()
{
	// Each destructor takes its window off the list, which is what ends the loop. The list is read
	// afresh on each pass, newest window first, so no iterator is held across a deletion.
	while (!all_windows().empty())
		delete all_windows().back();
}

int32 WindowAccess::CountWindows()
{
	return static_cast<int32>(all_windows().size());
}
