// Boxes: the frame in each border style, the label over the top edge, children placed in the
// box's own coordinates, and the box as a grouping for assistive technology.
#include "tests/platform/interface/control/ControlsTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include <interface/Box.h>
#include <interface/Font.h>
#include <interface/InterfaceDefs.h>

#include <QAccessible>

using namespace quorin_test;

namespace {

// Each test here puts a box on the panel through Add and then compares what it painted, measured
// or reports to assistive technology with fixed expectations. Add first recolours the panel to
// kPanel, so pixels the box leaves alone can be told from its white and mid-tone lines. The pixel
// tests build a PixelProbe on the box, or on the panel to see a child in place, and take their
// coordinates from it. Tests that try several boxes delete each one before adding the next,
// because they reuse the same area of the panel.
const rgb_color kPanel = {180, 200, 220, 255};

// A function and not a constant, so ui_color is asked while a test runs and not during static
// initialisation.
rgb_color mid_line()
{
	return tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_2_TINT);
}

const rgb_color kLight = {255, 255, 255, 255};

// All three channels must be dark, which rules out kPanel (lowest channel 180) and white. The
// frame's own line must stay above the limit too, or BoundsOf would measure the frame along with
// the label.
bool is_text(rgb_color color)
{
	return color.red < 120 && color.green < 120 && color.blue < 120;
}

class BoxTest : public ControlsTest {
protected:
	BBox* Add(const char* label, border_style border = B_FANCY_BORDER,
		BRect frame = BRect(10, 10, 209, 109))
	{
		panel->SetViewColor(kPanel);
		auto* box = new BBox(frame, "box", B_FOLLOW_LEFT_TOP,
			B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, border);
		box->SetLabel(label);
		panel->AddChild(box);
		return box;
	}
};

} // namespace

TEST_F(BoxTest, EachBorderStyleDrawsItsFrameAroundTheInnerFrame)
{
	struct Case {
		border_style border;
		// Outermost pixel of the left edge, the one inside it, and the same at the bottom.
		rgb_color outer, inner, bottomOuter, bottomInner;
		// Thickness of the frame in pixels, which is also how far InnerFrame is set in from each
		// side.
		float line;
	};
	// Traced for the fancy border without a label: the box is 200 by 100 pixels, so right is 199,
	// bottom is 99 and top is 0, and the inner frame must be (2, 2, 197, 97).
	const Case cases[] = {
		{B_FANCY_BORDER, mid_line(), kLight, kLight, mid_line(), 2},
		{B_PLAIN_BORDER, mid_line(), kPanel, mid_line(), kPanel, 1},
		{B_NO_BORDER, kPanel, kPanel, kPanel, kPanel, 0},
	};
	for (const char* label : {static_cast<const char*>(nullptr), "Elements"}) {
		for (const Case& c : cases) {
			BBox* box = Add(label, c.border);
			PixelProbe probe(box);
			const int top = static_cast<int>(box->TopBorderOffset());
			const int right = probe.Width() - 1;
			const int bottom = probe.Height() - 1;
			const int middleY = probe.Height() / 2;
			const int middleX = probe.Width() / 2;
			// The top edge moves down exactly when there is a label to sit over it.
			EXPECT_EQ(label == nullptr, top == 0) << label;

			EXPECT_EQ(probe.At(0, middleY), c.outer) << c.border;
			EXPECT_EQ(probe.At(1, middleY), c.inner) << c.border;
			EXPECT_EQ(probe.At(middleX, bottom), c.bottomOuter) << c.border;
			EXPECT_EQ(probe.At(middleX, bottom - 1), c.bottomInner) << c.border;
			// Ten pixels in from the right is well past a short label near the left, so the edge
			// is unbroken here even in the labelled cases.
			EXPECT_EQ(probe.At(right - 10, top), c.outer) << "the top edge " << c.border;
			EXPECT_EQ(probe.At(middleX, middleY), kPanel) << "the box takes the panel's colour";

			BRect inner = box->InnerFrame();
			EXPECT_EQ(inner, BRect(c.line, top + c.line, right - c.line, bottom - c.line))
				<< c.border;
			// The first column and the last row of the inner frame already show the panel's
			// colour, so a child filling that frame covers no part of the border.
			EXPECT_EQ(probe.At(static_cast<int>(inner.left), middleY), kPanel);
			EXPECT_EQ(probe.At(middleX, static_cast<int>(inner.bottom)), kPanel);
			delete box;
		}
	}
}

TEST_F(BoxTest, TheLabelInterruptsTheTopEdgeNearTheLeft)
{
	struct Case {
		const char* label;
		BRect frame;
	};
	// A short label, and the longest label of the editor in the frame it has there.
	const Case cases[] = {{"Elements", BRect(10, 10, 209, 109)},
		{"<!DOCTYPE ...> identification", BRect(5, 61, 195, 160)}};
	// B_NO_BORDER is left out because it has no edge for the label to interrupt.
	for (border_style border : {B_FANCY_BORDER, B_PLAIN_BORDER}) {
		for (const Case& c : cases) {
			BBox* box = Add(c.label, border, c.frame);
			PixelProbe probe(box);
			const int top = static_cast<int>(box->TopBorderOffset());
			const int right = probe.Width() - 1;
			BRect text = probe.BoundsOf(is_text);
			ASSERT_TRUE(text.IsValid()) << c.label;
			EXPECT_LT(text.top, top) << "the label sits over the edge";
			EXPECT_GT(text.bottom, top);
			EXPECT_GT(text.left, 2) << "near the left, clear of the corner";
			EXPECT_LT(text.left, 20);
			// The ink can be a little narrower than the width the font reports, hence the slack of
			// 4.
			EXPECT_GT(text.Width(), be_bold_font->StringWidth(c.label) - 4)
				<< "the label is drawn whole: " << c.label;
			EXPECT_LT(text.right, right - 1) << "clear of the right edge: " << c.label;
			// Just left of the ink (whose anti-aliased fringe may take a pixel), the edge
			// pauses for the label.
			bool paused = false;
			// Looks at the three columns before the ink, such as 7, 8 and 9 for text starting at
			// 10; one of them in the panel's colour is enough.
			for (int x = static_cast<int>(text.left) - 3; x < static_cast<int>(text.left); x++)
				paused = paused || probe.At(x, top) == kPanel;
			EXPECT_TRUE(paused) << "the edge pauses for the label";
			EXPECT_EQ(probe.At(right - 3, probe.Height() / 2), kPanel);
			// A long label may leave no edge to look at on its right, so this runs only when ten
			// more pixels still lie inside the box.
			if (text.right + 10 < right) {
				EXPECT_EQ(probe.At(static_cast<int>(text.right) + 10, top), mid_line())
					<< "and goes on after it";
			}
			delete box;
		}
	}
}

TEST_F(BoxTest, ChildrenUseTheBoxsCoordinates)
{
	BBox* box = Add("Elements");
	auto* child = new BView(BRect(5, 20, 14, 29), "child", B_FOLLOW_NONE, 0);
	child->SetViewColor(255, 0, 0);
	box->AddChild(child);
	PixelProbe probe(panel);
	// The box stands at (10, 10), so the child's (5, 20, 14, 29) lands at (15, 30, 24, 39) in the
	// panel. The origin is the corner of the box itself, not of its inner frame.
	EXPECT_EQ(probe.BoundsOf(rgb_color{255, 0, 0, 255}), BRect(15, 30, 24, 39));
	EXPECT_EQ(child->ConvertToParent(BPoint(0, 0)), BPoint(5, 20));
}

TEST_F(BoxTest, AssistiveTechnologySeesAGroupingNamedByTheLabel)
{
	BBox* box = Add("Attributes");
	// Fetched once and asked again after each SetLabel, so the name has to follow the box's
	// current label.
	QAccessibleInterface* interface
		= QAccessible::queryAccessibleInterface(ViewAccess::Widget(box));
	ASSERT_NE(interface, nullptr);
	EXPECT_EQ(interface->role(), QAccessible::Grouping);
	EXPECT_EQ(interface->text(QAccessible::Name), QString("Attributes"));

	box->SetLabel("Values");
	EXPECT_EQ(interface->text(QAccessible::Name), QString("Values"));
	EXPECT_STREQ(box->Label(), "Values");

	// An unlabelled box is an unnamed grouping, whatever its view name.
	box->SetLabel(nullptr);
	EXPECT_EQ(box->Label(), nullptr);
	EXPECT_EQ(interface->role(), QAccessible::Grouping);
	// Qt treats a null and an empty QString as equal, so either one passes as no name.
	EXPECT_EQ(interface->text(QAccessible::Name), QString());
}
