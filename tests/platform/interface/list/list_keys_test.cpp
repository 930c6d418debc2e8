// The keys of a focused list: what an arrow key's selection change costs, and type-ahead, all
// through key events as Qt delivers them.
#include "tests/platform/interface/list/ListTestSupport.h"

#include "interface/list/ListViewPrivate.h"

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
	// The stamp is set by hand, so a test can play out pauses of seconds without waiting for them.
	QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
	press.setTimestamp(time);
	// sendEvent returns only after the widget has handled the key, so a test may read the
	// selection on its next line; the messages still wait for RunLoopersUntilIdle().
	QApplication::sendEvent(widget, &press);
}

// A capital comes after a press of Shift, as from a keyboard.
void Type(QWidget* widget, const QString& letter, uint64_t time)
{
	Qt::KeyboardModifiers modifiers = Qt::NoModifier;
	if (letter != letter.toLower()) {
		Press(widget, Qt::Key_Shift, QString(), time, Qt::ShiftModifier);
		modifiers = Qt::ShiftModifier;
	}
	// Qt's codes for letters are those of the capitals: "b" gives 0x42, Qt::Key_B. The case typed
	// is left to the text and the modifiers.
	Press(widget, letter.toUpper().at(0).unicode(), letter, time, modifiers);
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
			// The list gets bare pointers and does not delete its items, so `owned` must keep them
			// alive as long as the list has them.
			owned.push_back(std::make_unique<BStringItem>(("item " + std::to_string(i)).c_str()));
			added.AddItem(owned.back().get());
		}
		EXPECT_TRUE(other->AddList(&added));
		other->Select(selected);
		// Selecting queues a message. Letting it arrive here means that a caller who then clears
		// the log sees only what the key sends.
		EXPECT_TRUE(RunLoopersUntilIdle());
		return other;
	}

	std::vector<std::unique_ptr<BStringItem>> owned;
};

// One press of Down from item 10; `sent` holds the indexes that its message must carry, lowest
// first.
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
		// One entry for each length: visits[0] for 100 items, visits[1] for 20000.
		std::vector<int64_t> visits;
		for (int32 count : {100, 20000}) {
			SCOPED_TRACE(testing::Message() << count << " items, type " << step.type
				<< ", modifiers " << step.modifiers);
			TestList* other = AddLongList(count, 10, step.type);
			log.clear();
			// The counter is static and goes on from list to list, so only the difference counts.
			// It is read after filling and selecting, to leave their cost out.
			int64_t before = BListView::Private::sItemVisits.load();
			Press(native_widget(other), Qt::Key_Down, QString(), 0, step.modifiers);
			ASSERT_TRUE(RunLoopersUntilIdle());
			// As a handler of the change reads it.
			EXPECT_EQ(other->CurrentSelection(0), step.sent[0]);
			// The count takes in the key, the delivery of its message and the read of the
			// selection above, but not the checks below.
			visits.push_back(BListView::Private::sItemVisits.load() - before);

			std::vector<Delivery> sent = Received(kSelectionCode);
			ASSERT_EQ(sent.size(), 1u);
			EXPECT_EQ(Indexes(sent[0].message), step.sent);
			// With Shift both 10 and 11 are sent, so 10 has to stay selected; without it the
			// selection moves off 10.
			EXPECT_EQ(other->ItemAt(10)->IsSelected(), step.sent.size() == 2);
			EXPECT_TRUE(other->ItemAt(11)->IsSelected());
			EXPECT_FALSE(other->ItemAt(12)->IsSelected());
			// The items go last, since the list points to them until it is deleted.
			page->RemoveChild(other);
			delete other;
			owned.clear();
		}
		// Equality is meant strictly: one pass over the whole list would add 19900 visits for the
		// longer one.
		EXPECT_EQ(visits[1], visits[0]) << "a list 200 times as long costs more visits";
		// This bound catches what the comparison cannot, a pass over all items of the short list.
		EXPECT_LT(visits[0], 100);
	}
}

TEST_F(ListKeysTest, TypedLettersSelectTheNextItemStartingWithThem)
{
	AddItems({"Apple", "apricot", "Banana", "blueberry", "cherry", "Ärger", "date"});
	// "date" is the only item with a d, so the row that types "d" can find no other.
	items[6]->SetEnabled(false);
	list->Select(0);
	ASSERT_TRUE(RunLoopersUntilIdle());

	struct Key {
		const char* typed;
		uint64_t time;
		int32 selected;
		const char* why;
	};
	// The rows build on each other, since prefix, time and selection carry over; they cannot be
	// reordered. The limit lies between two of them: from 5000 to 6000 is 1000 ms and still
	// extends the prefix, from 6000 to 7001 is 1001 ms and starts a new one.
	const Key keys[] = {
		{"b", 1000, 2, "ignoring case"},
		{"L", 1400, 3, "a longer prefix, the Shift key held for it"},
		{"b", 2500, 2, "after a pause a new prefix, from the item after the selected one"},
		{"b", 3000, 3, "the same letter again steps on"},
		{"B", 3500, 2, "and wraps around"},
		{"a", 5000, 0, "a new prefix around the end"},
		{"b", 6000, 0, "a second later it builds on: nothing starts with ab"},
		{"c", 7001, 4, "more than a second later a new prefix"},
		{"a", 8200, 0, "Ärger does not start with a"},
		{"p", 8300, 0, "the selected item still starts with ap"},
		{"r", 8400, 1, "apr"},
		{"\xc3\xa4", 9500, 5, "beyond ASCII, ignoring case"},
		{"d", 10600, 5, "a disabled item is never selected"},
		{"c", 10000, 4, "a time stamp running back starts a new prefix"},
	};
	for (const Key& key : keys) {
		SCOPED_TRACE(key.why);
		int32 before = list->CurrentSelection(0);
		log.clear();
		Type(Widget(), QString::fromUtf8(key.typed), key.time);
		EXPECT_EQ(list->CurrentSelection(0), key.selected);
		ASSERT_TRUE(RunLoopersUntilIdle());
		std::vector<Delivery> sent = Received(kSelectionCode);
		// A key that leaves the selection where it is must not send a message either.
		if (key.selected == before) {
			EXPECT_TRUE(sent.empty());
		} else {
			ASSERT_EQ(sent.size(), 1u);
			EXPECT_EQ(Indexes(sent[0].message), std::vector<int32>{key.selected});
			EXPECT_TRUE(items[static_cast<size_t>(key.selected)]->IsSelected());
			EXPECT_FALSE(items[static_cast<size_t>(before)]->IsSelected());
		}
	}
}

TEST_F(ListKeysTest, KeysThatAreNoTypingKeepWhatTheyDid)
{
	AddItems({"alpha", "beta", "gamma", "delta"});
	list->Select(0);
	ASSERT_TRUE(RunLoopersUntilIdle());
	log.clear();

	// A command is no typing.
	Press(Widget(), Qt::Key_B, "b", 100, Qt::ControlModifier);
	// Taken as typing, the "b" would have moved the selection to beta, at 1.
	EXPECT_EQ(list->CurrentSelection(0), 0);
	// An arrow key ends the prefix: "g" after it is a new one, from the item after beta.
	Type(Widget(), "b", 200);
	Press(Widget(), Qt::Key_Down, QString(), 300);
	EXPECT_EQ(list->CurrentSelection(0), 2);
	Type(Widget(), "g", 400);
	// The search goes around the whole list and ends at gamma itself, which is selected already,
	// so this key sends nothing.
	EXPECT_EQ(list->CurrentSelection(0), 2) << "gamma is the only one";
	// A blank alone is the view's key, not a prefix; Enter still invokes.
	Type(Widget(), " ", 3000);
	Type(Widget(), "d", 3100);
	// Only 100 ms lie between the two keys: had the blank begun a prefix, it would now be " d",
	// which no item starts with, and the selection would still be at 2.
	EXPECT_EQ(list->CurrentSelection(0), 3);
	Press(Widget(), Qt::Key_Return, "\r", 3200);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Three changes were sent, to 1 by "b", to 2 by the arrow and to 3 by "d"; the command, "g"
	// and the blank add nothing.
	EXPECT_EQ(codes(log), (std::vector<uint32>{kSelectionCode, kSelectionCode,
		kSelectionCode, kInvocationCode}));
	EXPECT_EQ(Indexes(log.back().message), std::vector<int32>{3});
}
