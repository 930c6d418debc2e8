// A view that the user works to send a message: the base of buttons, check boxes and text
// controls.
//
// A control has a label, an integer value and an enabled state. Setters send nothing; only the
// user's action invokes the control. A control whose target was never set (or is gone) when it
// is attached to a window targets that window.
#ifndef _INTERFACE_CONTROL_H
#define _INTERFACE_CONTROL_H

#include <app/Invoker.h>
#include <interface/View.h>
#include <support/SupportDefs.h>

#include <string>

class BMessage;

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1,
};

class BControl : public BView, public BInvoker {
public:
	// Takes ownership of `message` (may be null). A null label is kept as no label.
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	~BControl() override;

	// Targets the window when the control has no valid target, and takes over the parent's
	// view and low colour so that the control blends into the panel it sits on.
	void AttachedToWindow() override;

	// Null when the control has no label.
	const char* Label() const;
	virtual void SetLabel(const char* label);

	int32 Value() const { return fValue; }
	// Sends nothing. Subclasses show the new value and call this.
	virtual void SetValue(int32 value);

	// A disabled control and its children take no input.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }

	// Sends a copy of `message` (or of the control's record) with "when", "source" (this
	// control) and "be:value" added.
	status_t Invoke(BMessage* message = nullptr) override;

private:
	std::string fLabel;
	bool fHasLabel;
	int32 fValue;
	bool fEnabled;
};

#endif
