// A labelled field that shows a menu: the label left of the divider, and right of it a button
// that opens the menu as a popup. The button shows the marked item's label when the menu takes
// its label from the marked item and one is marked, the menu's title otherwise. A click on it
// does not take the keyboard focus. The field is at least as high as its button needs; the
// width of its frame is kept. Assistive technology sees a combo box whose value is the shown
// label, labelled by the field's label.
#ifndef _INTERFACE_MENU_FIELD_H
#define _INTERFACE_MENU_FIELD_H

#include <interface/View.h>
#include <support/SupportDefs.h>

class BMenu;

class BMenuField : public BView {
public:
	// Takes ownership of `menu` (null: an empty menu). The divider starts a little right of the
	// label's end, at 0 without a label.
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT_TOP, uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	// Deletes the menu.
	~BMenuField() override;

	// Takes over the parent's view colour, and makes the window the target of the menu's
	// items that have none.
	void AttachedToWindow() override;
	void GetPreferredSize(float* width, float* height) override;

	BMenu* Menu() const;
	// Null when the field has no label.
	const char* Label() const;

	// A disabled field greys its label and cannot be opened. Sends nothing.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// Where the label ends and the button begins, in the field's coordinates.
	virtual void SetDivider(float xCoordinate);
	float Divider() const;

private:
	struct Private;

	Private* fField;
};

#endif
