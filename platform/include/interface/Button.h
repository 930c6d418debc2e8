// A push button: a click invokes it. It is at least as high as its label needs.
#ifndef _INTERFACE_BUTTON_H
#define _INTERFACE_BUTTON_H

#include <interface/Control.h>

class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	~BButton() override;

	void SetLabel(const char* label) override;
	void GetPreferredSize(float* width, float* height) override;

private:
	struct Private;

	Private* fButton;
};

#endif
