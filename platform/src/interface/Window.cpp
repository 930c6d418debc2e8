/*
 * Puts a BWindow on top of a top-level Qt widget. The constructor builds the widget hidden;
 * showing, hiding and geometry queries then go straight to it, while the title is also kept as a
 * string. A close request travels back from Qt to the owner's QuitRequested, whose answer accepts
 * or ignores the event.
 */
#include <interface/Window.h>

#include "interface/Convert.h"

#include <QCloseEvent>
#include <QWidget>

#include <string>

namespace {

class QtWindow : public QWidget {
public:
	explicit QtWindow(BWindow* owner) : fOwner(owner) {}

protected:
	void closeEvent(QCloseEvent* event) override
	{
		// Accepting only hides the widget; the BWindow lives on until it is deleted.
		if (fOwner->QuitRequested())
			event->accept();
		else
			event->ignore();
	}

private:
	BWindow* fOwner;
};

} // namespace

struct BWindow::Private {
	QtWindow* widget = nullptr;
	std::string title;
};

BWindow::BWindow(BRect frame, const char* title, window_look, window_feel, uint32 flags, uint32)
	: fPrivate(new Private)
{
	fPrivate->title = title != nullptr ? title : "";
	fPrivate->widget = new QtWindow(this);
	fPrivate->widget->setWindowTitle(QString::fromStdString(fPrivate->title));
	QRect geometry = to_qt(frame);
	fPrivate->widget->move(geometry.topLeft());
	if ((flags & B_NOT_RESIZABLE) != 0) {
		fPrivate->widget->setFixedSize(geometry.size());
		Qt::WindowFlags windowFlags = fPrivate->widget->windowFlags();
		windowFlags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
			| Qt::WindowMinimizeButtonHint;
		windowFlags &= ~Qt::WindowMaximizeButtonHint;
		// Qt hides a widget when its flags are set, so this comes before any Show.
		fPrivate->widget->setWindowFlags(windowFlags);
	} else {
		fPrivate->widget->resize(geometry.size());
	}
}

BWindow::~BWindow()
{
	delete fPrivate->widget;
	delete fPrivate;
}

void BWindow::Show()
{
	fPrivate->widget->show();
}

void BWindow::Hide()
{
	fPrivate->widget->hide();
}

bool BWindow::QuitRequested()
{
	return true;
}

BRect BWindow::Frame() const
{
	return from_qt(fPrivate->widget->geometry());
}

BRect BWindow::Bounds() const
{
	return from_qt(fPrivate->widget->rect());
}

const char* BWindow::Title() const
{
	return fPrivate->title.c_str();
}
