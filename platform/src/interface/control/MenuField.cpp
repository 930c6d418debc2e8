#include <interface/MenuField.h>

#include "interface/control/ControlSupport.h"
#include "interface/menu/MenuPrivate.h"
#include "interface/view/ViewPrivate.h"

#include <interface/Font.h>
#include <interface/Menu.h>
#include <interface/MenuItem.h>
#include <interface/Window.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A combo box look, and to assistive technology a combo box whose value is the shown label;
// but the list it opens is the menu's own popup, with the marked item over the button.
class FieldButton : public QComboBox {
public:
	FieldButton(BMenu* menu, QWidget* parent) : QComboBox(parent), fMenu(menu)
	{
		addItem(QString());
	}

	void showPopup() override
	{
		QMenu* popup = MenuAccess::DataOf(fMenu)->popup;
		if (fMenu->CountItems() == 0)
			return;
		popup->setMinimumWidth(width());
		BMenuItem* marked = fMenu->FindMarked();
		if (marked == nullptr) {
			popup->popup(mapToGlobal(QPoint(0, height())));
			return;
		}
		// Over the button at the marked item, which the keyboard then starts from.
		QAction* action = MenuAccess::DataOf(marked)->action;
		popup->popup(mapToGlobal(QPoint(0, 0)), action);
		popup->setActiveAction(action);
	}

private:
	BMenu* fMenu;
};

// Keeps the label left of the divider and the button right of it, each as high as the view.
class FieldLayout : public QObject {
public:
	FieldLayout(QWidget* bridge, QLabel* label, QComboBox* button)
		: QObject(bridge), fBridge(bridge), fLabel(label), fButton(button)
	{
		bridge->installEventFilter(this);
	}

	void SetDivider(int divider)
	{
		fDivider = divider;
		Apply();
	}

	void Apply()
	{
		int height = fBridge->height();
		int divider = std::clamp(fDivider, 0, fBridge->width());
		fLabel->setGeometry(0, 0, divider, height);
		fButton->setGeometry(divider, 0, fBridge->width() - divider, height);
	}

	bool eventFilter(QObject*, QEvent* event) override
	{
		if (event->type() == QEvent::Resize)
			Apply();
		return false;
	}

private:
	QWidget* fBridge;
	QLabel* fLabel;
	QComboBox* fButton;
	int fDivider = 0;
};

} // namespace

struct BMenuField::Private {
	BMenu* menu = nullptr;
	std::string label;
	bool hasLabel = false;
	bool enabled = true;
	float divider = 0;
	QLabel* labelWidget = nullptr;
	FieldButton* button = nullptr;
	FieldLayout* layout = nullptr;
};

BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags), fField(new Private)
{
	fField->menu = menu != nullptr ? menu : new BMenu("");
	menu = fField->menu;
	fField->hasLabel = label != nullptr;
	fField->label = label != nullptr ? label : "";

	QWidget* bridge = ViewAccess::Widget(this);
	fField->labelWidget = new QLabel(bridge);
	fField->labelWidget->setTextFormat(Qt::PlainText);
	fField->labelWidget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
	fField->button = new FieldButton(menu, bridge);
	// The label names the button to assistive technology. A label with a buddy reads '&' as
	// a mnemonic marker, hence the escaping.
	if (!fField->label.empty()) {
		fField->labelWidget->setText(control_label(label));
		fField->labelWidget->setBuddy(fField->button);
	}
	fField->layout = new FieldLayout(bridge, fField->labelWidget, fField->button);
	apply_control_focus(this, fField->button);
	fField->labelWidget->show();
	fField->button->show();

	// The list a combo box keeps for its items is the menu's to assistive technology too.
	fField->button->view()->setAccessibleName(QString::fromUtf8(label != nullptr ? label : ""));
	MenuAccess::DataOf(menu)->changed = [this] {
		QString shown = QString::fromUtf8(MenuAccess::ShownLabel(Menu()));
		fField->button->setItemText(0, shown);
		fField->button->setItemData(0, shown.isEmpty() ? QStringLiteral("None") : shown,
			Qt::AccessibleTextRole);
	};
	MenuAccess::Changed(menu);

	float labelWidth = fField->label.empty() ? 0 : std::ceil(StringWidth(Label())) + 5;
	SetDivider(labelWidth);
	grow_to_preferred_height(this, fField->button);
}

BMenuField::~BMenuField()
{
	MenuAccess::DataOf(fField->menu)->changed = nullptr;
	delete fField->menu;
	delete fField;
}

void BMenuField::AttachedToWindow()
{
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	MenuAccess::SetDefaultTarget(fField->menu, BMessenger(Window()));
	BView::AttachedToWindow();
}

void BMenuField::GetPreferredSize(float* width, float* height)
{
	QSize button = fField->button->sizeHint();
	QSize label = fField->labelWidget->sizeHint();
	if (width != nullptr) {
		// Wide enough for every label the button can come to show, not just the current one.
		QFontMetrics metrics = fField->button->fontMetrics();
		int widest = metrics.horizontalAdvance(QString::fromUtf8(MenuAccess::ShownLabel(Menu())));
		BMenu* menu = Menu();
		for (int32 i = 0; i < menu->CountItems(); i++) {
			widest = std::max(widest,
				metrics.horizontalAdvance(QString::fromUtf8(menu->ItemAt(i)->Label())));
		}
		int extra = button.width() - metrics.horizontalAdvance(fField->button->currentText());
		*width = std::ceil(fField->divider) + static_cast<float>(widest + extra - 1);
	}
	if (height != nullptr)
		*height = static_cast<float>(std::max(button.height(), label.height()) - 1);
}

BMenu* BMenuField::Menu() const
{
	return fField->menu;
}

const char* BMenuField::Label() const
{
	return fField->hasLabel ? fField->label.c_str() : nullptr;
}

void BMenuField::SetEnabled(bool enabled)
{
	fField->enabled = enabled;
	if (!enabled)
		ViewAccess::ReleaseFocus(this);
	// The bridge takes its label and button with it.
	ViewAccess::Widget(this)->setEnabled(enabled);
}

bool BMenuField::IsEnabled() const
{
	return fField->enabled;
}

void BMenuField::SetDivider(float xCoordinate)
{
	fField->divider = xCoordinate;
	fField->layout->SetDivider(static_cast<int>(std::lround(xCoordinate)));
}

float BMenuField::Divider() const
{
	return fField->divider;
}
