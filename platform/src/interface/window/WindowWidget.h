// The top-level widget of a window, and how window looks, feels and flags map onto Qt's.
#ifndef PLATFORM_WINDOW_WIDGET_H
#define PLATFORM_WINDOW_WIDGET_H

#include <interface/Window.h>

#include <QWidget>

// Reports closing, moving, resizing and activation to its window.
class WindowWidget : public QWidget {
public:
	explicit WindowWidget(BWindow* owner) : fOwner(owner) {}

	void Disown() { fOwner = nullptr; }

protected:
	void closeEvent(QCloseEvent* event) override;
	void moveEvent(QMoveEvent* event) override;
	void resizeEvent(QResizeEvent* event) override;
	void changeEvent(QEvent* event) override;

private:
	BWindow* fOwner;
};

Qt::WindowFlags qt_window_flags(window_look look, window_feel feel, uint32 flags);
// Fixes the widget's current size along the axes the flags make unresizable.
void apply_size_constraints(QWidget* widget, uint32 flags);

#endif
