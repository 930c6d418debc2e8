// One entry of a menu: a label, a mark and an enabled state, and the record it sends when the
// user chooses it. SetMarked and SetEnabled send nothing.
#ifndef _INTERFACE_MENU_ITEM_H
#define _INTERFACE_MENU_ITEM_H

#include <app/Invoker.h>
#include <support/SupportDefs.h>

class BMenu;
class BMessage;

class BMenuItem : public BInvoker {
public:
	// Takes ownership of `message` (may be null). A null label is kept as an empty one.
	BMenuItem(const char* label, BMessage* message);
	// Leaves the menu that holds it.
	~BMenuItem() override;

	const char* Label() const;

	// A disabled item cannot be chosen.
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	// In a radio-mode menu, marking the item unmarks the others.
	virtual void SetMarked(bool marked);
	bool IsMarked() const;

	// Sends a copy of `message` (or of the item's record) with "when", "source" (this item)
	// and, for an item in a menu, "index" (its place there) added.
	status_t Invoke(BMessage* message = nullptr) override;

	// The GUI layer's state behind the object; opaque outside the platform.
	struct Data;

private:
	friend struct MenuAccess;

	Data* fData;
};

#endif
