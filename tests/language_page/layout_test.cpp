// The language page as it is built: its views and their places, its first state, Clear, and
// which edits mark it changed.
#include "tests/language_page/LanguagePageSupport.h"

#include "language_page/LanguageMessages.h"

#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/Font.h>
#include <interface/ScrollBar.h>
#include <interface/ScrollView.h>
#include <interface/TextControl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Every view below `view` of the class `View`, depth first.
template <typename View>
void Collect(BView* view, std::vector<View*>* found)
{
	// Child order decides the order of the matches, and the button test relies on it by pairing
	// the results with its table by index.
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		// The cast also accepts classes derived from `View`, so a search for BTextView finds
		// subclasses of it too.
		if (View* match = dynamic_cast<View*>(child))
			found->push_back(match);
		// The search goes on below a match as well, so a matching view nested inside another match
		// is also found. `view` itself is never tested, only what lies below it.
		Collect(child, found);
	}
}

// `View` appears only in the return type, so a caller has to name it, as in All<BButton>(page).
template <typename View>
std::vector<View*> All(BView* view)
{
	std::vector<View*> found;
	Collect(view, &found);
	return found;
}

using LayoutTest = LanguagePageTest;

TEST_F(LayoutTest, ThePageIsTheLastTabAndStartsWithItsInitialTexts)
{
	EXPECT_EQ(tabView->CountTabs(), 2);
	// With two tabs, index 1 is the last one.
	EXPECT_EQ(tabView->ItemAt(1), page);
	EXPECT_STREQ(tabView->GetLabelForTab(1), "Language Editor");
	EXPECT_STREQ(page->Name(), "Quorin Language Editor");
	EXPECT_EQ(page->ResizingMode(), static_cast<uint32>(B_FOLLOW_ALL));

	EXPECT_STREQ(Access::Name(page)->Label(), "Name (label):");
	EXPECT_STREQ(Access::Name(page)->Text(), "PHP 4.0");
	// The divider is measured with a trailing space that the label itself lacks, which leaves a
	// gap of one space between label and text.
	EXPECT_FLOAT_EQ(Access::Name(page)->Divider(), be_plain_font->StringWidth("Name (label): "));
	EXPECT_STREQ(Access::CaseSensitive(page)->Label(), "Case sensitive language");
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	EXPECT_STREQ(Access::Version(page)->Label(), "Data File version:");
	EXPECT_STREQ(Access::Version(page)->Text(), "1.00");
	EXPECT_FLOAT_EQ(Access::Version(page)->Divider(),
		be_plain_font->StringWidth("Data File version: "));
	EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, ""));
	EXPECT_FALSE(page->IsChanged());
}

TEST_F(LayoutTest, NineLabelledWordSetBoxesStandOneBelowTheOther)
{
	// Indexed by set number, so the order has to follow the word set constants, and each set below
	// kWordSetCount needs an entry here.
	const char* const labels[] = {"Keywords", "Custom set 1", "Custom set 2", "Custom set 3",
		"Custom set 4", "Custom set 5", "Custom set 6", "Custom set 7", "Custom set 8"};
	BView* container = Access::WordSetContainer(page);
	EXPECT_EQ(container->Bounds(), BRect(0, 0, 455, 464));
	// The parentheses around the colour keep its commas from splitting the macro's arguments.
	EXPECT_EQ(container->ViewColor(), (rgb_color{225, 225, 225, 255}));
	for (int32 set = 0; set < kWordSetCount; set++) {
		SCOPED_TRACE(labels[set]);
		LanguageEditorView::_TextView* view = Box(set);
		BBox* box = view->Box();
		EXPECT_STREQ(box->Label(), labels[set]);
		EXPECT_EQ(box->Parent(), container);
		// Each box is 100 high with a gap of 6 to the next, hence the step of 106. Set 0 spans 8
		// to 108, set 1 spans 114 to 214 and set 8 spans 856 to 956.
		EXPECT_EQ(box->Frame(), BRect(8, 8 + 106 * set, 447, 108 + 106 * set));
		EXPECT_EQ(view->ScrollView()->Parent(), box);
		EXPECT_EQ(view->Parent(), view->ScrollView());
		EXPECT_EQ(view->ScrollView()->ScrollBar(B_VERTICAL) != nullptr, true);
		EXPECT_EQ(view->ScrollView()->ScrollBar(B_HORIZONTAL), nullptr);
		EXPECT_EQ(view->Bounds().Width(), 417 - 8);
		EXPECT_EQ(view->Bounds().Height(), 92 - 16);
		EXPECT_EQ(view->TextRect(), BRect(5, 5, 410, 85));
		EXPECT_TRUE(view->IsEditable());
		EXPECT_TRUE(view->IsSelectable());
		EXPECT_TRUE(view->DoesWordWrap());
		// Inside the box, below its label.
		BRect inBox = view->ScrollView()->ConvertToParent(view->Frame());
		// The view's frame is in the scroll view's coordinates; converting it once gives the box's
		// coordinates, which InnerFrame uses too.
		EXPECT_TRUE(box->InnerFrame().Contains(inBox)) << inBox;
	}
}

TEST_F(LayoutTest, ScrolledToItsEndTheContainerShowsTheWholeLastBox)
{
	BScrollView* scrollView = dynamic_cast<BScrollView*>(Access::WordSetContainer(page)->Parent());
	ASSERT_NE(scrollView, nullptr);
	BScrollBar* bar = scrollView->ScrollBar(B_VERTICAL);
	ASSERT_NE(bar, nullptr);
	EXPECT_EQ(scrollView->ScrollBar(B_HORIZONTAL), nullptr);
	// Starting from -1 makes the check for a minimum of 0 fail if GetRange leaves the values
	// untouched.
	float min = -1;
	float max = -1;
	bar->GetRange(&min, &max);
	EXPECT_EQ(min, 0);
	// The container is 464 high, so at 498 it shows 498 to 962, just past the last box's bottom at
	// 956.
	EXPECT_EQ(max, 498);
	float small = 0;
	float big = 0;
	bar->GetSteps(&small, &big);
	EXPECT_EQ(small, 15);
	// A big step moves by exactly one word set box, the same 106 that separates their tops.
	EXPECT_EQ(big, 106);

	BRect last = Box(WORDSET_CUSTOM_8)->Box()->Frame();
	// Unscrolled, the container ends at 464 while the last box starts at 856. Without this check
	// the later one could pass with no scrolling at all.
	EXPECT_FALSE(Access::WordSetContainer(page)->Bounds().Contains(last));
	bar->SetValue(max);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Bounds moves with the scroll position, so its top is the scroll offset and it can be
	// compared directly with the frames of the child boxes.
	BRect visible = Access::WordSetContainer(page)->Bounds();
	EXPECT_EQ(visible.top, 498);
	EXPECT_TRUE(visible.Contains(last)) << visible << " " << last;
}

TEST_F(LayoutTest, TheRightHandBoxHoldsTheLanguageFieldsTheVersionAndTheHelp)
{
	BBox* languageBox = dynamic_cast<BBox*>(Access::Name(page)->Parent());
	ASSERT_NE(languageBox, nullptr);
	EXPECT_STREQ(languageBox->Label(), "Language");
	EXPECT_EQ(languageBox->Frame(), BRect(5, 5, 205, 172));
	EXPECT_EQ(Access::CaseSensitive(page)->Parent(), languageBox);
	BView* rightBox = languageBox->Parent();
	EXPECT_EQ(rightBox->Frame(), BRect(500, 16, 710, 415));
	// The version sits below the language box, not inside it.
	EXPECT_EQ(Access::Version(page)->Parent(), rightBox);
	EXPECT_EQ(Access::Name(page)->Frame().LeftTop(), BPoint(5, 12));
	// Only the right edge is compared, because the bottom depends on the control's preferred
	// height.
	EXPECT_EQ(Access::Name(page)->Frame().right, 190);
	EXPECT_EQ(Access::CaseSensitive(page)->Frame().LeftTop(), BPoint(5, 37));
	EXPECT_EQ(Access::Version(page)->Frame().LeftTop(), BPoint(5, 180));
	EXPECT_EQ(Access::Version(page)->Frame().right, 140);
	// Controls grow to their preferred height; none may run into the next.
	EXPECT_LT(Access::Name(page)->Frame().bottom, Access::CaseSensitive(page)->Frame().top);
	EXPECT_LT(Access::CaseSensitive(page)->Frame().bottom, languageBox->Frame().bottom);

	std::vector<BTextView*> texts;
	for (BTextView* view : All<BTextView>(rightBox)) {
		// The search also reaches text views nested deeper, such as those inside the text
		// controls. Keeping direct children of the right-hand box leaves just the help text.
		if (view->Parent() == rightBox)
			texts.push_back(view);
	}
	ASSERT_EQ(texts.size(), 1u);
	BTextView* help = texts[0];
	EXPECT_STREQ(help->Text(), "Enter words of this language to the boxes on the left. "
							   "Spaces are used as separators. ");
	EXPECT_EQ(help->Frame(), BRect(15, 230, 193, 395));
	// The text rectangle is in the view's own coordinates: 193 - 15 gives the width 178, and 395 -
	// 230 the height 165.
	EXPECT_EQ(help->TextRect(), BRect(0, 0, 178, 165));
	EXPECT_FALSE(help->IsEditable());
	EXPECT_FALSE(help->IsSelectable());
	EXPECT_TRUE(help->DoesWordWrap());
	EXPECT_TRUE(help->IsStylable());
	EXPECT_EQ(help->ViewColor(), (rgb_color{216, 216, 216, 255}));
	// The help text wraps into a few lines, all of them inside its rectangle.
	font_height height;
	be_plain_font->GetHeight(&height);
	int32 lines = help->CountLines();
	EXPECT_GT(lines, 1);
	EXPECT_LE(lines * (height.ascent + height.descent + height.leading),
		help->TextRect().Height() + 1);
}

TEST_F(LayoutTest, TheFourButtonsSendTheirCodesToThePage)
{
	struct Expected {
		const char* label;
		BRect frame;
		uint32 what;
	};
	const Expected expected[] = {
		{"New", BRect(508, 425, 603, 445), kMsgNewFile},
		{"Open", BRect(608, 425, 703, 445), kMsgOpenFile},
		{"Save", BRect(508, 455, 603, 475), kMsgSaveFile},
		{"Save as", BRect(608, 455, 703, 475), kMsgSaveFileAs},
	};
	std::vector<BButton*> buttons = All<BButton>(page);
	// Has to stop the test on a mismatch, since the loop indexes the four-entry table by button.
	ASSERT_EQ(buttons.size(), 4u);
	for (size_t i = 0; i < buttons.size(); i++) {
		SCOPED_TRACE(expected[i].label);
		EXPECT_STREQ(buttons[i]->Label(), expected[i].label);
		EXPECT_EQ(buttons[i]->Frame().LeftTop(), expected[i].frame.LeftTop());
		EXPECT_EQ(buttons[i]->Frame().right, expected[i].frame.right);
		// Emptied for each button, so that the log holds only what this one sends. The exact
		// comparison below then also catches a second message, and guarantees that log[0] exists.
		log.clear();
		buttons[i]->Invoke();
		ASSERT_TRUE(RunLoopersUntilIdle());
		ASSERT_EQ(codes(log), std::vector<uint32>{expected[i].what});
		EXPECT_TRUE(log[0].wasCurrent);
	}
}

TEST_F(LayoutTest, ClearEmptiesEveryFieldAndLeavesThePageUnchanged)
{
	FillBoxes(std::vector<std::string>(kWordSetCount, "some words"));
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	Access::Version(page)->SetText("3.5");
	// Makes sure the page really is changed beforehand; otherwise the unchanged state after Clear
	// would prove nothing.
	ASSERT_TRUE(page->IsChanged());
	page->Clear();
	// Clear does not restore the initial state entirely: the name becomes empty instead of "PHP
	// 4.0", while the version does return to "1.00".
	EXPECT_STREQ(Access::Name(page)->Text(), "");
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	EXPECT_STREQ(Access::Version(page)->Text(), "1.00");
	EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, ""));
	// Checked before the loopers run, so Clear must have reset the state by the time it returns.
	EXPECT_FALSE(page->IsChanged());
	// Nothing that Clear set off arrives later and marks the page.
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_FALSE(page->IsChanged());
}

} // namespace
