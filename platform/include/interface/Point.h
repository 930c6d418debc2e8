// A point in a view's or the screen's coordinate system.
#ifndef _INTERFACE_POINT_H
#define _INTERFACE_POINT_H

#include <support/SupportDefs.h>

// Pairs two float coordinates and does arithmetic on them component by component. BRect is only
// declared here because Rect.h includes this header and stores its corners through BPoint; code
// that calls ConstrainTo needs Rect.h as well.
class BRect;

class BPoint {
public:
	float x;
	float y;

	constexpr BPoint() : x(0), y(0) {}
	constexpr BPoint(float X, float Y) : x(X), y(Y) {}

	void Set(float X, float Y) { x = X; y = Y; }
	void ConstrainTo(BRect rect);

	BPoint operator+(const BPoint& p) const { return BPoint(x + p.x, y + p.y); }
	BPoint operator-(const BPoint& p) const { return BPoint(x - p.x, y - p.y); }
	BPoint operator-() const { return BPoint(-x, -y); }
	BPoint& operator+=(const BPoint& p) { x += p.x; y += p.y; return *this; }
	BPoint& operator-=(const BPoint& p) { x -= p.x; y -= p.y; return *this; }
	// Compares exactly, so coordinates that differ only by float rounding are unequal.
	bool operator==(const BPoint& p) const { return x == p.x && y == p.y; }
	bool operator!=(const BPoint& p) const { return !(*this == p); }

	void PrintToStream() const;
};

extern const BPoint B_ORIGIN;

#endif
