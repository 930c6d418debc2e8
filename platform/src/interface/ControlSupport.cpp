#include "interface/ControlSupport.h"

#include "interface/NativeControl.h"
#include "interface/ViewPrivate.h"

#include <interface/View.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace {

// Tells the window which view has the focus when the native widget takes it; the bridge's
// own focus event never fires, as the widget is its focus proxy.
class FocusReporter : public QObject {
public:
	// Being a child of the widget, the reporter is deleted with it.
	FocusReporter(QWidget* widget, BView* view) : QObject(widget), fView(view) {}

	bool eventFilter(QObject*, QEvent* event) override
	{
		if (event->type() == QEvent::FocusIn)
			ViewAccess::FocusTaken(fView);
		// False lets the widget handle the event as well.
		return false;
	}

private:
	BView* fView;
};

} // namespace

void embed_control_widget(BView* view, QWidget* widget)
{
	embed_native_widget(view, widget);
	QWidget* bridge = ViewAccess::Widget(view);
	bool navigable = (view->Flags() & B_NAVIGABLE) != 0;
	widget->setFocusPolicy(navigable ? Qt::TabFocus : Qt::NoFocus);
	bridge->setFocusPolicy(Qt::NoFocus);
	bridge->setFocusProxy(widget);
	widget->installEventFilter(new FocusReporter(widget, view));
}

void grow_to_preferred_height(BView* view, const QWidget* widget, int extra)
{
	int wanted = widget->sizeHint().height() + extra;
	BRect frame = view->Frame();
	// With 30 pixels wanted, a height of 24 covers 25 and grows to 29; a view already high enough
	// is never shrunk.
	if (frame.Height() + 1 < wanted)
		view->ResizeTo(frame.Width(), static_cast<float>(wanted - 1));
}

void preferred_size_of(const QWidget* widget, float* width, float* height)
{
	QSize hint = widget->sizeHint();
	// The clamp turns Qt's invalid hint of -1 into 0 instead of -2.
	if (width != nullptr)
		*width = static_cast<float>(std::max(0, hint.width() - 1));
	if (height != nullptr)
		*height = static_cast<float>(std::max(0, hint.height() - 1));
}
