// Scroll views: their geometry around the target, a plain view scrolled by its bar, and a
// text view that scrolls itself with the bar in step.
#include "tests/platform/interface/text/TextViewTestSupport.h"

#include "tests/harness/PixelProbe.h"

#include <interface/ScrollBar.h>
#include <interface/ScrollView.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace quorin_test;

namespace {

const rgb_color kRed = {255, 0, 0, 255};

// Each test starts with a fresh window that is still hidden; tests that need layout or the loopers
// show it themselves. Quit() also disposes of the views still attached, so a test deletes only
// what it wants gone earlier.
class ScrollViewTest : public testing::Test {
protected:
	void SetUp() override { window = new_window(BRect(100, 100, 599, 699)); }
	void TearDown() override { window->Quit(); }

	// The word-set container's scrolling: `container` in a scroll view whose bar runs from 0
	// to 498 in steps of 15 and 106, in the shown window. Returns the bar.
	BScrollBar* ShowScrolled(BView* container)
	{
		BScrollView* scroll = new BScrollView(nullptr, container, B_FOLLOW_LEFT_TOP, 0, false,
			true, B_FANCY_BORDER);
		window->AddChild(scroll);
		BScrollBar* bar = scroll->ScrollBar(B_VERTICAL);
		// The range ends where the container's last rows come into sight: at 498 its 465 rows
		// reach down to 498 + 464 = 962, which is the last box's bottom at 956 and a gap of 6. The
		// large step, 106, is one box and its gap.
		bar->SetRange(0, 498);
		bar->SetSteps(15, 106);
		window->Show();
		// EXPECT, not ASSERT: a failing ASSERT returns without a value, which a function with a
		// result cannot do.
		EXPECT_TRUE(RunLoopersUntilIdle());
		return bar;
	}

	BWindow* window = nullptr;
};

// Notes each value on its way to the base class, repeats included, so a change reported twice
// shows up in the list. The bar has to be in a window before its value changes, as the hook asks
// Window() for its lock.
class RecordingBar : public BScrollBar {
public:
	using BScrollBar::BScrollBar;

	void ValueChanged(float value) override
	{
		values.push_back(value);
		locked = locked && Window()->IsLocked();
		BScrollBar::ValueChanged(value);
	}

	std::vector<float> values;
	bool locked = true;
};

// The Qt widget behind the bar. Triggering an action on it takes the user's path, from the widget
// to the BScrollBar, where SetValue() goes the other way. The cast is unchecked and relies on a
// scroll bar's native widget being a QScrollBar.
QScrollBar* widget_of(BScrollBar* bar)
{
	return static_cast<QScrollBar*>(native_widget(bar));
}

} // namespace

TEST_F(ScrollViewTest, TheScrollViewTakesTheTargetsFrameWithBorderAndBars)
{
	struct Case {
		const char* name;
		border_style border;
		bool horizontal;
		bool vertical;
		// `frame` is in the window's coordinates, the three rectangles after it in the scroll
		// view's own.
		BRect frame;
		BRect target;
		BRect verticalBar;
		BRect horizontalBar;
	};
	// Stands for a bar that should not exist. It is compared only if such a bar turns up after
	// all.
	const BRect none;
	// The target covers 100 by 50 pixels, as both edges of a BRect count. The scroll view grows
	// around it by the border, 2, 1 or 0 pixels, and by 14 for each bar. Fancy with a vertical
	// bar: left 10 - 2 = 8, right 109 + 14 + 2 = 125. With both bars, neither reaches into the
	// corner where they would meet.
	const std::vector<Case> cases = {
		{"fancy, vertical", B_FANCY_BORDER, false, true, BRect(8, 18, 125, 71),
			BRect(2, 2, 101, 51), BRect(102, 2, 115, 51), none},
		{"plain, both", B_PLAIN_BORDER, true, true, BRect(9, 19, 124, 84), BRect(1, 1, 100, 50),
			BRect(101, 1, 114, 50), BRect(1, 51, 100, 64)},
		{"no border, horizontal", B_NO_BORDER, true, false, BRect(10, 20, 109, 83),
			BRect(0, 0, 99, 49), none, BRect(0, 50, 99, 63)},
		{"fancy, no bars", B_FANCY_BORDER, false, false, BRect(8, 18, 111, 71),
			BRect(2, 2, 101, 51), none, none},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BView* target = new BView(BRect(10, 20, 109, 69), "target", B_FOLLOW_NONE, 0);
		BScrollView* scroll = new BScrollView("scroll", target, B_FOLLOW_LEFT_TOP, 0,
			test.horizontal, test.vertical, test.border);
		window->AddChild(scroll);
		EXPECT_EQ(scroll->Frame(), test.frame);
		EXPECT_EQ(target->Parent(), scroll);
		// The target keeps its size but moves: its origin is now the border's width inside the
		// scroll view.
		EXPECT_EQ(target->Frame(), test.target);
		BScrollBar* vertical = scroll->ScrollBar(B_VERTICAL);
		BScrollBar* horizontal = scroll->ScrollBar(B_HORIZONTAL);
		EXPECT_EQ(vertical != nullptr, test.vertical);
		EXPECT_EQ(horizontal != nullptr, test.horizontal);
		// The checks above do not end the test, so a missing bar has to be skipped here rather
		// than followed as a null pointer.
		if (vertical != nullptr) {
			EXPECT_EQ(vertical->Frame(), test.verticalBar);
			EXPECT_EQ(vertical->Orientation(), B_VERTICAL);
			EXPECT_EQ(vertical->Target(), target);
		}
		if (horizontal != nullptr) {
			EXPECT_EQ(horizontal->Frame(), test.horizontalBar);
			EXPECT_EQ(horizontal->Orientation(), B_HORIZONTAL);
		}
		// The target and the bars go with their parent. Every case uses the same place in the
		// window, so the view must be gone before the next is added.
		delete scroll;
	}
}

TEST_F(ScrollViewTest, TheBorderLiesOnTheFramesOutermostPixels)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	struct Case {
		const char* name;
		border_style border;
		// Outer ring: top and left, bottom and right; inner ring likewise (fancy only).
		rgb_color outerShadow, outerLight, innerShadow, innerLight;
	};
	// A plain border is one pixel wide and has one colour on all four sides. The second ring is
	// then already the target, hence red in that case's inner colours.
	const rgb_color plain = tint_color(panel, B_DARKEN_2_TINT);
	const std::vector<Case> cases = {
		{"fancy", B_FANCY_BORDER, tint_color(panel, B_DARKEN_1_TINT),
			tint_color(panel, B_LIGHTEN_MAX_TINT), tint_color(panel, B_DARKEN_4_TINT), panel},
		{"plain", B_PLAIN_BORDER, plain, plain, kRed, kRed},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BView* target = new BView(BRect(10, 20, 109, 69), "target", B_FOLLOW_NONE, 0);
		// Red sets the target apart from the greys of the border, so a border of the wrong width
		// is noticed.
		target->SetViewColor(kRed);
		BScrollView* scroll = new BScrollView("scroll", target, B_FOLLOW_LEFT_TOP, 0, false,
			false, test.border);
		window->AddChild(scroll);
		PixelProbe probe(scroll);
		int right = probe.Width() - 1;
		int bottom = probe.Height() - 1;
		// Each number serves as a column and as a row, so it must stay below the height: 54 rows
		// for fancy, 52 for plain. Both keep clear of the corners, where light and shadow meet.
		for (int i : {5, 30}) {
			EXPECT_EQ(probe.At(i, 0), test.outerShadow);
			EXPECT_EQ(probe.At(0, i), test.outerShadow);
			EXPECT_EQ(probe.At(i, bottom), test.outerLight);
			EXPECT_EQ(probe.At(right, i), test.outerLight);
			EXPECT_EQ(probe.At(i, 1), test.innerShadow);
			EXPECT_EQ(probe.At(1, i), test.innerShadow);
			EXPECT_EQ(probe.At(i, bottom - 1), test.innerLight);
			EXPECT_EQ(probe.At(right - 1, i), test.innerLight);
		}
		delete scroll;
	}
}

TEST_F(ScrollViewTest, TheBarScrollsAPlainTargetToItsValue)
{
	// Nine boxes of 100 pixels with gaps of 6 in a container that shows 465 rows of them.
	BView* container = new BView(BRect(8, 8, 463, 472), nullptr, B_FOLLOW_LEFT_TOP, 0);
	container->SetViewColor(225, 225, 225);
	// The ninth box, at 8 + 8 * 106 = 856. It alone is needed, as it shows whether the end of the
	// range is reached.
	BView* last = new DrawingView(BRect(8, 856, 447, 956), nullptr, 0);
	last->SetViewColor(kRed);
	container->AddChild(last);
	BScrollView* scroll = new BScrollView(nullptr, container, B_FOLLOW_LEFT_TOP, 0, false, true,
		B_FANCY_BORDER);
	window->AddChild(scroll);
	BScrollBar* bar = scroll->ScrollBar(B_VERTICAL);
	bar->SetRange(0, 498);
	bar->SetSteps(15, 106);
	float small = 0;
	float large = 0;
	bar->GetSteps(&small, &large);
	EXPECT_EQ(small, 15);
	EXPECT_EQ(large, 106);
	window->Show();
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Unscrolled, the container ends at row 464, far above the box.
	EXPECT_EQ(PixelProbe(scroll).Count(kRed), 0);

	bar->SetValue(498);
	EXPECT_EQ(bar->Value(), 498);
	// Scrolling shifts the origin of the target's bounds; this is the value the bar has to agree
	// with.
	EXPECT_EQ(container->Bounds().top, 498);
	ASSERT_TRUE(RunLoopersUntilIdle());
	// The last box is whole on the screen: 856 - 498 below the container's top.
	BRect red = PixelProbe(scroll).BoundsOf(kRed);
	// The 2 is the fancy border. The box runs from 2 + 358 = 360 to 2 + 458 = 460, above the
	// container's last row at 2 + 464 = 466.
	EXPECT_EQ(red, BRect(2 + 8, 2 + 856 - 498, 2 + 447, 2 + 956 - 498));

	// Out of range values stop at the ends; the user's step moves by the small step.
	bar->SetValue(1000);
	EXPECT_EQ(bar->Value(), 498);
	bar->SetValue(0);
	widget_of(bar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
	EXPECT_EQ(bar->Value(), 15);
	EXPECT_EQ(container->Bounds().top, 15);
	// A page adds the large step to where the small one left off: 15 + 106 = 121.
	widget_of(bar)->triggerAction(QAbstractSlider::SliderPageStepAdd);
	EXPECT_EQ(container->Bounds().top, 121);
}

TEST_F(ScrollViewTest, ValueChangedHearsOfTheUsersAndTheCodesChanges)
{
	BView* target = new BView(BRect(0, 0, 99, 99), nullptr, B_FOLLOW_NONE, 0);
	window->AddChild(target);
	// A bar without a scroll view: target and range come in through the constructor, and the steps
	// keep their defaults.
	RecordingBar* bar = new RecordingBar(BRect(100, 0, 113, 99), nullptr, target, 0, 200,
		B_VERTICAL);
	window->AddChild(bar);
	bar->SetValue(50);
	window->Lock();
	widget_of(bar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
	window->Unlock();
	// One entry for each change, 50 from the code and 51 from the user, as the default small step
	// is 1.
	EXPECT_EQ(bar->values, (std::vector<float>{50, 51}));
	EXPECT_EQ(target->Bounds().top, 51);
	float min = -1;
	float max = -1;
	bar->GetRange(&min, &max);
	EXPECT_EQ(min, 0);
	EXPECT_EQ(max, 200);
	// The value, 51, lies outside the new range and is pulled to its end, taking the target along.
	bar->SetRange(0, 20);
	EXPECT_EQ(bar->Value(), 20);
	EXPECT_EQ(target->Bounds().top, 20);
}

TEST_F(ScrollViewTest, ATextTargetScrollsItselfWithTheBarInStep)
{
	BTextView* text = new BTextView(BRect(8, 16, 417, 92), nullptr, BRect(5, 5, 410, 85),
		B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS);
	BScrollView* scroll = new BScrollView(nullptr, text, B_FOLLOW_LEFT_TOP, 0, false, true,
		B_FANCY_BORDER);
	window->AddChild(scroll);
	// The border adds 2 on each side and the bar 14 on the right: 417 + 14 + 2 = 433.
	EXPECT_EQ(scroll->Frame(), BRect(6, 14, 433, 94));
	BScrollBar* bar = scroll->ScrollBar(B_VERTICAL);
	// Two bars are at work: the editor's own, which knows the text's height, and the scroll
	// view's, which must mirror its range and value.
	QScrollBar* own = editor_of(text)->verticalScrollBar();

	std::string words;
	for (int i = 0; i < 400; i++)
		words += "word ";
	text->SetText(words.c_str());
	ASSERT_TRUE(RunLoopersUntilIdle());
	float min = -1;
	float max = -1;
	bar->GetRange(&min, &max);
	EXPECT_EQ(min, 0);
	// The exact height depends on the font. It only has to leave room for the 60 set below.
	EXPECT_GT(max, 100);
	EXPECT_EQ(max, own->maximum());

	bar->SetValue(60);
	EXPECT_EQ(own->value(), 60);
	EXPECT_EQ(text->Bounds().top, 60);
	// The caret at the end of the text scrolls the text, and the bar follows.
	text->Select(text->TextLength(), text->TextLength());
	type(text, "x");
	QRectF caret = editor_of(text)->CaretRect(text->TextLength());
	EXPECT_GE(caret.top(), 0);
	// Height() is one less than the number of pixel rows, hence the 1.
	EXPECT_LE(caret.bottom(), text->Bounds().Height() + 1);
	EXPECT_GT(own->value(), 60);
	EXPECT_EQ(bar->Value(), own->value());
}

TEST_F(ScrollViewTest, TheWheelOverAPlainTargetOrItsChildrenScrollsByThreeSmallSteps)
{
	BView* container = new BView(BRect(8, 8, 463, 472), nullptr, B_FOLLOW_LEFT_TOP, 0);
	BView* box = new BView(BRect(8, 8, 447, 108), "box", B_FOLLOW_LEFT_TOP, B_WILL_DRAW);
	container->AddChild(box);
	BScrollBar* bar = ShowScrolled(container);

	// Positive notches turn the wheel down. Qt counts 120 to a notch, and a negative delta means
	// scrolling towards the end.
	auto turn = [&](BView* over, int notches) {
		QWidget* widget = ViewAccess::Widget(over);
		QPointF at(20, 20);
		QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
			Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
		QApplication::sendEvent(widget, &event);
		ASSERT_TRUE(RunLoopersUntilIdle());
	};
	// One notch is three small steps, 3 * 15 = 45. Two more add 90 and give 135; five back would
	// be 135 - 225 = -90, which stops at 0.
	turn(box, 1);
	EXPECT_EQ(bar->Value(), 45) << "from the child, up the chain to the target";
	EXPECT_EQ(container->Bounds().top, 45);
	turn(container, 2);
	EXPECT_EQ(bar->Value(), 135);
	turn(box, -5);
	EXPECT_EQ(bar->Value(), 0) << "the range holds";
}

// As over the word-set boxes: a text in its own scroll view inside a scrolled container.
TEST_F(ScrollViewTest, TheWheelOverATextThatCannotScrollThatWayScrollsTheContainer)
{
	BView* container = new BView(BRect(8, 8, 463, 472), nullptr, B_FOLLOW_LEFT_TOP, 0);
	BTextView* text = new BTextView(BRect(8, 8, 433, 107), "text", BRect(3, 3, 422, 96),
		B_FOLLOW_LEFT_TOP, B_WILL_DRAW);
	BScrollView* own = new BScrollView(nullptr, text, B_FOLLOW_LEFT_TOP, 0, false, true,
		B_FANCY_BORDER);
	container->AddChild(own);
	BScrollBar* bar = ShowScrolled(container);

	// What reaches the text view's own widget when its editor lets the event go.
	auto turn = [&](int notches) {
		QWheelEvent event(QPointF(20, 20), QPointF(), QPoint(), QPoint(0, -120 * notches),
			Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
		// The editor gets the event first. Its accepted flag then tells whether the text used it
		// or left it to the container.
		QApplication::sendEvent(editor_of(text), &event);
		bool passedOn = !event.isAccepted();
		if (passedOn)
			QApplication::sendEvent(ViewAccess::Widget(text), &event);
		EXPECT_TRUE(RunLoopersUntilIdle());
		return passedOn;
	};
	EXPECT_TRUE(turn(1)) << "an empty text has nothing to scroll";
	EXPECT_EQ(bar->Value(), 45);

	std::string lines;
	for (int i = 0; i < 40; i++)
		lines += "line\n";
	text->SetText(lines.c_str());
	ASSERT_TRUE(RunLoopersUntilIdle());
	// Forty lines do not fit into the field's 100 rows, so the text now takes the notch and the
	// container stays at 45.
	EXPECT_FALSE(turn(1)) << "a long text scrolls itself";
	EXPECT_EQ(bar->Value(), 45);
	EXPECT_GT(editor_of(text)->verticalScrollBar()->value(), 0);
	// Far more notches than the way back to the top needs. The text still takes the whole event;
	// what is left over does not move the container.
	EXPECT_FALSE(turn(-50));
	EXPECT_EQ(editor_of(text)->verticalScrollBar()->value(), 0);
	EXPECT_EQ(bar->Value(), 45);
	EXPECT_TRUE(turn(-1)) << "at its top, the text lets the wheel go on";
	EXPECT_EQ(bar->Value(), 0);
}
