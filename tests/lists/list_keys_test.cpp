// The keys of a focused list: what an arrow key's selection change costs, through key events
// as Qt delivers them.
#include "tests/lists/ListTestSupport.h"

#include "interface/ListViewPrivate.h"

#include <support/List.h>

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <cstdint>

using namespace quorin_test;

namespace {

// A key press stamped with `time` (ms), as the windowing system stamps it.
void Press(QWidget* widget, int key, const QString& text, uint64_t time = 0,
	Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
	QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
	press.setTimestamp(time);
	QApplication::sendEvent(widget, &press);
}

class ListKeysTest : public ListFixture {
protected:
	// A second list beside the fixture's, of `count` items, selected at `selected`.
	TestList* AddLongList(int32 count, int32 selected, list_view_type type)
	{
		TestList* other = new TestList(&log, BRect(140, 10, 259, 189), type);
		page->AddChild(other);
		other->SetSelectionMessage(new BMessage(kSelectionCode));
		other->SetTarget(page);
		BList added;
		for (int32 i = 0; i < count; i++) {
			owned.push_back(std::make_unique<BStringItem>(("item " + std::to_string(i)).c_str()));
			added.AddItem(owned.back().get());
		}
		EXPECT_TRUE(other->AddList(&added));
		other->Select(selected);
		EXPECT_TRUE(RunLoopersUntilIdle());
		return other;
	}

	std::vector<std::unique_ptr<BStringItem>> owned;
};

struct StepCase {
	list_view_type type;
	Qt::KeyboardModifiers modifiers;
	std::vector<int32> sent;
};

} // namespace

TEST_F(ListKeysTest, AnArrowKeyVisitsTheItemsItChangesHoweverLongTheList)
{
	const StepCase cases[] = {
		{B_SINGLE_SELECTION_LIST, Qt::NoModifier, {11}},
		{B_MULTIPLE_SELECTION_LIST, Qt::NoModifier, {11}},
		{B_MULTIPLE_SELECTION_LIST, Qt::ShiftModifier, {10, 11}},
	};
	for (const StepCase& step : cases) {
		std::vector<int64_t> visits;
		for (int32 count : {100, 20000}) {
			SCOPED_TRACE(testing::Message() << count << " items, type " << step.type
				<< ", modifiers " << step.modifiers);
			TestList* other = AddLongList(count, 10, step.type);
			log.clear();
			int64_t before = BListView::Private::sItemVisits.load();
			Press(native_widget(other), Qt::Key_Down, QString(), 0, step.modifiers);
			ASSERT_TRUE(RunLoopersUntilIdle());
			// As a handler of the change reads it.
			EXPECT_EQ(other->CurrentSelection(0), step.sent[0]);
			visits.push_back(BListView::Private::sItemVisits.load() - before);

			std::vector<Delivery> sent = Received(kSelectionCode);
			ASSERT_EQ(sent.size(), 1u);
			EXPECT_EQ(Indexes(sent[0].message), step.sent);
			EXPECT_EQ(other->ItemAt(10)->IsSelected(), step.sent.size() == 2);
			EXPECT_TRUE(other->ItemAt(11)->IsSelected());
			EXPECT_FALSE(other->ItemAt(12)->IsSelected());
			page->RemoveChild(other);
			delete other;
			owned.clear();
		}
		EXPECT_EQ(visits[1], visits[0]) << "a list 200 times as long costs more visits";
		EXPECT_LT(visits[0], 100);
	}
}
