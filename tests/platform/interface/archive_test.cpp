// Archiving view trees, deep and shallow, and rebuilding them, registered classes included;
// the scripting basics of handlers and views.
#include "tests/platform/interface/GuiTestSupport.h"

#include <app/Message.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <support/Archivable.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// Shared by the sample tree and the check on the restored view, so the two can't drift apart.
constexpr rgb_color kRed = {255, 0, 0, 255};

// An editor-side class: it archives a field of its own and is rebuilt through the registry.
class MarkedView : public BView {
public:
	MarkedView(BRect frame, const char* name, int32 mark)
		: BView(frame, name, B_FOLLOW_ALL, B_WILL_DRAW), fMark(mark)
	{
	}

	// The base class reads its own fields from the same message. A missing mark becomes -1, which
	// differs from the marks the tests use, 42 and 7, so a lost field shows up.
	explicit MarkedView(BMessage* archive)
		: BView(archive), fMark(archive->GetInt32("mark", -1))
	{
	}

	// The function given to the registry. It returns null unless the archive names MarkedView
	// among its classes; an archive of a subclass does so too, and is then rebuilt as a plain
	// MarkedView.
	static BArchivable* Instantiate(BMessage* archive)
	{
		if (!validate_instantiation(archive, "MarkedView"))
			return nullptr;
		return new MarkedView(archive);
	}

	status_t Archive(BMessage* archive, bool deep) const override
	{
		// The base goes first because the order of the "class" entries matters: they run from the
		// most basic class to the most derived, here ending in "MarkedView".
		BView::Archive(archive, deep);
		archive->AddString("class", "MarkedView");
		return archive->AddInt32("mark", fMark);
	}

	int32 fMark;
};

// Collects the values stored under one name in their order, stopping at the first index that isn't
// found. A name that is absent gives an empty vector.
std::vector<std::string> strings(const BMessage& message, const char* name)
{
	std::vector<std::string> result;
	const char* value = nullptr;
	for (int32 i = 0; message.FindString(name, i, &value) == B_OK; i++)
		result.push_back(value);
	return result;
}

// root (0, 0, 99, 49) > [a (hidden, red), b > [c]]
std::unique_ptr<BView> sample_tree()
{
	auto root = std::make_unique<BView>(BRect(0, 0, 99, 49), "root", B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS);
	// The views differ in frame, resizing mode, flags, color and visibility, so a field that is
	// dropped or mixed up between them shows in the rebuilt tree.
	BView* a = new BView(BRect(1, 2, 30, 40), "a", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, 0);
	a->SetViewColor(kRed);
	a->SetHighColor(rgb_color{1, 2, 3, 255});
	a->Hide();
	BView* b = new BView(BRect(40, 0, 99, 49), "b", B_FOLLOW_RIGHT, B_NAVIGABLE);
	b->AddChild(new BView(BRect(5, 5, 9, 9), "c", B_FOLLOW_NONE, 0));
	root->AddChild(a);
	root->AddChild(b);
	return root;
}

} // namespace

TEST(ArchiveTest, ADeepArchiveRebuildsTheWholeTree)
{
	std::unique_ptr<BView> tree = sample_tree();
	BMessage archive;
	ASSERT_EQ(tree->Archive(&archive, true), B_OK);
	// The extra parentheses keep the macro from splitting its arguments at the comma inside the
	// braces.
	EXPECT_EQ(strings(archive, "class"), (std::vector<std::string>{"BHandler", "BView"}));
	EXPECT_STREQ(archive.GetString("_name"), "root");
	int32 children = 0;
	type_code type = 0;
	ASSERT_EQ(archive.GetInfo("_views", &type, &children), B_OK);
	EXPECT_EQ(type, B_MESSAGE_TYPE);
	// Counts direct children only, a and b. The view c belongs to the archive of b.
	EXPECT_EQ(children, 2);

	std::unique_ptr<BView> restored(instantiate_view(&archive));
	ASSERT_NE(restored, nullptr);
	EXPECT_STREQ(restored->Name(), "root");
	EXPECT_EQ(restored->Frame(), BRect(0, 0, 99, 49));
	// The flag constants are cast so that both sides of the comparison have the same unsigned
	// type.
	EXPECT_EQ(restored->Flags(), uint32(B_WILL_DRAW | B_FRAME_EVENTS));
	EXPECT_EQ(restored->ResizingMode(), uint32(B_FOLLOW_ALL));
	ASSERT_EQ(restored->CountChildren(), 2);

	BView* a = restored->ChildAt(0);
	EXPECT_STREQ(a->Name(), "a");
	EXPECT_EQ(a->Frame(), BRect(1, 2, 30, 40));
	EXPECT_EQ(a->ResizingMode(), uint32(B_FOLLOW_LEFT | B_FOLLOW_BOTTOM));
	EXPECT_EQ(a->ViewColor(), kRed);
	EXPECT_EQ(a->HighColor(), (rgb_color{1, 2, 3, 255}));
	// Hiding has to survive for a without spreading to its sibling b, which is checked below.
	EXPECT_TRUE(a->IsHidden());

	BView* b = restored->ChildAt(1);
	EXPECT_STREQ(b->Name(), "b");
	EXPECT_FALSE(b->IsHidden());
	EXPECT_EQ(b->Flags(), uint32(B_NAVIGABLE));
	ASSERT_EQ(b->CountChildren(), 1);
	EXPECT_STREQ(b->ChildAt(0)->Name(), "c");
	EXPECT_EQ(b->ChildAt(0)->Frame(), BRect(5, 5, 9, 9));
	// The parent must be the rebuilt b, which shows that the new views are linked to each other
	// and not to the original tree.
	EXPECT_EQ(b->ChildAt(0)->Parent(), b);
}

TEST(ArchiveTest, AShallowArchiveLeavesTheChildrenOut)
{
	std::unique_ptr<BView> tree = sample_tree();
	BMessage archive;
	ASSERT_EQ(tree->Archive(&archive, false), B_OK);
	// The field is missing altogether rather than empty, while the root's own fields are still
	// stored, as the frame below shows.
	EXPECT_FALSE(archive.HasMessage("_views"));
	std::unique_ptr<BView> restored(instantiate_view(&archive));
	ASSERT_NE(restored, nullptr);
	EXPECT_EQ(restored->CountChildren(), 0);
	EXPECT_EQ(restored->Frame(), BRect(0, 0, 99, 49));
}

TEST(ArchiveTest, RegisteredClassesAreRebuiltAsTheNearestKnownClass)
{
	// A subclass nobody registered comes back as the nearest class that is registered.
	struct Unregistered : MarkedView {
		Unregistered() : MarkedView(BRect(0, 0, 9, 9), "unregistered", 7) {}
		status_t Archive(BMessage* archive, bool deep) const override
		{
			// Adds its name after MarkedView's, so the class list ends in "MarkedView",
			// "Unregistered". With the last one unknown to the registry, the one before it is the
			// nearest match.
			MarkedView::Archive(archive, deep);
			return archive->AddString("class", "Unregistered");
		}
	};
	// Has to come before instantiate_view, which can find MarkedView only through the registry.
	register_view_class("MarkedView", &MarkedView::Instantiate);
	BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	parent.AddChild(new MarkedView(BRect(0, 0, 9, 9), "marked", 42));
	parent.AddChild(new Unregistered);
	BMessage archive;
	ASSERT_EQ(parent.Archive(&archive, true), B_OK);

	std::unique_ptr<BView> restored(instantiate_view(&archive));
	ASSERT_NE(restored, nullptr);
	ASSERT_EQ(restored->CountChildren(), 2);
	// The cast succeeds only if a real MarkedView was built; a plain BView in its place would give
	// null.
	auto* marked = dynamic_cast<MarkedView*>(restored->ChildAt(0));
	ASSERT_NE(marked, nullptr);
	EXPECT_EQ(marked->fMark, 42);
	EXPECT_STREQ(marked->Name(), "marked");
	auto* nearest = dynamic_cast<MarkedView*>(restored->ChildAt(1));
	ASSERT_NE(nearest, nullptr);
	// The mark 7 was written by the MarkedView part of the archive, so it survives although the
	// subclass itself is lost.
	EXPECT_EQ(nearest->fMark, 7);
	EXPECT_EQ(dynamic_cast<Unregistered*>(restored->ChildAt(1)), nullptr);
}

TEST(ArchiveTest, OnlyRecordsOfTheClassAreInstantiated)
{
	BMessage foreign;
	// BHandler alone isn't enough for a view: the list has to name BView or a class built on it.
	foreign.AddString("class", "BHandler");
	EXPECT_EQ(BView::Instantiate(&foreign), nullptr);
	EXPECT_EQ(instantiate_view(&foreign), nullptr);
	// A message without any class and a null pointer both give null.
	BMessage none;
	EXPECT_EQ(instantiate_view(&none), nullptr);
	EXPECT_EQ(instantiate_view(nullptr), nullptr);
}

TEST(ArchiveTest, ViewsNameTheHandlersSuiteAndResolveItsProperties)
{
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	BMessage suites;
	EXPECT_EQ(view.GetSupportedSuites(&suites), B_OK);
	EXPECT_EQ(strings(suites, "suites"), (std::vector<std::string>{"suite/vnd.Be-handler"}));
	BMessage request;
	BMessage specifier;
	// With no property named, or with "Suites", the view itself is the target. An unknown property
	// gives null.
	EXPECT_EQ(view.ResolveSpecifier(&request, 0, &specifier, 0, nullptr), &view);
	EXPECT_EQ(view.ResolveSpecifier(&request, 0, &specifier, 0, "Suites"), &view);
	EXPECT_EQ(view.ResolveSpecifier(&request, 0, &specifier, 0, "NoSuchThing"), nullptr);
}
