// A modal alert: a text, an optional icon for its kind, and one to three buttons.
//
// The buttons stand left to right in index order at the bottom; B_OFFSET_SPACING sets the first
// one apart from the others. The last button is the default one and has the focus when the
// alert opens; Enter and Space press the focused button, and a letter presses the button whose
// label starts with it (when no other does). Escape, and closing the alert's window, give the
// cancel answer: the button labelled "Cancel", or the only button; an alert with neither
// ignores them. The alert opens centred over the window that asks. The text wraps at word
// boundaries and the alert grows to show all of it.
//
// Go shows the alert and waits in a nested loop (see the modal waits in the design notes):
// the looper that calls it dispatches none of its queued records until the user answers,
// painting goes on, and the application's other windows take no input. The alert deletes
// itself when Go returns, so it is created with new and never used after Go.
#ifndef _INTERFACE_ALERT_H
#define _INTERFACE_ALERT_H

#include <support/SupportDefs.h>

#include <functional>
#include <string>
#include <vector>

// The icon beside the text.
enum alert_type {
	B_EMPTY_ALERT = 0, // no icon
	B_INFO_ALERT,
	B_IDEA_ALERT,
	B_WARNING_ALERT,
	B_STOP_ALERT,
};

enum button_spacing {
	B_EVEN_SPACING = 0,
	B_OFFSET_SPACING,
};

enum button_width {
	B_WIDTH_AS_USUAL = 0, // each button as wide as its label needs, at least a standard width
	B_WIDTH_FROM_WIDEST,  // every button as wide as the widest label needs
	B_WIDTH_FROM_LABEL,   // each button as wide as its label needs
};

// What an alert showed, as the test responder receives it.
struct AlertRecord {
	std::string title;
	std::string text;
	std::vector<std::string> buttons; // in index order
	button_width width = B_WIDTH_AS_USUAL;
	button_spacing spacing = B_EVEN_SPACING;
	alert_type type = B_INFO_ALERT;
};

class BAlert {
public:
	// A null text is an empty one. Buttons after the first null label are left out; a null
	// first label gives a single "OK" button, so that the alert can always be answered.
	BAlert(const char* title, const char* text, const char* button0,
		const char* button1 = nullptr, const char* button2 = nullptr,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	BAlert(const char* title, const char* text, const char* button0, const char* button1,
		const char* button2, button_width width, button_spacing spacing,
		alert_type type = B_INFO_ALERT);
	// For an alert that is never shown; Go deletes the alert itself.
	~BAlert();

	// Shows the alert, waits for the user and returns the index of the button pressed; the
	// alert is deleted before Go returns.
	int32 Go();

	// Test seam, process-wide: while a responder is set, Go shows nothing, hands the responder
	// the alert's record and returns the responder's answer (the alert is still deleted). An
	// empty function restores the real dialogs. Returns the responder set before. GUI thread
	// only.
	using TestResponder = std::function<int32(const AlertRecord&)>;
	static TestResponder SetTestResponder(TestResponder responder);

	struct Private;

private:
	BAlert(const BAlert&) = delete;
	BAlert& operator=(const BAlert&) = delete;

	void _Init(const char* title, const char* text, const char* button0, const char* button1,
		const char* button2, button_width width, button_spacing spacing, alert_type type);

	Private* fPrivate;
};

#endif
