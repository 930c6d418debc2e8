// A scroll bar that moves its target's origin: the value is the target's vertical (or
// horizontal) scroll position. A target that scrolls itself (a text view, a list) keeps the
// bar's range, steps and value in step with its own scrolling.
#ifndef _INTERFACE_SCROLL_BAR_H
#define _INTERFACE_SCROLL_BAR_H

#include <interface/View.h>
#include <support/SupportDefs.h>

enum orientation {
	B_HORIZONTAL,
	B_VERTICAL,
};

#define B_V_SCROLL_BAR_WIDTH 14.0f
#define B_H_SCROLL_BAR_HEIGHT 14.0f

class BScrollBar : public BView {
public:
	// A vertical bar follows its parent's right edge and height, a horizontal one the bottom
	// edge and width. The steps start at 1 and 10.
	BScrollBar(BRect frame, const char* name, BView* target, float min, float max,
		orientation direction);
	~BScrollBar() override;

	// Called with the window locked whenever the value changes, by the user or by SetValue;
	// the default scrolls the target there.
	virtual void ValueChanged(float newValue);

	// Kept within the range.
	void SetValue(float value);
	float Value() const;
	void SetRange(float min, float max);
	void GetRange(float* min, float* max) const;
	// By the arrows, and by a click beside the knob.
	void SetSteps(float smallStep, float largeStep);
	void GetSteps(float* smallStep, float* largeStep) const;

	void SetTarget(BView* target);
	BView* Target() const;
	orientation Orientation() const;

	struct Private;

private:
	Private* fBar;
};

#endif
