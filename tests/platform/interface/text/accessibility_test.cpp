// What assistive technology reads of text views and text controls, and the edits it may make.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include <interface/TextControl.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>

#include <gtest/gtest.h>

using namespace quorin_test;

namespace {

// Fixture with one window per test. Views added to it go with the window when TearDown quits it,
// so the tests delete none of them.
class TextAccessibilityTest : public testing::Test {
protected:
	void SetUp() override { window = new_window(BRect(100, 100, 399, 299)); }
	void TearDown() override { window->Quit(); }

	static QAccessibleInterface* Interface(BTextView* view)
	{
		// Qt keeps and frees the interface, so callers must not delete it. The lookup goes through
		// the view's Qt widget.
		return QAccessible::queryAccessibleInterface(editor_of(view));
	}

	BWindow* window = nullptr;
};

} // namespace

TEST_F(TextAccessibilityTest, ATextViewIsAnEditableTextWithItsText)
{
	RecordingTextView* view = new RecordingTextView(BRect(0, 0, 199, 99), BRect(0, 0, 199, 99));
	window->AddChild(view);
	// Eleven characters but thirteen bytes, since each é takes two bytes in UTF-8. That difference
	// is what the counts and offsets below rely on.
	view->SetText("if else \xc3\xa9t\xc3\xa9");
	// Bytes 3 to 7 are "else". Only ASCII precedes them, so the character positions read back are
	// the same numbers.
	view->Select(3, 7);
	QAccessibleInterface* text = Interface(view);
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->role(), QAccessible::EditableText);
	EXPECT_EQ(text->text(QAccessible::Name), QString("text"));
	EXPECT_EQ(text->text(QAccessible::Value), QString::fromUtf8("if else \xc3\xa9t\xc3\xa9"));
	EXPECT_TRUE(text->state().editable);
	EXPECT_TRUE(text->state().multiLine);
	EXPECT_EQ(text->childCount(), 0);

	QAccessibleTextInterface* reading = text->textInterface();
	ASSERT_NE(reading, nullptr);
	EXPECT_EQ(reading->characterCount(), 11);
	int start = -1;
	int end = -1;
	reading->selection(0, &start, &end);
	EXPECT_EQ(start, 3);
	EXPECT_EQ(end, 7);
	// Position 4 lies inside "else", and the word around it is returned whole.
	EXPECT_EQ(reading->textAtOffset(4, QAccessible::WordBoundary, &start, &end), QString("else"));
	// Character positions count UTF-16 units; the hooks hear byte offsets.
	QAccessibleEditableTextInterface* editing = text->editableTextInterface();
	ASSERT_NE(editing, nullptr);
	// Forgets the hook calls made while the text was set up, leaving the edit below as the sole
	// entry.
	view->calls.clear();
	// Position 10 is before the last é. Ahead of it are 8 ASCII bytes, 2 for the first é and 1 for
	// the t, so the hook must hear offset 11.
	editing->insertText(10, "!");
	EXPECT_EQ(view->calls, (std::vector<HookCall>{inserted(11, "!")}));
	EXPECT_STREQ(view->Text(), "if else \xc3\xa9t!\xc3\xa9");
}

TEST_F(TextAccessibilityTest, AReadOnlyViewIsStaticText)
{
	BTextView* help = new BTextView(BRect(0, 0, 178, 165), nullptr, BRect(0, 0, 178, 165),
		B_FOLLOW_ALL, B_WILL_DRAW);
	window->AddChild(help);
	help->SetText("Enter words of this language.");
	// With editing and selecting both off, the role changes from editable to static text and the
	// editing interface disappears.
	help->MakeEditable(false);
	help->MakeSelectable(false);
	QAccessibleInterface* text = Interface(help);
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->role(), QAccessible::StaticText);
	EXPECT_TRUE(text->state().readOnly);
	EXPECT_EQ(text->text(QAccessible::Value), QString("Enter words of this language."));
	EXPECT_EQ(text->editableTextInterface(), nullptr);
}

TEST_F(TextAccessibilityTest, ATextControlsFieldIsNamedByTheLabel)
{
	BTextControl* control = new BTextControl(BRect(5, 12, 190, 30), nullptr, "Name (label):",
		"PHP 4.0", nullptr);
	window->AddChild(control);
	// The field is the text view inside the control, which takes its accessible name from the
	// control's label.
	QAccessibleInterface* field = Interface(control->TextView());
	ASSERT_NE(field, nullptr);
	EXPECT_EQ(field->role(), QAccessible::EditableText);
	EXPECT_EQ(field->text(QAccessible::Name), QString("Name (label):"));
	EXPECT_EQ(field->text(QAccessible::Value), QString("PHP 4.0"));
	EXPECT_FALSE(field->state().multiLine);
	control->SetLabel("Data File version:");
	control->SetText("1.00");
	// The same interface object is asked again, so name and value must be looked up on each call
	// and not kept from the first one.
	EXPECT_EQ(field->text(QAccessible::Name), QString("Data File version:"));
	EXPECT_EQ(field->text(QAccessible::Value), QString("1.00"));
}
