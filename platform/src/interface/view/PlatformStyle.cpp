#include "interface/view/PlatformStyle.h"

#include "interface/view/Convert.h"

#include <interface/InterfaceDefs.h>

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

PlatformStyle::PlatformStyle()
	: QProxyStyle(QStyleFactory::create("Windows"))
{
}

void PlatformStyle::drawControl(ControlElement element, const QStyleOption* option,
	QPainter* painter, const QWidget* widget) const
{
	// A bar with nothing to scroll is disabled and its knob fills the track: it shows the
	// track alone. Pressed, the track darkens one more step, as the page moves.
	bool track = element == CE_ScrollBarAddPage || element == CE_ScrollBarSubPage
		|| (element == CE_ScrollBarSlider && (option->state & State_Enabled) == 0);
	if (track) {
		bool pressed = element != CE_ScrollBarSlider && (option->state & State_Sunken) != 0;
		rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
		painter->fillRect(option->rect,
			to_qt(tint_color(panel, pressed ? B_DARKEN_2_TINT : B_DARKEN_1_TINT)));
		return;
	}
	QProxyStyle::drawControl(element, option, painter, widget);
}
