#include "documents/DocumentCommands.h"

#include "documents/Alerts.h"
#include "documents/DocumentMessages.h"
#include "documents/ExtensionsFilePanel.h"
#include "documents/ImportFileFilter.h"
#include "documents/RecentFolders.h"
#include "documents/RFile.h"
#include "documents/SaveChecks.h"
#include "text/TextUtils.h"

#include <app/AppDefs.h>
#include <app/Handler.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/Alert.h>
#include <storage/Entry.h>
#include <storage/EntryRef.h>
#include <storage/Path.h>
#include <storage/StorageDefs.h>
#include <support/Errors.h>

#include <memory>
#include <utility>

namespace {

// The buttons of the save question, left to right.
enum : int32 {
	kAnswerCancel = 0,
	kAnswerNo = 1,
	kAnswerYes = 2,
};

int32 ask_to_save()
{
	BAlert* question = new BAlert(kAlertTitle, kSaveChangesQuestion, "Cancel", "No", "Yes",
		B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	return question->Go();
}

ExtensionsFilePanel* new_panel(file_panel_mode mode, const char* extension, BHandler* handler)
{
	BMessenger target(handler);
	ExtensionsFilePanel::Options options;
	options.extensions[0] = extension;
	return new ExtensionsFilePanel(mode, &target, options);
}

// The open panel lists the page's data files and the files it imports.
ExtensionsFilePanel* new_open_panel(const DocumentCommands::Page& page, BHandler* handler)
{
	BMessenger target(handler);
	ExtensionsFilePanel::Options options;
	options.extensions[0] = page.extension;
	options.extensions[1] = page.importExtensions[0];
	options.extensions[2] = page.importExtensions[1];
	ExtensionsFilePanel* panel = new ExtensionsFilePanel(B_OPEN_PANEL, &target, options);
	if (page.importNamePrefix != nullptr) {
		BRefFilter* extensions = panel->RefFilter();
		panel->SetRefFilter(new ImportFileFilter(page.extension, page.importExtensions[0],
			page.importExtensions[1], page.importNamePrefix));
		delete extensions;
	}
	return panel;
}

} // namespace

DocumentCommands::DocumentCommands(BHandler* handler, Page page)
	: fPage(std::move(page)),
	  fCurrentFile(nullptr),
	  fOpenPanel(new_open_panel(fPage, handler)),
	  fSavePanel(new_panel(B_SAVE_PANEL, fPage.extension, handler))
{
	fSavePanel->SetSaveText(fPage.saveText);
}

DocumentCommands::~DocumentCommands()
{
	delete fCurrentFile;
	delete fOpenPanel;
	delete fSavePanel;
}

bool DocumentCommands::HandleMessage(BMessage* message)
{
	switch (message->what) {
		case kMsgNewFile:
			New();
			return true;
		case kMsgOpenFile:
			Open();
			return true;
		case kMsgSaveFile:
			Save();
			return true;
		case kMsgSaveFileAs:
			SaveAs();
			return true;
		case B_REFS_RECEIVED:
			OpenRequested(message);
			return true;
		case B_SAVE_REQUESTED:
			SaveRequested(message);
			return true;
		case B_SIMPLE_DATA:
			Dropped(message);
			return true;
		case B_CANCEL:
			return true;
		default:
			return false;
	}
}

void DocumentCommands::New()
{
	if (!_ChangesSettled())
		return;
	_CloseFile();
	fPage.clear();
}

void DocumentCommands::Open()
{
	// The question comes when the user has chosen a file: only then would the document go.
	_ShowPanel(fOpenPanel);
}

void DocumentCommands::Save()
{
	if (!_ProblemsSettled())
		return;
	if (fCurrentFile != nullptr && !IsReadOnly())
		fPage.save(fCurrentFile, SaveMode::kKeepOtherResources);
	else
		_ShowPanel(fSavePanel);
}

void DocumentCommands::SaveAs()
{
	// Asked before the panel: a user who goes back to fix the document has chosen no file
	// in vain.
	if (!_ProblemsSettled())
		return;
	_ShowPanel(fSavePanel);
}

void DocumentCommands::OpenRequested(const BMessage* message)
{
	// A record without a reference leaves it empty, and an empty one cannot be opened.
	entry_ref ref;
	if (message == nullptr || message->FindRef("refs", &ref) != B_OK)
		ref = entry_ref();
	if (_IsImport(ref)) {
		_Import(ref);
		return;
	}
	// Tried before the question: a file that cannot be opened or read leaves the document
	// where it is, so there is nothing to ask about.
	std::unique_ptr<RFile> file(_OpenDocumentFile(ref));
	if (file == nullptr)
		return;
	if (fPage.isChanged()) {
		bool loadable = fPage.canLoad(file.get());
		// Asked with nothing of the chosen file held open: a "Yes" may save into that very
		// file, and the page must then read what was saved.
		file.reset();
		if (!loadable || !_ChangesSettled())
			return;
		file.reset(_OpenDocumentFile(ref));
		if (file == nullptr)
			return;
	}
	switch (fPage.load(file.get())) {
		case LoadResult::kLoaded:
			_CloseFile();
			fCurrentFile = file.release();
			_RememberFolder();
			break;
		case LoadResult::kDamaged:
			// What the page shows is the file's document no longer; a save goes through the
			// panel.
			_CloseFile();
			break;
		case LoadResult::kNotLoaded:
			// The page kept its document, and with it its file.
			break;
	}
}

void DocumentCommands::SaveRequested(const BMessage* message)
{
	std::string path = _SavePath(message);
	// The file is not emptied here: the save replaces its whole content in one step once the
	// new content is complete, so a failure leaves the old file as it was.
	RFile* file = path.empty()
		? new RFile()
		: new RFile(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	bool created = file->InitCheck() == B_OK;
	if (file->InitCheck() == B_FILE_EXISTS) {
		delete file;
		file = new RFile(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
	}
	if (fPage.save(file, SaveMode::kReplaceContent) != B_OK) {
		// The page reported it and keeps its changes and its file. An empty file made for
		// this save would only be mistaken for a document later.
		if (created)
			file->Delete();
		else
			delete file;
		return;
	}
	_CloseFile();
	fCurrentFile = file;
	_RememberFolder();
}

void DocumentCommands::Dropped(const BMessage* message)
{
	if (fPage.opensDroppedFiles)
		OpenRequested(message);
}

bool DocumentCommands::QuitRequested()
{
	return _ChangesSettled();
}

bool DocumentCommands::_ChangesSettled()
{
	if (!fPage.isChanged())
		return true;
	switch (ask_to_save()) {
		case kAnswerNo:
			return true;
		case kAnswerYes:
			if (!_ProblemsSettled())
				return false;
			if (fCurrentFile == nullptr || IsReadOnly()) {
				// The user saves through the panel and then gives the command again.
				_ShowPanel(fSavePanel);
				return false;
			}
			return fPage.save(fCurrentFile, SaveMode::kKeepOtherResources) == B_OK;
		case kAnswerCancel:
		default:
			return false;
	}
}

bool DocumentCommands::_ProblemsSettled()
{
	return !fPage.problems || SaveChecks::Confirm(fPage.problems());
}

void DocumentCommands::_CloseFile()
{
	delete fCurrentFile;
	fCurrentFile = nullptr;
}

bool DocumentCommands::_IsImport(const entry_ref& ref) const
{
	if (!fPage.import || ref.name == nullptr)
		return false;
	char* extension = RFile::ExtensionOf(&ref);
	bool own = strcmpxcase(fPage.extension, extension);
	bool imported = strcmpxcase(fPage.importExtensions[0], extension)
		|| strcmpxcase(fPage.importExtensions[1], extension);
	delete[] extension;
	if (own)
		return false;
	return imported
		|| (fPage.importNamePrefix != nullptr && strcmpxcase(fPage.importNamePrefix, ref.name));
}

void DocumentCommands::_Import(const entry_ref& ref)
{
	BPath path(&ref);
	if (path.InitCheck() != B_OK) {
		error(kCouldNotOpenText);
		return;
	}
	// Read first, as for any Open: a file that cannot be read leaves the document as it is,
	// and there is nothing to ask about.
	std::function<void()> fill = fPage.import(path.Path());
	if (!fill || !_ChangesSettled())
		return;
	// The import is a new document: it has no file until the user saves it as one.
	_CloseFile();
	fill();
}

void DocumentCommands::_ShowPanel(ExtensionsFilePanel* panel)
{
	// Where the document's file is, else where the user last went for a file of this kind;
	// otherwise the panel stays where it was.
	std::string folder;
	if (fCurrentFile != nullptr && fCurrentFile->Path() != nullptr)
		folder = fCurrentFile->Path();
	else
		folder = RecentFolders::Get(fPage.extension);
	entry_ref directory;
	if (!folder.empty() && BEntry(folder.c_str()).IsDirectory()
		&& get_ref_for_path(folder.c_str(), &directory) == B_OK) {
		panel->SetPanelDirectory(&directory);
	}
	panel->Show();
}

void DocumentCommands::_RememberFolder()
{
	const char* path = fCurrentFile != nullptr ? fCurrentFile->Path() : nullptr;
	if (path == nullptr)
		return;
	std::string folder = path;
	if (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	RecentFolders::Set(fPage.extension, folder);
}

bool DocumentCommands::IsReadOnly() const
{
	return fCurrentFile != nullptr && !fCurrentFile->IsWritable();
}

RFile* DocumentCommands::_OpenDocumentFile(const entry_ref& ref)
{
	RFile* file = new RFile(&ref, B_READ_WRITE);
	status_t status = file->InitCheck();
	if (status == B_PERMISSION_DENIED || status == B_READ_ONLY_DEVICE) {
		// A file the user may read but not write is still shown; its saves go elsewhere.
		delete file;
		file = new RFile(&ref, B_READ_ONLY);
	}
	if (file->InitCheck() == B_OK)
		return file;
	delete file;
	// The page keeps its document, its changes and its file.
	error(kCouldNotOpenText);
	return nullptr;
}

std::string DocumentCommands::_SavePath(const BMessage* message)
{
	entry_ref directory;
	const char* name = nullptr;
	if (message == nullptr || message->FindRef("directory", &directory) != B_OK
		|| message->FindString("name", &name) != B_OK || name[0] == '\0') {
		return std::string();
	}
	BEntry entry(&directory, true);
	BPath directoryPath;
	if (entry.GetPath(&directoryPath) != B_OK)
		return std::string();
	std::string path = directoryPath.Path();
	if (path.empty() || path.back() != '/')
		path += '/';
	// The name as the user typed it: no extension is added.
	return path + name;
}
