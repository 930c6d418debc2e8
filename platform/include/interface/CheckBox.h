// A check box: its value is B_CONTROL_ON while checked. A click by the user toggles it and
// invokes; SetValue from code sends nothing. It is at least as high as its label needs.
#ifndef _INTERFACE_CHECK_BOX_H
#define _INTERFACE_CHECK_BOX_H

#include <interface/Control.h>

class BCheckBox : public BControl {
public:
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BCheckBox() override;

	void SetLabel(const char* label) override;
	// Any value but B_CONTROL_OFF checks the box and is kept as B_CONTROL_ON.
	void SetValue(int32 value) override;
	void GetPreferredSize(float* width, float* height) override;

private:
	struct Private;

	Private* fBox;
};

#endif
