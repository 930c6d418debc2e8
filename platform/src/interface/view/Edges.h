// One-pixel frames as fills: a stroked outline is drawn pixel by pixel down its sides.
#ifndef PLATFORM_EDGES_H
#define PLATFORM_EDGES_H

#include <QColor>
#include <QPainter>
#include <QRect>

// The outermost pixels of `rect`: `shadow` along the top and left, `light` along the bottom
// and right, which take the two corners they share with the shadow.
inline void fill_edges(QPainter* painter, const QRect& rect, const QColor& shadow,
	const QColor& light)
{
	painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), shadow);
	painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), shadow);
	painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), light);
	painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), light);
}

#endif
