#include <interface/Button.h>

#include "interface/control/ControlSupport.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
	explicit ButtonWidget(BButton* owner) : fOwner(owner)
	{
		// Only a click by the user invokes; setters never reach this signal.
		connect(this, &QPushButton::clicked, this, [this] { fOwner->Invoke(); });
	}

protected:
	// Enter presses the focused button as Space does; Qt leaves Enter to a dialog's default
	// button, which a window has none of.
	void keyPressEvent(QKeyEvent* event) override
	{
		if (press_on_enter(this, event))
			return;
		QPushButton::keyPressEvent(event);
	}

private:
	BButton* fOwner;
};

} // namespace

struct BButton::Private {
	ButtonWidget* widget = nullptr;
};

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags), fButton(new Private)
{
	fButton->widget = new ButtonWidget(this);
	fButton->widget->setText(control_label(label));
	fButton->widget->setAutoDefault(false);
	embed_control_widget(this, fButton->widget);
	grow_to_preferred_height(this, fButton->widget);
}

BButton::~BButton()
{
	delete fButton;
}

void BButton::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	fButton->widget->setText(control_label(label));
}

void BButton::GetPreferredSize(float* width, float* height)
{
	preferred_size_of(fButton->widget, width, height);
}
