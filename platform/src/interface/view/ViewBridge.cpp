/*
 * Translates Qt widget events into BMessage records and passes them to ViewAccess::PostInput for
 * the owning view. Painting goes straight to ViewAccess::Paint, and the drag events to
 * handle_drag_event. The handlers share one piece of state, the owner pointer, which Disown()
 * clears; Qt may still deliver events to the widget after that, so it is tested before the view's
 * data is touched.
 */
#include "interface/view/ViewBridge.h"

#include "interface/view/Convert.h"
#include "interface/view/DragDrop.h"
#include "interface/view/ViewPrivate.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/InterfaceDefs.h>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

// Control sets two bits, so code testing for either the control or the command key sees it.
// Control with Shift gives B_SHIFT_KEY, B_CONTROL_KEY and B_COMMAND_KEY.
uint32 modifiers_from_qt(Qt::KeyboardModifiers modifiers)
{
	uint32 result = 0;
	if ((modifiers & Qt::ShiftModifier) != 0)
		result |= B_SHIFT_KEY;
	if ((modifiers & Qt::ControlModifier) != 0)
		result |= B_CONTROL_KEY | B_COMMAND_KEY;
	if ((modifiers & Qt::AltModifier) != 0)
		result |= B_OPTION_KEY;
	if ((modifiers & Qt::MetaModifier) != 0)
		result |= B_MENU_KEY;
	return result;
}

// Buttons beyond these three are dropped, so the result can be 0 while a side button is held.
int32 buttons_from_qt(Qt::MouseButtons buttons)
{
	int32 result = 0;
	if ((buttons & Qt::LeftButton) != 0)
		result |= B_PRIMARY_MOUSE_BUTTON;
	if ((buttons & Qt::RightButton) != 0)
		result |= B_SECONDARY_MOUSE_BUTTON;
	if ((buttons & Qt::MiddleButton) != 0)
		result |= B_TERTIARY_MOUSE_BUTTON;
	return result;
}

namespace {

// Keys that produce no text get the control byte the view system defines for them.
char special_key_byte(int key)
{
	switch (key) {
		case Qt::Key_Backspace: return B_BACKSPACE;
		case Qt::Key_Return:
		case Qt::Key_Enter: return B_ENTER;
		case Qt::Key_Tab:
		case Qt::Key_Backtab: return B_TAB;
		case Qt::Key_Escape: return B_ESCAPE;
		case Qt::Key_Left: return B_LEFT_ARROW;
		case Qt::Key_Right: return B_RIGHT_ARROW;
		case Qt::Key_Up: return B_UP_ARROW;
		case Qt::Key_Down: return B_DOWN_ARROW;
		case Qt::Key_Insert: return B_INSERT;
		case Qt::Key_Delete: return B_DELETE;
		case Qt::Key_Home: return B_HOME;
		case Qt::Key_End: return B_END;
		case Qt::Key_PageUp: return B_PAGE_UP;
		case Qt::Key_PageDown: return B_PAGE_DOWN;
		default:
			// The function keys share one byte; _PostKey() tells F1 to F12 apart in the "key"
			// field.
			if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
				return B_FUNCTION_KEY;
			return 0;
	}
}

BMessage transit_record(BView* view, QPointF position, uint32 transit, Qt::MouseButtons buttons)
{
	BMessage message(B_MOUSE_MOVED);
	// Adding the origin turns widget coordinates into the view's scrolled ones, the reverse of the
	// shift made when painting. With the origin at (0, 100), widget point (10, 5) is reported as
	// (10, 105).
	BPoint origin = ViewAccess::DataOf(view)->origin;
	message.AddPoint("where", from_qt(position) + origin);
	message.AddInt32("buttons", buttons_from_qt(buttons));
	message.AddInt32("be:transit", static_cast<int32>(transit));
	return message;
}

} // namespace

ViewBridge::ViewBridge(BView* owner)
	: fOwner(owner)
{
	// Without tracking, Qt reports moves only while a button is down.
	setMouseTracking(true);
	// Keeps Qt from giving the widget focus by click or Tab; a setFocus() call still works.
	setFocusPolicy(Qt::NoFocus);
	// Every view takes drops; native widgets that do not pass them on to their view's bridge.
	setAcceptDrops(true);
}

void ViewBridge::paintEvent(QPaintEvent* event)
{
	if (fOwner != nullptr)
		ViewAccess::Paint(fOwner, event);
}

void ViewBridge::_PostMouse(uint32 what, QMouseEvent* event, int32 clicks)
{
	// Accepted even without an owner, because Qt would otherwise offer the event to the parent
	// widget, which may be another view's bridge.
	event->accept();
	if (fOwner == nullptr)
		return;
	BMessage message(what);
	BPoint origin = ViewAccess::DataOf(fOwner)->origin;
	message.AddPoint("where", from_qt(event->position()) + origin);
	message.AddPoint("screen_where", from_qt(event->globalPosition()));
	// These are the buttons still held after the event, so the one just released is missing from a
	// B_MOUSE_UP record.
	message.AddInt32("buttons", buttons_from_qt(event->buttons()));
	message.AddInt32("modifiers", static_cast<int32>(modifiers_from_qt(event->modifiers())));
	// Qt's timestamp is in milliseconds and the record holds microseconds: 1500 becomes 1500000.
	message.AddInt64("when", static_cast<int64>(event->timestamp()) * 1000);
	// A count of 0, passed for releases and moves, leaves the field out.
	if (clicks > 0)
		message.AddInt32("clicks", clicks);
	if (what == B_MOUSE_MOVED)
		message.AddInt32("be:transit", B_INSIDE_VIEW);
	ViewAccess::PostInput(fOwner, &message);
}

void ViewBridge::mousePressEvent(QMouseEvent* event)
{
	_PostMouse(B_MOUSE_DOWN, event, 1);
}

void ViewBridge::mouseDoubleClickEvent(QMouseEvent* event)
{
	// Qt sends no second press for a double click, only this.
	_PostMouse(B_MOUSE_DOWN, event, 2);
}

void ViewBridge::mouseReleaseEvent(QMouseEvent* event)
{
	_PostMouse(B_MOUSE_UP, event, 0);
}

void ViewBridge::mouseMoveEvent(QMouseEvent* event)
{
	_PostMouse(B_MOUSE_MOVED, event, 0);
}

void ViewBridge::enterEvent(QEnterEvent* event)
{
	if (fOwner == nullptr)
		return;
	BMessage message = transit_record(fOwner, event->position(), B_ENTERED_VIEW,
		event->buttons());
	ViewAccess::PostInput(fOwner, &message);
}

void ViewBridge::leaveEvent(QEvent*)
{
	if (fOwner == nullptr)
		return;
	// A leave event carries neither position nor buttons, so both are read from the current global
	// state.
	BMessage message = transit_record(fOwner, mapFromGlobal(QCursor::pos()), B_EXITED_VIEW,
		QGuiApplication::mouseButtons());
	ViewAccess::PostInput(fOwner, &message);
}

void ViewBridge::wheelEvent(QWheelEvent* event)
{
	event->accept();
	if (fOwner == nullptr)
		return;
	// One notch is 1; positive values scroll down and right.
	BMessage message(B_MOUSE_WHEEL_CHANGED);
	// Qt counts 120 per notch, positive when the wheel turns away from the user, hence the
	// division and the minus: 120 becomes -1, and half a notch of -60 becomes 0.5.
	message.AddFloat("wheel_delta_x", static_cast<float>(-event->angleDelta().x() / 120.0));
	message.AddFloat("wheel_delta_y", static_cast<float>(-event->angleDelta().y() / 120.0));
	message.AddInt32("modifiers", static_cast<int32>(modifiers_from_qt(event->modifiers())));
	message.AddInt64("when", static_cast<int64>(event->timestamp()) * 1000);
	ViewAccess::PostInput(fOwner, &message);
}

// Posts a key record when the key yields at least one byte; otherwise the event is ignored, which
// lets Qt offer it to the parent widget.
void ViewBridge::_PostKey(uint32 what, QKeyEvent* event)
{
	if (fOwner == nullptr) {
		event->ignore();
		return;
	}
	QByteArray bytes;
	// The table is asked first because Qt supplies text of its own for some of these keys, such as
	// a carriage return for Return.
	if (char special = special_key_byte(event->key()); special != 0)
		bytes.append(special);
	else
		bytes = event->text().toUtf8();
	if (bytes.isEmpty()) {
		// A modifier alone: nothing for KeyDown.
		event->ignore();
		return;
	}
	event->accept();
	BMessage message(what);
	message.AddString("bytes", bytes.constData());
	// Going through uint8 keeps bytes above 127 positive: the first UTF-8 byte of "é" is stored as
	// 195, not -61.
	message.AddInt32("byte", static_cast<int32>(static_cast<uint8>(bytes[0])));
	message.AddInt32("raw_char", static_cast<int32>(static_cast<uint8>(bytes[0])));
	int32 key = static_cast<int32>(event->nativeScanCode());
	// Function keys say which one they are in the platform's codes.
	if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F12)
		key = B_F1_KEY + (event->key() - Qt::Key_F1);
	message.AddInt32("key", key);
	message.AddInt32("modifiers", static_cast<int32>(modifiers_from_qt(event->modifiers())));
	// A flag for auto-repeat, not a count of repeats.
	message.AddInt32("repeat", event->isAutoRepeat() ? 1 : 0);
	message.AddInt64("when", static_cast<int64>(event->timestamp()) * 1000);
	ViewAccess::PostInput(fOwner, &message);
}

void ViewBridge::keyPressEvent(QKeyEvent* event)
{
	_PostKey(B_KEY_DOWN, event);
}

void ViewBridge::keyReleaseEvent(QKeyEvent* event)
{
	_PostKey(B_KEY_UP, event);
}

void ViewBridge::focusInEvent(QFocusEvent* event)
{
	if (fOwner != nullptr)
		ViewAccess::FocusTaken(fOwner, event);
	// The base class gets the event even when the view is gone.
	QWidget::focusInEvent(event);
}

void ViewBridge::dragEnterEvent(QDragEnterEvent* event)
{
	// All four drag handlers pass the owner along untested, so handle_drag_event receives null
	// after Disown().
	handle_drag_event(fOwner, this, event);
}

void ViewBridge::dragMoveEvent(QDragMoveEvent* event)
{
	handle_drag_event(fOwner, this, event);
}

void ViewBridge::dragLeaveEvent(QDragLeaveEvent* event)
{
	handle_drag_event(fOwner, this, event);
}

void ViewBridge::dropEvent(QDropEvent* event)
{
	handle_drag_event(fOwner, this, event);
}
