#include <interface/Alert.h>

#include "interface/window/AlertLayout.h"
#include "interface/window/DialogPlacement.h"
#include "interface/window/ModalLoop.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <string>
#include <vector>

namespace {

BAlert::TestResponder& test_responder()
{
	static BAlert::TestResponder responder;
	return responder;
}

// The answer of Escape and of the window's close button: the button labelled "Cancel", or
// the only button; -1 when the alert has no such answer.
int32 cancel_index(const std::vector<std::string>& labels)
{
	for (size_t index = 0; index < labels.size(); index++) {
		if (QString::fromStdString(labels[index]).compare(QStringLiteral("Cancel"),
				Qt::CaseInsensitive) == 0)
			return static_cast<int32>(index);
	}
	return labels.size() == 1 ? 0 : -1;
}

// The button whose label starts with `letter`, in either case; -1 when none does, or when
// more than one does and the letter names no answer for sure.
int32 index_for_letter(const std::vector<std::string>& labels, QChar letter)
{
	int32 found = -1;
	for (size_t index = 0; index < labels.size(); index++) {
		QString label = QString::fromStdString(labels[index]).trimmed();
		if (label.isEmpty() || label.at(0).toCaseFolded() != letter.toCaseFolded())
			continue;
		if (found >= 0)
			return -1;
		found = static_cast<int32>(index);
	}
	return found;
}

// Escape and the window's close button reach reject(). Enter presses the focused button (the
// default one, the last, has the focus when the alert opens), as does Space, which Qt's
// buttons take themselves; a letter presses the button it starts.
class AlertDialog : public QDialog {
public:
	explicit AlertDialog(const AlertRecord& record)
		: QDialog(nullptr,
			  Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
				  | Qt::WindowCloseButtonHint),
		  fLabels(record.buttons)
	{
		setWindowModality(Qt::ApplicationModal);
	}

	void Wait(ModalLoop* wait) { fWait = wait; }
	void AddButton(QPushButton* button) { fButtons.push_back(button); }

	void Press(int32 index)
	{
		// Only the first answer counts; a second click may arrive before the wait has ended.
		if (fWait == nullptr || fAnswered || index < 0)
			return;
		fAnswered = true;
		fWait->Finish(index);
	}

	void reject() override { Press(cancel_index(fLabels)); }

	void SetMessage(const QString& message) { fMessage = message; }
	const QString& Message() const { return fMessage; }

protected:
	void keyPressEvent(QKeyEvent* event) override
	{
		Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
		bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
		if (enter && (held & ~Qt::ShiftModifier) == Qt::NoModifier) {
			event->accept();
			Press(_FocusedIndex());
			return;
		}
		QString text = event->text();
		if ((held & ~Qt::ShiftModifier) == Qt::NoModifier && text.size() == 1
			&& text.at(0).isLetter()) {
			event->accept();
			Press(index_for_letter(fLabels, text.at(0)));
			return;
		}
		QDialog::keyPressEvent(event);
	}

private:
	int32 _FocusedIndex() const
	{
		for (size_t index = 0; index < fButtons.size(); index++) {
			if (fButtons[index]->hasFocus())
				return static_cast<int32>(index);
		}
		return static_cast<int32>(fButtons.size()) - 1;
	}

	std::vector<std::string> fLabels;
	std::vector<QPushButton*> fButtons;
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
	text->setTextFormat(Qt::PlainText);
	text->setWordWrap(true);
	text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
	needs.longestWord = text->minimumSizeHint().width();
	needs.textHeight = [text](int width) { return text->heightForWidth(width); };

	std::vector<QPushButton*> buttons;
	for (size_t index = 0; index < record.buttons.size(); index++) {
		auto* button = new QPushButton(QString::fromStdString(record.buttons[index]), dialog);
		button->setAutoDefault(false);
		button->setFocusPolicy(Qt::TabFocus);
		QObject::connect(button, &QPushButton::clicked, dialog,
			[dialog, index] { dialog->Press(static_cast<int32>(index)); });
		dialog->AddButton(button);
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
	dialog->setFixedSize(layout.width, layout.height);

	if (!buttons.empty()) {
		buttons.back()->setDefault(true);
		buttons.back()->setFocus();
	}
}

} // namespace

struct BAlert::Private {
	AlertRecord record;
	AlertDialog* dialog = nullptr;

	int32 Run()
	{
		install_alert_accessibility();
		dialog = new AlertDialog(record);
		build(dialog, record);
		// Over the window whose record is being handled: the one that asks.
		centre_over(dialog, owner_window(nullptr));
		ModalLoop wait;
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
	for (const char* label : {button0, button1, button2}) {
		if (label == nullptr)
			break;
		record.buttons.push_back(label);
	}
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
	TestResponder previous = std::move(test_responder());
	test_responder() = std::move(responder);
	return previous;
}
