/*
 * Joins native Qt widgets to the views that host them. embed_control_widget places the widget and
 * then applies the focus rules, under which the bridge hands its focus to the widget and an event
 * filter reports focus back through ViewAccess. The remaining helpers handle Enter, escape labels
 * and convert Qt's pixel sizes to view sizes.
 */
#include "interface/control/ControlSupport.h"

#include "interface/control/NativeControl.h"
#include "interface/view/ViewPrivate.h"

#include <interface/View.h>

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QObject>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace {

// Tells the window which view has the focus when the native widget takes it; the bridge's
// own focus event never fires, as the widget is its focus proxy.
class FocusReporter : public QObject {
public:
	FocusReporter(QWidget* widget, BView* view) : QObject(widget), fView(view) {}

	bool eventFilter(QObject*, QEvent* event) override
	{
		if (event->type() == QEvent::FocusIn)
			ViewAccess::FocusTaken(fView, static_cast<QFocusEvent*>(event));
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
	apply_control_focus(view, widget);
}

void apply_control_focus(BView* view, QWidget* focusWidget)
{
	QWidget* bridge = ViewAccess::Widget(view);
	bool navigable = (view->Flags() & B_NAVIGABLE) != 0;
	focusWidget->setFocusPolicy(navigable ? Qt::TabFocus : Qt::NoFocus);
	bridge->setFocusPolicy(Qt::NoFocus);
	bridge->setFocusProxy(focusWidget);
	// The widget is the reporter's parent and deletes it.
	focusWidget->installEventFilter(new FocusReporter(focusWidget, view));
}

bool press_on_enter(QPushButton* button, QKeyEvent* event)
{
	bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
	// Shift and the keypad flag are ignored, so Shift+Enter clicks while Ctrl+Enter does not.
	Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
	if (!enter || held != Qt::NoModifier || event->isAutoRepeat())
		return false;
	event->accept();
	button->click();
	return true;
}

QString control_label(const char* label)
{
	return QString::fromUtf8(label != nullptr ? label : "").replace('&', QStringLiteral("&&"));
}

void grow_to_preferred_height(BView* view, const QWidget* widget, int extra)
{
	int wanted = widget->sizeHint().height() + extra;
	BRect frame = view->Frame();
	// A frame height of 19 spans 20 pixels; if 25 are wanted, the view is resized to height 24.
	if (frame.Height() + 1 < wanted)
		view->ResizeTo(frame.Width(), static_cast<float>(wanted - 1));
}

void preferred_size_of(const QWidget* widget, float* width, float* height)
{
	QSize hint = widget->sizeHint();
	// Null skips that dimension. A hint of 80 gives 79, and Qt's invalid -1 gives 0.
	if (width != nullptr)
		*width = static_cast<float>(std::max(0, hint.width() - 1));
	if (height != nullptr)
		*height = static_cast<float>(std::max(0, hint.height() - 1));
}
