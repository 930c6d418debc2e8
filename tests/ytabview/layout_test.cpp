// Layout of the tab view: rows of tabs, the content area and where the pages go.
#include "tests/ytabview/TabViewTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include "YTabView/YTabView.h"

#include <interface/View.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorin_test;

namespace {

// The caller owns the returned view. Tabs are 75 wide whatever their label, so the expected
// rectangles do not depend on font metrics.
ProbeTabView* fixed_tabs(BRect frame, tab_orientation orientation, int count)
{
	ProbeTabView* tabView = new ProbeTabView(frame, orientation, TAB_FIXED_WIDTH);
	for (int i = 0; i < count; i++)
		tabView->AddTab(new_page("page"), "Tab", -1);
	return tabView;
}

// The rectangles the strip walk recorded, which is what clicks are tested against.
std::vector<BRect> drawn_frames(ProbeTabView* tabView)
{
	// The probe has to come first: the frames are read only after it has been made for this view.
	PixelProbe probe(tabView);
	return tabView->TabFrames();
}

} // namespace

TEST(TabLayout, TabsWrapIntoANewRowWhenTheyReachTheAvailableLength)
{
	struct Case {
		const char* name;
		tab_orientation orientation;
		BRect frame;
		int tabs;
		int32 rows;
		std::vector<BRect> frames;
		BPoint pageAt;
	};
	// A tab breaks when its start plus 75 is at or past the available length, which is the width
	// for top and bottom and the height for left and right. Tabs start 76 apart and rows 25 apart.
	// On the right the first column starts at 300 - 24 = 276 and the next at 276 - 25 = 251. A tab
	// that is too long for the strip gets no empty row before it.
	const Case cases[] = {
		{"two fit in 200", TAB_TOP, BRect(0, 0, 200, 100), 2, 1,
			{BRect(0, 0, 75, 24), BRect(76, 0, 151, 24)}, BPoint(1, 25)},
		// 152 + 75 = 227 >= 200: the third starts a row below the first.
		{"third breaks", TAB_TOP, BRect(0, 0, 200, 100), 3, 2,
			{BRect(0, 0, 75, 24), BRect(76, 0, 151, 24), BRect(0, 25, 75, 49)}, BPoint(1, 50)},
		// 76 + 75 reaches 151 exactly: that is enough to break.
		{"reaching is breaking", TAB_TOP, BRect(0, 0, 151, 100), 2, 2,
			{BRect(0, 0, 75, 24), BRect(0, 25, 75, 49)}, BPoint(1, 50)},
		{"one short of reaching", TAB_TOP, BRect(0, 0, 152, 100), 2, 1,
			{BRect(0, 0, 75, 24), BRect(76, 0, 151, 24)}, BPoint(1, 25)},
		{"a tab longer than the strip stands alone", TAB_TOP, BRect(0, 0, 50, 100), 2, 2,
			{BRect(0, 0, 75, 24), BRect(0, 25, 75, 49)}, BPoint(1, 50)},
		{"bottom rows go up", TAB_BOTTOM, BRect(0, 0, 200, 100), 3, 2,
			{BRect(0, 75, 75, 99), BRect(76, 75, 151, 99), BRect(0, 50, 75, 74)}, BPoint(1, 1)},
		{"right columns go left", TAB_RIGHT, BRect(0, 0, 300, 200), 3, 2,
			{BRect(276, 0, 300, 75), BRect(276, 76, 300, 151), BRect(251, 0, 275, 75)},
			BPoint(1, 1)},
		{"left columns go right", TAB_LEFT, BRect(0, 0, 300, 200), 3, 2,
			{BRect(0, 0, 24, 75), BRect(0, 76, 24, 151), BRect(25, 0, 49, 75)},
			BPoint(50, 1)},
	};
	for (const Case& c : cases) {
		std::unique_ptr<ProbeTabView> tabView(fixed_tabs(c.frame, c.orientation, c.tabs));
		EXPECT_EQ(tabView->RowCount(), c.rows) << c.name;
		EXPECT_EQ(tabView->StripHeight(), 25 * c.rows) << c.name;
		EXPECT_EQ(drawn_frames(tabView.get()), c.frames) << c.name;
		// All pages share one corner, including those added before a later tab opened the second
		// row, so the earlier ones must have been moved.
		for (long i = 0; i < c.tabs; i++)
			EXPECT_EQ(tabView->ItemAt(i)->Frame().LeftTop(), c.pageAt) << c.name << " " << i;
	}
}

TEST(TabLayout, TheContentAreaLiesBesideTheStripOnEachSide)
{
	// The virtual Bounds() is the page's frame moved to the origin: (1, 25, 719, 523) becomes (0,
	// 0, 718, 498). The strip takes 25 from the height at top or bottom, and from the width at
	// left or right.
	struct Case {
		tab_orientation orientation;
		BRect bounds;  // the virtual Bounds()
		BRect page;    // the page's frame in the tab view
	};
	// The main window's tab view: (0, 0, 720, 525), one row of 25.
	const Case cases[] = {
		{TAB_TOP, BRect(0, 0, 718, 498), BRect(1, 25, 719, 523)},
		{TAB_RIGHT, BRect(0, 0, 694, 522), BRect(1, 1, 695, 523)},
		{TAB_BOTTOM, BRect(0, 0, 718, 498), BRect(1, 1, 719, 499)},
		{TAB_LEFT, BRect(0, 0, 694, 522), BRect(25, 1, 719, 523)},
	};
	for (const Case& c : cases) {
		std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
		// The pages are already in place here, so this checks that a change of orientation moves
		// existing pages.
		tabView->SetOrientation(c.orientation);
		EXPECT_EQ(tabView->Bounds(), c.bounds) << c.orientation;
		// The qualified call bypasses the override: the view itself keeps its full size, and only
		// the content area changes.
		EXPECT_EQ(tabView->BView::Bounds(), BRect(0, 0, 720, 525));
		for (long i = 0; i < 2; i++)
			EXPECT_EQ(tabView->ItemAt(i)->Frame(), c.page) << c.orientation << " tab " << i;
	}
}

TEST(TabLayout, TheMainWindowsPagesGoBelowTheStripAt1By25)
{
	std::unique_ptr<ProbeTabView> tabView(new ProbeTabView(BRect(0, 0, 720, 525)));
	// One row is reserved for the strip even while it is empty, so the first tab does not change
	// the content area.
	EXPECT_EQ(tabView->Bounds(), BRect(0, 0, 718, 498)) << "no tabs yet";
	BView* page = new_page("Quorin Tag Editor");
	tabView->AddTab(page, "Tag Editor", -1);
	EXPECT_EQ(page->Frame(), BRect(1, 25, 719, 523));
	EXPECT_EQ(page->Bounds(), BRect(0, 0, 718, 498));
}

TEST(TabLayout, ATallerStripMovesAndShrinksThePages)
{
	std::unique_ptr<ProbeTabView> tabView(new_main_tab_view());
	tabView->SetHeight(30);
	// The 5 extra units come off the content height: 498 - 5 = 493. The bottom edge of the pages
	// stays at 523.
	EXPECT_EQ(tabView->Bounds(), BRect(0, 0, 718, 493));
	EXPECT_EQ(tabView->ItemAt(0)->Frame(), BRect(1, 30, 719, 523));
	EXPECT_EQ(tabView->ItemAt(1)->Frame(), BRect(1, 30, 719, 523));
}

TEST(TabLayout, AResizeThatChangesTheRowsPlacesThePagesAnew)
{
	// The third tab ends at 152 + 75 = 227, so widths 300 and 250 hold one row and width 200 needs
	// two.
	std::unique_ptr<ProbeTabView> tabView(fixed_tabs(BRect(0, 0, 300, 200), TAB_TOP, 3));
	BView* page = tabView->ItemAt(0);
	EXPECT_EQ(page->Frame(), BRect(1, 25, 299, 198));

	// Still one row: the page follows the tab view by its own resizing mode alone.
	tabView->ResizeTo(250, 200);
	EXPECT_EQ(tabView->RowCount(), 1);
	EXPECT_EQ(page->Frame(), BRect(1, 25, 249, 198));

	tabView->ResizeTo(200, 200);
	EXPECT_EQ(tabView->RowCount(), 2);
	EXPECT_EQ(tabView->StripHeight(), 50);
	// The top moves from 25 to 50 while the bottom stays at 198, so the page gives up the height
	// of the second row.
	EXPECT_EQ(page->Frame(), BRect(1, 50, 199, 198));

	// Going back must restore the very first frame, which shows that repeated placement does not
	// add up offsets.
	tabView->ResizeTo(300, 200);
	EXPECT_EQ(tabView->RowCount(), 1);
	EXPECT_EQ(page->Frame(), BRect(1, 25, 299, 198));
}
