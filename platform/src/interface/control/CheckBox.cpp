/*
 * Shows a BControl as a native check box and keeps the two states equal. A user's click goes from
 * the Qt widget to SetValue and then Invoke, while a call to SetValue from code updates the widget
 * without invoking.
 */
#include <interface/CheckBox.h>

#include "interface/control/ControlSupport.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace {

class CheckBoxWidget : public QCheckBox {
public:
	explicit CheckBoxWidget(BCheckBox* owner) : fOwner(owner)
	{
		// `clicked` comes from the user only (mouse or Space), never from setChecked.
		connect(this, &QCheckBox::clicked, this, [this](bool checked) {
			// Value first, because Invoke copies it into the message as "be:value".
			fOwner->SetValue(checked ? B_CONTROL_ON : B_CONTROL_OFF);
			fOwner->Invoke();
		});
	}

private:
	BCheckBox* fOwner;
};

} // namespace

struct BCheckBox::Private {
	CheckBoxWidget* widget = nullptr;
};

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags), fBox(new Private)
{
	fBox->widget = new CheckBoxWidget(this);
	fBox->widget->setText(control_label(label));
	embed_control_widget(this, fBox->widget);
	grow_to_preferred_height(this, fBox->widget);
}

BCheckBox::~BCheckBox()
{
	delete fBox;
}

void BCheckBox::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	fBox->widget->setText(control_label(label));
}

void BCheckBox::SetValue(int32 value)
{
	// Any value but B_CONTROL_OFF counts as on, so 5 is stored as B_CONTROL_ON.
	value = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	BControl::SetValue(value);
	// Keeps setChecked from emitting toggled signals.
	QSignalBlocker blocker(fBox->widget);
	fBox->widget->setChecked(value == B_CONTROL_ON);
}

void BCheckBox::GetPreferredSize(float* width, float* height)
{
	preferred_size_of(fBox->widget, width, height);
}
