#include <storage/FilePanel.h>

#include "interface/window/DialogPlacement.h"
#include "interface/panel/FilePanelPrivate.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <storage/Entry.h>
#include <storage/EntryRef.h>
#include <storage/Node.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <cstring>
#include <memory>

namespace {

QString to_path(const entry_ref* ref)
{
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr)
		return QDir::homePath();
	QString directory = QFile::decodeName(ref->directory);
	if (strcmp(ref->name, ".") == 0)
		return directory;
	return directory == "/" ? "/" + QFile::decodeName(ref->name)
		: directory + "/" + QFile::decodeName(ref->name);
}

// The listing asks the panel's filter about each entry of the directory shown. Entries of
// other directories (the ones above it, which the dialog needs to find its way) are let
// through unasked; they are asked about once their directory is shown.
class RefFilterProxy : public QSortFilterProxyModel {
public:
	explicit RefFilterProxy(QFileDialog* dialog) : QSortFilterProxyModel(dialog), fDialog(dialog)
	{
	}

	void SetFilter(BRefFilter* filter)
	{
		fFilter = filter;
		invalidateFilter();
	}
	BRefFilter* Filter() const { return fFilter; }
	void Refilter() { invalidateFilter(); }

protected:
	bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
	{
		auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
		if (fFilter == nullptr || model == nullptr)
			return true;
		if (model->filePath(sourceParent) != fDialog->directory().absolutePath())
			return true;
		QString path = model->filePath(model->index(sourceRow, 0, sourceParent));

		QFileInfo info(path);
		QByteArray directory = QFile::encodeName(info.absolutePath());
		QByteArray name = QFile::encodeName(info.fileName());
		entry_ref ref(directory.constData(), name.constData());
		struct stat st;
		if (lstat(QFile::encodeName(path).constData(), &st) != 0)
			return false;
		BNode node(&ref);
		QByteArray mimeType
			= fMimeTypes.mimeTypeForFile(info, QMimeDatabase::MatchExtension).name().toUtf8();
		return fFilter->Filter(&ref, &node, &st, mimeType.constData());
	}

private:
	QFileDialog* fDialog;
	BRefFilter* fFilter = nullptr;
	QMimeDatabase fMimeTypes;
};

// What the user types in a save panel replaces the name and keeps the extension: with the
// preset ".Tag", typing "words" gives "words.Tag".
void select_name(QFileDialog* dialog)
{
	auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
	if (field == nullptr || dialog->acceptMode() != QFileDialog::AcceptSave)
		return;
	int dot = field->text().lastIndexOf('.');
	if (dot < 0) {
		field->selectAll();
	} else {
		field->deselect();
		field->setCursorPosition(0);
		field->setSelection(0, dot);
	}
}

// Qt's accessible tree reads the rows of the dialog's detail view as the view last laid them
// out. A change of the listing leaves those rows stale until the view's delayed layout, and an
// assistive technology that asks in between makes the proxy read freed mappings. So the view
// lays its rows out again as soon as the listing has changed (after its own handlers ran).
void keep_tree_rows_current(QFileDialog* dialog, QSortFilterProxyModel* proxy)
{
	for (QTreeView* tree : dialog->findChildren<QTreeView*>()) {
		if (tree->model() != proxy)
			continue;
		auto relayout = [tree] { tree->doItemsLayout(); };
		QObject::connect(proxy, &QAbstractItemModel::layoutChanged, tree, relayout);
		QObject::connect(proxy, &QAbstractItemModel::modelReset, tree, relayout);
		QObject::connect(proxy, &QAbstractItemModel::rowsInserted, tree, relayout);
		QObject::connect(proxy, &QAbstractItemModel::rowsRemoved, tree, relayout);
		QObject::connect(proxy, &QAbstractItemModel::rowsMoved, tree, relayout);
	}
}

class FileDialog;

} // namespace

// The Qt dialog is made when the panel is first needed: a page makes its panels at start-up,
// and building a file dialog (with its models and a directory listing) costs more than
// building the rest of the window.
struct BFilePanel::Private {
	FileDialog* dialog = nullptr;
	RefFilterProxy* proxy = nullptr;
	file_panel_mode mode = B_OPEN_PANEL;
	uint32 nodeFlavors = 0;
	bool allowMultipleSelection = false;
	bool modal = false;
	BMessenger target;
	std::unique_ptr<BMessage> message;
	bool hideWhenDone = true;
	QDir::Filters listing;
	BRefFilter* filter = nullptr;
	QString directory;
	bool hasSaveText = false;
	QString saveText;

	FileDialog* Dialog();
	void ApplyFilter();
	void ApplyDirectory();
	void ApplySaveText();
	void SendReply(const QStringList& chosen);
	void Send(BMessage* reply) const;
};

namespace {

class FileDialog : public QFileDialog {
public:
	explicit FileDialog(BFilePanel::Private* panel) : fPanel(panel) {}

	void Forget() { fPanel = nullptr; }

	// Every way out (the buttons, Escape, the window's close button, Hide) passes here.
	void done(int result) override
	{
		if (fPanel != nullptr && result == QDialog::Accepted) {
			fPanel->SendReply(selectedFiles());
			if (!fPanel->hideWhenDone)
				return;
		}
		// The name field's completion list is a window of its own: left showing, it would stay
		// on the screen and take the next click meant for the window below.
		for (QLineEdit* field : findChildren<QLineEdit*>()) {
			if (QCompleter* completer = field->completer())
				completer->popup()->hide();
		}
		QFileDialog::done(result);
		if (fPanel != nullptr) {
			BMessage cancel(B_CANCEL);
			fPanel->Send(&cancel);
		}
	}

private:
	BFilePanel::Private* fPanel;
};

} // namespace

void BFilePanel::Private::Send(BMessage* reply) const
{
	if (target.IsValid())
		target.SendMessage(reply);
	else
		be_app_messenger.SendMessage(reply);
}

void BFilePanel::Private::SendReply(const QStringList& chosen)
{
	BMessage reply(mode == B_SAVE_PANEL ? B_SAVE_REQUESTED : B_REFS_RECEIVED);
	if (message != nullptr)
		reply = *message;
	if (mode == B_SAVE_PANEL) {
		if (chosen.isEmpty())
			return;
		QFileInfo file(chosen.first());
		entry_ref directory;
		if (get_ref_for_path(QFile::encodeName(file.absolutePath()).constData(), &directory)
			!= B_OK)
			return;
		reply.AddRef("directory", &directory);
		reply.AddString("name", QFile::encodeName(file.fileName()).constData());
	} else {
		for (const QString& path : chosen) {
			entry_ref ref;
			if (get_ref_for_path(QFile::encodeName(path).constData(), &ref) == B_OK)
				reply.AddRef("refs", &ref);
		}
		if (!reply.HasRef("refs"))
			return;
	}
	Send(&reply);
}

BRefFilter::~BRefFilter()
{
}

FileDialog* BFilePanel::Private::Dialog()
{
	if (dialog != nullptr)
		return dialog;
	dialog = new FileDialog(this);
	// Qt's own dialog, not the desktop's: only that one lets the filter decide the listing.
	dialog->setOption(QFileDialog::DontUseNativeDialog);
	dialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
	if (mode == B_SAVE_PANEL) {
		dialog->setAcceptMode(QFileDialog::AcceptSave);
		dialog->setFileMode(QFileDialog::AnyFile);
	} else if (nodeFlavors == B_DIRECTORY_NODE) {
		dialog->setFileMode(QFileDialog::Directory);
	} else {
		dialog->setFileMode(allowMultipleSelection ? QFileDialog::ExistingFiles
			: QFileDialog::ExistingFile);
	}
	listing = dialog->filter() & ~QDir::Hidden;
	proxy = new RefFilterProxy(dialog);
	dialog->setProxyModel(proxy);
	// Which entries the filter judges depends on the directory shown.
	QObject::connect(dialog, &QFileDialog::directoryEntered, proxy,
		[proxy = proxy] { proxy->Refilter(); });
	keep_tree_rows_current(dialog, proxy);
	ApplyDirectory();
	ApplyFilter();
	if (hasSaveText)
		ApplySaveText();
	return dialog;
}

void BFilePanel::Private::ApplyFilter()
{
	// A filter sees hidden entries too and decides about them itself.
	dialog->setFilter(filter != nullptr ? listing | QDir::Hidden | QDir::System : listing);
	proxy->SetFilter(filter);
}

void BFilePanel::Private::ApplyDirectory()
{
	dialog->setDirectory(directory);
	proxy->Refilter();
}

void BFilePanel::Private::ApplySaveText()
{
	dialog->selectFile(saveText);
	select_name(dialog);
}

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
	: fPrivate(new Private)
{
	fPrivate->mode = mode;
	fPrivate->nodeFlavors = nodeFlavors;
	fPrivate->allowMultipleSelection = allowMultipleSelection;
	fPrivate->modal = modal;
	if (target != nullptr)
		fPrivate->target = *target;
	if (message != nullptr)
		fPrivate->message = std::make_unique<BMessage>(*message);
	fPrivate->hideWhenDone = hideWhenDone;
	SetPanelDirectory(directory);
	SetRefFilter(filter);
}

BFilePanel::~BFilePanel()
{
	if (fPrivate->dialog != nullptr) {
		fPrivate->dialog->Forget();
		delete fPrivate->dialog;
	}
	delete fPrivate;
}

void BFilePanel::Show()
{
	FileDialog* dialog = fPrivate->Dialog();
	if (dialog->isVisible()) {
		dialog->raise();
		dialog->activateWindow();
		return;
	}
	// Over the window of the panel's target, which its replies go to.
	if (!dialog->testAttribute(Qt::WA_Resized))
		dialog->adjustSize();
	BLooper* looper = nullptr;
	fPrivate->target.Target(&looper);
	centre_over(dialog, owner_window(looper));
	dialog->show();
	// Showing selects the whole name.
	select_name(dialog);
}

void BFilePanel::Hide()
{
	if (IsShowing())
		fPrivate->dialog->reject();
}

bool BFilePanel::IsShowing() const
{
	return fPrivate->dialog != nullptr && fPrivate->dialog->isVisible();
}

void BFilePanel::SetTarget(BMessenger target)
{
	fPrivate->target = target;
}

void BFilePanel::SetRefFilter(BRefFilter* filter)
{
	fPrivate->filter = filter;
	if (fPrivate->dialog != nullptr)
		fPrivate->ApplyFilter();
}

BRefFilter* BFilePanel::RefFilter() const
{
	return fPrivate->filter;
}

void BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
	fPrivate->directory = to_path(directory);
	if (fPrivate->dialog != nullptr)
		fPrivate->ApplyDirectory();
}

void BFilePanel::SetSaveText(const char* text)
{
	if (fPrivate->mode != B_SAVE_PANEL)
		return;
	fPrivate->hasSaveText = true;
	fPrivate->saveText = QString::fromUtf8(text != nullptr ? text : "");
	if (fPrivate->dialog != nullptr)
		fPrivate->ApplySaveText();
}

QFileDialog* FilePanelAccess::Dialog(const BFilePanel* panel)
{
	return panel != nullptr ? panel->fPrivate->Dialog() : nullptr;
}
