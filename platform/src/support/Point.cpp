/*
 * Clamps a point into a rectangle and prints it.
 */
#include <interface/Point.h>

#include <interface/Rect.h>

#include <algorithm>
#include <cstdio>

const BPoint B_ORIGIN(0, 0);

void BPoint::ConstrainTo(BRect rect)
{
	// Applied last, left wins if rect is inverted.
	x = std::max(std::min(x, rect.right), rect.left);
	y = std::max(std::min(y, rect.bottom), rect.top);
}

void BPoint::PrintToStream() const
{
	printf("BPoint(x:%.1f, y:%.1f)\n", double(x), double(y));
}
