// Buttons and check boxes: they invoke on the user's click only, through the window's queue,
// to the target the rules give them; they keep out of the keyboard focus and take at least
// their preferred height.
#include "tests/platform/interface/control/ControlsTestSupport.h"

#include "interface/control/NativeControl.h"

#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/Control.h>
#include <support/TypeConstants.h>

#include <QAbstractButton>
#include <QAccessible>

#include <functional>
#include <memory>
#include <string>

using namespace quorin_test;

namespace {

// Puts buttons and check boxes on the recording panel, works them by click, key or setter, and
// compares the logs, the control's state and the Qt button beneath it. ControlKind pairs a name
// for failure messages with a factory, so one loop can run the same steps on both kinds. A click
// or key only queues a record, so the loopers must run until idle before a log says anything. The
// logs belong to the fixture and outlast a round of such a loop, so rounds that read them clear
// them first, and controls are deleted so the next can take the same place.
struct ControlKind {
	const char* name;
	std::function<BControl*(BRect, const char*, BMessage*)> make;
};

// Some tests pick a kind by position: kKinds[0] must stay the button and kKinds[1] the check box.
// A kind added after them joins every test that loops over the array.
const ControlKind kKinds[] = {
	{"button", [](BRect frame, const char* label, BMessage* message) -> BControl* {
		return new BButton(frame, "button", label, message);
	}},
	{"check box", [](BRect frame, const char* label, BMessage* message) -> BControl* {
		return new BCheckBox(frame, "check box", label, message);
	}},
};

// The cast is not checked at run time, so the control must be one whose native widget is a
// QAbstractButton, as both kinds above are.
QAbstractButton* qt_button(BControl* control)
{
	return static_cast<QAbstractButton*>(native_widget(control));
}

class ControlTest : public ControlsTest {
protected:
	// A control of `kind` on the panel, sending kPressed.
	BControl* Add(const ControlKind& kind, BRect frame = BRect(10, 10, 109, 33),
		const char* label = "Change")
	{
		// The control takes over the message, as is usual for invokers in the Be API, so nothing
		// here deletes it.
		BControl* control = kind.make(frame, label, new BMessage(kPressed));
		panel->AddChild(control);
		return control;
	}
};

} // namespace

TEST_F(ControlTest, AClickInvokesOnceThroughTheQueueWithWhenSourceAndValue)
{
	for (const ControlKind& kind : kKinds) {
		log.clear();
		BControl* control = Add(kind);
		control->SetTarget(panel);

		ClickMiddle(control);
		ASSERT_TRUE(RunLoopersUntilIdle());

		// Comparing the whole list catches a second delivery as well as a missing one, and makes
		// log[0] valid below.
		ASSERT_EQ(codes(log), std::vector<uint32>{kPressed}) << kind.name;
		const Delivery& delivery = log[0];
		EXPECT_TRUE(delivery.wasCurrent) << "dispatched from the window's queue";
		// when_of gives 0 for a record without the field, so a positive value also proves that the
		// field is there.
		EXPECT_GT(when_of(delivery.message), 0) << kind.name;
		void* source = nullptr;
		EXPECT_EQ(delivery.message.FindPointer("source", &source), B_OK);
		EXPECT_EQ(source, static_cast<const void*>(control)) << kind.name;
		EXPECT_TRUE(delivery.message.HasData("be:value", B_INT32_TYPE)) << kind.name;
		delete control;
	}
}

TEST_F(ControlTest, ACheckBoxsValueFollowsTheUsersClicks)
{
	BControl* box = Add(kKinds[1]);
	box->SetTarget(panel);
	// The third click shows that the box toggles back on after having been switched off, not just
	// once each way.
	for (int32 expected : {B_CONTROL_ON, B_CONTROL_OFF, B_CONTROL_ON}) {
		log.clear();
		ClickMiddle(box);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(box->Value(), expected);
		EXPECT_EQ(qt_button(box)->isChecked(), expected == B_CONTROL_ON);
		ASSERT_EQ(log.size(), 1u);
		// The fallback of -1 is neither on nor off, so a record without the field fails the
		// comparison.
		EXPECT_EQ(log[0].message.GetInt32("be:value", -1), expected)
			<< "the record carries the value after the click";
	}
}

TEST_F(ControlTest, SettersSendNothing)
{
	for (const ControlKind& kind : kKinds) {
		log.clear();
		windowLog.clear();
		BControl* control = Add(kind);
		control->SetTarget(panel);
		control->SetValue(B_CONTROL_ON);
		control->SetLabel("Remove");
		control->SetEnabled(false);
		control->SetEnabled(true);
		control->SetValue(B_CONTROL_OFF);
		// Empty logs mean something only after the queue has run, since a record sent by a setter
		// would still be waiting in it.
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_TRUE(log.empty()) << kind.name;
		// A record that missed the panel would go to the window by default, so both logs are
		// checked.
		EXPECT_TRUE(windowLog.empty()) << kind.name;
		EXPECT_STREQ(control->Label(), "Remove");
		EXPECT_EQ(qt_button(control)->text(), QString("Remove"));
		delete control;
	}
}

TEST_F(ControlTest, ACheckBoxShowsTheValueSetFromCode)
{
	BControl* box = Add(kKinds[1]);
	struct Case {
		int32 set;
		int32 kept;
	};
	// Any value other than 0 is kept as B_CONTROL_ON: 7 and -1 both read back as on. The final off
	// shows that such a value can be cleared again.
	const Case cases[] = {{B_CONTROL_ON, B_CONTROL_ON}, {B_CONTROL_OFF, B_CONTROL_OFF},
		{7, B_CONTROL_ON}, {-1, B_CONTROL_ON}, {B_CONTROL_OFF, B_CONTROL_OFF}};
	for (const Case& c : cases) {
		box->SetValue(c.set);
		EXPECT_EQ(box->Value(), c.kept) << c.set;
		EXPECT_EQ(qt_button(box)->isChecked(), c.kept == B_CONTROL_ON) << c.set;
	}
}

TEST_F(ControlTest, TheRecordGoesWhereTheTargetRulesSay)
{
	struct Case {
		const char* name;
		// Sets the target of the control before it joins the panel; returns the status.
		std::function<status_t(BControl*, BView* other)> target;
		status_t status;
		const char* receiver; // null: nobody
	};
	const Case cases[] = {
		{"a handler of the window, no looper given",
			[](BControl* control, BView* other) { return control->SetTarget(other); }, B_OK,
			"other"},
		{"no target: the window",
			[](BControl*, BView*) { return status_t(B_OK); }, B_OK, "controls"},
		{"a handler of no looper yet: the window",
			[](BControl* control, BView*) {
				// This view is destroyed when the lambda returns. SetTarget refuses it with
				// B_BAD_HANDLER, and the control must keep no pointer to it, so the later click
				// goes to the window.
				BView loose(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, 0);
				return control->SetTarget(&loose);
			},
			B_BAD_HANDLER, "controls"},
		{"a handler that is gone before the control is attached: the window",
			[](BControl* control, BView* other) {
				status_t status = control->SetTarget(other);
				// The target was accepted and dies before the button joins the panel, so attaching
				// falls back to the window. A target that dies after attaching is treated
				// differently: ATargetThatGoesAwayLaterGetsNothingAndInvokeFails expects no
				// delivery at all.
				delete other;
				return status;
			},
			B_OK, "controls"},
	};
	for (const Case& c : cases) {
		log.clear();
		windowLog.clear();
		DeliveryLog otherLog;
		auto* other = new RecordingView(&otherLog, BRect(200, 200, 209, 209), "other",
			B_FOLLOW_NONE, 0);
		other->Handle(kPressed);
		panel->AddChild(other);
		auto* button = new BButton(BRect(10, 10, 109, 33), "button", "Change",
			new BMessage(kPressed));
		// Runs before the button is added to the panel, because the cases depend on what attaching
		// does with the target set so far.
		EXPECT_EQ(c.target(button, other), c.status) << c.name;
		panel->AddChild(button);

		ClickMiddle(button);
		ASSERT_TRUE(RunLoopersUntilIdle());
		// The three logs are joined so that a size of 1 means one delivery in total, wherever it
		// went; its receiver field then tells who got it.
		DeliveryLog all = otherLog;
		all.insert(all.end(), windowLog.begin(), windowLog.end());
		all.insert(all.end(), log.begin(), log.end());
		ASSERT_EQ(all.size(), 1u) << c.name;
		EXPECT_EQ(all[0].receiver, c.receiver) << c.name;
		EXPECT_EQ(all[0].what, uint32(kPressed));
		delete button;
		// The case's name decides the cleanup: a name containing "gone" means its lambda has
		// already deleted the view, and deleting it again would be a double free. Keep that word
		// in the names of such cases and out of the others.
		if (std::string(c.name).find("gone") == std::string::npos)
			delete other;
	}
}

TEST_F(ControlTest, ATargetThatGoesAwayLaterGetsNothingAndInvokeFails)
{
	DeliveryLog otherLog;
	auto* other = new RecordingView(&otherLog, BRect(200, 200, 209, 209), "other",
		B_FOLLOW_NONE, 0);
	panel->AddChild(other);
	BControl* button = Add(kKinds[0]);
	ASSERT_EQ(button->SetTarget(other), B_OK);
	delete other;

	ClickMiddle(button);
	// A click gives no status back, so Invoke is also called directly to see the error. Neither
	// attempt may leave a record in a log.
	EXPECT_EQ(button->Invoke(), B_BAD_PORT_ID);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(log.empty());
	EXPECT_TRUE(windowLog.empty()) << "a gone target does not fall back to the window";
}

TEST_F(ControlTest, DisabledControlsTakeNoInput)
{
	for (const ControlKind& kind : kKinds) {
		log.clear();
		BControl* control = Add(kind);
		control->SetTarget(panel);
		control->SetEnabled(false);
		EXPECT_FALSE(control->IsEnabled());
		ClickMiddle(control);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_TRUE(log.empty()) << kind.name;
		// For the check box this shows that the click did not toggle it silently.
		EXPECT_EQ(control->Value(), B_CONTROL_OFF) << kind.name;

		// The same click at the same place works once the control is enabled, which proves that
		// the first one was refused and had not simply missed.
		control->SetEnabled(true);
		ClickMiddle(control);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(codes(log), std::vector<uint32>{kPressed}) << kind.name;
		delete control;
	}
}

TEST_F(ControlTest, AClickLeavesTheKeyboardFocusWhereItWas)
{
	auto* field = new BView(BRect(200, 10, 299, 29), "field", B_FOLLOW_NONE, B_NAVIGABLE);
	panel->AddChild(field);
	field->MakeFocus();
	for (const ControlKind& kind : kKinds) {
		log.clear();
		BControl* control = Add(kind);
		control->SetTarget(panel);
		ClickMiddle(control);
		ASSERT_TRUE(RunLoopersUntilIdle());
		// One delivery proves that the click reached the control; without this, a click that
		// missed would also leave the focus alone.
		EXPECT_EQ(log.size(), 1u) << kind.name;
		EXPECT_EQ(window->CurrentFocus(), field) << kind.name;
		EXPECT_EQ(Qt()->focusWidget(), ViewAccess::Widget(field)) << kind.name;
		delete control;
	}
}

TEST_F(ControlTest, TheKeyboardWorksAControlThatHasTheFocus)
{
	for (const ControlKind& kind : kKinds) {
		log.clear();
		BControl* control = Add(kind);
		control->SetTarget(panel);
		// The focus has to be given from code, since a click does not move it to the control.
		control->MakeFocus();
		EXPECT_EQ(window->CurrentFocus(), control);
		QTest::keyClick(qt_button(control), ::Qt::Key_Space);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(codes(log), std::vector<uint32>{kPressed}) << kind.name;
		delete control;
	}
}

TEST_F(ControlTest, ControlsTakeAtLeastTheirPreferredHeightAndKeepTheirWidth)
{
	for (const ControlKind& kind : kKinds) {
		// The frames of the editor's buttons and check boxes, a flat one and a tall one.
		const BRect frames[] = {BRect(2, 90, 57, 111), BRect(5, 26, 147, 45),
			BRect(5, 37, 190, 54), BRect(0, 0, 80, 3), BRect(0, 0, 80, 60)};
		for (BRect frame : frames) {
			// The control never joins a view, so the unique_ptr is its only owner, and the height
			// must already be settled by the constructor.
			std::unique_ptr<BControl> control(kind.make(frame, "Remove", nullptr));
			float width = 0;
			float height = 0;
			control->GetPreferredSize(&width, &height);
			ASSERT_GT(height, 8) << kind.name;
			BRect now = control->Frame();
			EXPECT_EQ(now.LeftTop(), frame.LeftTop()) << kind.name << frame;
			EXPECT_EQ(now.Width(), frame.Width()) << kind.name << frame;
			// A frame of height 3 grows to the preferred height, which was just checked to be
			// above 8, while one of height 60 keeps its 60 unless the control prefers more. The
			// top left corner and the width stay as given.
			EXPECT_EQ(now.Height(), std::max(frame.Height(), height)) << kind.name << frame;
		}
	}
}

TEST_F(ControlTest, AssistiveTechnologySeesControlsByTheirLabelsAsWritten)
{
	struct Case {
		const ControlKind& kind;
		QAccessible::Role role;
	};
	const Case cases[] = {{kKinds[0], QAccessible::Button}, {kKinds[1], QAccessible::CheckBox}};
	for (const Case& c : cases) {
		BControl* control = Add(c.kind, BRect(10, 10, 109, 33), "Save as");
		QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(
			qt_button(control));
		ASSERT_NE(interface, nullptr);
		EXPECT_EQ(interface->role(), c.role) << c.kind.name;
		EXPECT_EQ(interface->text(QAccessible::Name), QString("Save as")) << c.kind.name;
		EXPECT_EQ(interface->parent()->object(), ViewAccess::Widget(control))
			<< "inside the control's own view";

		// An ampersand is text, not a mnemonic marker.
		control->SetLabel("Tag & Language");
		EXPECT_EQ(interface->text(QAccessible::Name), QString("Tag & Language"));
		// In a Qt button's text a single ampersand turns the next character into a shortcut, so
		// the text given to Qt has to be escaped while the accessible name stays as written.
		EXPECT_TRUE(QKeySequence::mnemonic(qt_button(control)->text()).isEmpty());
		delete control;
	}

	BControl* box = Add(kKinds[1], BRect(10, 10, 109, 33), "Pair tag");
	QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(qt_button(box));
	// The state is read afresh from the same interface before and after SetValue, so a change made
	// from code must show there without a click.
	EXPECT_FALSE(interface->state().checked);
	box->SetValue(B_CONTROL_ON);
	EXPECT_TRUE(interface->state().checked);
}
