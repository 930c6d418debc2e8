/*
 * Exercises a list of untyped pointers through insertion, removal, reordering, copying and
 * iteration. The fixture fills lists with addresses from its own int array, and Order reads the
 * ints back, so that a whole arrangement compares with a plain vector. The lists store just the
 * pointers, so the ints must outlive any list that is read this way.
 */
#include <support/List.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Items are the addresses of a fixed array, so that their order reads back as numbers.
class ListTest : public testing::Test {
protected:
	int fValues[8] = {0, 1, 2, 3, 4, 5, 6, 7};

	void* Item(int index) { return &fValues[index]; }

	// A failed ASSERT returns from this helper only, not from the calling test, and requires the
	// helper to return void.
	void Fill(BList& list, int count)
	{
		for (int i = 0; i < count; i++)
			ASSERT_TRUE(list.AddItem(Item(i)));
	}

	std::vector<int> Order(const BList& list)
	{
		std::vector<int> order;
		for (int32 i = 0; i < list.CountItems(); i++)
			order.push_back(*static_cast<int*>(list.ItemAt(i)));
		return order;
	}
};

TEST_F(ListTest, AddingAtAnIndexShiftsTheRest)
{
	BList list;
	EXPECT_TRUE(list.IsEmpty());
	EXPECT_EQ(list.FirstItem(), nullptr);
	EXPECT_EQ(list.LastItem(), nullptr);
	Fill(list, 3);
	EXPECT_TRUE(list.AddItem(Item(7), 1));
	// The list holds four items by now, so index 4 equals the count and appends; index 6 is past
	// the new count of 5 and is refused.
	EXPECT_TRUE(list.AddItem(Item(6), 4));
	EXPECT_FALSE(list.AddItem(Item(5), 6));
	EXPECT_FALSE(list.AddItem(Item(5), -1));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 7, 1, 2, 6}));
	EXPECT_EQ(list.FirstItem(), Item(0));
	EXPECT_EQ(list.LastItem(), Item(6));
	EXPECT_EQ(list.ItemAt(5), nullptr);
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.IndexOf(Item(2)), 3);
	EXPECT_EQ(list.IndexOf(Item(5)), -1);
	EXPECT_TRUE(list.HasItem(Item(7)));
	EXPECT_FALSE(list.HasItem(Item(5)));
}

TEST_F(ListTest, GrowsPastItsBlockSize)
{
	BList list(2);
	std::vector<int> many(1000);
	for (int& value : many)
		ASSERT_TRUE(list.AddItem(&value));
	ASSERT_EQ(list.CountItems(), 1000);
	for (int32 i = 0; i < 1000; i++)
		ASSERT_EQ(list.ItemAt(i), &many[size_t(i)]);
	EXPECT_EQ(static_cast<void**>(list.Items())[999], &many[999]);
}

TEST_F(ListTest, Removing)
{
	BList list;
	Fill(list, 6);
	// The int32 cast picks removal by index, which returns the removed pointer; the pointer
	// overload searches for the item and returns a bool.
	EXPECT_EQ(list.RemoveItem(int32(1)), Item(1));
	EXPECT_EQ(list.RemoveItem(int32(10)), nullptr);
	EXPECT_TRUE(list.RemoveItem(Item(4)));
	EXPECT_FALSE(list.RemoveItem(Item(4)));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 2, 3, 5}));
	EXPECT_TRUE(list.RemoveItems(1, 2));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 5}));
	// A count that runs past the end is cut to what is there, but a start index past the last item
	// fails, as the next call shows.
	EXPECT_TRUE(list.RemoveItems(1, 100));
	EXPECT_EQ(Order(list), (std::vector<int>{0}));
	EXPECT_FALSE(list.RemoveItems(1, 1));
	list.MakeEmpty();
	EXPECT_TRUE(list.IsEmpty());
}

TEST_F(ListTest, ReorderingAndReplacing)
{
	BList list;
	Fill(list, 5);
	// The target index counts after the item is taken out: 1, 2, 3, 4 remain, and 0 goes back in
	// at position 3, before the 4.
	EXPECT_TRUE(list.MoveItem(0, 3));
	EXPECT_EQ(Order(list), (std::vector<int>{1, 2, 3, 0, 4}));
	EXPECT_TRUE(list.MoveItem(4, 0));
	EXPECT_EQ(Order(list), (std::vector<int>{4, 1, 2, 3, 0}));
	EXPECT_FALSE(list.MoveItem(0, 5));
	EXPECT_TRUE(list.SwapItems(0, 4));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 3, 4}));
	EXPECT_FALSE(list.SwapItems(0, 5));
	EXPECT_TRUE(list.ReplaceItem(2, Item(7)));
	EXPECT_FALSE(list.ReplaceItem(5, Item(7)));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 7, 3, 4}));
}

TEST_F(ListTest, AddListCopiesAndCopiesAreIndependent)
{
	BList list;
	Fill(list, 3);
	BList other;
	other.AddItem(Item(7));
	EXPECT_TRUE(other.AddList(&list, 0));
	EXPECT_EQ(Order(other), (std::vector<int>{0, 1, 2, 7}));
	// Appending a list to itself must add just the three items it began with, although the source
	// grows during the call.
	EXPECT_TRUE(list.AddList(&list));
	EXPECT_EQ(Order(list), (std::vector<int>{0, 1, 2, 0, 1, 2}));
	EXPECT_FALSE(list.AddList(nullptr));

	BList copy(list);
	copy.RemoveItem(int32(0));
	EXPECT_EQ(list.CountItems(), 6);
	EXPECT_TRUE(copy != list);
	copy = list;
	EXPECT_TRUE(copy == list);
	BList moved(std::move(copy));
	EXPECT_EQ(moved.CountItems(), 6);
}

TEST_F(ListTest, DoForEachStopsWhenAsked)
{
	BList list;
	Fill(list, 6);
	std::vector<int> seen;
	list.DoForEach([](void* item, void* argument) {
		int value = *static_cast<int*>(item);
		static_cast<std::vector<int>*>(argument)->push_back(value);
		// Returning true ends the walk after the item was recorded, so 3 is in the result and 4
		// and 5 are not visited.
		return value == 3;
	}, &seen);
	EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

} // namespace
