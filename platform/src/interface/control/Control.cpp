/*
 * Holds the label, value and enabled state behind a control and sends its message. The setters end
 * in Invalidate, those for value and enabled state only on a real change. Invoke sends a copy of
 * the message, with the current value added, to a target that defaults to the window on
 * attachment.
 */
#include <interface/Control.h>

#include "interface/view/ViewPrivate.h"

#include <app/Message.h>
#include <interface/Window.h>

#include <QWidget>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  BInvoker(message, nullptr, nullptr),
	  fLabel(label != nullptr ? label : ""),
	  fHasLabel(label != nullptr),
	  fValue(B_CONTROL_OFF),
	  fEnabled(true)
{
}

BControl::~BControl() = default;

void BControl::AttachedToWindow()
{
	// A target set before attachment is kept.
	if (!Messenger().IsValid())
		SetTarget(Window());
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	BView::AttachedToWindow();
}

const char* BControl::Label() const
{
	// A null label comes back as null, an empty one as "".
	return fHasLabel ? fLabel.c_str() : nullptr;
}

void BControl::SetLabel(const char* label)
{
	fHasLabel = label != nullptr;
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

void BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

void BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	if (!enabled)
		ViewAccess::ReleaseFocus(this);
	// Disabling the bridge disables the native widget and every child with it.
	if (QWidget* widget = ViewAccess::Widget(this))
		widget->setEnabled(enabled);
	Invalidate();
}

status_t BControl::Invoke(BMessage* message)
{
	if (message == nullptr)
		message = Message();
	if (message == nullptr)
		return B_BAD_VALUE;
	// Working on a copy keeps the added fields from piling up in the stored message over repeated
	// calls.
	BMessage copy(*message);
	copy.AddPointer("source", this);
	copy.AddInt32("be:value", fValue);
	return _SendInvocation(&copy);
}
