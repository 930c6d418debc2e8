/*
 * Builds a labelled text field from two parts in one view: a QLabel that fills the view, and above
 * it a child BTextView that starts at the divider. The child holds the text, so calls about text
 * and focus go on to it. Its hooks report Enter, edits and loss of focus back to the control,
 * which turns them into invocations. The hooks capture the control, so they must be cleared before
 * it is gone.
 */
#include <interface/TextControl.h>

#include "interface/control/ControlSupport.h"
#include "interface/view/FontMetrics.h"
#include "interface/control/NativeControl.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/view/ViewPrivate.h"

#include <app/Message.h>
#include <interface/TextView.h>

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Room between a label and the field when the caller sets no divider.
constexpr float kLabelGap = 4;

const QFont& field_font()
{
	return be_plain_font->_Metrics().font;
}

// As high as Qt's own line edit is in the same font and style.
int preferred_field_height()
{
	// Measured on the first call and kept for later ones; -1 means not measured yet.
	static int height = -1;
	if (height < 0) {
		QLineEdit probe;
		probe.setFont(field_font());
		height = probe.sizeHint().height();
	}
	return height;
}

} // namespace

struct BTextControl::Private {
	QLabel* label = nullptr;
	BTextView* field = nullptr;
	float divider = 0;
	// The user changed the text since the control last invoked.
	bool edited = false;
	BMessage* modification = nullptr;
};

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
	BMessage* message, uint32 resizingMode, uint32 flags)
	: BControl(frame, name, label, message, resizingMode, flags), fControl(new Private)
{
	fControl->label = new QLabel(control_label(label));
	fControl->label->setFont(field_font());
	fControl->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
	fControl->label->setContentsMargins(0, 0, 0, 0);
	embed_native_widget(this, fControl->label);
	// An empty label names nothing.
	fControl->label->setVisible(label != nullptr && label[0] != '\0');

	BRect bounds = Frame();
	int wanted = preferred_field_height();
	// A BRect's height is one less than the pixel rows it covers. With 22 rows wanted, a height of
	// 20 covers 21 and is raised to 21; a taller frame is left alone.
	if (bounds.Height() + 1 < wanted)
		ResizeTo(bounds.Width(), static_cast<float>(wanted - 1));
	bounds = Bounds();

	// A label 30.3 wide puts the divider at ceil(34.3) = 35; without a label it stays 0 and the
	// field takes the whole width.
	if (label != nullptr && label[0] != '\0')
		fControl->divider = std::ceil(be_plain_font->StringWidth(label) + kLabelGap);
	fControl->field = new BTextView(BRect(fControl->divider, 0, bounds.Width(), bounds.Height()),
		nullptr, BRect(), B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE);
	BTextView::Private* field = BTextView::Private::Of(fControl->field);
	field->field = true;
	// The mark is cleared before invoking, so that losing the focus afterwards does not report the
	// same text again.
	field->fieldEnter = [this] {
		fControl->edited = false;
		Invoke();
	};
	// Each edit leaves the text pending for Enter or loss of focus; only a modification message
	// makes it known at once.
	field->fieldEdited = [this] {
		fControl->edited = true;
		if (fControl->modification != nullptr)
			Invoke(fControl->modification);
	};
	field->fieldFocusOut = [this] {
		if (!fControl->edited)
			return;
		fControl->edited = false;
		Invoke();
	};
	field->accessibleName = [this] {
		const char* name = Label();
		return std::string(name != nullptr ? name : "");
	};
	fControl->field->SetWordWrap(false);
	fControl->field->SetText(text);
	AddChild(fControl->field);
	// The field is the control's one stop for the keyboard focus, and what the label names to
	// assistive technology.
	QWidget* bridge = ViewAccess::Widget(this);
	bridge->setFocusPolicy(Qt::NoFocus);
	bridge->setFocusProxy(native_widget(fControl->field));
	fControl->label->setBuddy(native_widget(fControl->field));
}

BTextControl::~BTextControl()
{
	// The field goes with the children, after this body; it must not call back.
	BTextView::Private* field = BTextView::Private::Of(fControl->field);
	field->fieldEnter = nullptr;
	field->fieldEdited = nullptr;
	field->fieldFocusOut = nullptr;
	field->accessibleName = nullptr;
	delete fControl->modification;
	delete fControl;
}

void BTextControl::SetText(const char* text)
{
	fControl->field->SetText(text);
}

const char* BTextControl::Text() const
{
	return fControl->field->Text();
}

BTextView* BTextControl::TextView() const
{
	return fControl->field;
}

void BTextControl::SetModificationMessage(BMessage* message)
{
	// The control owns the message and deletes the one it replaces, so setting the same one again
	// must not reach the delete.
	if (message == fControl->modification)
		return;
	delete fControl->modification;
	fControl->modification = message;
}

void BTextControl::SetDivider(float position)
{
	fControl->divider = position;
	BRect bounds = Bounds();
	fControl->field->MoveTo(position, 0);
	// The right edge stays put: in bounds 200 wide, a divider at 60 leaves the field a width of
	// 140.
	fControl->field->ResizeTo(bounds.Width() - position, bounds.Height());
}

float BTextControl::Divider() const
{
	return fControl->divider;
}

void BTextControl::SetLabel(const char* label)
{
	// The field's accessible name asks Label() when needed, so only the QLabel has to be updated
	// here. The divider does not move.
	BControl::SetLabel(label);
	fControl->label->setText(control_label(label));
	fControl->label->setVisible(label != nullptr && label[0] != '\0');
}

void BTextControl::MakeFocus(bool focus)
{
	fControl->field->MakeFocus(focus);
}

void BTextControl::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = Bounds().Width();
	if (height != nullptr)
		*height = static_cast<float>(preferred_field_height() - 1);
}
