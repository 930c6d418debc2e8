// Constants and helpers of the view system: resizing modes, view flags, patterns, the system
// colours and tints, and the key codes of input records.
#ifndef _INTERFACE_INTERFACE_DEFS_H
#define _INTERFACE_INTERFACE_DEFS_H

#include <interface/GraphicsDefs.h>
#include <support/SupportDefs.h>

// Resizing modes: how a view follows when its parent's size changes. Per axis, the bits say
// which of the parent's edges the view's edges keep their distance to. With only the first
// bit (or none) both edges stay put; with only the second both follow the far edge; with both
// the view stretches; with the centre bit alone the view keeps its place relative to the
// parent's centre (the first bit plus the centre bit: the near edge stays, the far edge
// follows the centre). B_FOLLOW_NONE stays at the top left like B_FOLLOW_LEFT_TOP.
enum {
	B_FOLLOW_NONE = 0,
	B_FOLLOW_LEFT = 0x0001,
	B_FOLLOW_RIGHT = 0x0002,
	B_FOLLOW_H_CENTER = 0x0004,
	B_FOLLOW_TOP = 0x0010,
	B_FOLLOW_BOTTOM = 0x0020,
	B_FOLLOW_V_CENTER = 0x0040,
	B_FOLLOW_LEFT_RIGHT = B_FOLLOW_LEFT | B_FOLLOW_RIGHT,
	B_FOLLOW_TOP_BOTTOM = B_FOLLOW_TOP | B_FOLLOW_BOTTOM,
	B_FOLLOW_LEFT_TOP = B_FOLLOW_LEFT | B_FOLLOW_TOP,
	B_FOLLOW_ALL_SIDES = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM,
	B_FOLLOW_ALL = B_FOLLOW_ALL_SIDES,
};

// View flags. Flags without a comment are kept for callers and change nothing here.
enum {
	B_WILL_DRAW = 0x0001,           // Draw() is called; without it only the view colour shows
	B_PULSE_NEEDED = 0x0002,
	B_NAVIGABLE_JUMP = 0x0004,
	B_FRAME_EVENTS = 0x0008,        // FrameMoved() and FrameResized() are called
	B_NAVIGABLE = 0x0010,           // the Tab key moves the keyboard focus to the view
	B_SUBPIXEL_PRECISE = 0x0020,
	B_DRAW_ON_CHILDREN = 0x0040,
	B_INPUT_METHOD_AWARE = 0x0080,
	B_FULL_UPDATE_ON_RESIZE = 0x0100, // every resize redraws the whole view anyway
	B_SUPPORTS_LAYOUT = 0x0200,
};

// Mouse transit of MouseMoved().
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW = 1,
	B_EXITED_VIEW = 2,
	B_OUTSIDE_VIEW = 3,
};

// An 8 by 8 pixel pattern: a set bit takes the high colour, a clear one the low colour. Row
// by row from the top, the most significant bit leftmost.
struct pattern {
	uint8 data[8];
};

extern const pattern B_SOLID_HIGH;
extern const pattern B_SOLID_LOW;
extern const pattern B_MIXED_COLORS;

// Colours of the user interface, the same on every desktop.
enum color_which {
	B_PANEL_BACKGROUND_COLOR = 1,
	B_PANEL_TEXT_COLOR,
	B_DOCUMENT_BACKGROUND_COLOR,
	B_DOCUMENT_TEXT_COLOR,
	B_CONTROL_BACKGROUND_COLOR,
	B_CONTROL_TEXT_COLOR,
	B_CONTROL_BORDER_COLOR,
	B_CONTROL_HIGHLIGHT_COLOR,
	B_CONTROL_MARK_COLOR,
	B_NAVIGATION_BASE_COLOR,
	B_NAVIGATION_PULSE_COLOR,
	B_SHINE_COLOR,
	B_SHADOW_COLOR,
	B_MENU_BACKGROUND_COLOR,
	B_MENU_SELECTED_BACKGROUND_COLOR,
	B_MENU_ITEM_TEXT_COLOR,
	B_MENU_SELECTED_ITEM_TEXT_COLOR,
	B_LIST_BACKGROUND_COLOR,
	B_LIST_SELECTED_BACKGROUND_COLOR,
	B_LIST_ITEM_TEXT_COLOR,
	B_LIST_SELECTED_ITEM_TEXT_COLOR,
	B_TOOL_TIP_BACKGROUND_COLOR,
	B_TOOL_TIP_TEXT_COLOR,
	B_WINDOW_TAB_COLOR,
	B_KEYBOARD_NAVIGATION_COLOR = B_NAVIGATION_BASE_COLOR,
	B_SUCCESS_COLOR = B_WINDOW_TAB_COLOR + 1,
	B_FAILURE_COLOR,
};

// Black for an unknown constant.
rgb_color ui_color(color_which which);

// Tints: 1 keeps a colour, 0 lightens it to white, 2 darkens it to black.
constexpr float B_LIGHTEN_MAX_TINT = 0.0f;
constexpr float B_LIGHTEN_2_TINT = 0.385f;
constexpr float B_LIGHTEN_1_TINT = 0.590f;
constexpr float B_NO_TINT = 1.0f;
constexpr float B_DARKEN_1_TINT = 1.147f;
constexpr float B_DARKEN_2_TINT = 1.295f;
constexpr float B_DARKEN_3_TINT = 1.407f;
constexpr float B_DARKEN_4_TINT = 1.555f;
constexpr float B_DARKEN_MAX_TINT = 2.0f;
constexpr float B_HIGHLIGHT_BACKGROUND_TINT = B_DARKEN_2_TINT;
constexpr float B_DISABLED_LABEL_TINT = B_DARKEN_3_TINT;
constexpr float B_DISABLED_MARK_TINT = B_LIGHTEN_2_TINT;

// For t >= 1 each of red, green and blue becomes c * (2 - t); for t < 1 it becomes
// c + (255 - c) * (1 - t). Results are rounded to the nearest integer (halves up) and clamped
// to 0..255; alpha is kept.
rgb_color tint_color(rgb_color color, float tint);

// Bytes of B_KEY_DOWN records ("bytes") for keys that produce no text.
enum {
	B_BACKSPACE = 0x08,
	B_RETURN = 0x0a,
	B_ENTER = 0x0a,
	B_SPACE = 0x20,
	B_TAB = 0x09,
	B_ESCAPE = 0x1b,
	B_LEFT_ARROW = 0x1c,
	B_RIGHT_ARROW = 0x1d,
	B_UP_ARROW = 0x1e,
	B_DOWN_ARROW = 0x1f,
	B_INSERT = 0x05,
	B_DELETE = 0x7f,
	B_HOME = 0x01,
	B_END = 0x04,
	B_PAGE_UP = 0x0b,
	B_PAGE_DOWN = 0x0c,
	B_FUNCTION_KEY = 0x10,
};

// Field "key" of a key record for B_FUNCTION_KEY: which of F1 to F12 it is.
enum {
	B_F1_KEY = 0x02,
	B_F2_KEY = 0x03,
	B_F3_KEY = 0x04,
	B_F4_KEY = 0x05,
	B_F5_KEY = 0x06,
	B_F6_KEY = 0x07,
	B_F7_KEY = 0x08,
	B_F8_KEY = 0x09,
	B_F9_KEY = 0x0a,
	B_F10_KEY = 0x0b,
	B_F11_KEY = 0x0c,
	B_F12_KEY = 0x0d,
};

#endif
