// The plain list items that the model's items build on.
#include <interface/ListItem.h>
#include <interface/StringItem.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ListItem, StateRoundTrips)
{
	BListItem item;
	EXPECT_EQ(item.OutlineLevel(), 0u);
	EXPECT_TRUE(item.IsExpanded());
	EXPECT_TRUE(item.IsEnabled());
	EXPECT_FALSE(item.IsSelected());
	EXPECT_EQ(item.Width(), 0);
	EXPECT_EQ(item.Height(), 0);

	item.Select();
	EXPECT_TRUE(item.IsSelected());
	item.Deselect();
	EXPECT_FALSE(item.IsSelected());
	item.SetEnabled(false);
	EXPECT_FALSE(item.IsEnabled());
	item.SetExpanded(false);
	EXPECT_FALSE(item.IsExpanded());
	item.SetWidth(120.5f);
	item.SetHeight(14);
	EXPECT_EQ(item.Width(), 120.5f);
	EXPECT_EQ(item.Height(), 14);

	BListItem nested(3, false);
	EXPECT_EQ(nested.OutlineLevel(), 3u);
	EXPECT_FALSE(nested.IsExpanded());
}

TEST(StringItem, KeepsItsOwnCopyOfTheText)
{
	char text[] = "first";
	BStringItem item(text, 2, false);
	text[0] = 'X';
	EXPECT_STREQ(item.Text(), "first");
	EXPECT_EQ(item.OutlineLevel(), 2u);
	EXPECT_FALSE(item.IsExpanded());

	item.SetText("\xc3\xa9t\xc3\xa9");
	EXPECT_STREQ(item.Text(), "\xc3\xa9t\xc3\xa9");
	// Its own text as the new one must not read freed storage.
	item.SetText(item.Text());
	EXPECT_STREQ(item.Text(), "\xc3\xa9t\xc3\xa9");
	item.SetText(nullptr);
	EXPECT_EQ(item.Text(), nullptr);
	item.SetText("");
	ASSERT_NE(item.Text(), nullptr);
	EXPECT_STREQ(item.Text(), "");

	BStringItem none(nullptr);
	EXPECT_EQ(none.Text(), nullptr);

	// Deleting through the base runs the derived destructor (the sanitizer run shows a leak
	// otherwise).
	std::unique_ptr<BListItem> base(new BStringItem("owned"));
	EXPECT_TRUE(base->IsEnabled());
}

} // namespace
