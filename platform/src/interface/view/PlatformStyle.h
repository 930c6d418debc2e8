#pragma once

#include <QProxyStyle>

// The controls' look: Qt's bevelled Windows style, whose aliased frames and flat fills are the
// platform's own and cost little to draw, with the scroll bar's track one solid tint of the
// panel. A patterned or gradient track is filled span by span, and Qt hands a fill of that many
// spans to a pool of threads it starts on first use: a tall scroll bar alone made the first
// frame wait for half a dozen new threads.
class PlatformStyle : public QProxyStyle {
public:
	PlatformStyle();

	void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
		const QWidget* widget) const override;
};
