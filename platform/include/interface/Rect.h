// A rectangle with inclusive edges: from left l to right r it covers r - l + 1 pixels.
#ifndef _INTERFACE_RECT_H
#define _INTERFACE_RECT_H

#include <interface/Point.h>

// Keeps four independent float edges and derives corners, sizes and hit tests from them.
// Constructors and setters store edges as given, without swapping them, so a rectangle can become
// invalid and IsValid is the test for that.
class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// The default rectangle is invalid (right < left), as the original API has it.
	constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
	constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

	void Set(float l, float t, float r, float b) { left = l; top = t; right = r; bottom = b; }

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	// The opposite corner stays put, so this resizes: (0, 0, 9, 9) given (5, 5) becomes (5, 5, 9,
	// 9).
	void SetLeftTop(BPoint p) { left = p.x; top = p.y; }
	void SetRightBottom(BPoint p) { right = p.x; bottom = p.y; }

	// The distance between edges, one less than the pixels covered: left 0 and right 9 give 9, for
	// ten pixels.
	float Width() const { return right - left; }
	int32 IntegerWidth() const;
	float Height() const { return bottom - top; }
	int32 IntegerHeight() const;
	// Equal edges still pass: such a rectangle has Width() 0 and covers one pixel.
	bool IsValid() const { return left <= right && top <= bottom; }

	BRect& InsetBy(float dx, float dy);
	BRect& InsetBy(BPoint p) { return InsetBy(p.x, p.y); }
	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetBy(BPoint p) { return OffsetBy(p.x, p.y); }
	BRect& OffsetTo(float x, float y);
	BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }
	BRect InsetByCopy(float dx, float dy) const;
	BRect OffsetByCopy(float dx, float dy) const;
	BRect OffsetToCopy(float x, float y) const;
	BRect OffsetToCopy(BPoint p) const { return OffsetToCopy(p.x, p.y); }

	// Points on all four edges count as inside. An invalid rectangle contains no point, since no
	// coordinate can satisfy both of its crossed bounds.
	bool Contains(BPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
	bool Contains(BRect r) const;
	bool Intersects(BRect r) const;

	BRect operator&(BRect r) const; // intersection
	BRect operator|(BRect r) const; // union
	bool operator==(BRect r) const;
	bool operator!=(BRect r) const { return !(*this == r); }

	void PrintToStream() const;
};

#endif
