// Drawing operations, pixel by pixel: what a view paints is what its coordinates say.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/PixelProbe.h"

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace quorin_test;

namespace {

// Pixels are compared by exact value, so these colours must stay distinct. kUnpainted is not drawn
// by any test here: finding it in a probe means that nothing covered the pixel, which white could
// not show.
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};
constexpr rgb_color kRed = {255, 0, 0, 255};
constexpr rgb_color kBlue = {0, 0, 255, 255};
constexpr rgb_color kUnpainted = {1, 2, 3, 255};

struct ShapeCase {
	const char* name;
	std::function<void(BView*)> draw;
	// A case that paints nothing expects BRect(), the value BoundsOf() gives when no pixel
	// matches.
	BRect bounds;   // of the black pixels
	int count;      // black pixels; -1: not checked
	// Spot checks at whole coordinates, which the test converts to int: points inside the shape,
	// or on its ends and corners, that must be black.
	std::vector<BPoint> black;
	// Points that must stay white, mostly direct neighbours of the shape, so that a shape one
	// pixel too large is caught.
	std::vector<BPoint> white;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct instead of the case's name.
std::ostream& operator<<(std::ostream& out, const ShapeCase& shape)
{
	return out << shape.name;
}

// A white 41 by 41 view with a centre M = (20, 20).
PixelProbe render(std::function<void(BView*)> draw, BRect frame = BRect(0, 0, 40, 40))
{
	// The view ends with this function while the probe is returned, so callers may read pixels
	// from the probe but cannot go back to the view.
	DrawingView view(frame, std::move(draw));
	return PixelProbe(&view);
}

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

} // namespace

// Runs once per ShapeCase of the three suites below. The bounds catch a shape that is shifted or
// too long, the count catches gaps and extra pixels inside the bounds, and the closing sum catches
// blended colours: a line of 11 black pixels must leave 41 * 41 - 11 = 1670 white ones.
TEST_P(ShapeTest, CoversExactlyThePixelsItsCoordinatesName)
{
	const ShapeCase& shape = GetParam();
	PixelProbe probe = render(shape.draw);
	EXPECT_EQ(probe.BoundsOf(kBlack), shape.bounds);
	// Curves and the thick line give -1, since their exact number of pixels is not laid down;
	// their bounds and the sum at the end are still checked.
	if (shape.count >= 0) {
		EXPECT_EQ(probe.Count(kBlack), shape.count);
	}
	for (BPoint point : shape.black)
		EXPECT_EQ(probe.At(int(point.x), int(point.y)), kBlack) << point.x << ", " << point.y;
	for (BPoint point : shape.white)
		EXPECT_EQ(probe.At(int(point.x), int(point.y)), kWhite) << point.x << ", " << point.y;
	// No shape is anti-aliased: every pixel is either untouched or fully painted.
	EXPECT_EQ(probe.Count(kBlack) + probe.Count(kWhite), probe.Width() * probe.Height());
}

// The middle pixel of the default frame, with 20 pixels on either side. It stands at namespace
// scope so that the lambdas below can use it without a capture, and the expected bounds of the
// arcs are worked out from it.
const BPoint M(20, 20);

// Both end points belong to a line: from x = 5 to x = 15 is 11 pixels, not 10, and from y = 30 up
// to y = 3 is 28. A line from a point to itself therefore still paints one pixel.
INSTANTIATE_TEST_SUITE_P(Lines, ShapeTest, testing::Values(
	ShapeCase{"horizontal", [](BView* v) { v->StrokeLine(BPoint(5, 5), BPoint(15, 5)); },
		BRect(5, 5, 15, 5), 11, {}, {BPoint(4, 5), BPoint(16, 5)}},
	ShapeCase{"vertical upwards", [](BView* v) { v->StrokeLine(BPoint(7, 30), BPoint(7, 3)); },
		BRect(7, 3, 7, 30), 28, {}, {}},
	ShapeCase{"diagonal", [](BView* v) { v->StrokeLine(BPoint(2, 2), BPoint(12, 12)); },
		BRect(2, 2, 12, 12), 11, {BPoint(7, 7)}, {BPoint(3, 2)}},
	ShapeCase{"a point", [](BView* v) { v->StrokeLine(BPoint(9, 9), BPoint(9, 9)); },
		BRect(9, 9, 9, 9), 1, {}, {}},
	ShapeCase{"from the pen",
		[](BView* v) {
			// The one-argument StrokeLine() starts at the pen and leaves the pen at its end. The
			// first line covers x = 3 to 10, 8 pixels, and the second y = 20 to 25, 6 pixels; they
			// share the corner (10, 20), hence 8 + 6 - 1 = 13.
			v->MovePenTo(BPoint(3, 20));
			v->StrokeLine(BPoint(10, 20));
			v->StrokeLine(BPoint(10, 25));
		},
		BRect(3, 20, 10, 25), 13, {}, {}},
	ShapeCase{"pen size 3",
		[](BView* v) {
			// A pen of 3 reaches one pixel to each side of the line and also one beyond each end:
			// x = 10 to 30 on row 20 becomes columns 9 to 31 and rows 19 to 21.
			v->SetPenSize(3);
			v->StrokeLine(BPoint(10, 20), BPoint(30, 20));
		},
		BRect(9, 19, 31, 21), -1, {BPoint(10, 19), BPoint(30, 21)}, {BPoint(20, 18)}}));

// Right and bottom edges are part of a rectangle, so (5, 5, 15, 10) is 11 by 6 pixels: 66 when
// filled, and 2 * 11 + 2 * 6 - 4 = 30 when stroked, as the corners are shared. A rectangle whose
// right is less than its left paints nothing.
INSTANTIATE_TEST_SUITE_P(Rectangles, ShapeTest, testing::Values(
	ShapeCase{"stroked", [](BView* v) { v->StrokeRect(BRect(5, 5, 15, 10)); },
		BRect(5, 5, 15, 10), 30, {BPoint(15, 10), BPoint(5, 10)}, {BPoint(10, 7)}},
	ShapeCase{"filled", [](BView* v) { v->FillRect(BRect(5, 5, 15, 10)); },
		BRect(5, 5, 15, 10), 66, {}, {BPoint(16, 10), BPoint(15, 11)}},
	ShapeCase{"filled, one pixel", [](BView* v) { v->FillRect(BRect(3, 4, 3, 4)); },
		BRect(3, 4, 3, 4), 1, {}, {}},
	ShapeCase{"filled, invalid", [](BView* v) { v->FillRect(BRect(10, 10, 9, 9)); },
		BRect(), 0, {}, {}},
	ShapeCase{"stroked, flat", [](BView* v) { v->StrokeRect(BRect(5, 8, 20, 8)); },
		BRect(5, 8, 20, 8), 16, {}, {}}));

// Arcs of radius 10 around M: each quarter stays in its quadrant and within M +- 10.
INSTANTIATE_TEST_SUITE_P(Arcs, ShapeTest, testing::Values(
	ShapeCase{"0 + 90, upper right", [](BView* v) { v->StrokeArc(M, 10, 10, 0, 90); },
		BRect(20, 10, 30, 20), -1, {BPoint(30, 20), BPoint(20, 10)}, {BPoint(19, 10)}},
	ShapeCase{"90 + 90, upper left", [](BView* v) { v->StrokeArc(M, 10, 10, 90, 90); },
		BRect(10, 10, 20, 20), -1, {BPoint(10, 20), BPoint(20, 10)}, {BPoint(21, 10)}},
	ShapeCase{"180 + 90, lower left", [](BView* v) { v->StrokeArc(M, 10, 10, 180, 90); },
		BRect(10, 20, 20, 30), -1, {BPoint(10, 20), BPoint(20, 30)}, {}},
	ShapeCase{"270 + 90, lower right", [](BView* v) { v->StrokeArc(M, 10, 10, 270, 90); },
		BRect(20, 20, 30, 30), -1, {BPoint(30, 20), BPoint(20, 30)}, {}},
	ShapeCase{"0 - 90, clockwise to the lower right",
		[](BView* v) { v->StrokeArc(M, 10, 10, 0, -90); },
		BRect(20, 20, 30, 30), -1, {BPoint(30, 20), BPoint(20, 30)}, {}},
	ShapeCase{"90 - 40 and 50 - 50, the top right corner in two",
		[](BView* v) {
			// A negative angle runs clockwise, so these go from 90 down to 50 and from 50 down to
			// 0. Together they must have the same bounds as the single arc 0 + 90.
			v->StrokeArc(M, 10, 10, 90, -40);
			v->StrokeArc(M, 10, 10, 50, -50);
		},
		BRect(20, 10, 30, 20), -1, {}, {}},
	ShapeCase{"rectangle form", [](BView* v) { v->StrokeArc(BRect(10, 10, 30, 30), 90, 90); },
		BRect(10, 10, 20, 20), -1, {BPoint(10, 20), BPoint(20, 10)}, {}},
	ShapeCase{"filled, whole", [](BView* v) { v->FillArc(M, 10, 10, 0, 360); },
		BRect(10, 10, 30, 30), -1, {M, BPoint(10, 20), BPoint(30, 20)}, {BPoint(10, 10)}},
	ShapeCase{"filled, 180 + 100", [](BView* v) { v->FillArc(M, 10, 10, 180, 100); },
		BRect(10, 20, 21, 30), -1, {BPoint(15, 25), M}, {BPoint(25, 15), BPoint(25, 25)}},
	ShapeCase{"ellipse, stroked", [](BView* v) { v->StrokeEllipse(BRect(5, 10, 35, 20)); },
		BRect(5, 10, 35, 20), -1, {BPoint(5, 15), BPoint(35, 15)}, {BPoint(20, 15)}},
	ShapeCase{"ellipse, filled", [](BView* v) { v->FillEllipse(M, 6, 3); },
		BRect(14, 17, 26, 23), -1, {M}, {}}));

TEST(DrawingTest, PatternsChooseBetweenHighAndLowColour)
{
	// Three areas side by side: solid high colour by default, solid low colour, and the mixed
	// pattern over 8 by 8 pixels.
	PixelProbe probe = render([](BView* view) {
		view->SetHighColor(kRed);
		view->SetLowColor(kBlue);
		view->FillRect(BRect(0, 0, 9, 9));
		view->FillRect(BRect(10, 0, 19, 9), B_SOLID_LOW);
		view->FillRect(BRect(20, 0, 27, 7), B_MIXED_COLORS);
	});
	// Red gets its bottom edge, 9, from the first square and its right edge, 27, from the mixed
	// area; blue starts at 10 with the second square and ends at 27 as well.
	EXPECT_EQ(probe.BoundsOf(kRed), BRect(0, 0, 27, 9));
	EXPECT_EQ(probe.BoundsOf(kBlue), BRect(10, 0, 27, 9));
	EXPECT_EQ(probe.At(5, 5), kRed);
	EXPECT_EQ(probe.At(15, 5), kBlue);
	// The mixed pattern alternates, starting with the high colour at the view's origin.
	EXPECT_EQ(probe.At(20, 0), kRed);
	// Where x + y is even the pixel has the high colour, where it is odd the low one: 21 + 0 and
	// 20 + 1 give blue, 21 + 1 gives red.
	EXPECT_EQ(probe.At(21, 0), kBlue);
	EXPECT_EQ(probe.At(20, 1), kBlue);
	EXPECT_EQ(probe.At(21, 1), kRed);
}

TEST(DrawingTest, TheViewColourFillsTheBackgroundUnlessTransparent)
{
	struct Case {
		rgb_color viewColor;
		uint32 flags;
		rgb_color background;
		bool drawn;
	};
	// The two settings are crossed because they act independently: the view colour decides the
	// background, and B_WILL_DRAW decides whether the drawing function runs. A view without the
	// flag still gets its background.
	const Case cases[] = {
		{kRed, B_WILL_DRAW, kRed, true},
		{kRed, 0, kRed, false},
		{B_TRANSPARENT_32_BIT, B_WILL_DRAW, kUnpainted, true},
		{B_TRANSPARENT_32_BIT, 0, kUnpainted, false},
	};
	for (const Case& c : cases) {
		DrawingView view(BRect(0, 0, 19, 19),
			[](BView* v) { v->FillRect(BRect(0, 0, 4, 4)); }, c.flags);
		view.SetViewColor(c.viewColor);
		PixelProbe probe(&view);
		EXPECT_EQ(probe.At(10, 10), c.background) << c.flags;
		EXPECT_EQ(probe.At(19, 19), c.background) << c.flags;
		// (2, 2) lies in the 5 by 5 square that the function fills with the default black, while
		// the two points above lie outside it. Without B_WILL_DRAW the square must be missing.
		EXPECT_EQ(probe.At(2, 2), c.drawn ? kBlack : c.background) << c.flags;
		EXPECT_EQ(view.draws, c.drawn ? 1 : 0) << c.flags;
	}
}

TEST(DrawingTest, ChildrenAreDrawnOverTheirParentUnlessHidden)
{
	// The parent paints its whole area black, so any other colour in the probe comes from a child
	// drawn after it. The children are allocated with new because AddChild() hands them to the
	// parent, which deletes them.
	DrawingView parent(BRect(0, 0, 39, 39), [](BView* v) { v->FillRect(v->Bounds()); });
	auto* child = new DrawingView(BRect(10, 10, 19, 19), nullptr);
	child->SetViewColor(kBlue);
	parent.AddChild(child);
	auto* scrolled = new DrawingView(BRect(25, 25, 34, 34),
		[](BView* v) { v->FillRect(BRect(5, 5, 5, 5)); });
	scrolled->SetViewColor(kWhite);
	scrolled->ScrollTo(BPoint(3, 3));
	parent.AddChild(scrolled);

	PixelProbe shown(&parent);
	EXPECT_EQ(shown.BoundsOf(kBlue), BRect(10, 10, 19, 19));
	EXPECT_EQ(shown.At(9, 9), kBlack);
	// Drawn at (5, 5) of a view scrolled to (3, 3): two pixels into its frame.
	EXPECT_EQ(shown.At(27, 27), kBlack);
	// The function fills a single pixel, so the next one on the diagonal shows the view's white
	// again.
	EXPECT_EQ(shown.At(28, 28), kWhite);

	// Hiding the child must uncover the parent's black. The draw count stays at 1, from the first
	// probe, since a hidden view is not asked to draw.
	child->Hide();
	PixelProbe hidden(&parent);
	EXPECT_EQ(hidden.Count(kBlue), 0);
	EXPECT_EQ(hidden.At(15, 15), kBlack);
	EXPECT_EQ(child->draws, 1);
}

TEST(DrawingTest, TextIsAntiAliasedAndTurnsWithTheFontsRotation)
{
	struct Case {
		float rotation;
		BPoint origin;
		// Where the glyphs must lie, given the text's width w and the font's ascent a.
		std::function<BRect(float w, float a)> area;
	};
	// Angles turn counter-clockwise about the origin, which lies on the baseline. At 90 the text
	// runs up, so its width is taken from y and its ascent lies to the left; at -90 it runs down
	// with the ascent to the right.
	const Case cases[] = {
		{0, BPoint(10, 60), [](float w, float a) { return BRect(10, 60 - a, 10 + w, 60); }},
		{90, BPoint(60, 90), [](float w, float a) { return BRect(60 - a, 90 - w, 60, 90); }},
		{-90, BPoint(30, 10), [](float w, float a) { return BRect(30, 10, 30 + a, 10 + w); }},
	};
	for (const Case& c : cases) {
		BFont font(be_plain_font);
		font.SetSize(12);
		font.SetRotation(c.rotation);
		font_height height;
		font.GetHeight(&height);
		float width = font.StringWidth("MMMM");
		PixelProbe probe = render(
			[&](BView* v) {
				// The mask limits what is taken from the font to its size and rotation.
				v->SetFont(&font, B_FONT_SIZE | B_FONT_ROTATION);
				v->DrawString("MMMM", c.origin);
			},
			BRect(0, 0, 99, 99));
		// Black text on white: a pixel counts as ink when it is darker than the middle, so faint
		// edge pixels do not widen the bounds.
		auto inked = [](rgb_color p) { return p.red < 128; };
		BRect ink = probe.BoundsOf(inked);
		// One pixel of tolerance on each side, since width and ascent are fractions while ink
		// falls on whole pixels.
		BRect allowed = c.area(width, height.ascent).InsetByCopy(-1, -1);
		ASSERT_TRUE(ink.IsValid()) << c.rotation;
		EXPECT_TRUE(allowed.Contains(ink)) << c.rotation << ": " << ink << " in " << allowed;
		// Most of the area is covered: the text really runs along the rotated baseline.
		EXPECT_GT(ink.Width() * ink.Height(), allowed.Width() * allowed.Height() / 2)
			<< c.rotation;
		// Neither nearly black nor nearly white: such values arise only where a glyph covers part
		// of a pixel.
		auto grey = [](rgb_color p) { return p.red > 30 && p.red < 225; };
		EXPECT_TRUE(probe.BoundsOf(grey).IsValid()) << "no anti-aliased pixels";
	}
}
