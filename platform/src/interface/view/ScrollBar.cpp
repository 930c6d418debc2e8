/*
 * Presents a QScrollBar as a view that keeps its value, range and steps as floats and scrolls a
 * target. A move in the widget reaches SetValue, which clamps and stores it, and ValueChanged then
 * scrolls the target. When the target has a Qt bar of its own, Link makes this one mirror it, and
 * ValueChanged drives that bar instead of calling ScrollTo.
 */
#include <interface/ScrollBar.h>

#include "interface/control/NativeControl.h"
#include "interface/view/ViewPrivate.h"

#include <interface/Window.h>

#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

int whole(float value)
{
	return static_cast<int>(std::lround(value));
}

} // namespace

struct BScrollBar::Private {
	BScrollBar* owner = nullptr;
	QScrollBar* widget = nullptr;
	BView* target = nullptr;
	orientation direction = B_VERTICAL;
	float value = 0;
	float min = 0;
	float max = 0;
	float smallStep = 1;
	float largeStep = 10;
	// Set while the widget is told what the bar already knows.
	bool syncing = false;
	// The target's own scroll bar, when it scrolls itself.
	QPointer<QScrollBar> linked;
	QMetaObject::Connection linkedRange;
	QMetaObject::Connection linkedValue;

	void ShowInWidget()
	{
		// Raised before setRange, since narrowing the range can already make the widget emit
		// valueChanged. Without it, that rounded or clamped value would come back through SetValue
		// as if the user had moved the bar.
		syncing = true;
		widget->setRange(whole(min), whole(max));
		widget->setSingleStep(std::max(1, whole(smallStep)));
		widget->setPageStep(std::max(1, whole(largeStep)));
		widget->setValue(whole(value));
		syncing = false;
	}

	void Link()
	{
		// The old connections go first, or the previous target's bar would go on overwriting this
		// one's state.
		QObject::disconnect(linkedRange);
		QObject::disconnect(linkedValue);
		linked = nullptr;
		if (target == nullptr)
			return;
		BView::Data* data = ViewAccess::DataOf(target);
		linked = direction == B_VERTICAL ? data->ownVerticalBar : data->ownHorizontalBar;
		if (linked == nullptr)
			return;
		QScrollBar* source = linked;
		// The target decides its range and steps; the bar shows them.
		auto follow = [this, source] {
			min = static_cast<float>(source->minimum());
			max = static_cast<float>(source->maximum());
			smallStep = static_cast<float>(source->singleStep());
			largeStep = static_cast<float>(source->pageStep());
			value = static_cast<float>(source->value());
			ShowInWidget();
		};
		linkedRange = QObject::connect(source, &QScrollBar::rangeChanged, widget, follow);
		linkedValue = QObject::connect(source, &QScrollBar::valueChanged, widget, follow);
		// The signals report later changes alone, so the present state is fetched once by hand.
		follow();
	}
};

BScrollBar::BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
	orientation direction)
	: BView(frame, name,
		  direction == B_VERTICAL ? (B_FOLLOW_TOP_BOTTOM | B_FOLLOW_RIGHT)
								  : (B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM),
		  B_WILL_DRAW | B_FRAME_EVENTS),
	  fBar(new Private)
{
	fBar->owner = this;
	fBar->direction = direction;
	fBar->min = min;
	// An inverted range collapses to its minimum: 0 and -5 become 0 and 0. SetValue relies on
	// this, because std::clamp needs min <= max.
	fBar->max = std::max(min, max);
	fBar->value = fBar->min;
	fBar->widget = new QScrollBar(direction == B_VERTICAL ? Qt::Vertical : Qt::Horizontal);
	fBar->widget->setFocusPolicy(Qt::NoFocus);
	embed_native_widget(this, fBar->widget);
	fBar->ShowInWidget();
	QObject::connect(fBar->widget, &QScrollBar::valueChanged, fBar->widget, [this](int value) {
		if (fBar->syncing)
			return;
		// Kept in a local so that Unlock reaches the window that was locked, even if ValueChanged
		// takes the bar out of it.
		BWindow* window = Window();
		if (window != nullptr)
			window->Lock();
		SetValue(static_cast<float>(value));
		if (window != nullptr)
			window->Unlock();
	});
	SetTarget(target);
}

BScrollBar::~BScrollBar()
{
	// The connected lambdas use the Private, so they must be cut before it is freed.
	QObject::disconnect(fBar->linkedRange);
	QObject::disconnect(fBar->linkedValue);
	delete fBar;
}

void BScrollBar::ValueChanged(float newValue)
{
	BView* target = fBar->target;
	if (target == nullptr)
		return;
	if (fBar->linked != nullptr) {
		fBar->linked->setValue(whole(newValue));
		return;
	}
	BPoint origin = target->Bounds().LeftTop();
	if (fBar->direction == B_VERTICAL)
		target->ScrollTo(origin.x, newValue);
	else
		target->ScrollTo(newValue, origin.y);
}

void BScrollBar::SetValue(float value)
{
	// The value is stored before ValueChanged runs, so a hook that sets the same value again ends
	// in the equal branch instead of recursing. That branch still updates the widget, because
	// SetRange may have changed the limits alone.
	value = std::clamp(value, fBar->min, fBar->max);
	if (value == fBar->value) {
		fBar->ShowInWidget();
		return;
	}
	fBar->value = value;
	fBar->ShowInWidget();
	ValueChanged(value);
}

float BScrollBar::Value() const
{
	return fBar->value;
}

void BScrollBar::SetRange(float min, float max)
{
	fBar->min = min;
	fBar->max = std::max(min, max);
	// Clamps the old value to the new range: a value of 80 under a range of 0 to 50 becomes 50,
	// and the target scrolls along.
	SetValue(fBar->value);
}

void BScrollBar::GetRange(float* min, float* max) const
{
	if (min != nullptr)
		*min = fBar->min;
	if (max != nullptr)
		*max = fBar->max;
}

void BScrollBar::SetSteps(float smallStep, float largeStep)
{
	fBar->smallStep = smallStep;
	fBar->largeStep = largeStep;
	fBar->ShowInWidget();
}

void BScrollBar::GetSteps(float* smallStep, float* largeStep) const
{
	if (smallStep != nullptr)
		*smallStep = fBar->smallStep;
	if (largeStep != nullptr)
		*largeStep = fBar->largeStep;
}

void BScrollBar::SetTarget(BView* target)
{
	// Null is allowed and unhooks the bar. Setting a target does not itself scroll it to the bar's
	// value.
	fBar->target = target;
	fBar->Link();
}

BView* BScrollBar::Target() const
{
	return fBar->target;
}

orientation BScrollBar::Orientation() const
{
	return fBar->direction;
}
