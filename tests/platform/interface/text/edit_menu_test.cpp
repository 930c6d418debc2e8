// The context menu of text views and fields: its items enabled only where they can act, each
// doing what its key does, opened by the keys; and the input method's composition shown at
// the caret before it is part of the text.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "interface/menu/MenuPrivate.h"

#include <app/AppDefs.h>
#include <interface/MenuItem.h>
#include <interface/PopUpMenu.h>
#include <interface/SeparatorItem.h>
#include <interface/TextControl.h>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// In groups: history, clipboard, selection; "" stands for the separator between two.
const char* const kLabels[] = {"Undo", "Redo", "", "Cut", "Copy", "Paste", "Delete", "",
	"Select All"};
// Counts the separators as well, so it must change together with kLabels: the loops below index
// kLabels up to it.
const int32 kItems = 9;

// Gives each test a window with one text view. The window owns the view once it is added, so
// TearDown only quits the window.
class EditMenuTest : public testing::Test {
protected:
	void SetUp() override
	{
		window = new_window(BRect(100, 100, 399, 199));
		view = new BTextView(BRect(0, 0, 299, 99), "text", BRect(2, 2, 297, 97), B_FOLLOW_NONE,
			B_WILL_DRAW);
		window->AddChild(view);
	}

	void TearDown() override { window->Quit(); }

	// The labels of the enabled items.
	std::string Enabled()
	{
		// A new menu is built on every call, so the result tells what the view allows at this
		// moment. The caller of BuildContextMenu has to delete it.
		std::unique_ptr<BPopUpMenu> menu(editor_of(view)->BuildContextMenu());
		std::string enabled;
		for (int32 i = 0; i < menu->CountItems(); i++) {
			// Separators must count as disabled: an enabled one would add an empty label, as in
			// "Undo,,Cut".
			if (menu->ItemAt(i)->IsEnabled())
				enabled += std::string(enabled.empty() ? "" : ",") + menu->ItemAt(i)->Label();
		}
		return enabled;
	}

	// Chooses the item labelled `label` as the popup does, and lets the view handle it.
	void Choose(const char* label)
	{
		std::unique_ptr<BPopUpMenu> menu(editor_of(view)->BuildContextMenu());
		for (int32 i = 0; i < menu->CountItems(); i++) {
			// A label that no item has chooses nothing and does not fail here; the caller notices
			// only because the text, selection or clipboard is not what it expects. Whether the
			// item is enabled is not checked either.
			if (std::string(menu->ItemAt(i)->Label()) == label)
				MenuAccess::Chosen(menu->ItemAt(i));
		}
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	BWindow* window = nullptr;
	BTextView* view = nullptr;
};

TEST_F(EditMenuTest, TheItemsAreInOrderAndEnabledOnlyWhereTheyCanAct)
{
	std::unique_ptr<BPopUpMenu> menu(editor_of(view)->BuildContextMenu());
	ASSERT_EQ(menu->CountItems(), kItems);
	for (int32 i = 0; i < kItems; i++) {
		EXPECT_STREQ(menu->ItemAt(i)->Label(), kLabels[i]);
		EXPECT_EQ(dynamic_cast<BSeparatorItem*>(menu->ItemAt(i)) != nullptr, *kLabels[i] == '\0');
	}

	struct Case {
		const char* what;
		const char* text;
		int32 start;
		int32 end;
		bool editable;
		bool selectable;
		const char* clipboard;
		bool typed;
		const char* enabled;
	};
	// The last column follows from the others. With "abc" selected from 0 to 2 and an empty
	// clipboard, Paste is off and Select All still has a byte to add; from 0 to 3 it has none and
	// goes off too. Read only leaves just the items that do not change the text.
	const Case cases[] = {
		{"empty", "", 0, 0, true, true, "", false, ""},
		{"a caret", "abc", 1, 1, true, true, "", false, "Select All"},
		{"a selection", "abc", 0, 2, true, true, "", false, "Cut,Copy,Delete,Select All"},
		{"all selected", "abc", 0, 3, true, true, "", false, "Cut,Copy,Delete"},
		{"something to paste", "abc", 3, 3, true, true, "p", false, "Paste,Select All"},
		{"typed", "", 0, 0, true, true, "", true, "Undo,Select All"},
		{"read only", "abc", 0, 2, false, true, "p", false, "Copy,Select All"},
		{"not selectable", "abc", 1, 1, false, false, "p", false, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// The cases share one view, so the permissions of the case before must be lifted first: a
		// view that is not editable would refuse the typing below.
		view->MakeEditable(true);
		view->MakeSelectable(true);
		view->SetText(c.text);
		// The clipboard outlives a case as well. Without this, the "p" of "something to paste"
		// would still be there for "typed" and add Paste to its list.
		QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
		view->Select(c.start, c.end);
		// Typing is the only step here that gives Undo something to take back, as SetText is an
		// edit by the code. The text is then "x" with nothing selected, hence "Undo,Select All".
		if (c.typed) {
			type(view, "x");
			view->Select(0, 0);
		}
		// The permissions come last, after the typing that needs an editable view.
		view->MakeEditable(c.editable);
		view->MakeSelectable(c.selectable);
		EXPECT_EQ(Enabled(), c.enabled);
	}
}

// One run of edits, in which each step starts from the text, selection and clipboard the step
// before left; moving a step changes what the later ones expect.
TEST_F(EditMenuTest, EachItemDoesWhatItsKeyDoes)
{
	view->SetText("one two");
	view->Select(4, 7);
	Choose("Cut");
	EXPECT_STREQ(view->Text(), "one ");
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
	Choose("Undo");
	EXPECT_STREQ(view->Text(), "one two");
	Choose("Redo");
	EXPECT_STREQ(view->Text(), "one ");
	// The redo leaves a caret and no selection, so Cut, Copy and Delete are off; Redo is used up,
	// and Paste is on because the clipboard still holds "two" from the cut.
	EXPECT_EQ(Enabled(), "Undo,Paste,Select All");
	// Relies on the redo having put the caret at 4, the end of "one ", so that "two" lands where
	// it was cut.
	Choose("Paste");
	EXPECT_STREQ(view->Text(), "one two");
	Choose("Select All");
	int32 start = -1;
	int32 end = -1;
	view->GetSelection(&start, &end);
	EXPECT_EQ(start, 0);
	EXPECT_EQ(end, 7);
	QGuiApplication::clipboard()->clear();
	view->Select(0, 3);
	Choose("Copy");
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
	Choose("Delete");
	EXPECT_STREQ(view->Text(), " two");
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
	// The keys' redo too, both of them.
	press(view, Qt::Key_Z, Qt::ControlModifier);
	EXPECT_STREQ(view->Text(), "one two");
	press(view, Qt::Key_Y, Qt::ControlModifier);
	EXPECT_STREQ(view->Text(), " two");
	// Undoes the deletion once more, so that the other redo key has something to make again.
	press(view, Qt::Key_Z, Qt::ControlModifier);
	press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
	EXPECT_STREQ(view->Text(), " two");
}

TEST_F(EditMenuTest, TheMenuKeyAndShiftF10OpenTheNamedMenuInViewsAndFields)
{
	BTextControl* control = new BTextControl(BRect(0, 0, 200, 20), nullptr, "Name:", "x",
		nullptr);
	// Moves the view below the field, which takes the top 20 pixels of the window.
	view->MoveTo(0, 30);
	window->AddChild(control);
	show_active(window);
	struct Case {
		BTextView* view;
		int key;
		Qt::KeyboardModifiers modifiers;
	};
	const Case cases[] = {{view, Qt::Key_Menu, Qt::NoModifier},
		{view, Qt::Key_F10, Qt::ShiftModifier},
		{control->TextView(), Qt::Key_F10, Qt::ShiftModifier}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.key);
		QString name;
		QStringList labels;
		// The menu waits for the user: it is read and closed from inside its loop.
		QTimer::singleShot(0, [&] {
			// Without an open menu the name and labels stay empty, and the checks after the key
			// press fail instead of a null pointer being used.
			if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
				// As assistive technology reads it.
				QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
				if (node != nullptr && node->role() == QAccessible::PopupMenu) {
					name = node->text(QAccessible::Name);
					for (int i = 0; i < node->childCount(); i++) {
						QAccessibleInterface* child = node->child(i);
						// A separator is recorded as a null string, which QString compares equal
						// to the "" in kLabels.
						labels.append(child->role() == QAccessible::Separator
								? QString()
								: child->text(QAccessible::Name));
					}
				}
				// Outside the role check on purpose: a menu left open would keep the key press
				// below from returning.
				menu->close();
			}
		});
		c.view->MakeFocus(true);
		press(c.view, c.key, c.modifiers);
		EXPECT_EQ(name, QStringLiteral("Edit"));
		// Stops the test on a wrong count, since the loop below indexes nine labels.
		ASSERT_EQ(labels.size(), kItems);
		for (int i = 0; i < kItems; i++)
			EXPECT_EQ(labels[i], QString::fromUtf8(kLabels[i]));
	}
}

// Dark pixels of the editor right of `x`, as drawn now.
int dark_pixels_right_of(TextEditor* editor, int x)
{
	QImage image = editor->grab().toImage();
	int count = 0;
	for (int row = 0; row < image.height(); row++) {
		// Looks at 40 columns at most, and never past the edge of the image.
		for (int column = x; column < std::min(image.width(), x + 40); column++) {
			// qGray runs from 0 for black to 255 for white, so black strokes count and a light
			// background does not.
			if (qGray(image.pixel(column, row)) < 100)
				count++;
		}
	}
	return count;
}

TEST_F(EditMenuTest, TheCompositionShowsAtTheCaretUntilItIsCommitted)
{
	show_active(window);
	view->SetText("ab");
	view->MakeFocus(true);
	view->Select(2, 2);
	TextEditor* editor = editor_of(view);
	// Starts two pixels right of the caret's left edge, at the end of "ab". What is dark there now
	// is the measure for both later counts.
	int x = static_cast<int>(editor->CaretRect(2).left()) + 2;
	int before = dark_pixels_right_of(editor, x);

	// Places the composition's cursor at 1, between "x" and "y"; a length of 0 would hide it.
	QList<QInputMethodEvent::Attribute> attributes{
		QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1)};
	QInputMethodEvent compose(QStringLiteral("xy"), attributes);
	QApplication::sendEvent(editor, &compose);
	// The event carries "xy" as preedit text and commits nothing, so the view's own text must not
	// change yet.
	EXPECT_STREQ(view->Text(), "ab");
	EXPECT_EQ(editor->PreeditText(), QStringLiteral("xy"));
	EXPECT_EQ(editor->PreeditCursor(), 1);
	EXPECT_GT(dark_pixels_right_of(editor, x), before + 10);

	// An event made without arguments has an empty preedit string, so this one ends the
	// composition and inserts "xy" at once.
	QInputMethodEvent commit;
	commit.setCommitString(QStringLiteral("xy"));
	QApplication::sendEvent(editor, &commit);
	EXPECT_STREQ(view->Text(), "abxy");
	EXPECT_TRUE(editor->PreeditText().isEmpty());
	// The committed text stands where the composition was, and nothing beyond it.
	int after = dark_pixels_right_of(editor,
		static_cast<int>(editor->CaretRect(4).left()) + 2);
	// A composition still drawn after the committed text, as in "abxyxy", would leave more dark
	// pixels here than there were at first.
	EXPECT_LE(after, before);
}

} // namespace
