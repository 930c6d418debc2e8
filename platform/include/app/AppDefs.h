// Command codes of the records the platform itself sends, mouse buttons and modifier keys.
//
// The codes start with '_' and upper-case letters, so they cannot clash with the editor's own
// lower-case command codes; the codes of file panel replies and drops are the ones the editor's
// documents expect.
#ifndef _APP_APP_DEFS_H
#define _APP_APP_DEFS_H

#include <support/SupportDefs.h>

enum : uint32 {
	// Loops and windows.
	B_QUIT_REQUESTED = '_QUT',
	B_MESSAGE_NOT_UNDERSTOOD = '_NUN',
	B_WINDOW_ACTIVATED = '_WAC',
	B_VIEW_RESIZED = '_VRS',
	B_VIEW_MOVED = '_VMV',

	// Input, delivered through the window's queue to the view under the pointer or in focus.
	B_MOUSE_DOWN = '_MDN',
	B_MOUSE_UP = '_MUP',
	B_MOUSE_MOVED = '_MMV',
	B_MOUSE_WHEEL_CHANGED = '_MWH',
	B_KEY_DOWN = '_KDN',
	B_KEY_UP = '_KUP',
	B_MODIFIERS_CHANGED = '_MCH',

	// Files and drops.
	B_SIMPLE_DATA = 'DATA',
	B_REFS_RECEIVED = '_RRC',
	B_SAVE_REQUESTED = 'SAVE',
	B_CANCEL = '_CNC',

	// Editing commands that views and controls understand.
	B_CUT = '_CUT',
	B_COPY = '_CPY',
	B_PASTE = '_PST',
	B_SELECT_ALL = '_SAL',
	B_UNDO = '_UND',
	B_REDO = '_RDO',
	// Deletes the selection, as the Delete key does.
	B_CLEAR = '_CLR',

	// Scripting.
	B_GET_PROPERTY = '_GPR',
	B_SET_PROPERTY = '_SPR',
	B_GET_SUPPORTED_SUITES = '_SUI',
	B_REPLY = '_RPL',
};

// Field "buttons" of mouse records: a bit per button that is down.
enum {
	B_PRIMARY_MOUSE_BUTTON = 0x01,
	B_SECONDARY_MOUSE_BUTTON = 0x02,
	B_TERTIARY_MOUSE_BUTTON = 0x04,
};

// Field "modifiers" of input records. The Control key doubles as the command key, which is
// what shortcuts use on this desktop.
enum {
	B_SHIFT_KEY = 0x0001,
	B_CONTROL_KEY = 0x0002,
	B_COMMAND_KEY = 0x0004,
	B_OPTION_KEY = 0x0008,
	B_MENU_KEY = 0x0010,
	B_CAPS_LOCK = 0x0020,
	B_NUM_LOCK = 0x0040,
	B_SCROLL_LOCK = 0x0080,
};

#endif
