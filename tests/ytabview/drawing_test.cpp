// The strip, pixel by pixel: frame lines, tab shapes, fills, row rests and labels.
#include "tests/ytabview/TabViewTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include "YTabView/YTabView.h"

#include <interface/Font.h>
#include <interface/View.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Differs from each colour of the palette, so pixels that were never drawn cannot pass for panel.
const rgb_color kUnpainted = {1, 2, 3, 255};

// The plain sum of the channels, 0 to 765. Thresholds are written as 3 * n, meaning an average of
// n per channel.
int brightness(rgb_color color)
{
	return color.red + color.green + color.blue;
}

// The limit is 360. Panel (648), tab grey (600) and kShade3 (384) lie above it, but the kShade4
// edge of a tab (288) counts as ink, so search areas must leave that edge out. A disabled label in
// kShade2 (456) is not ink either.
bool is_ink(rgb_color color)
{
	// Anti-aliased text on panel or grey: clearly darker than the darkest fill around it.
	return brightness(color) < 3 * 120;
}

// Checks every pixel of a line (both ends included).
void expect_line(const PixelProbe& probe, BPoint from, BPoint to, rgb_color color,
	const std::string& what)
{
	// One step per pixel along the longer axis, so no pixel of a horizontal or vertical line is
	// skipped. The ends may come in either order, and equal ends give a single pixel.
	int steps = int(std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y)));
	int wrong = 0;
	for (int i = 0; i <= steps; i++) {
		float t = steps == 0 ? 0 : float(i) / steps;
		int x = int(std::lround(from.x + (to.x - from.x) * t));
		int y = int(std::lround(from.y + (to.y - from.y) * t));
		// The counter moves on mismatches alone, because && stops at a matching pixel; the first
		// three are reported, so one misplaced line does not flood the output.
		if (probe.At(x, y) != color && wrong++ < 3)
			ADD_FAILURE() << what << ": (" << x << ", " << y << ") is " << probe.At(x, y)
						  << ", not " << color;
	}
}

// Both ends belong to the area. A rectangle whose right is less than its left checks nothing and
// passes, so callers must give a real area.
void expect_fill(const PixelProbe& probe, BRect rect, rgb_color color, const std::string& what)
{
	int wrong = 0;
	for (int y = int(rect.top); y <= int(rect.bottom); y++) {
		for (int x = int(rect.left); x <= int(rect.right); x++) {
			if (probe.At(x, y) != color && wrong++ < 3)
				ADD_FAILURE() << what << ": (" << x << ", " << y << ") is " << probe.At(x, y)
							  << ", not " << color;
		}
	}
}

// The ink of a label inside `area`.
BRect ink_bounds(const PixelProbe& probe, BRect area)
{
	// A default BRect is invalid and stands for "no ink yet". If none is found it is returned as
	// it is, which callers test with IsValid or by comparing with BRect().
	BRect bounds;
	for (int y = int(area.top); y <= int(area.bottom); y++) {
		for (int x = int(area.left); x <= int(area.right); x++) {
			if (!is_ink(probe.At(x, y)))
				continue;
			BRect pixel(x, y, x, y);
			// The union operator would take in the invalid start value, so the first ink pixel
			// replaces it.
			bounds = bounds.IsValid() ? (bounds | pixel) : pixel;
		}
	}
	return bounds;
}

// The colours met along a row and along a column through a tab's rounded top-left corner, runs
// collapsed: P panel, W white, G tab grey, ? anything else. (A diagonal could slip between
// the pixels of an aliased arc.)
std::string corner_runs(const PixelProbe& probe, int left, bool alongRow)
{
	std::string runs;
	// Ten pixels from the tab's outer edge, at depth 3 along the other axis. P, P, W, G, G and so
	// on collapses to "PWG", so the test does not depend on exactly where the arc crosses.
	for (int i = 0; i <= 9; i++) {
		rgb_color c = alongRow ? probe.At(left + i, 3) : probe.At(left + 3, i);
		char code = c == kPanel ? 'P' : c == kWhite ? 'W' : c == kTabGrey ? 'G' : '?';
		if (runs.empty() || runs.back() != code)
			runs += code;
	}
	return runs;
}

// Anti-aliased text need not reach its colour exactly in any pixel.
bool near(rgb_color a, rgb_color b)
{
	// Applies to red, green and blue one by one; alpha is not compared.
	const int tolerance = 8;
	return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
		&& std::abs(a.blue - b.blue) <= tolerance;
}

// Label width plus 10, rounded up to whole pixels: a label 90.3 wide gives 101. Built from the
// same font the strip is expected to use, so the test holds for whatever plain font is installed.
float fit_width(const char* label)
{
	return std::ceil(BFont(be_plain_font).StringWidth(label) + 10);
}

} // namespace

TEST(TabDrawing, TheMainWindowsStripHasItsFrameTabsRestAndClosingLine)
{
	std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
	PixelProbe probe(tabView.get());
	// "Language Editor" is the wider of the two labels, and in the widest-label mode both tabs
	// take its width.
	const float w = fit_width("Language Editor");

	// Edges are inclusive, so a tab from 0 to w covers w + 1 pixels and the next one starts at w +
	// 1 without sharing a column. Rows 0 to 24 make the height of 25.
	ASSERT_EQ(tabView->TabFrames(),
		(std::vector<BRect>{BRect(0, 0, w, 24), BRect(w + 1, 0, 2 * w + 1, 24)}));

	// The frame of the content area.
	expect_line(probe, BPoint(0, 25), BPoint(0, 523), kWhite, "left frame line");
	// The bottom line owns the corner pixel at (0, 524), which is why the left line above ends at
	// 523.
	expect_line(probe, BPoint(0, 524), BPoint(720, 524), kShade3, "bottom frame line");
	expect_line(probe, BPoint(720, 524), BPoint(720, 25), kShade3, "right frame line");

	// Tab 0, selected: panel, open towards the content, rounded top-left corner.
	expect_fill(probe, BRect(11, 1, w - 1, 6), kPanel, "tab 0 above its label");
	// Row 24 has the panel colour here, while the same row under tab 1 carries a closing line:
	// this is how the selected tab opens into the page.
	expect_line(probe, BPoint(1, 24), BPoint(w - 1, 24), kPanel, "no line under tab 0");
	// The right edge is drawn last and takes the top edge's last pixel.
	expect_line(probe, BPoint(10, 0), BPoint(w - 1, 0), kWhite, "tab 0 top edge");
	// Stops at row 10, because above it the edge bends into the rounded corner that corner_runs
	// examines.
	expect_line(probe, BPoint(0, 24), BPoint(0, 10), kWhite, "tab 0 left edge");
	expect_line(probe, BPoint(w, 0), BPoint(w, 23), kShade4, "tab 0 right edge");
	EXPECT_EQ(probe.At(0, 0), kPanel) << "outside the rounded corner";

	// Tab 1: grey, closed by a light line.
	const float l = w + 1, r = 2 * w + 1;
	expect_fill(probe, BRect(l + 11, 1, r - 1, 6), kTabGrey, "tab 1 above its label");
	// Rows 22 and 23, the last before the closing line in row 24.
	expect_fill(probe, BRect(l + 1, 22, r - 1, 23), kTabGrey, "tab 1 below its label");
	expect_line(probe, BPoint(l, 24), BPoint(r, 24), kLight, "tab 1 closing line");
	expect_line(probe, BPoint(l + 10, 0), BPoint(r - 1, 0), kWhite, "tab 1 top edge");
	expect_line(probe, BPoint(l, 23), BPoint(l, 10), kWhite, "tab 1 left edge");
	expect_line(probe, BPoint(r, 0), BPoint(r, 23), kShade4, "tab 1 right edge");
	EXPECT_EQ(probe.At(int(l), 0), kPanel) << "outside the rounded corner";
	// The corner is read once along a row and once down a column; the same runs in both show that
	// it is rounded in both directions.
	EXPECT_EQ(corner_runs(probe, int(l), true), "PWG") << "panel, the white arc, then grey";
	EXPECT_EQ(corner_runs(probe, int(l), false), "PWG") << "panel, the white arc, then grey";

	// The rest of the row and the white line that closes the strip.
	expect_fill(probe, BRect(r + 1, 0, 720, 23), kPanel, "rest of the row");
	// Starts at r + 1, because under tab 1 the same row has the light line checked above.
	expect_line(probe, BPoint(r + 1, 24), BPoint(720, 24), kWhite, "closing line");
}

TEST(TabDrawing, EveryOrientationDrawsSelectedAndUnselectedTabsAsOneShapeTurned)
{
	// Points relative to a tab's frame (fl, ft, fr, fb), away from the label.
	struct Probe {
		const char* what;
		// Computes the point from a tab's frame, so one entry serves both the selected and the
		// unselected tab wherever they lie.
		std::function<BPoint(BRect)> at;
		rgb_color selected;
		rgb_color unselected;
	};
	struct Case {
		tab_orientation orientation;
		std::vector<Probe> tab;
		// Unlike the points in `tab`, these are absolute. A fixed-width tab covers 76 pixels, so
		// two end at 151 and a coordinate of 157 lies just past them, on the line that closes the
		// strip.
		std::vector<std::pair<BPoint, rgb_color>> frame; // frame and closing lines, rest
	};
	// A 300 by 200 view with two fixed-width tabs "One" (selected) and "Two".
	const Case cases[] = {
		{TAB_TOP,
			{{"inside", [](BRect f) { return BPoint(f.left + 30, f.top + 3); }, kPanel, kTabGrey},
				{"corner", [](BRect f) { return f.LeftTop(); }, kPanel, kPanel},
				{"top", [](BRect f) { return BPoint(f.left + 30, f.top); }, kWhite, kWhite},
				{"left", [](BRect f) { return BPoint(f.left, f.top + 15); }, kWhite, kWhite},
				{"right", [](BRect f) { return BPoint(f.right, f.top + 3); }, kShade4, kShade4},
				{"towards content", [](BRect f) { return BPoint(f.left + 30, f.bottom); },
					kPanel, kLight}},
			{{BPoint(0, 100), kWhite}, {BPoint(150, 199), kShade3}, {BPoint(300, 100), kShade3},
				{BPoint(157, 24), kWhite}, {BPoint(200, 5), kPanel}}},
		{TAB_RIGHT,
			{{"inside", [](BRect f) { return BPoint(f.right - 3, f.bottom - 10); }, kPanel,
				 kTabGrey},
				{"corner", [](BRect f) { return f.RightTop(); }, kPanel, kPanel},
				{"top", [](BRect f) { return BPoint(f.left + 5, f.top); }, kWhite, kWhite},
				{"bottom", [](BRect f) { return BPoint(f.left + 5, f.bottom); }, kShade3,
					kShade3},
				{"right", [](BRect f) { return BPoint(f.right, f.bottom - 5); }, kShade3,
					kShade3},
				{"towards content", [](BRect f) { return BPoint(f.left, f.top + 40); }, kPanel,
					kShade1}},
			{{BPoint(0, 100), kWhite}, {BPoint(100, 0), kWhite}, {BPoint(100, 199), kShade3},
				{BPoint(276, 157), kShade3}, {BPoint(290, 170), kPanel}}},
		{TAB_BOTTOM,
			{{"inside", [](BRect f) { return BPoint(f.left + 30, f.bottom - 2); }, kPanel,
				 kTabGrey},
				{"corner", [](BRect f) { return f.RightBottom(); }, kPanel, kPanel},
				{"left", [](BRect f) { return BPoint(f.left, f.bottom - 3); }, kWhite, kWhite},
				{"bottom", [](BRect f) { return BPoint(f.left + 30, f.bottom); }, kShade3,
					kShade3},
				{"right", [](BRect f) { return BPoint(f.right, f.top + 3); }, kShade3, kShade3},
				{"towards content", [](BRect f) { return BPoint(f.left + 30, f.top); }, kPanel,
					kShade1}},
			{{BPoint(0, 100), kWhite}, {BPoint(100, 0), kWhite}, {BPoint(300, 100), kShade3},
				{BPoint(157, 175), kShade3}, {BPoint(200, 190), kPanel}}},
		{TAB_LEFT,
			{{"inside", [](BRect f) { return BPoint(f.left + 3, f.top + 10); }, kPanel, kTabGrey},
				{"corner", [](BRect f) { return f.LeftBottom(); }, kPanel, kPanel},
				{"top", [](BRect f) { return BPoint(f.left + 5, f.top); }, kWhite, kWhite},
				{"left", [](BRect f) { return BPoint(f.left, f.top + 5); }, kWhite, kWhite},
				{"bottom", [](BRect f) { return BPoint(f.left + 15, f.bottom); }, kShade4,
					kShade4},
				{"towards content", [](BRect f) { return BPoint(f.right, f.top + 40); }, kPanel,
					kLight}},
			{{BPoint(100, 0), kWhite}, {BPoint(300, 100), kShade3}, {BPoint(100, 199), kShade3},
				{BPoint(24, 157), kWhite}, {BPoint(10, 170), kPanel}}},
	};
	for (const Case& c : cases) {
		std::unique_ptr<ProbeTabView> tabView(
			new ProbeTabView(BRect(0, 0, 300, 200), c.orientation, TAB_FIXED_WIDTH));
		tabView->AddTab(new_page("one"), "One", -1);
		tabView->AddTab(new_page("two"), "Two", -1);
		// The expected colours depend on which tab is selected, so it is set outright instead of
		// relying on what AddTab leaves.
		tabView->SelectTab(0);
		// The probe draws the view, and the frames read on the next line are those of the last
		// drawing, so this order matters.
		PixelProbe probe(tabView.get());
		std::vector<BRect> frames = tabView->TabFrames();
		ASSERT_EQ(frames.size(), 2u);
		for (const Probe& p : c.tab) {
			for (int index = 0; index < 2; index++) {
				BPoint at = p.at(frames[size_t(index)]);
				// Tab 0 is the selected one. In the "towards content" entries its colour is panel,
				// while the other tab shows its closing line there.
				EXPECT_EQ(probe.At(int(at.x), int(at.y)), index == 0 ? p.selected : p.unselected)
					<< "orientation " << c.orientation << ", tab " << index << ", " << p.what
					<< " at " << at;
			}
		}
		for (const auto& [at, color] : c.frame) {
			EXPECT_EQ(probe.At(int(at.x), int(at.y)), color)
				<< "orientation " << c.orientation << " at " << at;
		}
	}
}

TEST(TabDrawing, WithoutTabsTheStripIsPanelClosedByAWhiteLine)
{
	std::unique_ptr<ProbeTabView> tabView(new ProbeTabView(BRect(0, 0, 300, 200)));
	PixelProbe probe(tabView.get());
	EXPECT_TRUE(tabView->TabFrames().empty());
	int wrong = 0;
	for (int y = 0; y <= 200; y++) {
		for (int x = 0; x <= 300; x++) {
			// A BRect from 0 to 300 and 0 to 200 covers 301 by 201 pixels, hence the inclusive
			// loops. The branches follow the drawing order, the last painted first: row 24 is
			// white over its full width, and (0, 199) belongs to the bottom line, not the left
			// one. Row 200, below the bottom line, stays panel.
			rgb_color expected = kPanel;
			if (y == 24)
				expected = kWhite; // the closing line, drawn last
			else if (y == 199 || (x == 300 && y >= 25 && y <= 199))
				expected = kShade3;
			else if (x == 0 && y >= 25 && y <= 198)
				expected = kWhite;
			if (probe.At(x, y) != expected && wrong++ < 5)
				ADD_FAILURE() << "(" << x << ", " << y << ") is " << probe.At(x, y) << ", not "
							  << expected;
		}
	}
}

TEST(TabDrawing, AFinishedRowEndsInALightBreakLineOnTopOnly)
{
	// 200 wide, fixed widths: two tabs in the first row, the third in the second.
	std::unique_ptr<ProbeTabView> top(new ProbeTabView(BRect(0, 0, 200, 150), TAB_TOP,
		TAB_FIXED_WIDTH));
	// Three tabs of 76 pixels would end at 227, past the right edge at 200, so the third wraps.
	// Two rows of 25 fill rows 0 to 49.
	for (const char* label : {"A", "B", "C"})
		top->AddTab(new_page(label), label, -1);
	top->SelectTab(0);
	PixelProbe probe(top.get());
	expect_fill(probe, BRect(152, 0, 200, 23), kPanel, "rest of the first row");
	// Light, where the line that ends the whole strip, 25 rows further down, is white.
	expect_line(probe, BPoint(152, 24), BPoint(200, 24), kLight, "break line");
	expect_fill(probe, BRect(76, 25, 200, 48), kPanel, "rest of the second row");
	expect_line(probe, BPoint(76, 49), BPoint(200, 49), kWhite, "closing line");
	// The third tab has columns 0 to 75 of the second row, so x = 30 is under it, and row 49 is
	// the row's last.
	EXPECT_EQ(probe.At(30, 49), kLight) << "the unselected tab in the second row is closed";

	// On the right, a finished column's rest is only filled; the last one is closed.
	std::unique_ptr<ProbeTabView> right(new ProbeTabView(BRect(0, 0, 300, 200), TAB_RIGHT,
		TAB_FIXED_WIDTH));
	for (const char* label : {"A", "B", "C"})
		right->AddTab(new_page(label), label, -1);
	PixelProbe side(right.get());
	// The first column is the outer one, 276 to 300. The third tab went to the next column
	// inwards, 251 to 275, whose innermost pixel column carries the closing line.
	expect_fill(side, BRect(276, 152, 300, 200), kPanel, "rest of the first column");
	expect_fill(side, BRect(252, 76, 275, 200), kPanel, "rest of the second column");
	expect_line(side, BPoint(251, 76), BPoint(251, 199), kShade3, "closing line");
}

TEST(TabDrawing, ADisabledTabHasTheSameShapeAndAShadedLabel)
{
	std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
	// A snapshot of the drawing, so it has to be taken before the tab is disabled; the second
	// probe draws the same view again for comparison.
	PixelProbe enabled(tabView.get());
	tabView->SetEnabled(false, 1);
	PixelProbe disabled(tabView.get());

	BRect second = tabView->TabFrames()[1];
	// The tab without its border, so the kShade4 edge cannot be mistaken for the darkest pixel of
	// the label.
	BRect label(second.left + 3, second.top + 2, second.right - 2, second.bottom - 2);
	// Starts at the brightest colour possible, so the first darker pixel replaces it.
	rgb_color darkestEnabled = kWhite, darkestDisabled = kWhite;
	int differing = 0;
	for (int y = 0; y < enabled.Height(); y++) {
		for (int x = 0; x < enabled.Width(); x++) {
			bool inLabel = label.Contains(BPoint(x, y));
			if (enabled.At(x, y) != disabled.At(x, y) && !inLabel)
				differing++;
			if (!inLabel)
				continue;
			if (brightness(enabled.At(x, y)) < brightness(darkestEnabled))
				darkestEnabled = enabled.At(x, y);
			if (brightness(disabled.At(x, y)) < brightness(darkestDisabled))
				darkestDisabled = disabled.At(x, y);
		}
	}
	EXPECT_EQ(differing, 0) << "pixels outside the label changed";
	// EXPECT_PRED2 prints both colours when the predicate fails, which a plain EXPECT_TRUE would
	// not.
	EXPECT_PRED2(near, darkestEnabled, kBlack);
	EXPECT_PRED2(near, darkestDisabled, kShade2);
	// With both tolerances used up the sums are at most 24 and at least 432, a gap of 408, so 300
	// leaves room.
	EXPECT_GT(brightness(darkestDisabled), brightness(darkestEnabled) + 3 * 100);
}

TEST(TabDrawing, LabelsStartFivePixelsIntoTheTabTheSelectedOneAPixelFurtherOut)
{
	// The ink of "HEH" (no descenders, flat sides) against its origin: left or top within
	// two pixels of the origin along the text, its baseline side on the origin.
	BFont font(be_plain_font);
	// The expected baselines below are worked out from this size, so they follow the installed
	// font.
	const float size = font.Size();
	struct Case {
		tab_orientation orientation;
	};
	for (tab_orientation orientation : {TAB_TOP, TAB_RIGHT, TAB_BOTTOM, TAB_LEFT}) {
		std::unique_ptr<ProbeTabView> tabView(
			new ProbeTabView(BRect(0, 0, 300, 200), orientation, TAB_FIXED_WIDTH));
		tabView->AddTab(new_page("a"), "HEH", -1);
		tabView->AddTab(new_page("b"), "HEH", -1);
		tabView->SelectTab(0);
		PixelProbe probe(tabView.get());
		std::vector<BRect> frames = tabView->TabFrames();
		ASSERT_EQ(frames.size(), 2u);
		for (int index = 0; index < 2; index++) {
			const BRect f = frames[size_t(index)];
			// The shift of the selected tab's label, in pixels, subtracted from the baseline in
			// each orientation.
			const float s = index == 0 ? 1 : 0;
			// The inset keeps the dark edge lines of the tab, which is_ink would count, out of the
			// result.
			BRect ink = ink_bounds(probe, f.InsetByCopy(2, 2));
			ASSERT_TRUE(ink.IsValid()) << orientation << " " << index;
			std::string what = "orientation " + std::to_string(orientation) + ", tab "
				+ std::to_string(index);
			switch (orientation) {
				case TAB_TOP:
				case TAB_BOTTOM: {
					// Half the 25-pixel strip plus half the font size, less the shift. At size 12
					// with the tab's top at 0 the baseline is 18.5, or 17.5 when selected, so the
					// lowest ink of the selected label must be in row 16 or 17. For the bottom
					// strip the distance is taken from f.bottom, which is the tab's top + 24.
					float baseline = orientation == TAB_TOP ? f.top + 12.5f + size / 2 - s
															: f.bottom - 12.5f + size / 2 - s;
					// The text starts 5 pixels in; up to 2 more allow for the blank space before
					// the first letter's stem.
					EXPECT_GE(ink.left, f.left + 5) << what;
					EXPECT_LE(ink.left, f.left + 7) << what;
					EXPECT_GE(ink.bottom, baseline - 2) << what;
					EXPECT_LE(ink.bottom, baseline) << what;
					break;
				}
				case TAB_RIGHT: {
					// Reads downwards: the glyphs stand to the right of the baseline.
					float baseline = f.left + 12.5f - size / 2 - s;
					// The text runs down, so its start is the topmost ink, measured from the tab's
					// top edge.
					EXPECT_GE(ink.top, f.top + 5) << what;
					EXPECT_LE(ink.top, f.top + 7) << what;
					// At size 12 the baseline lies 6.5 pixels from the tab's left, or 5.5 when
					// selected; the stems begin there, give or take one pixel.
					EXPECT_GE(ink.left, baseline - 1) << what;
					EXPECT_LE(ink.left, baseline + 1) << what;
					break;
				}
				case TAB_LEFT: {
					// Reads upwards: the glyphs stand to the left of the baseline.
					float baseline = f.left + 12.5f + size / 2 - s;
					// The text runs up, so its start is the lowest ink, and the bounds are
					// mirrored: 5 to 7 pixels above the tab's bottom edge.
					EXPECT_LE(ink.bottom, f.bottom - 5) << what;
					EXPECT_GE(ink.bottom, f.bottom - 7) << what;
					// The glyphs end at the baseline on their right side, so the limits are those
					// of the lowest ink in a top strip, applied to columns.
					EXPECT_GE(ink.right, baseline - 2) << what;
					EXPECT_LE(ink.right, baseline) << what;
					break;
				}
			}
		}
	}
}

TEST(TabDrawing, AFixedWidthTabShowsItsLabelUntruncatedToItsEdge)
{
	std::unique_ptr<ProbeTabView> tabView(
		new ProbeTabView(BRect(0, 0, 300, 100), TAB_TOP, TAB_FIXED_WIDTH));
	tabView->AddTab(new_page("a"), "A label much wider than any fixed tab", -1);
	PixelProbe probe(tabView.get());
	// Past 65 pixels the text goes on up to the tab's edge; the row's rest paints over the
	// remainder.
	EXPECT_TRUE(ink_bounds(probe, BRect(66, 2, 74, 22)).IsValid());
	// Equal to a default BRect means that no ink was found. The tab ends at 75, so the area begins
	// clear of its dark right edge; the area searched above stops at 74 for the same reason.
	EXPECT_EQ(ink_bounds(probe, BRect(77, 0, 300, 23)), BRect());
}

TEST(TabDrawing, AnInvalidOrientationDrawsNothingAndBecomesTop)
{
	std::unique_ptr<ProbeTabView> tabView(new ProbeTabView(BRect(0, 0, 300, 100)));
	tabView->AddTab(new_page("a"), "A", -1);
	// 9 is none of the four orientations, and it is stored directly so that it is still there when
	// drawing starts.
	tabView->ForceOrientation(static_cast<tab_orientation>(9));
	// This drawing finds the bad value and replaces it, so the orientation must be read
	// afterwards; another drawing would already use TAB_TOP.
	PixelProbe probe(tabView.get());
	EXPECT_EQ(tabView->GetOrientation(), TAB_TOP);
	EXPECT_TRUE(tabView->TabFrames().empty());
	// Rows 0 to 24 keep the probe's starting colour, so not even the panel fill or the closing
	// line was painted.
	expect_fill(probe, BRect(0, 0, 300, 24), kUnpainted, "strip");
}
