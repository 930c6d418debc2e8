// The page as built: every box, list, field, menu and button in its place with its text and
// command, the help text, the initial state, Clear, and what the accessibility tree shows.
#include "tests/tag_page/TagPageTestSupport.h"

#include "interface/view/ViewPrivate.h"

#include <interface/Font.h>
#include <interface/ScrollView.h>

#include <QAccessible>
#include <QWidget>

#include <functional>
#include <cstring>
#include <typeinfo>

using namespace quorin_test;

namespace {

// Looks only at direct children, in order, and returns the first of type T whose label matches. A
// null label matches only a view without one, and strcmp never gets a null. Several boxes have
// their own "Change" and "Remove", so the parent passed in decides which button is found.
template <typename T>
T* child_labelled(BView* parent, const char* label)
{
	// The search does not descend: from the Elements box it finds that box's "Change", not the one
	// inside the Attributes box nested in it.
	for (int32 i = 0; i < parent->CountChildren(); i++) {
		T* view = dynamic_cast<T*>(parent->ChildAt(i));
		if (view == nullptr)
			continue;
		const char* own = view->Label();
		if ((own == nullptr && label == nullptr)
			|| (own != nullptr && label != nullptr && strcmp(own, label) == 0))
			return view;
	}
	return nullptr;
}

// Takes the first direct child that is itself a BTextView, without looking inside boxes or
// controls. The result is null when there is none, so callers assert before using it.
BTextView* help_text(BView* side)
{
	for (int32 i = 0; i < side->CountChildren(); i++) {
		if (BTextView* view = dynamic_cast<BTextView*>(side->ChildAt(i)))
			return view;
	}
	return nullptr;
}

// An invoker without a message answers 0, which the placement table uses for "no command". Both
// controls and menu items can be passed, being BInvokers.
uint32 command_of(BInvoker* invoker)
{
	return invoker->Message() != nullptr ? invoker->Message()->what : 0;
}

// A plain copy of what one accessible object reports, so the checks can search a vector as often
// as they need without walking the tree again.
struct Node {
	QAccessible::Role role;
	std::string name;
	std::string value;
	bool invisible;
};

// Walks depth first and records a node before its children. The root has depth 0, so nodes down to
// depth 40 are recorded and deeper ones dropped, which bounds the recursion.
void collect(QAccessibleInterface* node, std::vector<Node>* out, int depth = 0)
{
	if (node == nullptr || depth > 40)
		return;
	std::string value;
	// Where a node has a text interface its whole content is taken, from 0 to the character count.
	// Other nodes give their Value text, which may be empty.
	if (QAccessibleTextInterface* text = node->textInterface())
		value = text->text(0, text->characterCount()).toStdString();
	else
		value = node->text(QAccessible::Value).toStdString();
	out->push_back(Node{node->role(), node->text(QAccessible::Name).toStdString(), value,
		node->state().invisible != 0});
	for (int i = 0; i < node->childCount(); i++)
		collect(node->child(i), out, depth + 1);
}

} // namespace

class TagLayoutTest : public TagPageTest {
protected:
	// The boxes are reached upwards from a known control: list, scroll view, box. The casts are
	// unchecked, so another view put between them would make these helpers return the wrong
	// object.
	BBox* ElementsBox() { return static_cast<BBox*>(Access::TagList(page)->Parent()->Parent()); }
	BBox* AttributesBox()
	{
		return static_cast<BBox*>(Access::AttributeList(page)->Parent()->Parent());
	}
	BBox* ValuesBox() { return static_cast<BBox*>(Access::ValueList(page)->Parent()->Parent()); }
	// The version field stands directly in the side box, so one step up is enough here, against
	// two for the lists.
	BBox* SideBox() { return static_cast<BBox*>(Access::Version(page)->Parent()); }
	BView* Background() { return SideBox()->Parent(); }

	// Starts at the page's own widget, so the result holds the page and what is below it. It is a
	// snapshot: call it after the page is in the state to be checked.
	std::vector<Node> Tree()
	{
		std::vector<Node> nodes;
		collect(QAccessible::queryAccessibleInterface(ViewAccess::Widget(page)), &nodes);
		return nodes;
	}
};

TEST_F(TagLayoutTest, EveryViewStandsInItsFrameWithItsTextAndCommand)
{
	// The frame is in the parent's coordinates. A null label demands that a box or control has
	// none. The command is compared for BControl views only, so the 0 in the rows of boxes and
	// menu fields is a filler.
	struct Case {
		const char* what;
		BView* view;
		BView* parent;
		BRect frame;
		const char* label;
		uint32 command;
	};
	BView* background = Background();
	BBox* elements = ElementsBox();
	BBox* attributes = AttributesBox();
	BBox* values = ValuesBox();
	BBox* side = SideBox();
	BView* tagEntry = Access::TagName(page)->Parent();
	BView* attributeEntry = Access::AttributeName(page)->Parent();
	BView* language = Access::Name(page)->Parent();
	BView* doctype = Access::DoctypeName(page)->Parent();
	// Gives the button as a BView so that it fits the table. A missing button becomes a null
	// entry, which the loop reports under the row's name.
	auto button = [](BView* parent, const char* label) -> BView* {
		return child_labelled<BButton>(parent, label);
	};
	// BRect takes left, top, right, bottom, and its width is right minus left: the tag "Change"
	// button at (2, 90, 57, 111) is 55 wide and 21 high. Parents are listed as pointers, so a view
	// moved into another box fails even if its numbers still fit.
	const Case cases[] = {
		{"background", background, page, BRect(0, 0, 720, 500), nullptr, 0},
		{"Elements box", elements, background, BRect(10, 10, 495, 490), "Elements", 0},
		{"tag entry box", tagEntry, elements, BRect(4, 15, 157, 88), nullptr, 0},
		{"tag name field", Access::TagName(page), tagEntry, BRect(2, 3, 147, 25), nullptr,
			kMsgAddTag},
		{"pair tag box", Access::PairTag(page), tagEntry, BRect(5, 26, 147, 45), "Pair tag",
			kMsgPairTag},
		{"tag type field", Access::TagType(page), tagEntry, BRect(5, 46, 147, 66), "Type:", 0},
		{"tag Change", button(elements, "Change"), elements, BRect(2, 90, 57, 111), "Change",
			kMsgRenameTag},
		{"Clone", button(elements, "Clone"), elements, BRect(57, 90, 102, 111), "Clone",
			kMsgCloneTag},
		{"tag Remove", button(elements, "Remove"), elements, BRect(102, 90, 158, 111),
			"Remove", kMsgRemoveTag},
		{"Attributes box", attributes, elements, BRect(160, 9, 483, 480), "Attributes", 0},
		{"attribute entry box", attributeEntry, attributes, BRect(4, 15, 157, 67), nullptr, 0},
		{"attribute name field", Access::AttributeName(page), attributeEntry,
			BRect(2, 3, 147, 25), nullptr, kMsgAddAttribute},
		{"attribute type field", Access::AttributeType(page), attributeEntry,
			BRect(5, 25, 147, 50), "Type:", 0},
		{"attribute Change", button(attributes, "Change"), attributes, BRect(15, 69, 75, 90),
			"Change", kMsgRenameAttribute},
		{"attribute Remove", button(attributes, "Remove"), attributes, BRect(80, 69, 145, 90),
			"Remove", kMsgRemoveAttribute},
		{"Values box", values, attributes, BRect(160, 9, 321, 471), "Values", 0},
		{"value entry box", Access::ValueBox(page), values, BRect(4, 15, 157, 67), nullptr, 0},
		{"value field", Access::Value(page), Access::ValueBox(page), BRect(2, 3, 147, 25),
			nullptr, kMsgAddValue},
		{"value Change", Access::ValueChange(page), values, BRect(15, 69, 75, 90), "Change",
			kMsgChangeValue},
		{"value Remove", Access::ValueRemove(page), values, BRect(80, 69, 145, 90), "Remove",
			kMsgRemoveValue},
		{"side box", side, background, BRect(500, 16, 710, 415), nullptr, 0},
		{"Language box", language, side, BRect(5, 5, 205, 172), "Language", 0},
		{"language name", Access::Name(page), language, BRect(5, 12, 190, 30),
			"Name (label):", kMsgLanguageFieldEdited},
		{"case sensitive", Access::CaseSensitive(page), language, BRect(5, 37, 190, 54),
			"Case sensitive language", kMsgLanguageFieldEdited},
		{"DOCTYPE box", doctype, language, BRect(5, 61, 195, 160),
			"<!DOCTYPE ...> identification", 0},
		{"DOCTYPE name", Access::DoctypeName(page), doctype, BRect(5, 16, 105, 35), "Name:",
			kMsgLanguageFieldEdited},
		{"DOCTYPE version", Access::DoctypeVersion(page), doctype, BRect(5, 42, 78, 65),
			"Version:", kMsgLanguageFieldEdited},
		{"DTD", Access::DoctypeDTD(page), doctype, BRect(5, 68, 145, 95), "DTD:",
			kMsgLanguageFieldEdited},
		{"data file version", Access::Version(page), side, BRect(5, 180, 140, 190),
			"Data File version:", kMsgLanguageFieldEdited},
		{"help text", help_text(side), side, BRect(15, 230, 193, 395), nullptr, 0},
		{"New", button(background, "New"), background, BRect(508, 425, 603, 445), "New",
			kMsgNewFile},
		{"Open", button(background, "Open"), background, BRect(608, 425, 703, 445), "Open",
			kMsgOpenFile},
		{"Save", button(background, "Save"), background, BRect(508, 455, 603, 475), "Save",
			kMsgSaveFile},
		{"Save as", button(background, "Save as"), background, BRect(608, 455, 703, 475),
			"Save as", kMsgSaveFileAs},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Has to be an ASSERT: the next lines dereference the view. A missing view therefore ends
		// the test, and the rows after it are not checked.
		ASSERT_NE(c.view, nullptr);
		EXPECT_EQ(c.view->Parent(), c.parent);
		BRect frame = c.view->Frame();
		EXPECT_EQ(frame.LeftTop(), c.frame.LeftTop());
		EXPECT_EQ(frame.Width(), c.frame.Width());
		// Controls grow to their preferred height; nothing is made smaller.
		EXPECT_GE(frame.Height(), c.frame.Height());
		float width = 0;
		float height = 0;
		c.view->GetPreferredSize(&width, &height);
		// A BMenuField is not a BControl in this API, hence the second cast. Boxes, plain views
		// and the help text are not held to their preferred height.
		if (dynamic_cast<BControl*>(c.view) != nullptr
			|| dynamic_cast<BMenuField*>(c.view) != nullptr) {
			EXPECT_GE(frame.Height(), height);
		}

		if (BBox* box = dynamic_cast<BBox*>(c.view)) {
			// First both labels must be null or both set; the texts are compared only when both
			// exist, so a missing label is reported once.
			EXPECT_EQ(box->Label() == nullptr, c.label == nullptr);
			if (c.label != nullptr && box->Label() != nullptr) {
				EXPECT_STREQ(box->Label(), c.label);
			}
		}
		if (BControl* control = dynamic_cast<BControl*>(c.view)) {
			EXPECT_EQ(control->Label() == nullptr, c.label == nullptr);
			if (c.label != nullptr && control->Label() != nullptr) {
				EXPECT_STREQ(control->Label(), c.label);
			}
			EXPECT_EQ(command_of(control), c.command);
			// Messages must go to the page itself, since a right command sent to another target
			// would never reach the page's handling.
			EXPECT_EQ(control->Target(), page);
		}
		if (BMenuField* field = dynamic_cast<BMenuField*>(c.view)) {
			EXPECT_STREQ(field->Label(), c.label);
		}
	}
}

TEST_F(TagLayoutTest, ListsMenusAndDividers)
{
	// The frame here is that of the list itself, expressed in the coordinates of the surrounding
	// box, not that of the scroll view between them.
	struct ListCase {
		BListView* list;
		BView* box;
		BRect frame;
		uint32 selection;
		uint32 invocation;
	};
	const ListCase lists[] = {
		{Access::TagList(page), ElementsBox(), BRect(5, 122, 141, 475), kMsgTagSelected,
			kMsgTagInvoked},
		{Access::AttributeList(page), AttributesBox(), BRect(5, 113, 141, 466),
			kMsgAttributeSelected, kMsgAttributeInvoked},
		{Access::ValueList(page), ValuesBox(), BRect(5, 104, 141, 457), kMsgValueSelected,
			kMsgValueInvoked},
	};
	for (const ListCase& c : lists) {
		BView* scroll = c.list->Parent();
		// Proves the middle step that the box helpers rely on when they go up two parents from a
		// list.
		ASSERT_NE(dynamic_cast<BScrollView*>(scroll), nullptr);
		EXPECT_EQ(scroll->Parent(), c.box);
		// A list's own frame is relative to its scroll view. Converting it one level up gives box
		// coordinates, the ones the table is written in.
		EXPECT_EQ(scroll->ConvertToParent(c.list->Frame()), c.frame);
		// The scroll view has to enclose the list completely; a list reaching past it would be
		// clipped.
		EXPECT_TRUE(scroll->Frame().Contains(c.frame));
		EXPECT_EQ(c.list->SelectionMessage()->what, c.selection);
		EXPECT_EQ(c.list->InvocationMessage()->what, c.invocation);
		EXPECT_EQ(c.list->Target(), page);
	}

	// Labels and commands run in parallel: entry i of both describes menu item i.
	struct MenuCase {
		BMenuField* field;
		std::vector<std::string> labels;
		std::vector<uint32> commands;
	};
	const MenuCase menus[] = {
		{Access::TagType(page), {"Inline", "Block", "Table"},
			{kMsgTagInline, kMsgTagBlock, kMsgTagTable}},
		{Access::AttributeType(page), {"Plain text", "Enumerated", "Boolean", "Color"},
			{kMsgAttributePlainText, kMsgAttributeEnumerated, kMsgAttributeBoolean,
				kMsgAttributeColor}},
	};
	for (const MenuCase& c : menus) {
		BMenu* menu = c.field->Menu();
		// Fatal on purpose, because the loop indexes both vectors by the menu's own count and an
		// extra item would read past their ends.
		ASSERT_EQ(menu->CountItems(), static_cast<int32>(c.labels.size()));
		for (int32 i = 0; i < menu->CountItems(); i++) {
			EXPECT_EQ(menu->ItemAt(i)->Label(), c.labels[i]);
			EXPECT_EQ(command_of(menu->ItemAt(i)), c.commands[i]);
			EXPECT_EQ(menu->ItemAt(i)->Target(), page);
			// No tag is selected in a fresh page, so neither menu may show a kind and both fields
			// are disabled.
			EXPECT_FALSE(menu->ItemAt(i)->IsMarked());
		}
		// The divider is the width of "Type:" with two spaces after it, while the label has none.
		// It is computed from the plain font because the width in pixels changes with the font.
		EXPECT_FLOAT_EQ(c.field->Divider(), be_plain_font->StringWidth("Type:  "));
		EXPECT_FALSE(c.field->IsEnabled());
	}

	struct DividerCase {
		BTextControl* control;
		const char* measured;
	};
	// The three DOCTYPE fields all measure "Version: ", although two have other labels, so their
	// inputs start at the same distance from the left of each control.
	const DividerCase dividers[] = {
		{Access::Name(page), "Name (label): "},
		{Access::DoctypeName(page), "Version: "},
		{Access::DoctypeVersion(page), "Version: "},
		{Access::DoctypeDTD(page), "Version: "},
		{Access::Version(page), "Data File version: "},
	};
	for (const DividerCase& c : dividers) {
		EXPECT_FLOAT_EQ(c.control->Divider(), be_plain_font->StringWidth(c.measured))
			<< c.measured;
	}
}

TEST_F(TagLayoutTest, HelpTextWithItsTwoBoldRuns)
{
	BTextView* help = help_text(SideBox());
	ASSERT_NE(help, nullptr);
	// The bold runs below are offsets into exactly this text; changing a word before the second
	// run means moving its limits too.
	const std::string text = "Case sensitive - e. g. XHTML is, while HTML is not\n\n"
							 "<!DOCTYPE> section - used to identify a document written in "
							 "this language. Make sure to set the values exactly as they are "
							 "in the document's <!DOCTYPE> tag.";
	EXPECT_EQ(help->Text(), text);
	EXPECT_FALSE(help->IsEditable());
	EXPECT_FALSE(help->IsSelectable());
	EXPECT_TRUE(help->DoesWordWrap());
	EXPECT_TRUE(help->IsStylable());
	// Starts at 0, 0 and has the size given to the view in the placement table: 193 - 15 = 178
	// wide and 395 - 230 = 165 high.
	EXPECT_EQ(help->TextRect(), BRect(0, 0, 178, 165));
	EXPECT_EQ(help->ViewColor(), (rgb_color{216, 216, 216, 255}));

	// Asks for the font at each offset, so a run that starts or ends one character off is caught.
	for (int32 offset = 0; offset < help->TextLength(); offset++) {
		BFont font;
		help->GetFontAndColor(offset, &font);
		// "Case sensitive" fills offsets 0 to 13. The first line is 50 characters and two line
		// breaks follow, so "<!DOCTYPE>", 10 characters long, fills 52 to 61.
		bool bold = (offset < 14) || (offset >= 52 && offset < 62);
		// Compared in both directions: bold inside the runs and not bold outside them. The check
		// below then demands the plain font there, so a third font cannot pass.
		EXPECT_EQ(font == *be_bold_font, bold) << offset;
		if (!bold) {
			EXPECT_EQ(font, *be_plain_font) << offset;
		}
	}

	// The whole text fits the view: nothing of it is cut off at the bottom.
	EXPECT_LE(help->CountLines() * (be_plain_font->Size() * 1.4f), help->Bounds().Height());
}

TEST_F(TagLayoutTest, InitialStateAndClear)
{
	// Reads the five fields anew at each call, so the same lambda serves before and after Clear.
	auto language = [this] {
		return std::vector<std::string>{Access::Name(page)->Text(),
			Access::DoctypeName(page)->Text(), Access::DoctypeVersion(page)->Text(),
			Access::DoctypeDTD(page)->Text(), Access::Version(page)->Text()};
	};
	EXPECT_EQ(language(),
		(std::vector<std::string>{"HTML 4.0 Transitional", "HTML", "4.0", "Transitional",
			"1.00"}));
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	EXPECT_TRUE(Tags().empty());
	EXPECT_FALSE(page->IsChanged());
	EXPECT_EQ(Access::CurrentTag(page), nullptr);
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_FALSE(shown(Access::PairTag(page)));
	EXPECT_STREQ(tabs->GetLabelForTab(0), "Tag Editor");
	EXPECT_EQ(page->Frame(), BRect(1, 25, 719, 523));

	// Dirties each part that Clear must reset: lists, current tag and attribute, a name typed but
	// not added, and the check box. On an untouched page most checks below would pass without
	// Clear doing anything.
	AddTagWith("a", {"x"}, {"1"});
	Access::TagName(page)->SetText("typed");
	Access::CaseSensitive(page)->SetValue(B_CONTROL_ON);
	// The value group has to be visible at this point, or finding it hidden after Clear would
	// prove nothing.
	ASSERT_TRUE(ValueGroupShown());
	page->Clear();
	// Clear does not restore the initial HTML texts: it empties the language fields and leaves
	// only the data file version at "1.00".
	EXPECT_EQ(language(), (std::vector<std::string>{"", "", "", "", "1.00"}));
	EXPECT_EQ(Access::CaseSensitive(page)->Value(), B_CONTROL_OFF);
	EXPECT_TRUE(Tags().empty());
	EXPECT_TRUE(Attributes().empty());
	EXPECT_TRUE(Values().empty());
	EXPECT_STREQ(Access::TagName(page)->Text(), "");
	EXPECT_TRUE(ValueGroupHidden());
	EXPECT_FALSE(shown(Access::PairTag(page)));
	EXPECT_FALSE(Access::TagType(page)->IsEnabled());
	EXPECT_FALSE(Access::AttributeType(page)->IsEnabled());
	// Disabled, they show no kind: the last tag's would be stale.
	EXPECT_EQ(marked_label(Access::TagType(page)), "");
	EXPECT_EQ(marked_label(Access::AttributeType(page)), "");
	// The edits above came before Clear, yet a cleared page counts as unchanged.
	EXPECT_FALSE(page->IsChanged());
	EXPECT_EQ(Access::CurrentTag(page), nullptr);
	EXPECT_EQ(Access::CurrentAttribute(page), nullptr);

	// Hidden things stay hidden; a selection after Clear is handled at index 0 again.
	page->Clear();
	EXPECT_TRUE(ValueGroupHidden());
	// "b" lands at index 0, where "a" was. If the page still remembered 0 as the handled
	// selection, it would take this for no change and there would be no current tag.
	AddTag("b");
	EXPECT_STREQ(Access::CurrentTag(page)->Name(), "b");
}

TEST_F(TagLayoutTest, SiblingsDoNotOverlap)
{
	// Every pair of shown siblings, after the controls took their preferred heights. Some
	// neighbours share one edge row or column by design (the tag buttons, a name field and
	// the type field below it), no more.
	AddTagWith("a", {"x"}, {"1"});
	// A std::function, because the lambda calls itself for the children. The tag, attribute and
	// value added above bring the value group into view, so its controls are compared too.
	std::function<void(BView*)> check = [&](BView* parent) {
		for (int32 i = 0; i < parent->CountChildren(); i++) {
			BView* one = parent->ChildAt(i);
			if (one->IsHidden())
				continue;
			// Starting at i + 1 compares each pair once and never a view with itself.
			for (int32 j = i + 1; j < parent->CountChildren(); j++) {
				BView* other = parent->ChildAt(j);
				if (other->IsHidden())
					continue;
				// Siblings share their parent's coordinates, so the frames can be intersected
				// directly. "Change" (2 to 57) and "Clone" (57 to 102) meet in 57 to 57, width 0,
				// which passes as a shared edge; one unit more would give width 1 and fail. Frames
				// that are apart give an invalid rectangle.
				BRect overlap = one->Frame() & other->Frame();
				bool edge = overlap.Width() == 0 || overlap.Height() == 0;
				EXPECT_TRUE(!overlap.IsValid() || edge)
					<< "children " << i << " and " << j << " of a "
					<< typeid(*parent).name() << ": " << one->Frame() << " "
					<< other->Frame();
			}
			// What a control holds inside is its own affair, so the walk stops there and goes on
			// into other views.
			if (dynamic_cast<BControl*>(one) == nullptr)
				check(one);
		}
	};
	check(Background());
}

TEST_F(TagLayoutTest, TheAccessibilityTreeShowsWhatTheUserSees)
{
	// Two values are given so that the tree has list items at all three levels: tag, attribute and
	// value.
	AddTagWith("table", {"align"}, {"left", "right"});
	std::vector<Node> nodes = Tree();
	// An empty value means that the value does not matter. Invisible nodes never count, so a
	// control that exists but is hidden is reported as missing.
	auto has = [&](QAccessible::Role role, const std::string& name,
				   const std::string& value = std::string()) {
		for (const Node& node : nodes) {
			if (node.role == role && node.name == name && !node.invisible
				&& (value.empty() || node.value == value))
				return true;
		}
		return false;
	};
	for (const char* box : {"Elements", "Attributes", "Values", "Language",
			 "<!DOCTYPE ...> identification"})
		EXPECT_TRUE(has(QAccessible::Grouping, box)) << box;
	EXPECT_TRUE(has(QAccessible::EditableText, "Name (label):", "HTML 4.0 Transitional"));
	EXPECT_TRUE(has(QAccessible::EditableText, "Name:", "HTML"));
	EXPECT_TRUE(has(QAccessible::EditableText, "Version:", "4.0"));
	EXPECT_TRUE(has(QAccessible::EditableText, "DTD:", "Transitional"));
	EXPECT_TRUE(has(QAccessible::EditableText, "Data File version:", "1.00"));
	EXPECT_TRUE(has(QAccessible::CheckBox, "Case sensitive language"));
	EXPECT_TRUE(has(QAccessible::CheckBox, "Pair tag"));
	// One visible match is enough: "Change" and "Remove" exist in several boxes, and this does not
	// tell which of them was found.
	for (const char* label : {"Change", "Clone", "Remove", "New", "Open", "Save", "Save as"})
		EXPECT_TRUE(has(QAccessible::Button, label)) << label;
	for (const char* item : {"table", "align", "left", "right"})
		EXPECT_TRUE(has(QAccessible::ListItem, item)) << item;

	// The menu fields show their marked items.
	bool inlineShown = false;
	bool enumeratedShown = false;
	// A menu field may report its marked item as name or as value, so either is accepted. Role and
	// visibility are not asked for here.
	for (const Node& node : nodes) {
		inlineShown |= node.name == "Inline" || node.value == "Inline";
		enumeratedShown |= node.name == "Enumerated" || node.value == "Enumerated";
	}
	EXPECT_TRUE(inlineShown);
	EXPECT_TRUE(enumeratedShown);

	bool help = false;
	// Searching backwards from position 0 can match only at the start, so this is a "starts with"
	// test on the node's whole text.
	for (const Node& node : nodes)
		help |= node.value.rfind("Case sensitive - e. g. XHTML is", 0) == 0;
	EXPECT_TRUE(help);
}
