/*
 * Supplies the fixed interface colours and derives lighter or darker shades from a colour.
 * tint_color passes red, green and blue through tint_component one by one and carries alpha over
 * unchanged. Nothing is stored between calls.
 */
#include <interface/InterfaceDefs.h>

#include <cmath>

rgb_color ui_color(color_which which)
{
	switch (which) {
		case B_PANEL_BACKGROUND_COLOR: return {216, 216, 216, 255};
		case B_PANEL_TEXT_COLOR: return {0, 0, 0, 255};
		case B_DOCUMENT_BACKGROUND_COLOR: return {255, 255, 255, 255};
		case B_DOCUMENT_TEXT_COLOR: return {0, 0, 0, 255};
		case B_CONTROL_BACKGROUND_COLOR: return {245, 245, 245, 255};
		case B_CONTROL_TEXT_COLOR: return {0, 0, 0, 255};
		case B_CONTROL_BORDER_COLOR: return {128, 128, 128, 255};
		case B_CONTROL_HIGHLIGHT_COLOR: return {102, 152, 203, 255};
		case B_CONTROL_MARK_COLOR: return {30, 90, 170, 255};
		case B_NAVIGATION_BASE_COLOR: return {0, 60, 220, 255};
		case B_NAVIGATION_PULSE_COLOR: return {0, 0, 0, 255};
		case B_SHINE_COLOR: return {255, 255, 255, 255};
		case B_SHADOW_COLOR: return {0, 0, 0, 255};
		case B_MENU_BACKGROUND_COLOR: return {216, 216, 216, 255};
		case B_MENU_SELECTED_BACKGROUND_COLOR: return {152, 152, 152, 255};
		case B_MENU_ITEM_TEXT_COLOR: return {0, 0, 0, 255};
		case B_MENU_SELECTED_ITEM_TEXT_COLOR: return {255, 255, 255, 255};
		case B_LIST_BACKGROUND_COLOR: return {255, 255, 255, 255};
		case B_LIST_SELECTED_BACKGROUND_COLOR: return {102, 152, 203, 255};
		case B_LIST_ITEM_TEXT_COLOR: return {0, 0, 0, 255};
		case B_LIST_SELECTED_ITEM_TEXT_COLOR: return {255, 255, 255, 255};
		case B_TOOL_TIP_BACKGROUND_COLOR: return {255, 255, 220, 255};
		case B_TOOL_TIP_TEXT_COLOR: return {0, 0, 0, 255};
		case B_WINDOW_TAB_COLOR: return {255, 203, 0, 255};
		case B_SUCCESS_COLOR: return {0, 140, 40, 255};
		case B_FAILURE_COLOR: return {200, 0, 0, 255};
	}
	// The switch has no default label, so a compiler can warn about an enumerator without a case.
	// A value that matches none comes out as opaque black.
	return {0, 0, 0, 255};
}

namespace {

uint8 tint_component(uint8 component, float tint)
{
	double t = tint;
	// A tint of 1 changes nothing, 2 gives 0 and 0 gives 255, with straight lines between. For
	// 216, a tint of 1.5 gives 108, and 0.5 gives 235.5, which rounds to 236.
	double value = t >= 1 ? component * (2 - t) : component + (255 - component) * (1 - t);
	value = std::floor(value + 0.5);
	// Tints above 2 or below 0 can overshoot the byte range, and converting such a double to uint8
	// would be undefined.
	if (value < 0)
		return 0;
	if (value > 255)
		return 255;
	return static_cast<uint8>(value);
}

} // namespace

rgb_color tint_color(rgb_color color, float tint)
{
	return rgb_color{tint_component(color.red, tint), tint_component(color.green, tint),
		tint_component(color.blue, tint), color.alpha};
}
