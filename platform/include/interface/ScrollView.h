// A frame and scroll bars around a target view. The scroll view takes the target's frame,
// enlarged by the border and the bars, and holds the target inside the border at its top
// left; each bar sits along the target's side.
#ifndef _INTERFACE_SCROLL_VIEW_H
#define _INTERFACE_SCROLL_VIEW_H

#include <interface/Box.h>
#include <interface/ScrollBar.h>
#include <interface/View.h>

class BScrollView : public BView {
public:
	// B_FANCY_BORDER is two pixels wide, B_PLAIN_BORDER one, B_NO_BORDER none.
	BScrollView(const char* name, BView* target, uint32 resizingMode = B_FOLLOW_LEFT_TOP,
		uint32 flags = 0, bool horizontal = false, bool vertical = false,
		border_style border = B_FANCY_BORDER);
	~BScrollView() override;

	// Null when the scroll view has no bar in that direction.
	BScrollBar* ScrollBar(orientation direction) const;

private:
	BScrollBar* fHorizontal;
	BScrollBar* fVertical;
};

#endif
