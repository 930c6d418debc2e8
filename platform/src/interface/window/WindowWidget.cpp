/*
 * Passes a widget's Qt events on to its BWindow and translates window looks, feels and flags into
 * Qt's terms. Moves and resizes go directly through WindowAccess, while close requests and
 * activation changes are posted to the window's queue. Once Disown has cleared fOwner, events stop
 * here.
 */
#include "interface/window/WindowWidget.h"

#include "interface/window/WindowPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>

#include <QCloseEvent>
#include <QEvent>

void WindowWidget::closeEvent(QCloseEvent* event)
{
	// The window decides in its own queue; Qt must not close it meanwhile.
	event->ignore();
	if (fOwner != nullptr && (fOwner->Flags() & B_NOT_CLOSABLE) == 0)
		fOwner->PostMessage(B_QUIT_REQUESTED);
}

void WindowWidget::moveEvent(QMoveEvent* event)
{
	QWidget::moveEvent(event);
	if (fOwner != nullptr)
		WindowAccess::WidgetMoved(fOwner);
}

void WindowWidget::resizeEvent(QResizeEvent* event)
{
	QWidget::resizeEvent(event);
	if (fOwner != nullptr)
		WindowAccess::WidgetResized(fOwner);
}

void WindowWidget::changeEvent(QEvent* event)
{
	QWidget::changeEvent(event);
	if (fOwner == nullptr || event->type() != QEvent::ActivationChange)
		return;
	BMessage message(B_WINDOW_ACTIVATED);
	message.AddBool("active", isActiveWindow());
	fOwner->PostMessage(&message);
}

Qt::WindowFlags qt_window_flags(window_look look, window_feel feel, uint32 flags)
{
	Qt::WindowFlags result;
	switch (look) {
		case B_MODAL_WINDOW_LOOK:
			result = Qt::Dialog;
			break;
		case B_NO_BORDER_WINDOW_LOOK:
		case B_BORDERED_WINDOW_LOOK:
			result = Qt::Window | Qt::FramelessWindowHint;
			break;
		default:
			// The floating look keeps an ordinary title bar, so that the window shows in the
			// desktop's task list.
			result = Qt::Window;
			break;
	}
	if (feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_SUBSET_WINDOW_FEEL
		|| feel == B_FLOATING_ALL_WINDOW_FEEL)
		result |= Qt::WindowStaysOnTopHint;
	// Without a title bar there are no buttons to choose, but a floating feel has already added
	// its stay-on-top hint.
	if ((result & Qt::FramelessWindowHint) != 0)
		return result;
	// Qt::CustomizeWindowHint turns off Qt's default decorations, so a button whose hint is not
	// added below is really left out.
	result |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
	if ((flags & B_NOT_CLOSABLE) == 0)
		result |= Qt::WindowCloseButtonHint;
	if ((flags & B_NOT_MINIMIZABLE) == 0 && look != B_MODAL_WINDOW_LOOK)
		result |= Qt::WindowMinimizeButtonHint;
	if ((flags & (B_NOT_ZOOMABLE | B_NOT_RESIZABLE)) == 0 && look != B_MODAL_WINDOW_LOOK)
		result |= Qt::WindowMaximizeButtonHint;
	return result;
}

void apply_size_constraints(QWidget* widget, uint32 flags)
{
	QSize size = widget->size();
	bool fixedWidth = (flags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE)) != 0;
	bool fixedHeight = (flags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE)) != 0;
	// Equal minimum and maximum fix an axis. With B_NOT_H_RESIZABLE alone, a 300 by 200 widget
	// gets a width limited to exactly 300 and a height free from 0 to QWIDGETSIZE_MAX.
	widget->setMinimumSize(fixedWidth ? size.width() : 0, fixedHeight ? size.height() : 0);
	widget->setMaximumSize(fixedWidth ? size.width() : QWIDGETSIZE_MAX,
		fixedHeight ? size.height() : QWIDGETSIZE_MAX);
}
