// The one widget class behind every view: it turns Qt's paint and input events into Draw
// calls and input records, and drops into dropped records (see DragDrop.h). Native controls
// place their Qt widget inside their view's bridge.
#ifndef PLATFORM_VIEW_BRIDGE_H
#define PLATFORM_VIEW_BRIDGE_H

#include <support/SupportDefs.h>

#include <QWidget>

class BMessage;
class BView;

class ViewBridge : public QWidget {
public:
	explicit ViewBridge(BView* owner);

	BView* Owner() const { return fOwner; }
	// The view is going away; later events are dropped.
	void Disown() { fOwner = nullptr; }

protected:
	void paintEvent(QPaintEvent* event) override;
	void mousePressEvent(QMouseEvent* event) override;
	void mouseDoubleClickEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void mouseMoveEvent(QMouseEvent* event) override;
	void enterEvent(QEnterEvent* event) override;
	void leaveEvent(QEvent* event) override;
	void wheelEvent(QWheelEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;
	void keyReleaseEvent(QKeyEvent* event) override;
	void focusInEvent(QFocusEvent* event) override;
	void dragEnterEvent(QDragEnterEvent* event) override;
	void dragMoveEvent(QDragMoveEvent* event) override;
	void dragLeaveEvent(QDragLeaveEvent* event) override;
	void dropEvent(QDropEvent* event) override;

private:
	void _PostMouse(uint32 what, QMouseEvent* event, int32 clicks);
	void _PostKey(uint32 what, QKeyEvent* event);

	BView* fOwner;
};

// Our bits for Qt's keyboard modifiers and mouse buttons.
uint32 modifiers_from_qt(Qt::KeyboardModifiers modifiers);
int32 buttons_from_qt(Qt::MouseButtons buttons);

#endif
