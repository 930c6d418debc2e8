// Painting the tab view: the bevelled frame of the content area, the strip of tabs with one
// rounded corner each, the labels and the empty rest of every row.
#include "YTabView/YTabView.h"

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/Window.h>

#include <cmath>
#include <cstdio>

namespace {

// Looked up afresh for every step, so a changed panel colour shows at the next drawing.
rgb_color panel_tint(float tint)
{
	return tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), tint);
}

// A fixed colour: unselected tabs keep it whatever the panel colour is.
const rgb_color kTabGrey = {200, 200, 200, 255};

enum shade {
	PANEL,
	WHITE,
	LIGHT,
	SHADE_1,
	SHADE_2,
	SHADE_3,
	SHADE_4,
	BLACK,
	TAB_GREY,
};

rgb_color color_of(shade which)
{
	switch (which) {
		case PANEL: return panel_tint(B_NO_TINT);
		case WHITE: return panel_tint(B_LIGHTEN_MAX_TINT);
		case LIGHT: return panel_tint(B_LIGHTEN_1_TINT);
		case SHADE_1: return panel_tint(B_DARKEN_1_TINT);
		case SHADE_2: return panel_tint(B_DARKEN_2_TINT);
		case SHADE_3: return panel_tint(B_DARKEN_3_TINT);
		case SHADE_4: return panel_tint(B_DARKEN_4_TINT);
		case BLACK: return panel_tint(B_DARKEN_MAX_TINT);
		case TAB_GREY: return kTabGrey;
	}
	return kTabGrey;
}

// Short forms for the drawing steps, all in the view's high colour.
class Pen {
public:
	explicit Pen(BView* view) : fView(view) {}

	Pen& Use(shade which)
	{
		// The colour stays set on the view until the next Use, so one call serves a whole chain of
		// steps.
		fView->SetHighColor(color_of(which));
		return *this;
	}
	Pen& Line(float x1, float y1, float x2, float y2)
	{
		fView->StrokeLine(BPoint(x1, y1), BPoint(x2, y2));
		return *this;
	}
	Pen& Fill(float l, float t, float r, float b)
	{
		fView->FillRect(BRect(l, t, r, b));
		return *this;
	}
	Pen& Arc(BPoint center, float start, float sweep)
	{
		// Angles are in degrees, counterclockwise from the right, so a start of 90 with a sweep of
		// 90 runs from the top to the left. The radius of 10 is why DrawTab puts the centre 10 in
		// from both edges of a corner.
		fView->StrokeArc(center, 10, 10, start, sweep);
		return *this;
	}
	Pen& FillArc(BPoint center, float start, float sweep)
	{
		fView->FillArc(center, 10, 10, start, sweep);
		return *this;
	}

private:
	BView* fView;
};

} // namespace

void TruncateString(BString*, unsigned long, long)
{
}

void YTabView::Draw(BRect)
{
	// The rectangles are rebuilt at each drawing, so that MouseDown tests the tabs as they now
	// appear.
	for (int32 i = 0; i < fTabFrames.CountItems(); i++)
		delete static_cast<BRect*>(fTabFrames.ItemAt(i));
	fTabFrames.MakeEmpty();

	if (fTabs.CountItems() != fTabCount)
		printf("Count Mismatch!\n");

	// The whole view, strip included, and not the content area that Bounds() returns here.
	BRect bounds = BView::Bounds();
	float L = bounds.left, T = bounds.top, R = bounds.right, B = bounds.bottom;
	Pen pen(this);
	if (fTabCount == 0)
		pen.Use(PANEL).Fill(L, T, R, B);
	if (!_ValidOrientation()) {
		fOrientation = TAB_TOP;
		return;
	}

	float S = fStripHeight;
	// Three sides of the content's frame. The side along the strip is left to the tabs and
	// _DrawRowRest, so that the selected tab can open into the page without a line between them.
	switch (fOrientation) {
		case TAB_TOP:
			pen.Use(WHITE).Line(L, T + S, L, B - 1);
			pen.Use(SHADE_3).Line(L, B - 1, R, B - 1).Line(R, B - 1, R, T + S);
			break;
		case TAB_RIGHT:
			pen.Use(WHITE).Line(L, T, L, B - 1).Line(R - S, T, L, T);
			pen.Use(SHADE_3).Line(L, B - 1, R - S, B - 1);
			break;
		case TAB_BOTTOM:
			pen.Use(WHITE).Line(L, T, L, B - S).Line(L, T, R, T);
			pen.Use(SHADE_3).Line(R, B - S, R, T);
			break;
		case TAB_LEFT:
			pen.Use(WHITE).Line(R, T, L, T);
			pen.Use(SHADE_3).Line(R, T, R, B - 1).Line(L, B - 1, R, B - 1);
			break;
	}

	// The body fills its rectangle, so the label has to follow it and the focus mark comes last.
	_WalkStrip(
		[this](long index, BRect frame) {
			fTabFrames.AddItem(new BRect(frame));
			const tab_item& item = *static_cast<tab_item*>(fTabs.ItemAt(static_cast<int32>(index)));
			DrawTab(frame, item, index);
			DrawLabel(frame, item, index);
			_DrawFocusMark(frame, item, index);
		},
		[this](float position, float row, StripRow which) { _DrawRowRest(position, row, which); });
}

void YTabView::_WalkStrip(const std::function<void(long index, BRect frame)>& tab,
	const std::function<void(float position, float row, StripRow which)>& rowEnd)
{
	BRect bounds = BView::Bounds();
	float h = fTabHeight;
	float available = _AvailableLength();
	float row = 0;
	// The first row lies at the outer edge of the view and later rows move inwards, so the last
	// row is the one that touches the content.
	switch (fOrientation) {
		case TAB_RIGHT: row = bounds.right; break;
		case TAB_BOTTOM: row = bounds.bottom; break;
		case TAB_LEFT: row = bounds.left; break;
		default: row = bounds.top; break;
	}

	float p = 0;
	for (int32 i = 0; i < fTabCount; i++) {
		tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(i));
		if (item == nullptr)
			continue;
		float w = std::trunc(CalcTabWidth(*item, TAB_CURRENT_MODE));
		// The same test as in ReCalc. With 200 available, tabs of 75 and a height of 25, TAB_TOP
		// gives (0, 0, 75, 24) and (76, 0, 151, 24); the row then ends at 152 and the third tab
		// gets (0, 25, 75, 49).
		if (i != 0 && p + w >= available) {
			rowEnd(p, row, StripRow::kFollowed);
			switch (fOrientation) {
				case TAB_RIGHT: row -= h; break;
				case TAB_BOTTOM: row -= h; break;
				default: row += h; break;
			}
			p = 0;
		}
		BRect frame;
		// Both edges belong to the frame, so a height of 25 runs from row 0 to 24 for TAB_TOP,
		// from 176 to 200 for TAB_RIGHT with row 200, and from 75 to 99 for TAB_BOTTOM with row
		// 100.
		switch (fOrientation) {
			case TAB_RIGHT: frame.Set(row - h + 1, p, row, p + w); break;
			case TAB_BOTTOM: frame.Set(p, row - h, p + w, row - 1); break;
			case TAB_LEFT: frame.Set(row, p, row + h - 1, p + w); break;
			default: frame.Set(p, row, p + w, row + h - 1); break;
		}
		tab(i, frame);
		// The right or lower edge is part of the tab, so the next one starts a pixel further on
		// and the two do not overlap.
		p += w + 1;
	}
	// Also reached without tabs, with p at 0, so the empty strip is still painted along its whole
	// length.
	rowEnd(p, row, StripRow::kLast);
}

void YTabView::_DrawRowRest(float p, float row, StripRow which)
{
	bool last = which == StripRow::kLast;
	BRect bounds = BView::Bounds();
	float T = bounds.top, R = bounds.right, B = bounds.bottom;
	float h = fTabHeight;
	Pen pen(this);
	// Only the last row borders on the content and carries its edge: white where that is the
	// content's top or left side, dark where it is the right or bottom, as in the frame that Draw
	// paints.
	switch (fOrientation) {
		case TAB_TOP:
			pen.Use(PANEL).Fill(p, row, R, row + h - 1);
			// Below a finished row lies the next row of tabs, not the content.
			pen.Use(last ? WHITE : LIGHT).Line(p, row + h - 1, R, row + h - 1);
			break;
		case TAB_RIGHT:
			pen.Use(PANEL).Fill(row - h + 1, p, row, B - T);
			if (last)
				pen.Use(SHADE_3).Line(row - h + 1, p, row - h + 1, B - 1);
			break;
		case TAB_BOTTOM:
			pen.Use(PANEL).Fill(p, row - h, R, row - 1);
			if (last)
				pen.Use(SHADE_3).Line(p, row - h, R, row - h);
			break;
		case TAB_LEFT:
			pen.Use(PANEL).Fill(row, p, row + h - 1, B - T);
			if (last)
				pen.Use(WHITE).Line(row + h - 1, p, row + h - 1, B - 1);
			break;
	}
}

// The rounded corner lies on the outer side of the strip. A selected tab is filled with the panel
// colour and gets no line towards the content, so it merges with its page; the others are grey and
// closed off by a line.
void YTabView::DrawTab(BRect frame, const tab_item&, long index)
{
	float fl = frame.left, ft = frame.top, fr = frame.right, fb = frame.bottom;
	bool selected = index == fSelection;
	Pen pen(this);
	switch (fOrientation) {
		case TAB_TOP: {
			BPoint m(fl + 10, ft + 10);
			if (selected) {
				pen.Use(PANEL).Fill(fl, ft, fr, fb);
			} else {
				// Panel colour goes into the corner square first, then grey covers the rest of the
				// tab, and the filled circle puts grey back inside the curve. In the other order
				// the square would wipe out the rounding.
				pen.Use(PANEL).Fill(fl, ft, fl + 10, ft + 10);
				pen.Use(TAB_GREY).Fill(fl + 10, ft, fr, fb).Fill(fl, ft + 10, fl + 10, fb)
					.FillArc(m, 0, 360);
			}
			pen.Use(WHITE).Line(fl + 10, ft, fr, ft).Line(fl, fb, fl, ft + 10).Arc(m, 90, 90);
			pen.Use(SHADE_4).Line(fr, ft, fr, fb - 1);
			if (!selected)
				pen.Use(LIGHT).Line(fl, fb, fr, fb);
			SetLowColor(color_of(selected ? WHITE : SHADE_1));
			break;
		}
		case TAB_RIGHT: {
			BPoint m(fr - 10, ft + 10);
			if (selected) {
				pen.Use(PANEL).Fill(fl, ft, fr, fb);
			} else {
				pen.Use(PANEL).Fill(fr - 10, ft, fr, ft + 10);
				pen.Use(TAB_GREY).Fill(fl, ft, fr - 10, ft + 10).Fill(fl, ft + 10, fr, fb)
					.FillArc(m, 90, -100);
			}
			// The arc changes from light to dark at 50 degrees: white runs from 90 down to 50, the
			// shade from there to 0 at the right edge.
			pen.Use(WHITE).Line(fl, ft, fr - 10, ft).Arc(m, 90, -40);
			pen.Use(SHADE_3).Line(fl, fb, fr, fb).Line(fr, ft + 10, fr, fb).Arc(m, 50, -50);
			if (!selected)
				pen.Use(SHADE_1).Line(fl, ft, fl, fb);
			break;
		}
		case TAB_BOTTOM: {
			BPoint m(fr - 10, fb - 10);
			if (selected) {
				pen.Use(PANEL).Fill(fl, ft, fr, fb);
			} else {
				pen.Use(PANEL).Fill(fr - 10, fb - 10, fr, fb);
				pen.Use(TAB_GREY).Fill(fl, ft, fr - 10, fb).Fill(fr - 10, ft, fr, fb - 10)
					.FillArc(m, 270, 100);
			}
			pen.Use(WHITE).Line(fl, fb, fl, ft);
			pen.Use(SHADE_3).Line(fr, ft, fr, fb - 10).Line(fl + 1, fb, fr - 10, fb)
				.Arc(m, 270, 100);
			if (!selected)
				pen.Use(SHADE_1).Line(fl, ft, fr, ft);
			break;
		}
		case TAB_LEFT: {
			BPoint m(fl + 10, fb - 10);
			if (selected) {
				pen.Use(PANEL).Fill(fl, ft, fr, fb);
			} else {
				pen.Use(PANEL).Fill(fl, fb - 10, fl + 10, fb);
				pen.Use(TAB_GREY).Fill(fl, ft, fr, fb - 10).Fill(fl + 10, fb - 10, fr, fb)
					.FillArc(m, 180, 100);
			}
			// The dark part of the arc starts at 230 degrees, where the white part from 180 ends.
			pen.Use(SHADE_2).Arc(m, 230, 60);
			pen.Use(SHADE_4).Line(fl + 10, fb, fr, fb);
			pen.Use(WHITE).Arc(m, 180, 50).Line(fl, ft, fr, ft).Line(fl, fb - 10, fl, ft);
			if (!selected)
				pen.Use(LIGHT).Line(fr, ft, fr, fb);
			break;
		}
		default:
			fOrientation = TAB_TOP;
			break;
	}
}

BPoint YTabView::_LabelOrigin(BRect frame, long index) const
{
	float size = fFont->Size();
	float h = fTabHeight;
	// The selected tab's label sits one pixel further up, or further left on a vertical strip.
	float s = index == fSelection ? 1 : 0;
	// Half the font size off the middle centres the letters across the tab. For TAB_TOP with a
	// height of 25 and a size of 12, the baseline is 12.5 + 6 = 18.5 below the top. With TAB_LEFT
	// the text runs upwards, so it starts from the bottom edge.
	switch (fOrientation) {
		case TAB_RIGHT: return BPoint(frame.left + h / 2 - size / 2 - s, frame.top + 5);
		case TAB_BOTTOM: return BPoint(frame.left + 5, frame.bottom - h / 2 + size / 2 - s);
		case TAB_LEFT: return BPoint(frame.left + h / 2 + size / 2 - s, frame.bottom - 5);
		default: return BPoint(frame.left + 5, frame.top + h / 2 + size / 2 - s);
	}
}

void YTabView::DrawLabel(BRect frame, const tab_item& item, long index)
{
	// Set at each drawing, because the orientation can also come from a constructor or a repair,
	// neither of which turns the font.
	switch (fOrientation) {
		case TAB_RIGHT: fFont->SetRotation(-90); break;
		case TAB_LEFT: fFont->SetRotation(90); break;
		default: fFont->SetRotation(0); break;
	}
	BPoint origin = _LabelOrigin(frame, index);
	// Only size and rotation are taken over; the view keeps its other font settings.
	SetFont(fFont, B_FONT_SIZE | B_FONT_ROTATION);
	SetHighColor(color_of(item.disabled ? SHADE_2 : BLACK));

	if (fWidthMode != TAB_FIXED_WIDTH) {
		DrawString(item.label.String(), origin);
		return;
	}
	// A copy, because TruncateString takes a string it may change and the stored label has to stay
	// whole.
	BString copy(item.label);
	TruncateString(&copy, 0, 65);
	DrawString(copy.String(), origin);
}

bool YTabView::_ShowsFocusMark() const
{
	return IsFocus() && Window() != nullptr && Window()->IsActive();
}

void YTabView::_DrawFocusMark(BRect frame, const tab_item& item, long index)
{
	if (index != fSelection || !_ShowsFocusMark())
		return;
	// A line in the navigation colour under the selected tab's label, on the side of its
	// baseline away from the letters.
	BPoint origin = _LabelOrigin(frame, index);
	// The bare text width, without the 10 that CalcTabWidth adds.
	float length = std::ceil(fFont->StringWidth(item.label.String()));
	// Rounded down to whole pixels, since centring can put the baseline at a half: 18.5 becomes
	// 18.
	float x = std::floor(origin.x);
	float y = std::floor(origin.y);
	SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	// Both ends of a line are drawn, hence the 1 taken off: a length of 40 from x = 5 covers 5 to
	// 44. For TAB_LEFT the line runs upwards from the origin, as the text does.
	switch (fOrientation) {
		case TAB_RIGHT:
			StrokeLine(BPoint(x - 2, y), BPoint(x - 2, y + length - 1));
			break;
		case TAB_LEFT:
			StrokeLine(BPoint(x + 2, y - length + 1), BPoint(x + 2, y));
			break;
		default:
			StrokeLine(BPoint(x, y + 2), BPoint(x + length - 1, y + 2));
			break;
	}
}
