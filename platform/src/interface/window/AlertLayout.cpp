/*
 * Turns the measured needs of an alert into boxes for its parts and a total size, without touching
 * a widget. Button widths are settled first, because the button row can make the alert wider than
 * its text asks for. The text then takes the final width, and its height there decides how far
 * down the buttons go, so the height must not be asked for earlier.
 */
#include "interface/window/AlertLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 10;
constexpr int kTextWidth = 280;
constexpr int kButtonSpacing = 8;
// With B_OFFSET_SPACING, at least this much lies between the first button and the second.
constexpr int kOffsetGap = 30;
constexpr int kUsualButtonWidth = 75;
constexpr int kButtonPadding = 12;

std::vector<int> button_widths(const std::vector<int>& labelWidths, button_width mode)
{
	std::vector<int> widths;
	for (int label : labelWidths)
		widths.push_back(label + 2 * kButtonPadding);
	// The widest is taken with padding included, before any width is changed.
	int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
	for (int& width : widths) {
		if (mode == B_WIDTH_AS_USUAL)
			width = std::max(width, kUsualButtonWidth);
		else if (mode == B_WIDTH_FROM_WIDEST)
			width = widest;
	}
	return widths;
}

} // namespace

AlertLayout layout_alert(const AlertNeeds& needs)
{
	AlertLayout layout;
	int textLeft = kMargin;
	int contentBottom = kMargin;
	if (needs.icon) {
		layout.icon = {kMargin, kMargin, kAlertIconSize, kAlertIconSize};
		textLeft += kAlertIconSize + kMargin;
		contentBottom += kAlertIconSize;
	}

	std::vector<int> widths = button_widths(needs.labelWidths, needs.widthMode);
	bool offset = needs.spacing == B_OFFSET_SPACING && widths.size() > 1;
	// The loop adds the usual 8 between the first two buttons, so starting at 22 brings that gap
	// to 30.
	int rowWidth = offset ? kOffsetGap - kButtonSpacing : 0;
	for (size_t index = 0; index < widths.size(); index++)
		rowWidth += widths[index] + (index > 0 ? kButtonSpacing : 0);

	int textWidth = std::max(kTextWidth, needs.longestWord);
	if (needs.screenWidth > 0)
		textWidth = std::min(textWidth, needs.screenWidth - textLeft - 4 * kMargin);
	// Three buttons of 75 need 241 and two margins, 261 in all; a text of 280 without an icon
	// needs 300 and wins.
	layout.width = std::max(textLeft + textWidth + kMargin, kMargin + rowWidth + kMargin);
	textWidth = layout.width - textLeft - kMargin;
	int textHeight = needs.textHeight ? needs.textHeight(textWidth) : 0;
	layout.text = {textLeft, kMargin, textWidth, textHeight};
	contentBottom = std::max(contentBottom, kMargin + textHeight);

	int top = contentBottom + kMargin;
	int x = layout.width - kMargin;
	layout.buttons.resize(widths.size());
	for (size_t index = widths.size(); index-- > 0;) {
		x -= widths[index];
		// The first button, placed last, leaves the right-aligned row for the left margin.
		if (index == 0 && offset)
			x = kMargin;
		layout.buttons[index] = {x, top, widths[index], needs.buttonHeight};
		x -= kButtonSpacing;
	}
	layout.height = top + needs.buttonHeight + kMargin;
	return layout;
}
