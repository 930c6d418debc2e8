// A labelled frame that groups views. The frame is etched (B_FANCY_BORDER), a plain line
// (B_PLAIN_BORDER) or absent (B_NO_BORDER); a label interrupts its top edge near the left.
// Child views use the box's own coordinates, with the frame's corner at (0, 0).
#ifndef _INTERFACE_BOX_H
#define _INTERFACE_BOX_H

#include <interface/View.h>

#include <string>

enum border_style {
	B_PLAIN_BORDER,
	B_FANCY_BORDER,
	B_NO_BORDER,
};

class BBox : public BView {
public:
	BBox(BRect frame, const char* name = nullptr, uint32 resizingMode = B_FOLLOW_LEFT_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	~BBox() override;

	// Takes over the parent's view and low colour, so that the box looks part of its panel.
	void AttachedToWindow() override;
	// Draws the frame and the label; a subclass that draws calls this first.
	void Draw(BRect updateRect) override;

	virtual void SetBorder(border_style border);
	border_style Border() const { return fBorder; }
	// Null removes the label.
	void SetLabel(const char* label);
	// Null when the box has no label.
	const char* Label() const;

	// The distance from the box's top to its top edge line (the label's middle, 0 without a
	// label).
	float TopBorderOffset() const;
	// The area inside the frame lines, in the box's coordinates.
	BRect InnerFrame() const;

private:
	std::string fLabel;
	bool fHasLabel;
	border_style fBorder;
};

#endif
