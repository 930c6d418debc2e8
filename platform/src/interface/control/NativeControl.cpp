#include "interface/control/NativeControl.h"

#include "interface/view/ViewPrivate.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace {

// Keeps the native widget the size of the bridge.
class FillFilter : public QObject {
public:
	FillFilter(QWidget* bridge, QWidget* widget)
		: QObject(bridge), fWidget(widget)
	{
	}

	bool eventFilter(QObject* watched, QEvent* event) override
	{
		if (event->type() == QEvent::Resize && fWidget != nullptr)
			fWidget->setGeometry(static_cast<QWidget*>(watched)->rect());
		return false;
	}

private:
	// A view may delete its widget before its bridge goes.
	QPointer<QWidget> fWidget;
};

} // namespace

void embed_native_widget(BView* view, QWidget* widget)
{
	QWidget* bridge = ViewAccess::Widget(view);
	BView::Data* data = ViewAccess::DataOf(view);
	widget->setParent(bridge);
	widget->setGeometry(bridge->rect());
	widget->lower();
	widget->show();
	bridge->installEventFilter(new FillFilter(bridge, widget));
	data->nativeWidget = widget;
}

QWidget* native_widget(const BView* view)
{
	return ViewAccess::DataOf(view)->nativeWidget;
}
