/*
 * Does the geometry of rectangles stored as four float edges: size, moving, containment, overlap,
 * intersection and union. InsetBy() and the Offset methods change the rectangle and return it for
 * chaining, while the Copy variants run the same method on a copy.
 */
#include <interface/Rect.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

int32 BRect::IntegerWidth() const
{
	// Rounds up: edges 0 and 9.5 give 10.
	return int32(std::ceil(right - left));
}

int32 BRect::IntegerHeight() const
{
	return int32(std::ceil(bottom - top));
}

BRect& BRect::InsetBy(float dx, float dy)
{
	left += dx;
	right -= dx;
	top += dy;
	bottom -= dy;
	return *this;
}

BRect& BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	right += dx;
	top += dy;
	bottom += dy;
	return *this;
}

BRect& BRect::OffsetTo(float x, float y)
{
	// The far edges move first, while left and top still hold the old origin.
	right += x - left;
	bottom += y - top;
	left = x;
	top = y;
	return *this;
}

BRect BRect::InsetByCopy(float dx, float dy) const
{
	BRect copy(*this);
	return copy.InsetBy(dx, dy);
}

BRect BRect::OffsetByCopy(float dx, float dy) const
{
	BRect copy(*this);
	return copy.OffsetBy(dx, dy);
}

BRect BRect::OffsetToCopy(float x, float y) const
{
	BRect copy(*this);
	return copy.OffsetTo(x, y);
}

bool BRect::Contains(BRect r) const
{
	return r.IsValid() && IsValid() && r.left >= left && r.right <= right && r.top >= top
		&& r.bottom <= bottom;
}

bool BRect::Intersects(BRect r) const
{
	if (!IsValid() || !r.IsValid())
		return false;
	// Shared edges count: 0 to 10 meets 10 to 20.
	return std::max(left, r.left) <= std::min(right, r.right)
		&& std::max(top, r.top) <= std::min(bottom, r.bottom);
}

BRect BRect::operator&(BRect r) const
{
	// Disjoint inputs give crossed edges: 0 to 4 and 6 to 9 yield left 6, right 4.
	return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
		std::min(bottom, r.bottom));
}

BRect BRect::operator|(BRect r) const
{
	return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
		std::max(bottom, r.bottom));
}

bool BRect::operator==(BRect r) const
{
	return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
}

void BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", double(left), double(top), double(right),
		double(bottom));
}
