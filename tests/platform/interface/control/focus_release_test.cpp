// A view hidden or disabled while it has the keyboard focus lets it go outward, to the nearest
// view around it that takes the focus, or nowhere; never on to the next field, which would
// select its text for the next key to replace.
#include "tests/platform/interface/control/ControlsTestSupport.h"

#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/Menu.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>

#include <functional>

using namespace quorin_test;

namespace {

enum class Around { plain, navigable };

struct ReleaseCase {
	const char* what;
	// The view that takes the focus, inside `holder`.
	std::function<BView*(BView* holder)> make;
	// Hides or disables it, or the view around it.
	std::function<void(BView* focused, BView* holder)> act;
	Around around;
};

BView* text_control(BView* holder)
{
	auto* control = new BTextControl(BRect(5, 5, 150, 25), "first", nullptr, "typed", nullptr);
	holder->AddChild(control);
	return control->TextView();
}

BView* menu_field(BView* holder)
{
	auto* menu = new BPopUpMenu("", true, true, B_ITEMS_IN_COLUMN);
	menu->AddItem(new BMenuItem("Inline", new BMessage(kInline)));
	auto* field = new BMenuField(BRect(5, 5, 150, 25), "type", "Type:", menu);
	holder->AddChild(field);
	return field;
}

BView* button(BView* holder)
{
	auto* control = new BButton(BRect(5, 5, 80, 28), "button", "Change", new BMessage(kPressed));
	holder->AddChild(control);
	return control;
}

void hide(BView* focused, BView*)
{
	// The text view's control, the menu field or the button itself.
	BView* control
		= dynamic_cast<BTextControl*>(focused->Parent()) != nullptr ? focused->Parent() : focused;
	control->Hide();
}

void hide_holder(BView*, BView* holder)
{
	holder->Hide();
}

void disable(BView* focused, BView*)
{
	if (auto* field = dynamic_cast<BMenuField*>(focused))
		field->SetEnabled(false);
	else
		static_cast<BControl*>(focused)->SetEnabled(false);
}

} // namespace

class FocusReleaseTest : public ControlsTest {};

TEST_F(FocusReleaseTest, AHiddenOrDisabledViewLetsTheFocusGoOutwardNotToTheNextField)
{
	const ReleaseCase cases[] = {
		{"text field hidden", text_control, hide, Around::plain},
		{"text field's holder hidden", text_control, hide_holder, Around::plain},
		{"menu field hidden", menu_field, hide, Around::plain},
		{"menu field disabled", menu_field, disable, Around::plain},
		{"button disabled", button, disable, Around::plain},
		{"text field hidden in a navigable view", text_control, hide, Around::navigable},
		{"menu field disabled in a navigable view", menu_field, disable, Around::navigable},
		{"button hidden in a navigable view", button, hide, Around::navigable},
	};

	for (const ReleaseCase& c : cases) {
		SCOPED_TRACE(c.what);
		uint32 flags = c.around == Around::navigable ? B_NAVIGABLE : 0;
		auto* holder = new BView(BRect(10, 10, 199, 99), "holder", B_FOLLOW_NONE, flags);
		panel->AddChild(holder);
		BView* focused = c.make(holder);
		// The next stop of the window's tab chain.
		auto* next = new BTextControl(BRect(10, 120, 250, 140), "next", "Name (label):",
			"HTML 4.01 Transitional", nullptr);
		panel->AddChild(next);
		focused->MakeFocus(true);
		ASSERT_TRUE(RunLoopersUntilIdle());
		ASSERT_TRUE(ViewAccess::Widget(focused)->hasFocus());

		c.act(focused, holder);
		ASSERT_TRUE(RunLoopersUntilIdle());
		BView* expected = c.around == Around::navigable ? holder : nullptr;
		EXPECT_EQ(window->CurrentFocus(), expected);
		if (expected != nullptr)
			EXPECT_TRUE(ViewAccess::Widget(expected)->hasFocus());
		else
			EXPECT_EQ(Qt()->focusWidget(), nullptr);
		int32 start = -1;
		int32 end = -1;
		next->TextView()->GetSelection(&start, &end);
		EXPECT_EQ(start, end) << "nothing of the next field is selected";

		QWidget* target = QApplication::focusWidget();
		QTest::keyClick(target != nullptr ? target : Qt(), ::Qt::Key_X);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_STREQ(next->Text(), "HTML 4.01 Transitional");

		delete next;
		delete holder;
	}
}
