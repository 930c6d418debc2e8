// Tabs of the tab view: adding, selecting, removing, enabling, labels and widths.
#include "tests/ytabview/TabViewTestSupport.h"

#include "YTabView/YTabView.h"

#include <interface/Font.h>
#include <interface/View.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// A page that says when it is deleted.
class TrackedPage : public BView {
public:
	// The vector is borrowed and must outlive the page, because the destructor writes to it.
	TrackedPage(const char* name, std::vector<std::string>* deleted)
		: BView(BRect(0, 0, 720, 500), name, B_FOLLOW_ALL, 0), fDeleted(deleted)
	{
	}
	// Name() still works here, since the BView part is destroyed after this body has run.
	~TrackedPage() override { fDeleted->push_back(Name()); }

private:
	std::vector<std::string>* fDeleted;
};

// The expected width of a fitted tab: the label in the plain font plus 10, rounded up after the
// addition, so a label of 51.3 gives 62.
float fit_width(const char* label)
{
	return std::ceil(BFont(be_plain_font).StringWidth(label) + 10);
}

// Exactly the selected tab's page is shown.
void expect_only_selected_shown(YTabView* tabView)
{
	// The comparison works both ways: a second visible page fails, and so does a hidden selected
	// one. With no tabs the loop checks nothing.
	for (long i = 0; i < tabView->CountTabs(); i++) {
		EXPECT_EQ(tabView->ItemAt(i)->IsHidden(), i != tabView->SelectedTab())
			<< "tab " << i << " (" << tabView->GetLabelForTab(i) << ")";
	}
}

class TabsTest : public testing::Test {
protected:
	// Before the tab view: its pages write here while it is destroyed.
	std::vector<std::string> deleted;
	std::unique_ptr<ProbeTabView> tabView{new ProbeTabView(BRect(0, 0, 720, 525))};

	// Index -1 appends, so tabs stand in the order of the labels and the last one ends up
	// selected. Each label is also the view's name, which lets the deletion record be compared
	// with labels.
	void AddTabs(std::vector<const char*> labels)
	{
		for (const char* label : labels)
			tabView->AddTab(new TrackedPage(label, &deleted), label, -1);
	}
};

} // namespace

TEST_F(TabsTest, AnEmptyTabViewHasNoTabAndRefusesEveryIndex)
{
	// Queries on missing tabs give neutral answers: null, an empty label, enabled. Requests to
	// change something return B_ERROR instead.
	EXPECT_EQ(tabView->CountTabs(), 0);
	EXPECT_EQ(tabView->SelectedTab(), -1);
	EXPECT_TRUE(tabView->IsSelected(-1));
	EXPECT_EQ(tabView->ItemAt(-1), nullptr);
	EXPECT_STREQ(tabView->GetLabelForTab(0), "");
	EXPECT_TRUE(tabView->IsEnabled(5));
	EXPECT_EQ(tabView->SelectTab(0), B_ERROR);
	EXPECT_EQ(tabView->RemoveTab(-1), B_ERROR);
	EXPECT_EQ(tabView->SetEnabled(false, 0), B_ERROR);
	EXPECT_EQ(tabView->FindTabByName(""), -1);
	EXPECT_EQ(tabView->ViewColor(), B_TRANSPARENT_32_BIT);
	EXPECT_EQ(tabView->WidestWidth(), 0);
}

TEST_F(TabsTest, AddTabPlacesTheNewTabByItsIndexSelectsAndShowsIt)
{
	struct Case {
		long index;
		long expected;
	};
	// With two tabs present, -1 and anything from 2 upwards append, while other negative values
	// insert at the front: -5 lands at 0.
	const Case cases[] = {{-1, 2}, {99, 2}, {2, 2}, {1, 1}, {0, 0}, {-5, 0}};
	for (const Case& c : cases) {
		tabView.reset(new ProbeTabView(BRect(0, 0, 720, 525)));
		AddTabs({"a", "b"});
		// Moves the selection off the last tab, so that the new tab's selection must come from the
		// AddTab call under test.
		tabView->SelectTab(0);
		BView* page = new BView(BRect(0, 0, 10, 10), "page", B_FOLLOW_ALL, 0);
		EXPECT_EQ(tabView->AddTab(page, "new", c.index), B_OK);

		EXPECT_EQ(tabView->CountTabs(), 3) << c.index;
		EXPECT_STREQ(tabView->GetLabelForTab(c.expected), "new") << c.index;
		EXPECT_EQ(tabView->ItemAt(c.expected), page) << c.index;
		EXPECT_EQ(tabView->SelectedTab(), c.expected) << c.index;
		EXPECT_EQ(page->Parent(), tabView.get());
		expect_only_selected_shown(tabView.get());
	}
}

TEST_F(TabsTest, AddTabWithoutALabelTakesTheViewsName)
{
	BView* page = new BView(BRect(0, 0, 10, 10), "Named page", B_FOLLOW_ALL, 0);
	tabView->AddTab(page, nullptr, -1);
	EXPECT_STREQ(tabView->GetLabelForTab(0), "Named page");
}

TEST_F(TabsTest, AddTabOfANullViewReportsTheCallersErrorAndAddsNothing)
{
	AddTabs({"a"});
	// Capturing covers just the one call, so the report found below can only come from it.
	testing::internal::CaptureStderr();
	status_t status = tabView->AddTab(nullptr, "nothing", -1);
	std::string report = testing::internal::GetCapturedStderr();
	EXPECT_NE(report.find("What are you thinking, A null view?"), std::string::npos) << report;
	EXPECT_NE(report.find("YTabView.cpp"), std::string::npos) << report;
	EXPECT_EQ(status, B_ERROR);
	EXPECT_EQ(tabView->CountTabs(), 1);
	EXPECT_EQ(tabView->SelectedTab(), 0);
}

TEST_F(TabsTest, AppendingThreeShowsTheThirdAndSelectingGoesBackAndForth)
{
	// BView counts nested Hide() calls and each needs its own Show(). Repeated indices in the
	// sequence below would expose an unbalanced pair.
	AddTabs({"a", "b", "c"});
	EXPECT_EQ(tabView->SelectedTab(), 2);
	expect_only_selected_shown(tabView.get());

	// Selecting the selected tab again, and switching away and back, never leaves a page
	// hidden twice over.
	for (long index : {0, 0, 1, 0, 2, 2, 1}) {
		EXPECT_EQ(tabView->SelectTab(index), B_OK) << index;
		EXPECT_EQ(tabView->SelectedTab(), index);
		EXPECT_TRUE(tabView->IsSelected(index));
		// For ItemAt, -1 stands for the selected tab.
		EXPECT_EQ(tabView->ItemAt(-1), tabView->ItemAt(index));
		expect_only_selected_shown(tabView.get());
	}
	// Index 3 is one past the end. SelectTab also refuses -1, although other calls take it as the
	// selected tab.
	EXPECT_EQ(tabView->SelectTab(3), B_ERROR);
	EXPECT_EQ(tabView->SelectTab(-1), B_ERROR);
	EXPECT_EQ(tabView->SelectedTab(), 1);
}

TEST_F(TabsTest, ADisabledTabCannotBeSelectedButStaysSelectedWhenItWasAlready)
{
	AddTabs({"a", "b", "c"});
	tabView->SelectTab(0);
	EXPECT_EQ(tabView->SetEnabled(false, 1), B_OK);
	EXPECT_FALSE(tabView->IsEnabled(1));
	EXPECT_EQ(tabView->SelectTab(1), B_ERROR);
	EXPECT_EQ(tabView->SelectedTab(), 0);
	expect_only_selected_shown(tabView.get());

	// Disabling through -1 reaches the selected tab 0. It keeps the selection, yet selecting it
	// again is refused, so being selected does not exempt a tab from the enabled check.
	EXPECT_EQ(tabView->SetEnabled(false, -1), B_OK);
	EXPECT_EQ(tabView->SelectedTab(), 0);
	EXPECT_FALSE(tabView->IsEnabled(-1));
	EXPECT_FALSE(tabView->IsEnabled(0));
	EXPECT_EQ(tabView->SelectTab(0), B_ERROR);

	EXPECT_EQ(tabView->SetEnabled(true, 1), B_OK);
	EXPECT_EQ(tabView->SelectTab(1), B_OK);
	expect_only_selected_shown(tabView.get());
	EXPECT_EQ(tabView->SetEnabled(true, 3), B_ERROR);
}

TEST_F(TabsTest, RemovingATabKeepsTheSelectionOnThePageThatIsShown)
{
	// Indices refer to the three tabs before the removal, except selection, which counts in the
	// remaining two. With 1 selected and 0 removed, page "b" stays shown but its index drops to 0.
	struct Case {
		long selected;
		long removed;
		long selection;         // afterwards
		const char* shown;      // label of the selected tab afterwards
		const char* deletedTab; // the page that went
	};
	const Case cases[] = {
		{2, 2, 1, "b", "c"},  // the selected tab hands over to its left neighbour
		{0, 0, 0, "b", "a"},  // ... or to the new first tab
		{1, -1, 0, "a", "b"}, // -1 is the selected tab
		{1, 2, 1, "b", "c"},  // a tab after the selection leaves it alone
		{2, 0, 1, "c", "a"},  // a tab before it moves it down with its page
		{1, 0, 0, "b", "a"},
	};
	for (const Case& c : cases) {
		tabView.reset(new ProbeTabView(BRect(0, 0, 720, 525)));
		// Must follow the reset: destroying the previous tab view deletes its remaining pages, and
		// they record themselves here.
		deleted.clear();
		AddTabs({"a", "b", "c"});
		tabView->SelectTab(c.selected);

		EXPECT_EQ(tabView->RemoveTab(c.removed), B_OK);
		EXPECT_EQ(tabView->CountTabs(), 2);
		EXPECT_EQ(tabView->SelectedTab(), c.selection) << c.selected << " " << c.removed;
		EXPECT_STREQ(tabView->GetLabelForTab(-1), c.shown) << c.selected << " " << c.removed;
		// RemoveTab deletes the page itself and does not hand it back to the caller. Exactly one
		// entry also proves that the other two pages survived.
		EXPECT_EQ(deleted, std::vector<std::string>{c.deletedTab});
		EXPECT_EQ(tabView->CountChildren(), 2);
		expect_only_selected_shown(tabView.get());
	}
}

TEST_F(TabsTest, RemovingTheLastTabLeavesNoSelectionAndOutOfRangeIsRefused)
{
	AddTabs({"only"});
	// With one tab, 1 is just past the end. Of the negative values only -1 has a meaning, so -2 is
	// refused.
	EXPECT_EQ(tabView->RemoveTab(1), B_ERROR);
	EXPECT_EQ(tabView->RemoveTab(-2), B_ERROR);
	EXPECT_EQ(tabView->RemoveTab(0), B_OK);
	EXPECT_EQ(tabView->CountTabs(), 0);
	EXPECT_EQ(tabView->SelectedTab(), -1);
	EXPECT_EQ(deleted, std::vector<std::string>{"only"});
	// The same -1 that names the selected tab is refused once there is no selection.
	EXPECT_EQ(tabView->RemoveTab(-1), B_ERROR);
	EXPECT_EQ(tabView->WidestWidth(), 0);
}

TEST_F(TabsTest, TheWidestLabelSetsTheWidthOfEveryTabThroughAddRemoveAndRelabel)
{
	AddTabs({"Tag Editor", "Language Editor"});
	EXPECT_EQ(tabView->WidestWidth(), fit_width("Language Editor"));
	// The item's own label is far shorter than the widest one, so the result shows that the
	// current mode ignores it.
	tab_item any{nullptr, BString("x"), false};
	EXPECT_EQ(tabView->CalcTabWidth(any, TAB_CURRENT_MODE), fit_width("Language Editor"));

	// The widest label goes, so the width has to be worked out again from those that remain.
	tabView->RemoveTab(1);
	EXPECT_EQ(tabView->WidestWidth(), fit_width("Tag Editor"));
	// Removing a narrower tab keeps the width.
	AddTabs({"Language Editor", "a"});
	// The tabs are now "Tag Editor", "Language Editor" and "a", which makes index 2 the narrow
	// one.
	tabView->RemoveTab(2);
	EXPECT_EQ(tabView->WidestWidth(), fit_width("Language Editor"));
	tabView->RemoveTab(1);

	tabView->SetLabelForTab(0, "A much longer label than before");
	EXPECT_STREQ(tabView->GetLabelForTab(0), "A much longer label than before");
	EXPECT_EQ(tabView->WidestWidth(), fit_width("A much longer label than before"));
	// A shorter label must shrink the width too; keeping a running maximum would fail here.
	tabView->SetLabelForTab(-1, "Short");
	EXPECT_EQ(tabView->WidestWidth(), fit_width("Short"));
}

TEST_F(TabsTest, SetLabelForTabTakesTheViewsNameForNullAndIgnoresMissingTabs)
{
	AddTabs({"a"});
	tabView->SetLabelForTab(0, nullptr);
	EXPECT_STREQ(tabView->GetLabelForTab(0), "a");
	// The label must first differ from the view's name, or the null call that follows could pass
	// by doing nothing.
	tabView->SetLabelForTab(0, "relabelled");
	tabView->SetLabelForTab(0, nullptr);
	EXPECT_STREQ(tabView->GetLabelForTab(0), "a") << "the page's view name";
	tabView->SetLabelForTab(4, "nowhere");
	EXPECT_STREQ(tabView->GetLabelForTab(4), "");
	EXPECT_EQ(tabView->CountTabs(), 1);
}

TEST_F(TabsTest, TabsAreFoundByExactLabelAndByContent)
{
	BView* tagPage = nullptr;
	BView* languagePage = nullptr;
	// The fixture's empty tab view is replaced by one with two pages, whose pointers come back
	// through the arguments.
	tabView.reset(new_main_tab_view(&tagPage, &languagePage));
	EXPECT_EQ(tabView->FindTabByName("Language Editor"), 1);
	EXPECT_EQ(tabView->FindTabByName("Tag Editor"), 0);
	EXPECT_EQ(tabView->FindTabByName("language editor"), -1);
	EXPECT_EQ(tabView->FindTabByName("Language"), -1);
	EXPECT_EQ(tabView->FindTabByContent(languagePage), 1);
	EXPECT_EQ(tabView->FindTabByContent(tagPage), 0);
	// Lives on the stack and is not added to a tab view, so nothing else may delete it.
	BView stranger(BRect(0, 0, 1, 1), "stranger", B_FOLLOW_NONE, 0);
	EXPECT_EQ(tabView->FindTabByContent(&stranger), -1);
	EXPECT_EQ(tabView->FindTabByContent(nullptr), -1);
}

TEST_F(TabsTest, CalcTabWidthFollowsTheModeAndRepairsAnUnknownOne)
{
	AddTabs({"Tag Editor", "Language Editor"});
	// The item need not belong to the tab view: its label is enough for measuring.
	tab_item item{nullptr, BString("Tag Editor"), false};
	EXPECT_EQ(tabView->CalcTabWidth(item, TAB_FIT_LABEL), fit_width("Tag Editor"));
	EXPECT_EQ(tabView->CalcTabWidth(item, TAB_WIDEST_LABEL), fit_width("Language Editor"));
	EXPECT_EQ(tabView->CalcTabWidth(item, TAB_FIXED_WIDTH), 75);
	EXPECT_EQ(tabView->GetWidthMode(), TAB_WIDEST_LABEL) << "an explicit mode changes nothing";

	// An unknown mode yields width 0 and, as a side effect, switches the tab view itself to fixed
	// widths. That is why the mode is set again below.
	EXPECT_EQ(tabView->CalcTabWidth(item, static_cast<tab_modes>(9)), 0);
	EXPECT_EQ(tabView->GetWidthMode(), TAB_FIXED_WIDTH);

	tabView->SetWidthMode(TAB_FIT_LABEL);
	EXPECT_EQ(tabView->CalcTabWidth(item, TAB_CURRENT_MODE), fit_width("Tag Editor"));
	// The current mode of a tab view is no mode: the layout turns it into fixed widths.
	tabView->SetWidthMode(TAB_CURRENT_MODE);
	EXPECT_EQ(tabView->GetWidthMode(), TAB_FIXED_WIDTH);
}

TEST_F(TabsTest, AMissingFontIsMadeAgainWithAPanicOnStandardOutput)
{
	// Takes the font away so that the next measurement has to create one.
	tabView->DropFont();
	tab_item item{nullptr, BString("Tag Editor"), false};
	testing::internal::CaptureStdout();
	float width = tabView->CalcTabWidth(item, TAB_FIT_LABEL);
	// The whole output is compared, so the call may print nothing besides this line.
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "panic\n");
	EXPECT_TRUE(tabView->HasFont());
	EXPECT_EQ(width, fit_width("Tag Editor"));
}

TEST_F(TabsTest, SettersKeepTheirValuesAndAnInvalidOrientationBecomesTop)
{
	tabView->SetOrientation(TAB_LEFT);
	EXPECT_EQ(tabView->GetOrientation(), TAB_LEFT);
	// Starting from TAB_LEFT shows that the invalid value really changes the orientation to top
	// and is not just ignored.
	tabView->SetOrientation(static_cast<tab_orientation>(7));
	EXPECT_EQ(tabView->GetOrientation(), TAB_TOP);
	tabView->SetHeight(30);
	EXPECT_EQ(tabView->GetHeight(), 30);
	EXPECT_EQ(tabView->StripHeight(), 30);
	tabView->SetWidthMode(TAB_FIT_LABEL);
	EXPECT_EQ(tabView->GetWidthMode(), TAB_FIT_LABEL);
}
