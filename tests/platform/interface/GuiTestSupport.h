// Small fixtures shared by the GUI tests of the platform layer.
#ifndef QUORIN_GUI_TEST_SUPPORT_H
#define QUORIN_GUI_TEST_SUPPORT_H

#include <app/Messenger.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <functional>
#include <ostream>

// Readable rectangles in failure messages.
inline std::ostream& operator<<(std::ostream& out, const BRect& rect)
{
	return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", "
			   << rect.bottom << ")";
}

inline std::ostream& operator<<(std::ostream& out, const BPoint& point)
{
	return out << "(" << point.x << ", " << point.y << ")";
}

namespace quorin_test {

// Quits the window at the end of the scope unless the test got rid of it already.
template <typename Window = BWindow>
class WindowGuard {
public:
	explicit WindowGuard(Window* window) : fWindow(window), fMessenger(window) {}
	~WindowGuard()
	{
		if (fMessenger.IsValid())
			fWindow->Quit();
	}

	Window* operator->() const { return fWindow; }
	Window* get() const { return fWindow; }
	bool Alive() const { return fMessenger.IsValid(); }

private:
	WindowGuard(const WindowGuard&) = delete;
	WindowGuard& operator=(const WindowGuard&) = delete;

	Window* fWindow;
	BMessenger fMessenger;
};

inline BWindow* new_window(BRect frame = BRect(100, 100, 299, 199), const char* title = "test",
	uint32 flags = 0)
{
	return new BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, flags);
}

// A view whose Draw runs a function of the test.
class DrawingView : public BView {
public:
	DrawingView(BRect frame, std::function<void(BView*)> draw, uint32 flags = B_WILL_DRAW)
		: BView(frame, "drawing", B_FOLLOW_NONE, flags), fDraw(std::move(draw))
	{
	}

	void Draw(BRect) override
	{
		draws++;
		if (fDraw)
			fDraw(this);
	}

	int draws = 0;

private:
	std::function<void(BView*)> fDraw;
};

} // namespace quorin_test

#endif
