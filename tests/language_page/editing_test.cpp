// What marks the page changed: every edit by the user, in any field, and none of the page's
// own changes.
#include "tests/language_page/LanguagePageSupport.h"

#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "interface/control/NativeControl.h"

#include <interface/CheckBox.h>
#include <interface/TextControl.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quorin_test;

namespace {

class EditingTest : public LanguagePageTest {
protected:
	void SetUp() override
	{
		LanguagePageTest::SetUp();
		show_active(window);
		std::vector<BMessage> sets;
		for (int32 set = 0; set < kWordSetCount; set++)
			sets.push_back(WordSet(set, {"ab"}));
		WriteResources(Path(), {{B_MESSAGE_TYPE, 0, kDescriptorName,
									Flat(Descriptor("Lang", true, 2.5f))},
			{B_MESSAGE_TYPE, 1, kWordSetsName, Flat(WordSets(sets))}});
	}

	std::string Path() const { return scratch / "sample.Language"; }

	// The sample file loaded, and everything that loading set off handled: every box holds
	// "ab ", and the page is unchanged.
	void LoadSample()
	{
		BFile file(Path().c_str(), B_READ_WRITE);
		page->Load(&file);
		ASSERT_TRUE(RunLoopersUntilIdle());
		ASSERT_FALSE(page->IsChanged());
	}

	void Reset()
	{
		page->Clear();
		ASSERT_TRUE(RunLoopersUntilIdle());
		ASSERT_FALSE(page->IsChanged());
	}

	// At the end of the box's text, with the keyboard focus.
	void Focus(BTextView* view)
	{
		view->MakeFocus(true);
		view->Select(view->TextLength(), view->TextLength());
	}
};

TEST_F(EditingTest, OneKeystrokeInAnyWordSetBoxMarksThePage)
{
	for (int32 set = 0; set < kWordSetCount; set++) {
		SCOPED_TRACE(set);
		LoadSample();
		Focus(Box(set));
		type(Box(set), "x");
		EXPECT_STREQ(Box(set)->Text(), "ab x");
		EXPECT_TRUE(page->IsChanged());

		LoadSample();
		Focus(Box(set));
		press(Box(set), Qt::Key_Backspace);
		EXPECT_STREQ(Box(set)->Text(), "ab");
		EXPECT_TRUE(page->IsChanged());
	}
}

TEST_F(EditingTest, PastingAndUndoingMarkThePage)
{
	LoadSample();
	QApplication::clipboard()->setText("pasted");
	Focus(Box(WORDSET_CUSTOM_3));
	press(Box(WORDSET_CUSTOM_3), Qt::Key_V, Qt::ControlModifier);
	EXPECT_STREQ(Box(WORDSET_CUSTOM_3)->Text(), "ab pasted");
	EXPECT_TRUE(page->IsChanged());

	// Undoing a typed word after a save changes the text from what was saved.
	LoadSample();
	Focus(Box(WORDSET_KEYWORDS));
	type(Box(WORDSET_KEYWORDS), "cd");
	BFile file(Path().c_str(), B_READ_WRITE);
	ASSERT_EQ(page->Save(&file), B_OK);
	ASSERT_FALSE(page->IsChanged());
	press(Box(WORDSET_KEYWORDS), Qt::Key_Z, Qt::ControlModifier);
	EXPECT_STRNE(Box(WORDSET_KEYWORDS)->Text(), "ab cd");
	EXPECT_TRUE(page->IsChanged());
}

TEST_F(EditingTest, EditsOfTheNameTheCaseBoxAndTheVersionMarkThePage)
{
	Reset();
	BTextView* name = Access::Name(page)->TextView();
	Focus(name);
	type(name, "L");
	EXPECT_STREQ(Access::Name(page)->Text(), "L");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(page->IsChanged());

	Reset();
	BTextView* version = Access::Version(page)->TextView();
	Focus(version);
	press(version, Qt::Key_Backspace);
	EXPECT_STREQ(Access::Version(page)->Text(), "1.0");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(page->IsChanged());

	Reset();
	QWidget* box = native_widget(Access::CaseSensitive(page));
	ASSERT_NE(box, nullptr);
	QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_ON);
	EXPECT_TRUE(page->IsChanged());
}

TEST_F(EditingTest, LoadingSetsEveryFieldWithoutMarkingThePage)
{
	// LoadSample checks that nothing arrives afterwards that marks the page.
	LoadSample();
	EXPECT_STREQ(Access::Name(page)->Text(), "Lang");
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_ON);
	EXPECT_STREQ(Access::Version(page)->Text(), "2.50");
	EXPECT_EQ(BoxTexts(), std::vector<std::string>(kWordSetCount, "ab "));
}

} // namespace
