// The GUI layer's side of BView: its state, its widget, and what the event bridge, the window
// and the accessibility adapter need of it.
#ifndef PLATFORM_VIEW_PRIVATE_H
#define PLATFORM_VIEW_PRIVATE_H

#include <interface/Accessible.h>
#include <interface/View.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFocusEvent;
class QScrollBar;
class QPainter;
class QPaintEvent;
class QWidget;
class ViewBridge;
class ViewAccessibleInterface;

struct BView::Data {
	ViewBridge* widget = nullptr;
	BView* parent = nullptr;
	std::vector<BView*> children;
	BWindow* window = nullptr;
	// The window's own top view; never seen as a parent.
	bool isTopView = false;

	BRect frame;
	BPoint origin;
	uint32 resizingMode = 0;
	uint32 flags = 0;
	int32 hideLevel = 0;

	rgb_color viewColor = {255, 255, 255, 255};
	rgb_color highColor = {0, 0, 0, 255};
	rgb_color lowColor = {255, 255, 255, 255};
	BFont font;
	float penSize = 1;
	BPoint penLocation;
	// Set while Draw runs.
	QPainter* painter = nullptr;

	// A native control's Qt widget, covering the bridge (see NativeControl.h).
	QWidget* nativeWidget = nullptr;
	// Set by views that scroll themselves (lists, text views): a BScrollView around such a
	// target shows the ranges and values of these bars instead of driving ScrollTo.
	QScrollBar* ownVerticalBar = nullptr;
	QScrollBar* ownHorizontalBar = nullptr;

	std::unique_ptr<BAccessible> accessible;
	// Set with SetAccessibleName and SetAccessibleDescription.
	std::optional<std::string> accessibleName;
	std::optional<std::string> accessibleDescription;
	// What the accessible widget said before either was set, for when they are unset.
	std::optional<std::string> widgetName;
	std::optional<std::string> widgetDescription;
	// The adapter Qt made for the widget, while it exists.
	ViewAccessibleInterface* accessibleInterface = nullptr;
};

struct ViewAccess {
	// Shared by both constructors: the state and the widget of a new view.
	static void Init(BView* view, BRect frame, uint32 resizingMode, uint32 flags);
	static BView::Data* DataOf(const BView* view) { return view->fData; }
	static QWidget* Widget(const BView* view);
	// The view whose widget this is, or null.
	static BView* FromWidget(const QWidget* widget);

	// The window's top view: attached to `window` from the start, its widget inside `host`.
	static void MakeTopView(BView* view, BWindow* window, QWidget* host);
	// Places the widget over the frame, shifted by the parent's scroll origin.
	static void SyncGeometry(BView* view);
	// Moves and resizes the view; children follow by their resizing modes, and views with
	// B_FRAME_EVENTS hear of it.
	static void SetFrame(BView* view, BRect frame);
	// Runs the view colour fill and Draw for a paint event of the view's widget.
	static void Paint(BView* view, QPaintEvent* event);
	// A record made from an input event, delivered through the window's queue to the view.
	static void PostInput(BView* view, BMessage* message);
	// The view's widget took the keyboard focus. When Tab or Shift+Tab moved it there, the
	// MakeFocus hooks of both views are called, as the window's own navigation would.
	static void FocusTaken(BView* view, const QFocusEvent* event);
	// Before `view` is hidden or disabled: when it holds the keyboard focus, the focus goes to
	// the nearest view around it that takes the focus, or nowhere.
	static void ReleaseFocus(BView* view);
	// Calls WindowActivated on the view and its descendants.
	static void NotifyActivated(BView* view, bool active);
	// Calls DetachedFromWindow/AllDetached and forgets the window, without hooks when
	// `hooks` is false (for a view destroyed with its window).
	static void Detach(BView* view, bool hooks);
};

// Hooks that Qt calls run with the view's window locked, as every other call into a view does.
// Without a view or a window nothing is locked.
class HookLock {
public:
	explicit HookLock(BView* view) : fView(view), fLocked(view != nullptr && view->LockLooper()) {}
	~HookLock()
	{
		if (fLocked)
			fView->UnlockLooper();
	}
	HookLock(const HookLock&) = delete;
	HookLock& operator=(const HookLock&) = delete;

private:
	BView* fView;
	bool fLocked;
};

#endif
