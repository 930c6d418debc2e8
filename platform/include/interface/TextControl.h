// A labelled one-line text field. The label stands left of the divider, the field takes the
// rest. The control invokes when the user presses Enter in the field, and when the field
// loses the focus after the user changed its text. It is at least as high as the field needs.
#ifndef _INTERFACE_TEXT_CONTROL_H
#define _INTERFACE_TEXT_CONTROL_H

#include <interface/Control.h>

class BTextView;

class BTextControl : public BControl {
public:
	// A labelled control's divider starts just right of its label; an unlabelled one's at 0.
	BTextControl(BRect frame, const char* name, const char* label, const char* text,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BTextControl() override;

	void SetText(const char* text);
	const char* Text() const;
	// The field's text view, through which the text can be edited as any text view's.
	BTextView* TextView() const;

	// Sent like Invoke's record (a copy, to the target) after each change of the text by the
	// user, so that an edit counts even before the control invokes; changes by the code send
	// nothing. The control owns `message`; null sends nothing.
	void SetModificationMessage(BMessage* message);

	// The x of the field's left edge, in the control's coordinates.
	void SetDivider(float position);
	float Divider() const;

	void SetLabel(const char* label) override;
	void MakeFocus(bool focus = true) override;
	void GetPreferredSize(float* width, float* height) override;

	struct Private;

private:
	Private* fControl;
};

#endif
