// Menus and menu fields: marking sends nothing, radio mode keeps one mark, the field shows the
// marked label; the user's choice in the real popup marks the item and invokes it.
#include "tests/platform/interface/control/ControlsTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include <interface/Font.h>
#include <interface/Menu.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <support/TypeConstants.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Exercises menus and the fields that show them, from marks set in code to a real pick in the open
// popup. type_menu builds a radio menu with Inline, Block and Table at indexes 0, 1 and 2, and
// many expectations rest on that order. AddField puts a menu into a field on the panel, and from
// then on the tests leave the menu to the field and do not delete it. Choose clicks the field open
// and clicks an item: the mark and the shown label change at once, but the record reaches a log
// only after the loopers have run.
BPopUpMenu* type_menu(const char* title = "")
{
	auto* menu = new BPopUpMenu(title, true, true, B_ITEMS_IN_COLUMN);
	menu->AddItem(new BMenuItem("Inline", new BMessage(kInline)));
	menu->AddItem(new BMenuItem("Block", new BMessage(kBlock)));
	menu->AddItem(new BMenuItem("Table", new BMessage(kTable)));
	return menu;
}

// Lists the labels in menu order, whatever order the marks were set in, so a result can be
// compared with a fixed list.
std::vector<std::string> marked_labels(const BMenu* menu)
{
	std::vector<std::string> labels;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		if (menu->ItemAt(i)->IsMarked())
			labels.push_back(menu->ItemAt(i)->Label());
	}
	return labels;
}

// Searches all widgets beneath the field's own and returns null when there is no combo box, so a
// test can assert on it.
QComboBox* button_of(BMenuField* field)
{
	return ViewAccess::Widget(field)->findChild<QComboBox*>();
}

QLabel* label_of(BMenuField* field)
{
	return ViewAccess::Widget(field)->findChild<QLabel*>();
}

// Null when no popup is open, and also when the active popup is not a QMenu.
QMenu* open_popup()
{
	return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Compares the whole text as Qt holds it, where an ampersand may be escaped, so it suits labels
// without one. The first match wins, and null means that there is none.
QAction* action_named(QMenu* popup, const char* text)
{
	for (QAction* action : popup->actions()) {
		if (action->text() == QString(text))
			return action;
	}
	return nullptr;
}

// The text pixels left of column `end`.
BRect dark_bounds(const PixelProbe& probe, int end)
{
	// A default BRect is invalid, so the first dark pixel replaces it and later ones widen it:
	// pixels (3, 5) and (9, 12) give (3, 5, 9, 12). With no dark pixel the result stays invalid,
	// which callers can test with IsValid.
	BRect bounds;
	for (int y = 0; y < probe.Height(); y++) {
		for (int x = 0; x < end; x++) {
			rgb_color color = probe.At(x, y);
			if (color.red < 100 && color.green < 100 && color.blue < 100) {
				BRect pixel(x, y, x, y);
				bounds = bounds.IsValid() ? (bounds | pixel) : pixel;
			}
		}
	}
	return bounds;
}

class MenuTest : public ControlsTest {
protected:
	BMenuField* AddField(BMenu* menu, const char* label = "Type:",
		BRect frame = BRect(5, 46, 147, 66))
	{
		auto* field = new BMenuField(frame, "type", label, menu);
		// The divider is measured from "Type:" and two blanks whatever `label` says, so the blanks
		// leave a gap before the button.
		field->SetDivider(be_plain_font->StringWidth("Type:  "));
		panel->AddChild(field);
		return field;
	}

	// Opens the field's popup with a click and picks `label` there with another.
	void Choose(BMenuField* field, const char* label)
	{
		// A failed ASSERT below leaves only Choose; the calling test goes on with its next line.
		ClickMiddle(field);
		QMenu* popup = open_popup();
		ASSERT_NE(popup, nullptr) << "the click opens the popup";
		// The popup must be on screen before the click, which is aimed by the place its item has
		// in the popup's layout.
		ASSERT_TRUE(RunUntil([&] { return popup->isVisible(); }));
		QAction* action = action_named(popup, label);
		ASSERT_NE(action, nullptr) << label;
		// The click goes to the middle of the item's rectangle whether or not the item is enabled,
		// so this also serves to try an item that must refuse.
		QTest::mouseClick(popup, ::Qt::LeftButton, ::Qt::NoModifier,
			popup->actionGeometry(action).center());
	}
};

} // namespace

TEST_F(MenuTest, MarkingSendsNothingAndRadioModeKeepsOneMark)
{
	struct Case {
		bool radio;
		std::vector<std::string> marked;
	};
	// In radio mode marking Table takes the mark from Inline; otherwise both stay marked.
	const Case cases[] = {{true, {"Table"}}, {false, {"Inline", "Table"}}};
	for (const Case& c : cases) {
		BPopUpMenu* menu = type_menu();
		menu->SetRadioMode(c.radio);
		menu->SetTargetForItems(panel);
		BMenuField* field = AddField(menu);
		menu->ItemAt(0)->SetMarked(true);
		menu->FindItem(kTable)->SetMarked(true);
		EXPECT_EQ(marked_labels(menu), c.marked) << c.radio;
		// FindMarked gives the first marked item in menu order, so with both marked it is Inline,
		// although Table was marked last.
		EXPECT_STREQ(menu->FindMarked()->Label(), c.marked.front().c_str());

		menu->FindItem(kTable)->SetMarked(false);
		EXPECT_FALSE(menu->FindItem(kTable)->IsMarked());
		// Lets anything the marking might have queued arrive before the logs are expected to be
		// empty.
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_TRUE(log.empty()) << c.radio;
		EXPECT_TRUE(windowLog.empty());
		delete field;
	}
}

TEST_F(MenuTest, AMarkedItemAddedToARadioMenuTakesTheMark)
{
	BPopUpMenu* menu = type_menu();
	menu->ItemAt(0)->SetMarked(true);
	auto* color = new BMenuItem("Color", new BMessage('atcl'));
	// Marked while it belongs to no menu, so it is AddItem that has to settle the conflict and
	// take the mark from Inline.
	color->SetMarked(true);
	EXPECT_TRUE(menu->AddItem(color));
	EXPECT_EQ(marked_labels(menu), std::vector<std::string>{"Color"});
	// This menu was never given to a field, so the test has to delete it itself.
	delete menu;
}

TEST_F(MenuTest, TheFieldShowsTheMarkedLabelOrTheTitle)
{
	BPopUpMenu* menu = type_menu("Kind");
	BMenuField* field = AddField(menu);
	QComboBox* button = button_of(field);
	ASSERT_NE(button, nullptr);
	EXPECT_EQ(button->currentText(), QString("Kind")) << "nothing marked: the title";

	menu->FindItem(kBlock)->SetMarked(true);
	EXPECT_EQ(button->currentText(), QString("Block"));
	menu->FindItem(kTable)->SetMarked(true);
	EXPECT_EQ(button->currentText(), QString("Table"));
	// Radio mode allows at most one mark, not exactly one: the last mark can be cleared from code,
	// and the title returns.
	menu->FindItem(kTable)->SetMarked(false);
	EXPECT_EQ(button->currentText(), QString("Kind"));

	menu->FindItem(kInline)->SetMarked(true);
	menu->SetLabelFromMarked(false);
	EXPECT_EQ(button->currentText(), QString("Kind")) << "not from the marked item any more";
	menu->SetLabelFromMarked(true);
	// The item was not marked again in between, so switching the label off had left the mark
	// itself in place.
	EXPECT_EQ(button->currentText(), QString("Inline"));
}

TEST_F(MenuTest, ModesStartAsTheConstructorsSay)
{
	BMenu plain("plain");
	EXPECT_FALSE(plain.IsRadioMode());
	EXPECT_FALSE(plain.IsLabelFromMarked());
	EXPECT_STREQ(plain.Name(), "plain");
	plain.SetLabelFromMarked(true);
	EXPECT_TRUE(plain.IsRadioMode()) << "a label from the marked item needs one mark";

	// With no flags given, a pop-up menu starts with both modes on, while a plain BMenu starts
	// with both off.
	BPopUpMenu popup("popup");
	EXPECT_TRUE(popup.IsRadioMode());
	EXPECT_TRUE(popup.IsLabelFromMarked());
	BPopUpMenu neither("neither", false, false);
	EXPECT_FALSE(neither.IsRadioMode());
	EXPECT_FALSE(neither.IsLabelFromMarked());
}

TEST_F(MenuTest, ItemsAreFoundByIndexAndByCommand)
{
	std::unique_ptr<BPopUpMenu> menu(type_menu());
	// An item without label or record is allowed: its label reads back as an empty string, and no
	// command finds it.
	auto* untitled = new BMenuItem(nullptr, nullptr);
	EXPECT_TRUE(menu->AddItem(untitled));
	EXPECT_FALSE(menu->AddItem(nullptr));
	EXPECT_FALSE(menu->AddItem(untitled)) << "an item belongs to one menu";
	BMenu other("other");
	// The item still belongs to `menu`. A second menu has to refuse it, since both would otherwise
	// count it as theirs to delete.
	EXPECT_FALSE(other.AddItem(menu->ItemAt(0)));
	EXPECT_EQ(other.CountItems(), 0);

	// Three items from type_menu and the untitled one; the refused additions must not have changed
	// the count.
	ASSERT_EQ(menu->CountItems(), 4);
	struct Case {
		int32 index;
		const char* label;
	};
	// The valid indexes are 0 to 3, so -1 and 4 lie just outside on each side. A null label here
	// means that no item is expected, while "" stands for the untitled item.
	const Case byIndex[] = {{-1, nullptr}, {0, "Inline"}, {2, "Table"}, {3, ""}, {4, nullptr}};
	for (const Case& c : byIndex) {
		BMenuItem* item = menu->ItemAt(c.index);
		if (c.label == nullptr)
			EXPECT_EQ(item, nullptr) << c.index;
		else
			EXPECT_STREQ(item != nullptr ? item->Label() : "(none)", c.label) << c.index;
	}
	EXPECT_EQ(menu->FindItem(kBlock), menu->ItemAt(1));
	EXPECT_EQ(menu->FindItem(kTable), menu->ItemAt(2));
	EXPECT_EQ(menu->FindItem('none'), nullptr);
	EXPECT_EQ(menu->FindItem(0), nullptr) << "an item without a record has no command";
	EXPECT_EQ(menu->FindMarked(), nullptr);

	// Deleting the item directly must also take it out of the menu, or the menu would delete it a
	// second time at the end of the test.
	delete untitled;
	EXPECT_EQ(menu->CountItems(), 3) << "a deleted item leaves its menu";
}

TEST_F(MenuTest, AChoiceInThePopupMarksTheItemAndInvokesIt)
{
	BPopUpMenu* menu = type_menu();
	EXPECT_EQ(menu->SetTargetForItems(panel), B_OK);
	BMenuField* field = AddField(menu);
	menu->FindItem(kInline)->SetMarked(true);

	Choose(field, "Table");
	EXPECT_EQ(open_popup(), nullptr) << "the choice closes the popup";
	EXPECT_EQ(marked_labels(menu), std::vector<std::string>{"Table"});
	EXPECT_EQ(button_of(field)->currentText(), QString("Table"));
	EXPECT_TRUE(log.empty()) << "the record waits in the window's queue";
	ASSERT_TRUE(RunLoopersUntilIdle());

	ASSERT_EQ(codes(log), std::vector<uint32>{kTable});
	const BMessage& record = log[0].message;
	EXPECT_TRUE(log[0].wasCurrent);
	EXPECT_GT(when_of(record), 0);
	// Table's place in the menu, counted from 0; the fallback of -1 makes a missing field fail.
	EXPECT_EQ(record.GetInt32("index", -1), 2);
	void* source = nullptr;
	EXPECT_EQ(record.FindPointer("source", &source), B_OK);
	// The source is the chosen item, not the menu or the field around it.
	EXPECT_EQ(source, static_cast<void*>(menu->FindItem(kTable)));

	// Choosing the marked item again keeps its mark and invokes it again.
	log.clear();
	Choose(field, "Table");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(log), std::vector<uint32>{kTable});
	EXPECT_EQ(marked_labels(menu), std::vector<std::string>{"Table"});
	EXPECT_TRUE(open_popup() == nullptr);
}

TEST_F(MenuTest, OutsideRadioModeAChoiceInvokesAndLeavesTheMarks)
{
	// Both modes are off, so the field keeps showing the title "Kind" whatever is marked or
	// chosen.
	auto* menu = new BPopUpMenu("Kind", false, false);
	menu->AddItem(new BMenuItem("Inline", new BMessage(kInline)));
	menu->AddItem(new BMenuItem("Block", new BMessage(kBlock)));
	menu->SetTargetForItems(panel);
	menu->ItemAt(0)->SetMarked(true);
	BMenuField* field = AddField(menu);
	// Tries an unmarked item and then the marked one; neither choice may move or clear the mark on
	// Inline.
	for (const char* label : {"Block", "Inline"}) {
		Choose(field, label);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(marked_labels(menu), std::vector<std::string>{"Inline"}) << label;
		EXPECT_EQ(button_of(field)->currentText(), QString("Kind"));
	}
	// The log is not cleared between the two rounds, so it holds both commands in the order they
	// were chosen.
	EXPECT_EQ(codes(log), (std::vector<uint32>{kBlock, kInline}));
}

TEST_F(MenuTest, TheKeyboardOpensThePopupAndChooses)
{
	BPopUpMenu* menu = type_menu();
	menu->SetTargetForItems(panel);
	BMenuField* field = AddField(menu);
	menu->ItemAt(0)->SetMarked(true);
	field->MakeFocus();
	EXPECT_EQ(window->CurrentFocus(), field);

	// The key goes to the combo box inside the field, which is the widget that handles it for the
	// field.
	QTest::keyClick(button_of(field), ::Qt::Key_Space);
	QMenu* popup = open_popup();
	ASSERT_NE(popup, nullptr);
	EXPECT_EQ(popup->activeAction(), action_named(popup, "Inline"))
		<< "the popup opens at the marked item";
	// From the marked Inline, one step down reaches Block, and Return chooses it. Starting
	// anywhere else would pick another item and fail the check of the command below.
	QTest::keyClick(popup, ::Qt::Key_Down);
	QTest::keyClick(popup, ::Qt::Key_Return);
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(log), std::vector<uint32>{kBlock});
	EXPECT_EQ(marked_labels(menu), std::vector<std::string>{"Block"});
}

TEST_F(MenuTest, ItemsWithoutATargetSendToTheFieldsWindow)
{
	BPopUpMenu* menu = type_menu();
	BMenuField* field = AddField(menu);
	// Added after the field joined the window: it gets the same default.
	auto* color = new BMenuItem("Color", new BMessage('atcl'));
	menu->AddItem(color);
	// The default target names the window as looper but no handler, so a null Target() alone does
	// not mean that the item has nowhere to send. The looper has to be asked for as well.
	EXPECT_EQ(color->Target(), nullptr);
	BLooper* looper = nullptr;
	color->Target(&looper);
	EXPECT_EQ(looper, window);

	Choose(field, "Block");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(windowLog), std::vector<uint32>{kBlock});
	EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, TargetingTheItemsAtAHandlerOfNoLooperFails)
{
	std::unique_ptr<BPopUpMenu> menu(type_menu());
	// Never added to a looper, so there is no queue through which a record could reach it.
	BHandler loose("loose");
	EXPECT_EQ(menu->SetTargetForItems(&loose), B_BAD_HANDLER);
	EXPECT_EQ(menu->SetTargetForItems(panel), B_OK);
	// The earlier failure must not get in the way of a valid target: each item now points at the
	// panel.
	for (int32 i = 0; i < menu->CountItems(); i++)
		EXPECT_EQ(menu->ItemAt(i)->Target(), panel) << i;
}

TEST_F(MenuTest, ADisabledFieldOpensNothingAndADisabledItemCannotBeChosen)
{
	BPopUpMenu* menu = type_menu();
	menu->SetTargetForItems(panel);
	BMenuField* field = AddField(menu);
	field->SetEnabled(false);
	EXPECT_FALSE(field->IsEnabled());
	ClickMiddle(field);
	EXPECT_EQ(open_popup(), nullptr);
	// The native button has to be disabled as well, so that Qt itself refuses the click and greys
	// it.
	EXPECT_FALSE(button_of(field)->isEnabled());
	EXPECT_FALSE(label_of(field)->isEnabled()) << "the label is greyed with the field";

	field->SetEnabled(true);
	menu->FindItem(kBlock)->SetEnabled(false);
	EXPECT_FALSE(menu->FindItem(kBlock)->IsEnabled());
	// The popup still opens and the item is clicked, but nothing may be marked or sent. If the
	// refused click leaves the popup open, TearDown closes it.
	Choose(field, "Block");
	ASSERT_TRUE(RunLoopersUntilIdle());
	EXPECT_TRUE(log.empty());
	EXPECT_EQ(menu->FindMarked(), nullptr);
}

TEST_F(MenuTest, AChoiceLeavesTheKeyboardFocusWhereItWas)
{
	auto* text = new BView(BRect(200, 10, 299, 29), "text", B_FOLLOW_NONE, B_NAVIGABLE);
	panel->AddChild(text);
	text->MakeFocus();
	BPopUpMenu* menu = type_menu();
	menu->SetTargetForItems(panel);
	BMenuField* field = AddField(menu);
	Choose(field, "Block");
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Proves that the choice really went through, so the focus checks below do not pass merely
	// because nothing happened.
	EXPECT_EQ(codes(log), std::vector<uint32>{kBlock});
	EXPECT_EQ(window->CurrentFocus(), text);
	EXPECT_EQ(Qt()->focusWidget(), ViewAccess::Widget(text));
}

TEST_F(MenuTest, TheLabelStandsLeftOfTheDividerAndTheButtonRightOfIt)
{
	BPopUpMenu* menu = type_menu();
	BMenuField* field = AddField(menu, "Type:");
	const float typeWidth = be_plain_font->StringWidth("Type:  ");
	EXPECT_FLOAT_EQ(field->Divider(), typeWidth);

	// The second value moves the divider away from the label's own width, so the button has to
	// follow the divider and not the text.
	for (float divider : {typeWidth, 60.0f}) {
		field->SetDivider(divider);
		// The divider is a float and may be fractional, while Qt places widgets on whole pixels:
		// 37.6 would put the button at 38.
		const int x = static_cast<int>(std::lround(divider));
		QRect button = button_of(field)->geometry();
		EXPECT_EQ(button.left(), x) << divider;
		// Both rectangles count their right edge as the last column inside, so they compare
		// without a correction.
		EXPECT_EQ(button.right(), static_cast<int>(field->Bounds().right)) << divider;
		// A BRect's height is bottom minus top, one less than its number of rows: a height of 20
		// covers 21 rows.
		EXPECT_EQ(button.height(), static_cast<int>(field->Bounds().Height()) + 1);

		// Dark pixels left of the divider are the label's: the button starts there.
		BRect label = dark_bounds(PixelProbe(field), x);
		ASSERT_TRUE(label.IsValid()) << divider;
		EXPECT_LT(label.left, 4) << "the label starts at the left";
		// Compared with the text's width and not with the divider, so at 60 the label must still
		// stand at the left and not move towards the button.
		EXPECT_LT(label.right, typeWidth) << divider;
		EXPECT_GT(label.Width(), typeWidth / 2) << "the whole of \"Type:\" " << divider;
		const float middle = (label.top + label.bottom) / 2;
		EXPECT_NEAR(middle, field->Bounds().Height() / 2, 2) << "centred in height";
	}
}

TEST_F(MenuTest, AFieldWithoutALabelGivesTheButtonItsWholeWidth)
{
	auto* field = new BMenuField(BRect(5, 25, 147, 50), "plain", nullptr, type_menu());
	panel->AddChild(field);
	EXPECT_EQ(field->Label(), nullptr);
	EXPECT_EQ(field->Divider(), 0);
	EXPECT_EQ(button_of(field)->geometry().left(), 0);
	// The frame runs from 5 to 147, a BRect width of 142, which covers 143 pixel columns.
	EXPECT_EQ(button_of(field)->width(), static_cast<int>(field->Bounds().Width()) + 1);
}

TEST_F(MenuTest, FieldsTakeAtLeastTheirPreferredHeightAndKeepTheirWidth)
{
	const BRect frames[] = {BRect(5, 46, 147, 66), BRect(5, 25, 147, 50), BRect(0, 0, 90, 4)};
	for (BRect frame : frames) {
		std::unique_ptr<BMenuField> field(
			new BMenuField(frame, "type", "Type:", type_menu()));
		float height = 0;
		// Either pointer may be null when only the other measure is wanted.
		field->GetPreferredSize(nullptr, &height);
		ASSERT_GT(height, 8);
		BRect now = field->Frame();
		EXPECT_EQ(now.LeftTop(), frame.LeftTop()) << frame;
		EXPECT_EQ(now.Width(), frame.Width()) << frame;
		// The last frame, only 4 high, has to grow because the preferred height is above 8; a
		// frame that is already tall enough keeps its height.
		EXPECT_EQ(now.Height(), std::max(frame.Height(), height)) << frame;
	}
}

TEST_F(MenuTest, ThePreferredWidthHoldsTheLabelAndTheWidestItem)
{
	auto* menu = new BPopUpMenu("");
	menu->AddItem(new BMenuItem("Plain text", new BMessage('attx')));
	std::unique_ptr<BMenuField> field(
		new BMenuField(BRect(5, 25, 147, 50), "type", "Type:", menu));
	float narrow = 0;
	field->GetPreferredSize(&narrow, nullptr);
	EXPECT_GT(narrow, field->Divider() + be_plain_font->StringWidth("Plain text"));

	// Added after the field was built and measured, so the preferred width has to be worked out
	// from the menu's present items.
	menu->AddItem(new BMenuItem("Enumerated, with values", new BMessage('aten')));
	float wide = 0;
	field->GetPreferredSize(&wide, nullptr);
	const float growth = be_plain_font->StringWidth("Enumerated, with values")
		- be_plain_font->StringWidth("Plain text");
	// The label, the gap and the button's own trim are the same in both measurements, so the
	// difference is that of the two texts, give or take rounding.
	EXPECT_NEAR(wide - narrow, growth, 2) << "sized for an item that is not shown";

	field->SetDivider(field->Divider() + 20);
	float moved = 0;
	field->GetPreferredSize(&moved, nullptr);
	// The width is counted from the divider, so moving it by 20 adds 20 to the whole.
	EXPECT_NEAR(moved - wide, 20, 1);
}

TEST_F(MenuTest, AssistiveTechnologySeesAComboBoxLabelledByTheField)
{
	BPopUpMenu* menu = type_menu();
	BMenuField* field = AddField(menu, "Type:");
	menu->FindItem(kBlock)->SetMarked(true);
	QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(button_of(field));
	ASSERT_NE(combo, nullptr);
	EXPECT_EQ(combo->role(), QAccessible::ComboBox);
	EXPECT_EQ(combo->text(QAccessible::Value), QString("Block"));

	auto labels = combo->relations(QAccessible::Label);
	// Must stop the test when it fails, because labels[0] is read next.
	ASSERT_EQ(labels.size(), 1);
	EXPECT_EQ(labels[0].first->role(), QAccessible::StaticText);
	EXPECT_EQ(labels[0].first->text(QAccessible::Name), QString("Type:"));

	// An ampersand is text, not a mnemonic marker.
	auto* amp = new BMenuField(BRect(5, 110, 147, 130), "amp", "Tag & kind:", type_menu());
	panel->AddChild(amp);
	QAccessibleInterface* ampInterface
		= QAccessible::queryAccessibleInterface(button_of(amp));
	ASSERT_EQ(ampInterface->relations(QAccessible::Label).size(), 1);
	EXPECT_EQ(ampInterface->relations(QAccessible::Label)[0].first->text(QAccessible::Name),
		QString("Tag & kind:"));
	// A QLabel's text can also carry a shortcut mark, so the ampersand has to be escaped there
	// while the accessible name keeps a single one.
	EXPECT_TRUE(QKeySequence::mnemonic(label_of(amp)->text()).isEmpty());

	auto* unlabelled = new BMenuField(BRect(5, 80, 147, 100), "bare", nullptr, type_menu());
	panel->AddChild(unlabelled);
	QAccessibleInterface* bare = QAccessible::queryAccessibleInterface(button_of(unlabelled));
	// A field without a label must report no relation at all, not one to a label with an empty
	// name.
	EXPECT_TRUE(bare->relations(QAccessible::Label).isEmpty());
}

TEST_F(MenuTest, TheEditorsLabelsMeasureInTheirOrder)
{
	// The dividers of the editor's fields are the plain font's widths of these labels.
	const char* labels[] = {"Type:  ", "Version: ", "Name (label): ", "Data File version: "};
	// Starting at 0 makes the first label prove that it has a width at all; after that each must
	// be strictly wider than the one before.
	float previous = 0;
	for (const char* label : labels) {
		float width = be_plain_font->StringWidth(label);
		EXPECT_GT(width, previous) << label;
		EXPECT_LT(width, 140) << label << " leaves room for the field";
		previous = width;
	}
	EXPECT_GT(be_plain_font->StringWidth("Type:  "), be_plain_font->StringWidth("Type:"))
		<< "trailing blanks count";
}
