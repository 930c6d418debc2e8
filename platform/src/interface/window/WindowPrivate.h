// The GUI layer's side of BWindow: its widget, its top view and its focus.
#ifndef PLATFORM_WINDOW_PRIVATE_H
#define PLATFORM_WINDOW_PRIVATE_H

#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/Window.h>

#include <memory>
#include <string>
#include <vector>

class QShortcut;
class QWidget;
class WindowWidget;

// One shortcut of a window; the Qt shortcut belongs to the window's widget.
struct WindowShortcut {
	uint32 key = 0;
	uint32 modifiers = 0;
	QShortcut* shortcut = nullptr;
	std::unique_ptr<BMessage> message;
	BMessenger target;
};

struct BWindow::Data {
	WindowWidget* widget = nullptr;
	BView* topView = nullptr;
	BView* focus = nullptr;
	std::string title;
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	uint32 flags = 0;
	uint32 workspaces = 0;
	int32 hideLevel = 1; // a new window is hidden
	bool active = false;
	// What the hooks were last told; Qt reports a hidden window's changes only when it shows.
	BRect reportedFrame;
	std::vector<std::unique_ptr<WindowShortcut>> shortcuts;
};

struct WindowAccess {
	static BWindow::Data* DataOf(const BWindow* window) { return window->fData; }
	static QWidget* Widget(const BWindow* window);
	static BView* TopView(const BWindow* window);
	static void SetFocus(BWindow* window, BView* view);
	// Called by the widget when Qt moved or resized it.
	static void WidgetMoved(BWindow* window);
	static void WidgetResized(BWindow* window);
	// Destroys every window that is left, without asking; for the end of Run.
	static void DestroyAll();
	static int32 CountWindows();
};

#endif
