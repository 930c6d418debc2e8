// Driving a file panel's Qt dialog from tests as a user would: waiting for its listing,
// reading what it lists, typing into its name field and pressing its buttons.
#ifndef QUORIN_FILE_DIALOG_DRIVER_H
#define QUORIN_FILE_DIALOG_DRIVER_H

#include "interface/panel/FilePanelPrivate.h"

#include <storage/FilePanel.h>

#include <QAbstractProxyModel>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <set>
#include <string>

namespace quorin_test {

// Pumps the GUI loop until `condition()` holds, waiting for events in between: the dialog
// reads directories on a thread of its own. False when `milliseconds` passed first.
template <typename Condition>
bool WaitUntil(Condition condition, int milliseconds = 10000)
{
	QDeadlineTimer deadline(milliseconds);
	// Wakes the wait below even when nothing else happens.
	QTimer tick;
	tick.start(5);
	QEventLoop loop;
	while (!condition()) {
		if (deadline.hasExpired())
			return condition();
		loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
	}
	return true;
}

class FileDialogDriver {
public:
	// Follows the dialog's directory reads from now on.
	explicit FileDialogDriver(const BFilePanel* panel)
		: fDialog(FilePanelAccess::Dialog(panel))
	{
		QObject::connect(Model(), &QFileSystemModel::directoryLoaded, &fContext,
			[this](const QString& path) { fLoaded.insert(path.toStdString()); });
	}

	QFileDialog* Dialog() const { return fDialog; }

	QFileSystemModel* Model() const
	{
		return qobject_cast<QFileSystemModel*>(fDialog->proxyModel()->sourceModel());
	}

	std::string Directory() const { return fDialog->directory().absolutePath().toStdString(); }

	// The names the dialog lists for its directory now.
	std::set<std::string> Listing() const
	{
		QAbstractProxyModel* proxy = fDialog->proxyModel();
		QModelIndex parent
			= proxy->mapFromSource(Model()->index(fDialog->directory().absolutePath()));
		std::set<std::string> names;
		for (int row = 0; row < proxy->rowCount(parent); row++)
			names.insert(proxy->index(row, 0, parent).data().toString().toStdString());
		return names;
	}

	// Waits until the dialog has read its directory and lists `expected`; false (after the
	// bound) when it lists something else.
	bool WaitForListing(const std::set<std::string>& expected)
	{
		std::string directory = Directory();
		return WaitUntil([&] { return fLoaded.count(directory) > 0 && Listing() == expected; });
	}

	QLineEdit* NameField() const { return fDialog->findChild<QLineEdit*>("fileNameEdit"); }

	// Key presses into the name field, where it stands and with what it has selected.
	void Type(const QString& text)
	{
		for (QChar character : text) {
			QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
			QCoreApplication::sendEvent(NameField(), &press);
		}
	}

	// Types `text` into the name field and clicks the dialog's Open or Save button. What was
	// selected before is let go first, as it is when the user types with the field in focus
	// (which a test cannot count on having).
	void Choose(const QString& text)
	{
		for (QAbstractItemView* view : fDialog->findChildren<QAbstractItemView*>()) {
			if (view->model() == fDialog->proxyModel() && view->selectionModel() != nullptr)
				view->selectionModel()->clearSelection();
		}
		NameField()->setText(text);
		auto* buttons = fDialog->findChild<QDialogButtonBox*>("buttonBox");
		for (QAbstractButton* button : buttons->buttons()) {
			if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
				button->click();
		}
	}

private:
	QFileDialog* fDialog;
	// Disconnects the listener when the driver goes.
	QObject fContext;
	std::set<std::string> fLoaded;
};

} // namespace quorin_test

#endif
