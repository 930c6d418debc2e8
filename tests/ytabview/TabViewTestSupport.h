// Fixtures of the tab view tests: a tab view that lets tests read its strip, the main window's
// arrangement, and the colours of the strip.
#ifndef QUORIN_TAB_VIEW_TEST_SUPPORT_H
#define QUORIN_TAB_VIEW_TEST_SUPPORT_H

#include "YTabView/YTabView.h"

#include <interface/InterfaceDefs.h>
#include <interface/View.h>

#include <ostream>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, const BRect& rect)
{
	return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", "
			   << rect.bottom << ")";
}

inline std::ostream& operator<<(std::ostream& out, const BPoint& point)
{
	return out << "(" << point.x << ", " << point.y << ")";
}

inline std::ostream& operator<<(std::ostream& out, const rgb_color& color)
{
	return out << "rgb(" << int(color.red) << ", " << int(color.green) << ", "
			   << int(color.blue) << ", " << int(color.alpha) << ")";
}

namespace quorin_test {

struct RightClick {
	long index;
	BPoint where;
};

// Exposes the strip's state and records secondary clicks.
class ProbeTabView : public YTabView {
public:
	ProbeTabView(BRect frame, tab_orientation orientation = TAB_TOP,
		tab_modes mode = TAB_WIDEST_LABEL)
		: YTabView(frame, nullptr, orientation, mode, B_FOLLOW_ALL,
			B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE)
	{
	}

	std::vector<BRect> TabFrames() const
	{
		std::vector<BRect> frames;
		for (int32 i = 0; i < fTabFrames.CountItems(); i++)
			frames.push_back(*static_cast<BRect*>(fTabFrames.ItemAt(i)));
		return frames;
	}
	int32 RowCount() const { return fRowCount; }
	float StripHeight() const { return fStripHeight; }
	float WidestWidth() const { return fWidestWidth; }
	void DropFont()
	{
		delete fFont;
		fFont = nullptr;
	}
	bool HasFont() const { return fFont != nullptr; }
	// Past the setter, which would repair the value at once.
	void ForceOrientation(tab_orientation orientation) { fOrientation = orientation; }

	void onRightClick(long index, BPoint where) override
	{
		rightClicks.push_back(RightClick{index, where});
	}

	std::vector<RightClick> rightClicks;
};

// A page as the editor's pages are: named, following all sides, added as the last tab.
inline BView* new_page(const char* name)
{
	return new BView(BRect(0, 0, 720, 500), name, B_FOLLOW_ALL, 0);
}

// The main window's tab view: bounds (0, 0, 720, 525), panel-coloured, two pages, tab 0 shown.
inline ProbeTabView* new_main_tab_view(BView** tagPage = nullptr, BView** languagePage = nullptr)
{
	ProbeTabView* tabView = new ProbeTabView(BRect(0, 0, 720, 525));
	tabView->SetViewColor(216, 216, 216, 255);
	BView* first = new_page("Quorin Tag Editor");
	BView* second = new_page("Quorin Language Editor");
	tabView->AddTab(first, "Tag Editor", -1);
	tabView->AddTab(second, "Language Editor", -1);
	tabView->SelectTab(0);
	if (tagPage != nullptr)
		*tagPage = first;
	if (languagePage != nullptr)
		*languagePage = second;
	return tabView;
}

const rgb_color kPanel = {216, 216, 216, 255};
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kLight = {232, 232, 232, 255};
const rgb_color kShade1 = {184, 184, 184, 255};
const rgb_color kShade2 = {152, 152, 152, 255};
const rgb_color kShade3 = {128, 128, 128, 255};
const rgb_color kShade4 = {96, 96, 96, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kTabGrey = {200, 200, 200, 255};

} // namespace quorin_test

#endif
