// Where the parts of an alert go, worked out from what its text and buttons need; the dialog
// only measures and places. The icon stands at the top left and the text beside it, as wide
// as the widest of a standard width, its longest word and the button row, and as high as its
// wrapped lines. The buttons are right-aligned below, in index order; with B_OFFSET_SPACING
// the first one moves to the left edge, set well apart from the others.
#ifndef PLATFORM_ALERT_LAYOUT_H
#define PLATFORM_ALERT_LAYOUT_H

#include <interface/Alert.h>

#include <functional>
#include <vector>

struct AlertBox {
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;
};

struct AlertNeeds {
	bool icon = false;
	// The narrowest width that cuts no word of the text, and the text's height at a width.
	int longestWord = 0;
	std::function<int(int width)> textHeight;
	// The advance of each button's label, and the height of a button.
	std::vector<int> labelWidths;
	int buttonHeight = 0;
	// The width the alert may take at most; 0 when unknown. A word wider than that is cut.
	int screenWidth = 0;
	button_width widthMode = B_WIDTH_AS_USUAL;
	button_spacing spacing = B_EVEN_SPACING;
};

struct AlertLayout {
	AlertBox icon; // empty without an icon
	AlertBox text;
	std::vector<AlertBox> buttons;
	int width = 0;
	int height = 0;
};

constexpr int kAlertIconSize = 32;

AlertLayout layout_alert(const AlertNeeds& needs);

#endif
