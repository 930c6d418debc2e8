// A top-level window: a looper with a tree of views.
//
// The frame is the content area in screen coordinates, edges inclusive: BRect(50, 25, 770, 550)
// is a content area of 721 by 526 pixels at (50, 25); the title bar and border lie outside it.
// Closing the window (its close button, or the desktop's close shortcut) posts B_QUIT_REQUESTED
// to the window; the default handling asks QuitRequested() and, when it agrees, quits the
// window, which hides and destroys it. While the application runs, the quit of its last window
// (or of a window with B_QUIT_ON_WINDOW_CLOSE) asks the application to quit, since nothing
// would be left to quit it from.
#ifndef _INTERFACE_WINDOW_H
#define _INTERFACE_WINDOW_H

#include <app/Looper.h>
#include <interface/Rect.h>
#include <support/SupportDefs.h>

class BMessage;
class BView;

enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7,
};

enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_SUBSET_WINDOW_FEEL = 2,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_MODAL_ALL_WINDOW_FEEL = 3,
	B_FLOATING_SUBSET_WINDOW_FEEL = 5,
	B_FLOATING_APP_WINDOW_FEEL = 4,
	B_FLOATING_ALL_WINDOW_FEEL = 6,
};

enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_AVOID_FRONT = 0x00000080,
	B_AVOID_FOCUS = 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_OUTLINE_RESIZE = 0x00001000,
	B_NO_WORKSPACE_ACTIVATION = 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff

class BWindow : public BLooper {
public:
	// Looks: the modal look makes a dialog, the no-border and bordered looks drop the title
	// bar; the others are ordinary titled windows. Feels: the modal feels block input to the
	// application's other windows, the floating ones keep the window above them. Flags: not
	// resizable (or not resizable along one axis) fixes the size, not zoomable drops the
	// maximise button, not closable and not minimizable their buttons. The workspace is kept;
	// this desktop shows every window on the current one.
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	// Destroys the views (after DetachedFromWindow), then the window.
	~BWindow() override;

	// Showing nests like a view's: each Hide needs a Show.
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	void Activate(bool active = true);
	bool IsActive() const;

	// Hides the window and destroys it (see BLooper::Quit).
	void Quit() override;
	bool QuitRequested() override;
	void DispatchMessage(BMessage* message, BHandler* target) override;
	void MessageReceived(BMessage* message) override;
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);

	BRect Frame() const;
	BRect Bounds() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dw, float dh);

	const char* Title() const;
	void SetTitle(const char* title);
	window_look Look() const;
	window_feel Feel() const;
	uint32 Flags() const;
	uint32 Workspaces() const;

	// The views at the top of the window. Their Parent() is null; their next handler is the
	// window (through the window's own top view, which is not one of the children).
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	// The first view in the window named `name`, depth first.
	BView* FindView(const char* name) const;
	BView* CurrentFocus() const;

	// Ctrl plus `key` (a printable ASCII character, a letter in either case, or one of B_TAB,
	// B_PAGE_UP, B_PAGE_DOWN, B_HOME, B_END and the arrow keys) sends a copy of `message` to
	// `target`, which belongs to this window (null: the window itself), while the window is
	// the active one. The command key is always part of a shortcut; B_SHIFT_KEY and
	// B_OPTION_KEY (Alt) in `modifiers` add Shift and Alt. The window takes `message`; a
	// second shortcut for the same keys replaces the first.
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target = nullptr);
	void RemoveShortcut(uint32 key, uint32 modifiers);

	// The GUI layer's state behind the object; opaque outside the platform.
	struct Data;

private:
	friend struct WindowAccess;

	Data* fData;
};

#endif
