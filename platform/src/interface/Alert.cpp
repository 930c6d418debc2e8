/*
 * Shows a modal alert and returns the index of the button that answered it. The constructors only
 * fill an AlertRecord; Go() hands it to the test responder if one is set, and otherwise to
 * Private::Run, which builds the dialog and waits in a ModalLoop. Clicks, Escape and the close
 * button meet in AlertDialog::Press, which ends that wait. Go() deletes the alert before it
 * returns, so an alert must be created with new and not be touched afterwards.
 */
#include <interface/Alert.h>

#include "interface/AlertLayout.h"
#include "interface/ModalLoop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace {

BAlert::TestResponder& test_responder()
{
	// A local static is built on first use, so a responder can be set from any other static
	// initialiser.
	static BAlert::TestResponder responder;
	return responder;
}

// Escape and the window's close button reach reject(): both answer with the first button.
class AlertDialog : public QDialog {
public:
	AlertDialog()
		: QDialog(nullptr,
			  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
				  | Qt::WindowCloseButtonHint)
	{
		setWindowModality(Qt::ApplicationModal);
	}

	// Borrowed, not owned: the loop lives on the stack of Run.
	void Wait(ModalLoop* wait) { fWait = wait; }

	void Press(int32 index)
	{
		// Only the first answer counts; a second click may arrive before the wait has ended.
		if (fWait == nullptr || fAnswered)
			return;
		fAnswered = true;
		fWait->Finish(index);
	}

	// The base class is not called, so the dialog stays up until Run hides it.
	void reject() override { Press(0); }

	void SetMessage(const QString& message) { fMessage = message; }
	const QString& Message() const { return fMessage; }

private:
	ModalLoop* fWait = nullptr;
	bool fAnswered = false;
	QString fMessage;
};

// To assistive technology an alert, named by its title, that says its message as soon as it
// shows; its text label and buttons are its children as usual.
class AlertAccessible : public QAccessibleWidget {
public:
	explicit AlertAccessible(AlertDialog* dialog)
		: QAccessibleWidget(dialog, QAccessible::AlertMessage), fDialog(dialog)
	{
	}

	QString text(QAccessible::Text type) const override
	{
		if (type == QAccessible::Description)
			return fDialog->Message();
		return QAccessibleWidget::text(type);
	}

private:
	AlertDialog* fDialog;
};

QAccessibleInterface* alert_factory(const QString&, QObject* object)
{
	// The dialog has no Q_OBJECT, so the class name Qt passes in can't tell it from a plain
	// QDialog; the cast can. A null result leaves other objects to the remaining factories.
	if (AlertDialog* dialog = dynamic_cast<AlertDialog*>(object))
		return new AlertAccessible(dialog);
	return nullptr;
}

void install_alert_accessibility()
{
	static bool installed = false;
	if (installed)
		return;
	installed = true;
	QAccessible::installFactory(&alert_factory);
}

// On false, for an alert without an icon, neither output is written, so `icon` may only be read
// after true.
bool icon_for(alert_type type, QStyle::StandardPixmap* icon, const char** name)
{
	switch (type) {
		case B_INFO_ALERT:
			*icon = QStyle::SP_MessageBoxInformation;
			*name = "Information";
			return true;
		case B_IDEA_ALERT:
			*icon = QStyle::SP_MessageBoxQuestion;
			*name = "Idea";
			return true;
		case B_WARNING_ALERT:
			*icon = QStyle::SP_MessageBoxWarning;
			*name = "Warning";
			return true;
		case B_STOP_ALERT:
			*icon = QStyle::SP_MessageBoxCritical;
			*name = "Stop";
			return true;
		case B_EMPTY_ALERT:
			break;
	}
	return false;
}

QRect rect_of(const AlertBox& box)
{
	return QRect(box.x, box.y, box.width, box.height);
}

// The dialog measures its parts, and the layout says where they go.
void build(AlertDialog* dialog, const AlertRecord& record)
{
	dialog->setWindowTitle(QString::fromStdString(record.title));
	dialog->SetMessage(QString::fromStdString(record.text));

	AlertNeeds needs;
	QStyle::StandardPixmap iconKind;
	const char* iconName = nullptr;
	QLabel* icon = nullptr;
	if (icon_for(record.type, &iconKind, &iconName)) {
		icon = new QLabel(dialog);
		icon->setPixmap(dialog->style()->standardIcon(iconKind).pixmap(kAlertIconSize));
		icon->setAccessibleName(QString::fromUtf8(iconName));
		needs.icon = true;
	}

	auto* text = new QLabel(QString::fromStdString(record.text), dialog);
	// Left to itself, QLabel guesses the format and would render text that looks like markup.
	text->setTextFormat(Qt::PlainText);
	text->setWordWrap(true);
	text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
	// Has to follow setWordWrap: only a wrapping label gives the width of its widest word here.
	needs.longestWord = text->minimumSizeHint().width();
	// A function, because the height depends on a width that only the layout decides.
	needs.textHeight = [text](int width) { return text->heightForWidth(width); };

	std::vector<QPushButton*> buttons;
	for (size_t index = 0; index < record.buttons.size(); index++) {
		auto* button = new QPushButton(QString::fromStdString(record.buttons[index]), dialog);
		// Inside a QDialog push buttons are auto-default, and Return would then follow the focus
		// from button to button.
		button->setAutoDefault(false);
		button->setFocusPolicy(Qt::TabFocus);
		// The index is captured by value and becomes the result of Go().
		QObject::connect(button, &QPushButton::clicked, dialog,
			[dialog, index] { dialog->Press(static_cast<int32>(index)); });
		buttons.push_back(button);
		needs.labelWidths.push_back(button->fontMetrics().horizontalAdvance(button->text()));
		needs.buttonHeight = std::max(needs.buttonHeight, button->sizeHint().height());
	}
	if (QScreen* screen = QGuiApplication::primaryScreen())
		needs.screenWidth = screen->availableGeometry().width();
	needs.widthMode = record.width;
	needs.spacing = record.spacing;

	AlertLayout layout = layout_alert(needs);
	if (icon != nullptr)
		icon->setGeometry(rect_of(layout.icon));
	text->setGeometry(rect_of(layout.text));
	for (size_t index = 0; index < buttons.size(); index++)
		buttons[index]->setGeometry(rect_of(layout.buttons[index]));
	// The parts are placed by hand with no Qt layout behind them, so they would not follow a
	// resize.
	dialog->setFixedSize(layout.width, layout.height);

	if (!buttons.empty()) {
		// Return takes the last button, Escape the first: with "Cancel" and "OK", Return gives 1
		// and Escape 0.
		buttons.back()->setDefault(true);
		buttons.back()->setFocus();
	}
}

// Over the active window, or in the middle of the screen.
void place(QDialog* dialog)
{
	QRect area;
	if (QWidget* active = QApplication::activeWindow())
		area = active->frameGeometry();
	else if (QScreen* screen = QGuiApplication::primaryScreen())
		area = screen->availableGeometry();
	if (area.isValid())
		dialog->move(area.center() - dialog->rect().center());
}

} // namespace

struct BAlert::Private {
	AlertRecord record;
	AlertDialog* dialog = nullptr;

	int32 Run()
	{
		install_alert_accessibility();
		dialog = new AlertDialog;
		build(dialog, record);
		place(dialog);
		ModalLoop wait;
		// Must precede show(), as Press ignores answers until it has a loop to finish.
		dialog->Wait(&wait);
		dialog->show();
		dialog->activateWindow();
		int32 result = wait.Run();
		dialog->hide();
		return result;
	}
};

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, alert_type type)
	: fPrivate(new Private)
{
	_Init(title, text, button0, button1, button2, width, B_EVEN_SPACING, type);
}

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, button_spacing spacing, alert_type type)
	: fPrivate(new Private)
{
	_Init(title, text, button0, button1, button2, width, spacing, type);
}

BAlert::~BAlert()
{
	// Null if Run was never reached, as when a responder answered; deleting null does nothing.
	delete fPrivate->dialog;
	delete fPrivate;
}

void BAlert::_Init(const char* title, const char* text, const char* button0,
	const char* button1, const char* button2, button_width width, button_spacing spacing,
	alert_type type)
{
	AlertRecord& record = fPrivate->record;
	record.title = title != nullptr ? title : "";
	record.text = text != nullptr ? text : "";
	// The first null label ends the list, so "Yes", null, "No" gives one button.
	for (const char* label : {button0, button1, button2}) {
		if (label == nullptr)
			break;
		record.buttons.push_back(label);
	}
	// There is always a button 0, the answer that Escape gives.
	if (record.buttons.empty())
		record.buttons.push_back("OK");
	record.width = width;
	record.spacing = spacing;
	record.type = type;
}

int32 BAlert::Go()
{
	// A copy: the responder may replace itself while it answers.
	TestResponder responder = test_responder();
	int32 result = responder ? responder(fPrivate->record) : fPrivate->Run();
	delete this;
	return result;
}

BAlert::TestResponder BAlert::SetTestResponder(TestResponder responder)
{
	// The previous responder is returned so that a test can put it back; an empty one brings the
	// real dialog back.
	TestResponder previous = std::move(test_responder());
	test_responder() = std::move(responder);
	return previous;
}
