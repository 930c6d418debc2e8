// Where the keyboard focus goes when the page hides or disables the control that holds it: to
// the list the change came from, never on to another field with its text ready to be typed
// over.
#include "tests/tag_page/TagPageTestSupport.h"

#include "interface/view/ViewPrivate.h"

#include "documents/DocumentMessages.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using namespace quorin_test;

class TagFocusTest : public TagPageTest {
public:
	// Tags a (target: enumerated, "_blank" and "_top"; href: plain text), b (no attributes)
	// and c (href: plain text); a and its attribute target are selected, so the value group
	// shows. With `onlyTag`, tag a holds target alone.
	void Arrange(bool onlyTag)
	{
		page->Clear();
		if (onlyTag)
			AddTagWith("a", {"target"}, {"_blank"});
		else {
			AddTagWith("a", {"target", "href"}, {"_blank", "_top"});
			AddTag("b");
			AddTagWith("c", {"href"});
			SelectTag(0);
		}
		Access::Name(page)->SetText("HTML 4.01 Transitional");
		ASSERT_TRUE(RunLoopersUntilIdle());
		ASSERT_TRUE(ValueGroupShown());
	}

	std::vector<std::string> FieldTexts(const BView* except)
	{
		std::vector<std::string> texts;
		for (BTextControl* control : {Access::TagName(page), Access::AttributeName(page),
				 Access::Value(page), Access::Name(page), Access::DoctypeName(page),
				 Access::DoctypeVersion(page), Access::DoctypeDTD(page),
				 Access::Version(page)}) {
			if (control->TextView() != except)
				texts.push_back(control->Text());
		}
		return texts;
	}
};

namespace {

struct FocusCase {
	const char* what;
	// The control that has the focus before; its view or one inside it.
	std::function<BView*(TagFocusTest&)> focus;
	std::function<void(TagFocusTest&)> act;
	// Where the focus is afterwards.
	std::function<BView*(TagFocusTest&)> expected;
	// Tag "a" alone, with one enumerated attribute, instead of the three tags.
	bool onlyTag = false;
};

BView* field_of(BTextControl* control)
{
	return control->TextView();
}

} // namespace

TEST_F(TagFocusTest, AHiddenOrDisabledControlHandsTheFocusToTheListTheChangeCameFrom)
{
	auto tagList = [](TagFocusTest& t) -> BView* { return Access::TagList(t.page); };
	auto attributeList = [](TagFocusTest& t) -> BView* { return Access::AttributeList(t.page); };
	auto valueField = [](TagFocusTest& t) { return field_of(Access::Value(t.page)); };
	auto attributeType = [](TagFocusTest& t) -> BView* { return Access::AttributeType(t.page); };
	auto selectHref = [](TagFocusTest& t) { t.SelectAttribute(1); };
	auto selectTagB = [](TagFocusTest& t) { t.SelectTag(1); };
	auto removeAttribute = [](TagFocusTest& t) { t.Post(kMsgRemoveAttribute); };
	auto removeTag = [](TagFocusTest& t) { t.Post(kMsgRemoveTag); };
	auto newDocument = [](TagFocusTest& t) {
		// "No": the changes go.
		ScriptedAlerts alerts({1});
		t.Post(kMsgNewFile);
		EXPECT_EQ(alerts.records.size(), 1u);
		EXPECT_EQ(Access::TagList(t.page)->CountItems(), 0);
	};

	const FocusCase cases[] = {
		{"value field, a plain-text attribute selected", valueField, selectHref, attributeList},
		{"value list, a plain-text attribute selected",
			[](TagFocusTest& t) -> BView* { return Access::ValueList(t.page); }, selectHref,
			attributeList},
		{"value Change button, a plain-text attribute selected",
			[](TagFocusTest& t) -> BView* { return Access::ValueChange(t.page); }, selectHref,
			attributeList},
		{"value field, a tag without attributes selected", valueField, selectTagB, tagList},
		{"attribute type field, a tag without attributes selected", attributeType, selectTagB,
			tagList},
		{"value field, a tag whose first attribute is plain text selected", valueField,
			[](TagFocusTest& t) { t.SelectTag(2); }, tagList},
		{"value Remove button, the attribute retyped to plain text",
			[](TagFocusTest& t) -> BView* { return Access::ValueRemove(t.page); },
			[](TagFocusTest& t) {
				Access::AttributeType(t.page)->Menu()->FindItem(kMsgAttributePlainText)
					->SetMarked(true);
				t.Post(kMsgAttributePlainText);
			},
			attributeList},
		{"value field, the only attribute removed", valueField, removeAttribute, attributeList,
			true},
		{"attribute type field, the only attribute removed", attributeType, removeAttribute,
			attributeList, true},
		{"pair tag box, the only tag removed",
			[](TagFocusTest& t) -> BView* { return Access::PairTag(t.page); }, removeTag,
			tagList, true},
		{"tag type field, the only tag removed",
			[](TagFocusTest& t) -> BView* { return Access::TagType(t.page); }, removeTag,
			tagList, true},
		{"value field, the only tag removed", valueField, removeTag, tagList, true},
		{"value field, New", valueField, newDocument, tagList},
		{"attribute type field, New", attributeType, newDocument, tagList},
		// Nothing that holds the focus goes: the focus stays.
		{"attribute name field, a plain-text attribute selected",
			[](TagFocusTest& t) { return field_of(Access::AttributeName(t.page)); }, selectHref,
			[](TagFocusTest& t) { return field_of(Access::AttributeName(t.page)); }},
		{"language name field, a tag without attributes selected",
			[](TagFocusTest& t) { return field_of(Access::Name(t.page)); }, selectTagB,
			[](TagFocusTest& t) { return field_of(Access::Name(t.page)); }},
	};

	for (const FocusCase& c : cases) {
		SCOPED_TRACE(c.what);
		Arrange(c.onlyTag);
		BView* before = c.focus(*this);
		before->MakeFocus(true);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_TRUE(ViewAccess::Widget(before)->hasFocus());

		c.act(*this);
		ASSERT_TRUE(RunLoopersUntilIdle());
		BView* expected = c.expected(*this);
		EXPECT_EQ(window->CurrentFocus(), expected);
		EXPECT_TRUE(ViewAccess::Widget(expected)->hasFocus());

		// The next key goes where the focus is and replaces no field's text.
		std::vector<std::string> texts = FieldTexts(expected);
		QWidget* focusWidget = QApplication::focusWidget();
		EXPECT_NE(focusWidget, nullptr);
		QTest::keyClick(focusWidget != nullptr ? focusWidget : ViewAccess::Widget(page)->window(),
			Qt::Key_X);
		ASSERT_TRUE(RunLoopersUntilIdle());
		EXPECT_EQ(FieldTexts(expected), texts);
	}
}

TEST_F(TagFocusTest, TextTypedButNotEnteredGoesToTheItemItWasTypedFor)
{
	// Typed, then another item clicked without Enter: the text is added where it was typed
	// (or refused there, with its alert), never on the item selected next.
	auto tag = [](TagFocusTest& t, int32 index) {
		return static_cast<TagListItem*>(Access::TagList(t.page)->ItemAt(index))->Tag();
	};
	struct Case {
		const char* what;
		bool intoValue;
		const char* typed;
		std::function<void(TagFocusTest&)> select;
		std::vector<std::string> targetValues;
		std::vector<std::string> tagAAttributes;
		size_t alerts;
	};
	const Case cases[] = {
		{"a value, then a plain-text attribute", true, "_self",
			[](TagFocusTest& t) { t.SelectAttribute(1); }, {"_blank", "_top", "_self"},
			{"target", "href"}, 0},
		{"a value, then another tag", true, "_self", [](TagFocusTest& t) { t.SelectTag(1); },
			{"_blank", "_top", "_self"}, {"target", "href"}, 0},
		{"a value already there, then a plain-text attribute", true, "_top",
			[](TagFocusTest& t) { t.SelectAttribute(1); }, {"_blank", "_top"},
			{"target", "href"}, 1},
		{"an attribute, then another tag", false, "name",
			[](TagFocusTest& t) { t.SelectTag(2); }, {"_blank", "_top"},
			{"target", "href", "name"}, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Arrange(false);
		BTextControl* field = c.intoValue ? Access::Value(page) : Access::AttributeName(page);
		field->MakeFocus(true);
		ASSERT_TRUE(RunLoopersUntilIdle());
		QTest::keyClicks(QApplication::focusWidget(), c.typed);
		ASSERT_TRUE(RunLoopersUntilIdle());

		ScriptedAlerts alerts({0});
		c.select(*this);
		// The field loses the focus later too, as when the user clicks elsewhere.
		Access::TagList(page)->MakeFocus(true);
		ASSERT_TRUE(RunLoopersUntilIdle());

		EXPECT_EQ(alerts.records.size(), c.alerts);
		EXPECT_EQ(value_texts(tag(*this, 0)->Attributes()[0]), c.targetValues);
		EXPECT_EQ(value_texts(tag(*this, 0)->Attributes()[1]), std::vector<std::string>{});
		EXPECT_EQ(attribute_names(tag(*this, 0)), c.tagAAttributes);
		EXPECT_EQ(attribute_names(tag(*this, 1)), std::vector<std::string>{});
		EXPECT_EQ(attribute_names(tag(*this, 2)), std::vector<std::string>{"href"});
		EXPECT_STREQ(field->Text(), "");
	}
}
