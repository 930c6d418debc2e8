// The tag page in a window as the main window builds it, and what the tests read of it.
#ifndef QUORIN_TAG_PAGE_TEST_SUPPORT_H
#define QUORIN_TAG_PAGE_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/AlertResponder.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"
#include "tag_page/TagMessages.h"
#include "YTabView/YTabView.h"

#include "tags/AttributeListItem.h"
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagListItem.h"
#include "tags/TagTemplate.h"
#include "tags/ValueListItem.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/Menu.h>
#include <interface/MenuField.h>
#include <interface/MenuItem.h>
#include <interface/StringItem.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/Window.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorin_test {

using Access = TagEditorViewTestAccess;

// Reads the rows on screen, not the tag model; attribute_names and value_texts read the model.
// Tests compare both where a command has to keep the two in step.
inline std::vector<std::string> item_texts(BListView* list)
{
	std::vector<std::string> texts;
	for (int32 i = 0; i < list->CountItems(); i++) {
		// The cast is unchecked, so the rows must be BStringItem objects or derived from it. A row
		// without text becomes "", as std::string cannot be built from null.
		const char* text = static_cast<BStringItem*>(list->ItemAt(i))->Text();
		texts.push_back(text != nullptr ? text : "");
	}
	return texts;
}

inline std::vector<std::string> attribute_names(const TagTemplate* tag)
{
	std::vector<std::string> names;
	// The array ends with a null pointer instead of carrying a count, so a tag without attributes
	// gives an empty result.
	for (TagAttribute* const* a = tag->Attributes(); *a != nullptr; a++)
		names.push_back((*a)->Name());
	return names;
}

inline std::vector<std::string> value_texts(const TagAttribute* attribute)
{
	std::vector<std::string> texts;
	// Ends at a null entry too, in the order the attribute holds its values.
	for (TagAttributeValue* const* v = attribute->Values(); *v != nullptr; v++)
		texts.push_back((*v)->Value());
	return texts;
}

// The label of the marked item of a type field, "" when none is marked.
inline std::string marked_label(BMenuField* field)
{
	BMenuItem* item = field->Menu()->FindMarked();
	return item != nullptr ? item->Label() : "";
}

// Hidden by itself or by an ancestor below the page (the page's own state does not count).
inline bool shown(BView* view)
{
	return !view->IsHidden();
}

// A main window with a tab view and the tag page as its first tab, as the editor builds it.
class TagPageTest : public ::testing::Test {
public:
	void SetUp() override
	{
		window = new BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor",
			B_FLOATING_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE);
		// Made as soon as the window exists, because gtest runs TearDown even after a fatal
		// failure in SetUp, and deleting the guard is the whole cleanup there.
		guard = new WindowGuard<>(window);
		tabs = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL, B_FOLLOW_ALL,
			B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
		tabs->SetViewColor(216, 216, 216, 255);
		window->AddChild(tabs);
		// Nothing here adds the page to the tabs: it is constructed with them, and SelectTab(0)
		// counts on it being the first tab.
		page = new TagEditorView(tabs);
		tabs->SelectTab(0);
		window->Show();
		// Runs what creating and showing the window has queued, so a test starts from a settled
		// page.
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void TearDown() override { delete guard; }

	// Posts `command` to the page as its control would and runs the queue dry.
	void Post(uint32 command)
	{
		// PostMessage copies the message, so one on the stack is enough.
		BMessage message(command);
		Post(&message);
	}

	void Post(BMessage* message)
	{
		// Naming the page as the handler delivers the message to it and not to the window. A
		// failed assertion leaves Post but not the test that called it.
		ASSERT_EQ(window->PostMessage(message, page), B_OK);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// Types `text` into an entry field and commits it, as Enter would.
	void Enter(BTextControl* field, const char* text, uint32 command)
	{
		// The text has to be in place first, because the page reads the field when the command
		// arrives.
		field->SetText(text);
		Post(command);
	}

	void AddTag(const char* name) { Enter(Access::TagName(page), name, kMsgAddTag); }
	void AddAttribute(const char* name)
	{
		Enter(Access::AttributeName(page), name, kMsgAddAttribute);
	}
	void AddValue(const char* text) { Enter(Access::Value(page), text, kMsgAddValue); }

	void SelectTag(int32 index)
	{
		// The page learns of the selection through a queued message, so its current tag is up to
		// date after the queue has run.
		Access::TagList(page)->Select(index);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	void SelectAttribute(int32 index)
	{
		Access::AttributeList(page)->Select(index);
		ASSERT_TRUE(RunLoopersUntilIdle());
	}

	// A tag with attributes named `attributes`; with `values`, the first attribute is
	// enumerated and holds them.
	void AddTagWith(const char* name, std::vector<const char*> attributes,
		std::vector<const char*> values = {})
	{
		// A new tag becomes the current one, so the attributes that follow land in it.
		AddTag(name);
		for (const char* attribute : attributes)
			AddAttribute(attribute);
		if (values.empty())
			return;
		// Adding left the last attribute current, so the first is selected before it is retyped.
		// This needs at least one name in `attributes`. Afterwards the first attribute is current
		// with its last value selected; without values the last attribute stays current.
		SelectAttribute(0);
		// As the user's choice in the menu: marked, then sent.
		Access::AttributeType(page)->Menu()->FindItem(kMsgAttributeEnumerated)->SetMarked(true);
		Post(kMsgAttributeEnumerated);
		for (const char* value : values)
			AddValue(value);
	}

	std::vector<std::string> Tags() { return item_texts(Access::TagList(page)); }
	std::vector<std::string> Attributes() { return item_texts(Access::AttributeList(page)); }
	std::vector<std::string> Values() { return item_texts(Access::ValueList(page)); }

	bool ValueGroupShown()
	{
		// The list is judged by its parent view, which is hidden or shown together with the box
		// and the two buttons.
		return shown(Access::ValueList(page)->Parent()) && shown(Access::ValueBox(page))
			&& shown(Access::ValueChange(page)) && shown(Access::ValueRemove(page));
	}

	// Not the negation of ValueGroupShown: if just some of the four parts are hidden, both return
	// false. A test therefore asserts the state it expects instead of denying the other.
	bool ValueGroupHidden()
	{
		return !shown(Access::ValueList(page)->Parent()) && !shown(Access::ValueBox(page))
			&& !shown(Access::ValueChange(page)) && !shown(Access::ValueRemove(page));
	}

	BWindow* window = nullptr;
	// Takes charge of the window; the views attached to the window go with it, so the other
	// pointers are not deleted separately.
	WindowGuard<>* guard = nullptr;
	YTabView* tabs = nullptr;
	TagEditorView* page = nullptr;
};

} // namespace quorin_test

#endif
