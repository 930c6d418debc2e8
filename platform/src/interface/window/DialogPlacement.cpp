/*
 * Finds the window a dialog belongs to and moves the dialog over it. The search goes from the most
 * specific candidate, the looper passed in, to the least, the first visible top-level widget, and
 * takes only shown windows as a looper's own. Its result may be null, which centre_over accepts by
 * leaving the dialog where it is.
 */
#include "interface/window/DialogPlacement.h"

#include "interface/window/WindowPrivate.h"

#include <app/Looper.h>
#include <interface/Window.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QWidget* shown_window_of(const BLooper* looper)
{
	const BWindow* window = dynamic_cast<const BWindow*>(looper);
	// The cast also yields null for a null looper, so callers need not test for one.
	if (window == nullptr)
		return nullptr;
	QWidget* widget = WindowAccess::Widget(window);
	return widget->isVisible() ? widget : nullptr;
}

} // namespace

QWidget* owner_window(const BLooper* looper)
{
	if (QWidget* window = shown_window_of(looper))
		return window;
	if (QWidget* window = shown_window_of(BLooper::_CurrentLooper()))
		return window;
	if (QWidget* active = QApplication::activeWindow())
		return active;
	for (QWidget* widget : QApplication::topLevelWidgets()) {
		if (widget->isVisible() && widget->isWindow())
			return widget;
	}
	return nullptr;
}

void centre_over(QWidget* dialog, const QWidget* owner)
{
	if (owner == nullptr)
		return;
	// A dialog that has not shown yet has no frame; the owner's is the best guess of it.
	QRect ownerFrame = owner->frameGeometry();
	QRect ownerClient = owner->geometry();
	QSize margins(ownerFrame.width() - ownerClient.width(),
		ownerFrame.height() - ownerClient.height());
	QSize frameSize = dialog->isVisible() ? dialog->frameGeometry().size()
		: dialog->size() + margins;

	QPoint topLeft(ownerFrame.center().x() - frameSize.width() / 2,
		ownerFrame.center().y() - frameSize.height() / 2);
	// QRect::right() is left + width - 1, hence the + 1: on an area from 0 to 1919, a frame 400
	// wide may start anywhere from 0 to 1520. A dialog larger than the area would make the upper
	// bound smaller than the lower, which std::clamp does not allow; std::max prevents that and
	// pins the dialog to the left or top edge.
	if (QScreen* screen = owner->screen()) {
		QRect area = screen->availableGeometry();
		topLeft.setX(std::clamp(topLeft.x(), area.left(),
			std::max(area.left(), area.right() + 1 - frameSize.width())));
		topLeft.setY(std::clamp(topLeft.y(), area.top(),
			std::max(area.top(), area.bottom() + 1 - frameSize.height())));
	}
	// A top-level widget's position is that of its frame.
	dialog->move(topLeft);
}
