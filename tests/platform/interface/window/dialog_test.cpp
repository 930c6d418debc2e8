// The alert as the user meets it: a modal dialog answered with the keyboard or the mouse, its
// buttons in index order with the first set apart on request, a text that is shown whole, and
// what assistive technology reads of it.
#include "tests/platform/interface/window/DialogScript.h"

#include <interface/Alert.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

const char* const kSaveQuestion = "Do you want to save your changes?";

// Makes a new alert for each call, because an alert is used up by one Go: it goes away with its
// dialog, so the pointer must not be used afterwards.
BAlert* save_question(button_spacing spacing = B_OFFSET_SPACING)
{
	return new BAlert("Alert", kSaveQuestion, "Cancel", "No", "Yes", B_WIDTH_AS_USUAL, spacing,
		B_WARNING_ALERT);
}

// Hidden dialogs count too, so a dialog that was closed but not destroyed still shows up as a
// difference.
int count_dialogs()
{
	int count = 0;
	for (QWidget* widget : QApplication::topLevelWidgets())
		count += qobject_cast<QDialog*>(widget) != nullptr ? 1 : 0;
	return count;
}

// The label that shows the text (the icon is a label with a pixmap).
QLabel* text_of(QDialog* dialog)
{
	for (QLabel* label : dialog->findChildren<QLabel*>()) {
		if (label->pixmap().isNull())
			return label;
	}
	return nullptr;
}

// Shows `alert`, runs `inspect` on its dialog, then answers with the first button.
void inspect_shown(BAlert* alert, std::function<void(QDialog*)> inspect)
{
	// The script has to exist before Go, which blocks until the dialog is answered; the step then
	// runs from inside that wait. The step captures by reference, which holds because the script
	// and Go both end within this function.
	DialogScript script({[&](QDialog* dialog) {
		// A failed ASSERT inside `inspect` returns from that function alone. The click below still
		// follows, so the dialog closes and Go comes back.
		inspect(dialog);
		// The leftmost button is the one with index 0, which is the answer expected from Go below.
		buttons_of(dialog).front()->click();
		return true;
	}});
	EXPECT_EQ(alert->Go(), 0);
	EXPECT_TRUE(script.Completed());
}

void click(QDialog* dialog, QPushButton* button)
{
	// The click goes to the native window handle and not straight to the button, so Qt finds the
	// widget under the point itself, as for a real mouse. The position must therefore be in the
	// dialog's coordinates.
	QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier,
		button->mapTo(dialog, button->rect().center()));
}

DialogScript::Step press_key(int key, const QString& text = QString())
{
	// Key and text are captured by value because the step runs long after this function has
	// returned.
	return [key, text](QDialog* dialog) {
		post_key(focus_of(dialog), key, text);
		return true;
	};
}

// Moves the focus to the button labelled `label`, then presses `key` there.
DialogScript::Step press_key_on(const char* label, int key)
{
	return [label, key](QDialog* dialog) {
		QPushButton* button = button_labelled(dialog, label);
		// The focus is set first because which button has it decides the answer: Enter on the
		// focused Cancel gives 0, while without this step the default button would give 2.
		button->setFocus(Qt::TabFocusReason);
		post_key(button, key);
		return true;
	};
}

TEST(AlertDialog, AnswersWithTheButtonTheUserChose)
{
	struct Case {
		const char* what;
		// A function instead of a finished alert, so that the alert is made only when its case
		// runs and after the dialogs have been counted.
		std::function<BAlert*()> make;
		DialogScript::Step answer;
		int32 expected;
	};
	auto oneButton = [] { return new BAlert("Alert", "Could not open the file.", "OK"); };
	auto saveQuestion = [] { return save_question(); };
	// No cancel answer among three buttons, two of which start alike.
	auto noCancel = [] {
		return new BAlert("Alert", "Replace it?", "Keep", "Replace", "Rename");
	};
	const std::vector<Case> cases = {
		{"Enter presses the default, last button", saveQuestion, press_key(Qt::Key_Return), 2},
		{"Enter presses the focused first button", saveQuestion,
			press_key_on("Cancel", Qt::Key_Enter), 0},
		{"Return presses the focused middle button", saveQuestion,
			press_key_on("No", Qt::Key_Return), 1},
		{"Space presses the focused first button", saveQuestion,
			press_key_on("Cancel", Qt::Key_Space), 0},
		{"Escape presses Cancel", saveQuestion, press_key(Qt::Key_Escape), 0},
		{"n answers No", saveQuestion, press_key(Qt::Key_N, "n"), 1},
		{"Y answers Yes", saveQuestion, press_key(Qt::Key_Y, "Y"), 2},
		{"c answers Cancel", saveQuestion, press_key(Qt::Key_C, "c"), 0},
		{"o answers OK", oneButton, press_key(Qt::Key_O, "o"), 0},
		{"Escape on a single button", oneButton, press_key(Qt::Key_Escape), 0},
		{"Escape and a shared letter give no answer where there is no cancel, a letter of "
		 "its own does", noCancel,
			[](QDialog* dialog) {
				// The keys are queued together and handled in order. Escape has no cancel button
				// to press, R fits both "Replace" and "Rename", X fits none, and K fits only
				// "Keep", index 0. If R picked one of its two buttons, Go would return 1 or 2.
				post_key(focus_of(dialog), Qt::Key_Escape);
				post_key(focus_of(dialog), Qt::Key_R, "r");
				post_key(focus_of(dialog), Qt::Key_X, "x");
				post_key(focus_of(dialog), Qt::Key_K, "k");
				return true;
			},
			0},
		{"a click on the middle button", saveQuestion,
			[](QDialog* dialog) {
				click(dialog, button_labelled(dialog, "No"));
				return true;
			},
			1},
		{"closing the window counts as the first button", saveQuestion,
			[](QDialog* dialog) {
				// No button is involved here: the dialog is closed as from its title bar, and Go
				// still has to return an index, 0.
				dialog->close();
				return true;
			},
			0},
		{"Enter on a single button", oneButton, press_key(Qt::Key_Return), 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Taken before the alert is made, so that the comparison after Go shows whether this alert
		// left a dialog behind, whatever other dialogs exist.
		int dialogsBefore = count_dialogs();
		bool modal = false;
		std::string title;
		// Two steps: the first notes modality and title while the dialog is up, since it is gone
		// once Go returns; the second gives the answer of the case. The locals it writes to are
		// declared earlier and so outlive the script.
		DialogScript script({[&](QDialog* dialog) {
								 modal = dialog->windowModality() == Qt::ApplicationModal;
								 title = dialog->windowTitle().toStdString();
								 return true;
							 },
			c.answer});
		EXPECT_EQ(c.make()->Go(), c.expected);
		EXPECT_TRUE(script.Completed());
		EXPECT_TRUE(modal);
		EXPECT_EQ(title, "Alert");
		// The alert went away with its dialog.
		EXPECT_EQ(count_dialogs(), dialogsBefore);
		EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
	}
}

TEST(AlertDialog, ButtonsStandInIndexOrderAndTheFirstCanBeSetApart)
{
	for (button_spacing spacing : {B_EVEN_SPACING, B_OFFSET_SPACING}) {
		SCOPED_TRACE(spacing == B_OFFSET_SPACING ? "offset" : "even");
		inspect_shown(save_question(spacing), [&](QDialog* dialog) {
			std::vector<QPushButton*> buttons = buttons_of(dialog);
			ASSERT_EQ(buttons.size(), 3u);
			std::vector<std::string> labels;
			for (QPushButton* button : buttons)
				labels.push_back(button->text().toStdString());
			EXPECT_EQ(labels, (std::vector<std::string>{"Cancel", "No", "Yes"}));
			EXPECT_FALSE(buttons[0]->isDefault());
			EXPECT_FALSE(buttons[1]->isDefault());
			EXPECT_TRUE(buttons[2]->isDefault());
			// The default button also starts with the focus, so Space and Enter agree until the
			// user moves on.
			EXPECT_EQ(dialog->focusWidget(), buttons[2]);

			QLabel* text = text_of(dialog);
			ASSERT_NE(text, nullptr);
			for (QPushButton* button : buttons) {
				EXPECT_TRUE(dialog->rect().contains(button->geometry()));
				EXPECT_EQ(button->y(), buttons[0]->y());
				EXPECT_GT(button->y(), text->geometry().bottom());
			}
			// QRect::right() is the last pixel inside the button, so + 1 gives the first free one.
			// A button at 10 that is 80 wide has its right at 89; with the next at 100 the gap is
			// 100 - 90 = 10.
			int firstGap = buttons[1]->x() - (buttons[0]->geometry().right() + 1);
			int secondGap = buttons[2]->x() - (buttons[1]->geometry().right() + 1);
			// Without this, two gaps of zero would satisfy both comparisons below.
			EXPECT_GT(secondGap, 0);
			if (spacing == B_OFFSET_SPACING)
				EXPECT_GE(firstGap, 3 * secondGap);
			else
				EXPECT_EQ(firstGap, secondGap);
		});
	}
}

TEST(AlertDialog, ButtonWidthsFollowTheirMode)
{
	const char* const kLong = "Save all documents now";
	// Widths of "OK" and of the long label, by mode.
	std::map<button_width, std::pair<int, int>> widths;
	for (button_width mode : {B_WIDTH_AS_USUAL, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL}) {
		SCOPED_TRACE(mode);
		// The null third label ends the list, so the dialog has two buttons, one short and one
		// long.
		inspect_shown(new BAlert("Alert", "Widths", "OK", kLong, nullptr, mode),
			[&](QDialog* dialog) {
				QPushButton* ok = button_labelled(dialog, "OK");
				QPushButton* wide = button_labelled(dialog, kLong);
				ASSERT_NE(ok, nullptr);
				ASSERT_NE(wide, nullptr);
				for (QPushButton* button : {ok, wide})
					EXPECT_GT(button->width(),
						button->fontMetrics().horizontalAdvance(button->text()));
				// Kept beyond the dialog, because the checks after the loop compare the widths of
				// one mode with those of another.
				widths[mode] = {ok->width(), wide->width()};
			});
	}
	// Usual: short labels get a standard width, long ones what they need.
	EXPECT_GT(widths[B_WIDTH_AS_USUAL].first, widths[B_WIDTH_FROM_LABEL].first);
	EXPECT_EQ(widths[B_WIDTH_AS_USUAL].second, widths[B_WIDTH_FROM_LABEL].second);
	// Makes sure that the long label really exceeds the standard width; otherwise the checks on it
	// could not tell the modes apart.
	EXPECT_GT(widths[B_WIDTH_FROM_LABEL].second, widths[B_WIDTH_AS_USUAL].first);
	// From the widest: all as wide as the long label needs.
	EXPECT_EQ(widths[B_WIDTH_FROM_WIDEST].first, widths[B_WIDTH_FROM_LABEL].second);
	EXPECT_EQ(widths[B_WIDTH_FROM_WIDEST].second, widths[B_WIDTH_FROM_LABEL].second);
}

TEST(AlertDialog, TheTextWrapsAndIsShownWhole)
{
	std::string sentence;
	for (int word = 0; word < 60; word++)
		sentence += "word" + std::to_string(word) + " ";
	sentence += "end.";
	// Seventy letters without a space give word wrapping no place to break, so the label itself
	// has to become wide enough.
	const std::string longWord(70, 'x');
	const std::string unbreakable = "A path: " + longWord + " cannot be broken.";

	for (const std::string& message : {sentence, unbreakable}) {
		SCOPED_TRACE(message);
		inspect_shown(new BAlert("Alert", message.c_str(), "OK"), [&](QDialog* dialog) {
			QLabel* text = text_of(dialog);
			ASSERT_NE(text, nullptr);
			EXPECT_EQ(text->text().toStdString(), message);
			EXPECT_TRUE(text->wordWrap());
			QRect area = text->geometry();
			EXPECT_TRUE(dialog->rect().contains(area));
			// Every wrapped line fits in the height, and the longest word in the width.
			EXPECT_GE(area.height(), text->heightForWidth(area.width()));
			EXPECT_GE(area.width(), text->minimumSizeHint().width());
			QFontMetrics metrics(text->font());
			if (message == sentence) {
				// Sixty words must not end up in one very wide line: the text area has to be at
				// least four lines high.
				EXPECT_GE(area.height(), 4 * metrics.height());
			} else {
				int wordWidth = metrics.horizontalAdvance(QString::fromStdString(longWord));
				EXPECT_GE(area.width(), wordWidth);
			}
		});
	}
}

TEST(AlertDialog, IsAnAlertThatSaysItsTextWithItsButtonsReadable)
{
	struct Case {
		alert_type type;
		const char* iconName; // null: no icon
	};
	for (const Case& c : {Case{B_WARNING_ALERT, "Warning"}, Case{B_EMPTY_ALERT, nullptr}}) {
		SCOPED_TRACE(c.type);
		inspect_shown(new BAlert("Alert", kSaveQuestion, "Cancel", "No", "Yes",
						  B_WIDTH_AS_USUAL, B_OFFSET_SPACING, c.type),
			[&](QDialog* dialog) {
				// Qt keeps ownership of the interface it returns, so the test does not delete it.
				QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
				ASSERT_NE(accessible, nullptr);
				// A screen reader says an alert's message as soon as it shows.
				EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
				EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Alert");
				EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(),
					kSaveQuestion);
				std::vector<std::string> texts;
				std::vector<std::string> buttons;
				std::vector<std::string> graphics;
				std::string defaultButton;
				// The children are sorted into lists by role. Each list keeps the order in which
				// assistive technology meets them, so the buttons must come as Cancel, No, Yes
				// here as well as on screen.
				for (int index = 0; index < accessible->childCount(); index++) {
					QAccessibleInterface* child = accessible->child(index);
					std::string name = child->text(QAccessible::Name).toStdString();
					if (child->role() == QAccessible::StaticText)
						texts.push_back(name);
					else if (child->role() == QAccessible::PushButton)
						buttons.push_back(name);
					else if (child->role() == QAccessible::Graphic)
						graphics.push_back(name);
					if (child->state().defaultButton)
						defaultButton = name;
				}
				EXPECT_EQ(texts, (std::vector<std::string>{kSaveQuestion}));
				EXPECT_EQ(buttons, (std::vector<std::string>{"Cancel", "No", "Yes"}));
				EXPECT_EQ(defaultButton, "Yes");
				// An alert with an icon must expose exactly one graphic, and it must have a name;
				// the empty kind must expose none.
				if (c.iconName != nullptr)
					EXPECT_EQ(graphics, (std::vector<std::string>{c.iconName}));
				else
					EXPECT_TRUE(graphics.empty());
			});
	}
}

} // namespace
