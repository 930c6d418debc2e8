#include <interface/ScrollView.h>

#include "interface/view/Convert.h"
#include "interface/view/Edges.h"
#include "interface/control/NativeControl.h"
#include "interface/view/ViewPrivate.h"

#include <interface/InterfaceDefs.h>

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

float border_width(border_style border)
{
	return border == B_FANCY_BORDER ? 2 : border == B_PLAIN_BORDER ? 1 : 0;
}

BRect outer_frame(const BView* target, bool horizontal, bool vertical, border_style border)
{
	BRect frame = target->Frame();
	float width = border_width(border);
	frame.InsetBy(-width, -width);
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT;
	return frame;
}

// The border around the target and its bars: sunken for the fancy border, a line for the
// plain one. A widget of its own, since a scroll view is usually made without B_WILL_DRAW.
// While the target has the keyboard focus, the line next to it takes the navigation colour:
// the focus mark of a list or a text, which shows even when the list is empty.
class BorderWidget : public QWidget {
public:
	explicit BorderWidget(border_style border) : fBorder(border) {}

	void Watch(QWidget* focusWidget)
	{
		fFocusWidget = focusWidget;
		focusWidget->installEventFilter(this);
	}

	bool eventFilter(QObject*, QEvent* event) override
	{
		if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
			update();
		return false;
	}

protected:
	void paintEvent(QPaintEvent*) override
	{
		if (fBorder == B_NO_BORDER)
			return;
		QPainter painter(this);
		rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
		QRect outer = rect();
		bool focused = fFocusWidget != nullptr && fFocusWidget->hasFocus();
		QColor mark = to_qt(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		if (fBorder == B_PLAIN_BORDER) {
			QColor line = focused ? mark : to_qt(tint_color(panel, B_DARKEN_2_TINT));
			fill_edges(&painter, outer, line, line);
			return;
		}
		fill_edges(&painter, outer, to_qt(tint_color(panel, B_DARKEN_1_TINT)),
			to_qt(tint_color(panel, B_LIGHTEN_MAX_TINT)));
		QRect inner = outer.adjusted(1, 1, -1, -1);
		if (focused)
			fill_edges(&painter, inner, mark, mark);
		else
			fill_edges(&painter, inner, to_qt(tint_color(panel, B_DARKEN_4_TINT)), to_qt(panel));
	}

private:
	border_style fBorder;
	QPointer<QWidget> fFocusWidget;
};

} // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
	bool horizontal, bool vertical, border_style border)
	: BView(target != nullptr ? outer_frame(target, horizontal, vertical, border) : BRect(),
		  name, resizingMode, flags),
	  fHorizontal(nullptr),
	  fVertical(nullptr)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	BorderWidget* borderWidget = new BorderWidget(border);
	embed_native_widget(this, borderWidget);
	if (target == nullptr)
		return;
	// Controls hand their focus on to a widget of their own.
	QWidget* bridge = ViewAccess::Widget(target);
	borderWidget->Watch(bridge->focusProxy() != nullptr ? bridge->focusProxy() : bridge);
	float width = border_width(border);
	BRect frame = target->Frame();
	BRect inner(width, width, width + frame.Width(), width + frame.Height());
	if (target->Parent() != nullptr)
		target->RemoveSelf();
	target->MoveTo(width, width);
	AddChild(target);
	if (vertical) {
		BRect bar(inner.right + 1, inner.top, inner.right + B_V_SCROLL_BAR_WIDTH, inner.bottom);
		fVertical = new BScrollBar(bar, nullptr, target, 0, 0, B_VERTICAL);
		AddChild(fVertical);
	}
	if (horizontal) {
		BRect bar(inner.left, inner.bottom + 1, inner.right,
			inner.bottom + B_H_SCROLL_BAR_HEIGHT);
		fHorizontal = new BScrollBar(bar, nullptr, target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontal);
	}
}

BScrollView::~BScrollView()
{
	// The children go after this body; the bars must not reach a target that went first.
	if (fVertical != nullptr)
		fVertical->SetTarget(nullptr);
	if (fHorizontal != nullptr)
		fHorizontal->SetTarget(nullptr);
}

BScrollBar* BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_VERTICAL ? fVertical : fHorizontal;
}
