// The page as assistive technology sees it: each word-set box a grouping named by its label
// around its text, the fields with their labels and texts, the help text and the buttons.
#include "tests/language_page/LanguagePageSupport.h"

#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "interface/view/ViewPrivate.h"

#include <interface/TextControl.h>

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

using Interfaces = std::vector<QAccessibleInterface*>;

// Every interface below `root`, depth first.
void Walk(QAccessibleInterface* root, Interfaces* found, int depth = 0)
{
	// The depth limit ends the walk even if the tree should lead back into itself. The null check
	// covers the first call, as null children are skipped below.
	if (root == nullptr || depth > 40)
		return;
	for (int i = 0; i < root->childCount(); i++) {
		QAccessibleInterface* child = root->child(i);
		if (child == nullptr)
			continue;
		// A parent is stored before its children and siblings keep their order, which the button
		// test relies on. The root itself is not stored.
		found->push_back(child);
		Walk(child, found, depth + 1);
	}
}

Interfaces Below(QAccessibleInterface* root,
	const std::function<bool(QAccessibleInterface*)>& match)
{
	Interfaces all;
	Walk(root, &all);
	Interfaces result;
	for (QAccessibleInterface* node : all) {
		if (match(node))
			result.push_back(node);
	}
	return result;
}

// A null name matches any node of the role. The lambda keeps the bare pointer, so the name has to
// outlive the returned function; string literals do.
std::function<bool(QAccessibleInterface*)> Is(QAccessible::Role role, const char* name = nullptr)
{
	return [role, name](QAccessibleInterface* node) {
		return node->role() == role
			&& (name == nullptr || node->text(QAccessible::Name) == QString::fromUtf8(name));
	};
}

std::string Value(QAccessibleInterface* node)
{
	return node->text(QAccessible::Value).toStdString();
}

using AccessibilityTest = LanguagePageTest;

TEST_F(AccessibilityTest, EachWordSetBoxIsAGroupingNamedByItsLabelAroundItsText)
{
	// One box gets a text of its own, so that the value check below can tell it from the others,
	// which must read as empty.
	Box(WORDSET_CUSTOM_5)->SetText("five words");
	QAccessibleInterface* root = QAccessible::queryAccessibleInterface(ViewAccess::Widget(page));
	ASSERT_NE(root, nullptr);
	for (int32 set = 0; set < kWordSetCount; set++) {
		const char* label = wordset_label(static_cast<language_wordset>(set));
		SCOPED_TRACE(label);
		Interfaces groups = Below(root, Is(QAccessible::Grouping, label));
		ASSERT_EQ(groups.size(), 1u);
		// The search starts at the group, not the page, which proves that the text lies inside the
		// grouping with that label.
		Interfaces texts = Below(groups[0], Is(QAccessible::EditableText));
		ASSERT_EQ(texts.size(), 1u);
		// Most boxes are empty, so their values alone would not reveal swapped labels; comparing
		// the editor object does.
		EXPECT_EQ(texts[0]->object(), editor_of(Box(set)));
		EXPECT_EQ(Value(texts[0]), set == WORDSET_CUSTOM_5 ? "five words" : "");
	}
}

TEST_F(AccessibilityTest, TheFieldsTheHelpAndTheButtonsCanBeRead)
{
	QAccessibleInterface* root = QAccessible::queryAccessibleInterface(ViewAccess::Widget(page));
	ASSERT_NE(root, nullptr);
	Interfaces language = Below(root, Is(QAccessible::Grouping, "Language"));
	ASSERT_EQ(language.size(), 1u);

	Interfaces name = Below(language[0], Is(QAccessible::EditableText, "Name (label):"));
	ASSERT_EQ(name.size(), 1u);
	// This name and the version below are what the page shows before anything is loaded or typed.
	EXPECT_EQ(Value(name[0]), "PHP 4.0");
	EXPECT_EQ(Below(language[0], Is(QAccessible::CheckBox, "Case sensitive language")).size(),
		1u);
	// The version field stands outside the language box.
	EXPECT_TRUE(Below(language[0], Is(QAccessible::EditableText, "Data File version:")).empty());
	Interfaces version = Below(root, Is(QAccessible::EditableText, "Data File version:"));
	ASSERT_EQ(version.size(), 1u);
	EXPECT_EQ(Value(version[0]), "1.00");

	// A fragment finds the node, and the comparison below then checks the full text, including its
	// trailing blank.
	Interfaces statics = Below(root, [](QAccessibleInterface* node) {
		return node->role() == QAccessible::StaticText
			&& Value(node).find("Spaces are used as separators.") != std::string::npos;
	});
	ASSERT_EQ(statics.size(), 1u);
	EXPECT_EQ(Value(statics[0]), "Enter words of this language to the boxes on the left. "
								 "Spaces are used as separators. ");

	std::vector<std::string> buttons;
	for (QAccessibleInterface* node : Below(root, Is(QAccessible::Button)))
		buttons.push_back(node->text(QAccessible::Name).toStdString());
	// Comparing the list as a whole also fixes the order and rules out further buttons on the
	// page.
	EXPECT_EQ(buttons, (std::vector<std::string>{"New", "Open", "Save", "Save as"}));
}

} // namespace
