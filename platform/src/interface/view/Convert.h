// The one place where the platform's geometry and colours meet Qt's. BRect edges are inclusive,
// and so are QRect's, so a BRect (l, t, r, b) is the QRect from (l, t) to (r, b).
#ifndef PLATFORM_CONVERT_H
#define PLATFORM_CONVERT_H

#include <interface/GraphicsDefs.h>
#include <interface/Point.h>
#include <interface/Rect.h>

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <cmath>

// Whole pixels: each edge is floored, so a fractional rectangle covers the pixels its edges
// fall in.
inline QRect to_qt(const BRect& rect)
{
	return QRect(QPoint(static_cast<int>(std::floor(rect.left)), static_cast<int>(std::floor(rect.top))),
		QPoint(static_cast<int>(std::floor(rect.right)), static_cast<int>(std::floor(rect.bottom))));
}

inline BRect from_qt(const QRect& rect)
{
	return BRect(rect.left(), rect.top(), rect.right(), rect.bottom());
}

inline QPointF to_qt(const BPoint& point)
{
	return QPointF(point.x, point.y);
}

inline BPoint from_qt(const QPoint& point)
{
	return BPoint(point.x(), point.y());
}

inline BPoint from_qt(const QPointF& point)
{
	return BPoint(static_cast<float>(point.x()), static_cast<float>(point.y()));
}

inline QColor to_qt(const rgb_color& color)
{
	return QColor(color.red, color.green, color.blue, color.alpha);
}

inline rgb_color from_qt(const QColor& color)
{
	QColor rgb = color.toRgb();
	return rgb_color{static_cast<uint8>(rgb.red()), static_cast<uint8>(rgb.green()),
		static_cast<uint8>(rgb.blue()), static_cast<uint8>(rgb.alpha())};
}

#endif
