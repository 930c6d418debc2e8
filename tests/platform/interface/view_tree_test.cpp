// The view tree: children, hiding, attachment hooks, resizing modes and coordinates.
#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/view/ViewPrivate.h"

#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace quorin_test;

namespace {

// The default frame has inclusive edges, so (0, 0, 9, 9) is ten pixels each way. The view comes
// back without a parent; a caller that does not leave it in a tree has to delete it.
BView* plain(const char* name, BRect frame = BRect(0, 0, 9, 9), uint32 mode = B_FOLLOW_NONE,
	uint32 flags = 0)
{
	return new BView(frame, name, mode, flags);
}

// Each hook appends one line, "name what", to a log the test owns. Several views can share that
// log, so it shows the order of calls across the tree. The view keeps a bare pointer: the log must
// outlive it, which is why the tests declare the log before the window or parent view.
struct HookView : BView {
	HookView(const char* name, std::vector<std::string>* log, uint32 mode = B_FOLLOW_NONE,
		uint32 flags = 0, BRect frame = BRect(0, 0, 9, 9))
		: BView(frame, name, mode, flags), fLog(log)
	{
	}
	void AttachedToWindow() override { _Note("attached"); }
	void AllAttached() override { _Note("all attached"); }
	void DetachedFromWindow() override { _Note("detached"); }
	void AllDetached() override { _Note("all detached"); }
	void FrameMoved(BPoint where) override
	{
		// Going through int keeps the text short: std::to_string of the float 70 would give
		// "70.000000" where the tests expect "70".
		_Note("moved " + std::to_string(int(where.x)) + "," + std::to_string(int(where.y)));
	}
	void FrameResized(float width, float height) override
	{
		_Note("resized " + std::to_string(int(width)) + "," + std::to_string(int(height)));
	}

	// Name() goes straight into a std::string, so a HookView needs a name that is not null.
	void _Note(const std::string& what) { fLog->push_back(std::string(Name()) + " " + what); }

	std::vector<std::string>* fLog;
};

} // namespace

TEST(ViewTreeTest, ChildrenKeepTheirOrderAndLeaveAgain)
{
	BView root(BRect(0, 0, 99, 99), "root", B_FOLLOW_NONE, 0);
	BView* a = plain("a");
	BView* b = plain("b");
	BView* c = plain("c");
	root.AddChild(a);
	root.AddChild(c);
	// The second argument is the sibling to insert in front of: a, c becomes a, b, c. The indices
	// and sibling links below depend on this order.
	root.AddChild(b, c);

	ASSERT_EQ(root.CountChildren(), 3);
	EXPECT_EQ(root.ChildAt(0), a);
	EXPECT_EQ(root.ChildAt(1), b);
	EXPECT_EQ(root.ChildAt(2), c);
	// An index past either end answers null instead of failing, so callers can walk the children
	// until null.
	EXPECT_EQ(root.ChildAt(3), nullptr);
	EXPECT_EQ(root.ChildAt(-1), nullptr);
	EXPECT_EQ(b->Parent(), &root);
	EXPECT_EQ(b->NextHandler(), &root);
	EXPECT_EQ(a->NextSibling(), b);
	EXPECT_EQ(c->PreviousSibling(), b);
	EXPECT_EQ(root.FindView("c"), c);
	// Later children are stacked above earlier ones.
	QWidget* parentWidget = ViewAccess::Widget(&root);
	EXPECT_EQ(parentWidget->children().indexOf(ViewAccess::Widget(b)) + 1,
		parentWidget->children().indexOf(ViewAccess::Widget(c)));

	EXPECT_TRUE(b->RemoveSelf());
	// The first call already cut the link to the parent, so the second has nothing to remove and
	// says so.
	EXPECT_FALSE(b->RemoveSelf());
	EXPECT_EQ(b->Parent(), nullptr);
	EXPECT_EQ(root.CountChildren(), 2);
	EXPECT_EQ(root.ChildAt(1), c);
	EXPECT_FALSE(root.RemoveChild(b));

	// A view with a parent cannot be added elsewhere, nor a view to its own subtree.
	BView other(BRect(0, 0, 9, 9), "other", B_FOLLOW_NONE, 0);
	// This call has to leave both trees as they were: a stays under root, where the next line
	// looks for it.
	other.AddChild(a);
	EXPECT_EQ(a->Parent(), &root);
	a->AddChild(&root);
	EXPECT_EQ(root.Parent(), nullptr);
	// b left the tree above and no parent holds it any more, so the test deletes it by hand.
	delete b;
}

TEST(ViewTreeTest, HidingNestsAndCoversTheChildren)
{
	BView root(BRect(0, 0, 99, 99), "root", B_FOLLOW_NONE, 0);
	BView* child = plain("child");
	BView* grandchild = plain("grandchild");
	child->AddChild(grandchild);
	root.AddChild(child);
	QWidget* widget = ViewAccess::Widget(child);

	EXPECT_FALSE(child->IsHidden());
	// The root is not shown in this test, so isVisible() would be false throughout. isVisibleTo()
	// asks whether the child would appear if the root did, which isolates the child's own hiding.
	EXPECT_TRUE(widget->isVisibleTo(ViewAccess::Widget(&root)));
	// Two calls of Hide need two of Show: after the single Show below one Hide is still open, and
	// the grandchild counts as hidden although Hide was not called on it.
	child->Hide();
	child->Hide();
	child->Show();
	EXPECT_TRUE(child->IsHidden());
	EXPECT_TRUE(grandchild->IsHidden());
	EXPECT_FALSE(widget->isVisibleTo(ViewAccess::Widget(&root)));
	child->Show();
	EXPECT_FALSE(child->IsHidden());
	EXPECT_FALSE(grandchild->IsHidden());
	EXPECT_TRUE(widget->isVisibleTo(ViewAccess::Widget(&root)));

	// A Show too many is not kept for later.
	child->Show();
	// If the surplus Show had been counted, this Hide would only cancel it and the view would stay
	// visible.
	child->Hide();
	EXPECT_TRUE(child->IsHidden());
	child->Show();

	// Hidden before it had a parent, it stays hidden when added.
	BView* early = plain("early");
	early->Hide();
	root.AddChild(early);
	EXPECT_TRUE(early->IsHidden());
	EXPECT_FALSE(ViewAccess::Widget(early)->isVisibleTo(ViewAccess::Widget(&root)));
	early->Show();
	EXPECT_TRUE(ViewAccess::Widget(early)->isVisibleTo(ViewAccess::Widget(&root)));
}

TEST(ViewTreeTest, AttachingCallsTheHooksParentsFirstAndAllAttachedChildrenFirst)
{
	std::vector<std::string> log;
	WindowGuard<> window(new_window());
	auto* parent = new HookView("parent", &log);
	parent->AddChild(new HookView("child", &log));
	window->AddChild(parent);
	// Attaching walks the tree twice: "attached" goes from the parent down, "all attached" comes
	// back from the children up. By the time a view hears the second, its whole subtree has heard
	// the first.
	EXPECT_EQ(log, (std::vector<std::string>{"parent attached", "child attached",
		"child all attached", "parent all attached"}));

	log.clear();
	// Removal detaches the view but does not destroy it, so the same subtree can be added again
	// further down. The order of the hooks mirrors that of attaching.
	parent->RemoveSelf();
	EXPECT_EQ(log, (std::vector<std::string>{"parent detached", "child detached",
		"child all detached", "parent all detached"}));
	EXPECT_EQ(parent->Window(), nullptr);

	log.clear();
	window->AddChild(parent);
	// Quitting with the views still inside must detach them while they are whole. Called from the
	// base class destructor, the hooks would no longer reach HookView and the log would lack the
	// last four lines.
	window->Quit();
	EXPECT_EQ(log, (std::vector<std::string>{"parent attached", "child attached",
		"child all attached", "parent all attached", "parent detached", "child detached",
		"child all detached", "parent all detached"}));
}

TEST(ViewTreeTest, ChildrenFollowTheirParentsResizeByTheirMode)
{
	struct Case {
		uint32 mode;
		// Expected frame. Right and bottom shift by the full growth: 10 + 40 = 50 and 20 + 20 =
		// 40. Centring shifts by half of it: 10 + 20 = 30 and 20 + 10 = 30. With left and
		// horizontal centre together the left edge stays at 10 and the right edge moves by half,
		// 29 + 20 = 49.
		BRect after;
	};
	// The child starts at (10, 20, 29, 39) in a parent of 100 by 100 that grows by (40, 20).
	const Case cases[] = {
		{B_FOLLOW_NONE, BRect(10, 20, 29, 39)},
		{B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 20, 29, 39)},
		{B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(50, 40, 69, 59)},
		{B_FOLLOW_ALL, BRect(10, 20, 69, 59)},
		{B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 20, 69, 39)},
		{B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 20, 29, 59)},
		{B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(30, 30, 49, 49)},
		{B_FOLLOW_LEFT | B_FOLLOW_H_CENTER | B_FOLLOW_BOTTOM, BRect(10, 40, 49, 59)},
	};
	for (const Case& c : cases) {
		BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
		BView* child = plain("child", BRect(10, 20, 29, 39), c.mode);
		// It covers the child exactly, 20 by 20 pixels, and follows all edges, so its frame should
		// equal the child's bounds after each resize.
		BView* grandchild = plain("grandchild", BRect(0, 0, 19, 19), B_FOLLOW_ALL);
		child->AddChild(grandchild);
		parent.AddChild(child);
		parent.ResizeBy(40, 20);
		EXPECT_EQ(child->Frame(), c.after) << c.mode;
		// BRect::Width() is right minus left, while a QRect takes a count of pixels, hence the +
		// 1: from 10 to 29 the width is 19 and the widget is 20 wide.
		EXPECT_EQ(ViewAccess::Widget(child)->geometry(),
			QRect(int(c.after.left), int(c.after.top), int(c.after.Width()) + 1,
				int(c.after.Height()) + 1)) << c.mode;
		// The grandchild stretches with whatever its parent did.
		EXPECT_EQ(grandchild->Frame(), BRect(0, 0, c.after.Width(), c.after.Height()))
			<< c.mode;
	}
}

TEST(ViewTreeTest, FrameHooksAreCalledOnlyWithFrameEvents)
{
	std::vector<std::string> log;
	BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	parent.AddChild(new HookView("events", &log, B_FOLLOW_ALL, B_FRAME_EVENTS,
		BRect(0, 0, 49, 49)));
	parent.AddChild(new HookView("quiet", &log, B_FOLLOW_ALL, 0, BRect(0, 0, 49, 49)));
	auto* mover = new HookView("mover", &log, B_FOLLOW_RIGHT, B_FRAME_EVENTS,
		BRect(60, 0, 69, 9));
	parent.AddChild(mover);

	// "events" grows from 49,49 to 59,54. "mover" keeps its size and follows the right edge, so it
	// reports a move from 60 to 70 and no resize. "quiet" follows like "events" but lacks
	// B_FRAME_EVENTS and logs nothing.
	parent.ResizeBy(10, 5);
	EXPECT_EQ(log, (std::vector<std::string>{"events resized 59,54", "mover moved 70,0"}));

	log.clear();
	// These are the size and place the view already has after the parent's resize; a change to the
	// same value must not call a hook.
	mover->ResizeTo(9, 9);
	mover->MoveTo(70, 0);
	EXPECT_TRUE(log.empty());
	mover->ResizeTo(19, 4);
	mover->MoveBy(-5, 1);
	EXPECT_EQ(log, (std::vector<std::string>{"mover resized 19,4", "mover moved 65,1"}));
}

TEST(ViewTreeTest, CoordinatesConvertThroughParentsScrollingAndTheWindow)
{
	WindowGuard<> window(new_window(BRect(50, 25, 249, 224)));
	BView* outer = plain("outer", BRect(5, 5, 94, 94));
	BView* inner = plain("inner", BRect(10, 20, 39, 49));
	outer->AddChild(inner);
	window->AddChild(outer);

	EXPECT_EQ(inner->Bounds(), BRect(0, 0, 29, 29));
	EXPECT_EQ(inner->ConvertToParent(BPoint(1, 2)), BPoint(11, 22));
	EXPECT_EQ(inner->ConvertFromParent(BPoint(11, 22)), BPoint(1, 2));
	// The origins add up: 50 + 5 + 10 = 65 across and 25 + 5 + 20 = 50 down.
	EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(65, 50));
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(65, 50)), BPoint(0, 0));
	EXPECT_EQ(inner->ConvertToScreen(BRect(0, 0, 29, 29)), BRect(65, 50, 94, 79));

	// Scrolling moves the view's own coordinates, not its place in the parent.
	outer->ScrollTo(BPoint(3, 4));
	EXPECT_EQ(outer->Bounds(), BRect(3, 4, 92, 93));
	EXPECT_EQ(outer->Frame(), BRect(5, 5, 94, 94));
	EXPECT_EQ(outer->ConvertToParent(BPoint(3, 4)), BPoint(5, 5));
	// The child's widget moves against the scroll: 10 - 3 = 7 and 20 - 4 = 16. The screen position
	// below shifts by the same amount, from (65, 50) to (62, 46).
	EXPECT_EQ(ViewAccess::Widget(inner)->pos(), QPoint(7, 16));
	EXPECT_EQ(inner->ConvertToScreen(BPoint(0, 0)), BPoint(62, 46));
	EXPECT_EQ(inner->ConvertFromScreen(BPoint(62, 46)), BPoint(0, 0));
	// The view's own scroll offset cancels out: its point (2, 2) now lies where (0, 0) lay before,
	// so the screen position is unchanged.
	inner->ScrollBy(2, 2);
	EXPECT_EQ(inner->LeftTop(), BPoint(2, 2));
	EXPECT_EQ(inner->ConvertToScreen(BPoint(2, 2)), BPoint(62, 46));
}

TEST(ViewTreeTest, ASubclassCanHideBoundsWithAContentRectangleOfItsOwn)
{
	// The tab view's pattern; it must build with every warning as an error.
	struct ContentView : BView {
		ContentView() : BView(BRect(0, 0, 720, 525), nullptr, B_FOLLOW_ALL, 0) {}
		// Without const this is a new function that hides BView::Bounds() and does not override
		// it. A call through ContentView gets this rectangle; a call through a BView reference or
		// with BView:: gets the real bounds.
		virtual BRect Bounds() { return BRect(0, 0, 718, 498); }
	};
	ContentView view;
	EXPECT_EQ(view.Bounds(), BRect(0, 0, 718, 498));
	EXPECT_EQ(view.BView::Bounds(), BRect(0, 0, 720, 525));
	const BView& base = view;
	EXPECT_EQ(base.Bounds(), BRect(0, 0, 720, 525));
	EXPECT_EQ(view.Name(), nullptr);
}
