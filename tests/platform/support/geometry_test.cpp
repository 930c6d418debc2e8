/*
 * Pins down rectangle, point and colour behaviour against worked values, where edges that belong
 * to the rectangle decide the overlap and containment results.
 */
#include <interface/GraphicsDefs.h>
#include <interface/Point.h>
#include <interface/Rect.h>

#include <gtest/gtest.h>

namespace {

TEST(Geometry, RectangleMeasures)
{
	// Inclusive edges: the width is right - left; IntegerWidth rounds it up.
	struct Case {
		BRect rect;
		int32 width;
		int32 height;
	} cases[] = {
		{BRect(0, 0, 9, 4), 9, 4},
		{BRect(0.5f, 0, 10, 0.25f), 10, 1},
		{BRect(5, 5, 5, 5), 0, 0},
	};
	// In the second row the width 10 - 0.5 = 9.5 rounds up to 10 and the height 0.25 to 1.
	for (const Case& c : cases) {
		EXPECT_EQ(c.rect.IntegerWidth(), c.width);
		EXPECT_EQ(c.rect.IntegerHeight(), c.height);
	}
	EXPECT_FALSE(BRect().IsValid());
}

TEST(Geometry, RectangleArithmetic)
{
	BRect rect(10, 20, 110, 220);
	EXPECT_EQ(rect.InsetByCopy(5, 10), BRect(15, 30, 105, 210));
	EXPECT_EQ(rect.OffsetByCopy(-10, 5), BRect(0, 25, 100, 225));
	EXPECT_EQ(rect.OffsetToCopy(BPoint(0, 0)), BRect(0, 0, 100, 200));
	// InsetBy changes the object it is called on, so a temporary copy takes the change and rect
	// keeps its values for the checks below.
	EXPECT_EQ(BRect(rect).InsetBy(BPoint(-1, -1)), BRect(9, 19, 111, 221));

	BRect other(100, 0, 200, 30);
	EXPECT_TRUE(rect.Intersects(other));
	// The overlap takes the larger left and top and the smaller right and bottom: max(10, 100),
	// max(20, 0), min(110, 200), min(220, 30).
	EXPECT_EQ(rect & other, BRect(100, 20, 110, 30));
	EXPECT_EQ(rect | other, BRect(10, 0, 200, 220));
	EXPECT_FALSE(rect.Intersects(BRect(111, 20, 120, 30)));
	// Touching edges overlap, since edges are inclusive.
	EXPECT_TRUE(rect.Intersects(BRect(110, 220, 120, 230)));
	EXPECT_TRUE(rect.Contains(BRect(10, 20, 110, 220)));
	EXPECT_FALSE(rect.Contains(BRect(10, 20, 111, 220)));
	EXPECT_TRUE(rect.Contains(BPoint(110, 220)));
}

TEST(Geometry, PointConstraintAndConstants)
{
	BPoint point(-5, 50);
	// Each coordinate is clamped by itself: -5 rises to 0 and 50 drops to 10.
	point.ConstrainTo(BRect(0, 0, 10, 10));
	EXPECT_EQ(point, BPoint(0, 10));
	EXPECT_EQ(B_ORIGIN, BPoint(0, 0));
	EXPECT_EQ(B_TRANSPARENT_COLOR.alpha, 0);
	rgb_color same = B_TRANSPARENT_COLOR;
	EXPECT_TRUE(same == B_TRANSPARENT_32_BIT);
	same.alpha = 255;
	EXPECT_TRUE(same != B_TRANSPARENT_COLOR);
}

} // namespace
