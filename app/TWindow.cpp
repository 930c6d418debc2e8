#include "app/TWindow.h"

#include "documents/Alerts.h"
#include "app/PagesTabView.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentMessages.h"
#include "documents/PageLayout.h"
#include "documents/RFile.h"
#include "language_page/LanguageEditorView.h"
#include "tag_page/TagEditorView.h"
#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <storage/EntryRef.h>
#include <storage/File.h>
#include <storage/StorageDefs.h>
#include <support/Errors.h>

#include <string>
#include <vector>

namespace {

const char* const kEditorTitle = "Quorin Tag & Language Editor";
// Before the names of the files that a page already holding one did not open.
const char* const kNotOpenedText = "Each page holds one file at a time. Not opened: ";

// A document shortcut, for the page shown. The page's own code in "command" is what the
// page's button sends; a code of its own keeps a command that the page passes on from coming
// back to it.
const uint32 kMsgPageCommand = 'pcmd';

// Each program that runs beside another one sits this much further right and down, so that
// none hides another exactly.
const float kLaunchOffset = 24;
const int32 kLaunchPlaces = 8;

BRect window_frame()
{
	BRect frame(50, 25, 770, 550);
	int32 slot = be_app != nullptr ? be_app->LaunchSlot() : 0;
	float offset = kLaunchOffset * static_cast<float>(slot % kLaunchPlaces);
	frame.OffsetBy(offset, offset);
	return frame;
}

BMessage* page_command(uint32 command)
{
	BMessage* message = new BMessage(kMsgPageCommand);
	message->AddInt32("command", static_cast<int32>(command));
	return message;
}

} // namespace

TWindow::TWindow()
	: BWindow(window_frame(), kEditorTitle, B_FLOATING_WINDOW_LOOK,
		B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS,
		B_CURRENT_WORKSPACE),
	  fTagEditor(nullptr),
	  fLanguageEditor(nullptr),
	  fTabView(nullptr)
{
	fTabView = new PagesTabView(Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL, B_FOLLOW_ALL,
		B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
	fTabView->SetViewColor(kPanelColor);
	fTabView->SetAccessibleName("Pages");
	AddChild(fTabView);

	// Each page adds itself to the tab view as it is built.
	fTagEditor = new TagEditorView(fTabView);
	fTabView->AddDeferredTab("Language Editor",
		[this]() { fLanguageEditor = new LanguageEditorView(fTabView); });
	fTabView->SelectTab(0);

	AddShortcut('n', B_COMMAND_KEY, page_command(kMsgNewFile));
	AddShortcut('o', B_COMMAND_KEY, page_command(kMsgOpenFile));
	AddShortcut('s', B_COMMAND_KEY, page_command(kMsgSaveFile));
	AddShortcut('s', B_COMMAND_KEY | B_SHIFT_KEY, page_command(kMsgSaveFileAs));
	// A text field with something of its own to undo or redo takes these keys first.
	AddShortcut('z', B_COMMAND_KEY, page_command(kMsgUndo));
	AddShortcut('z', B_COMMAND_KEY | B_SHIFT_KEY, page_command(kMsgRedo));
	AddShortcut('y', B_COMMAND_KEY, page_command(kMsgRedo));
	// The same questions as the close button.
	AddShortcut('q', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED));
	_UpdateTitle();
}

TWindow::~TWindow()
{
}

LanguageEditorView* TWindow::LanguageEditor() const
{
	fTabView->BuildDeferredPages();
	return fLanguageEditor;
}

YTabView* TWindow::TabView() const
{
	return fTabView;
}

void TWindow::DispatchMessage(BMessage* message, BHandler* target)
{
	BWindow::DispatchMessage(message, target);
	// Every change of a document, and every change of the page shown, is made while the window
	// handles a record; edits that bypass the queue post kMsgDocumentChanged.
	_UpdateTitle();
}

void TWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgPageCommand:
			_ForwardToShownPage(static_cast<uint32>(message->GetInt32("command", 0)));
			break;
		case kMsgDocumentChanged:
			// The title follows in DispatchMessage.
			break;
		case B_REFS_RECEIVED:
			_OpenFiles(message);
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

bool TWindow::QuitRequested()
{
	// The language page is asked only when the tag page agreed. A page about to ask is shown
	// first, so that the question is seen beside the document it is about.
	if (fTagEditor->IsChanged())
		_ShowPage(fTagEditor);
	if (!fTagEditor->QuitRequested())
		return false;
	LanguageEditorView* languageEditor = LanguageEditor();
	if (languageEditor->IsChanged())
		_ShowPage(languageEditor);
	if (!languageEditor->QuitRequested())
		return false;
	be_app->PostMessage(B_QUIT_REQUESTED);
	return false;
}

void TWindow::_ShowPage(BView* page)
{
	long index = fTabView->FindTabByContent(page);
	if (index >= 0 && index != fTabView->SelectedTab())
		fTabView->SelectTab(index);
}

void TWindow::_UpdateTitle()
{
	BView* page = fTabView != nullptr ? fTabView->ItemAt(-1) : nullptr;
	DocumentCommands* document = nullptr;
	bool changed = false;
	if (page != nullptr && page == fTagEditor) {
		document = fTagEditor->Document();
		changed = fTagEditor->IsChanged();
	} else if (page != nullptr && page == fLanguageEditor) {
		// Shown, so built.
		document = fLanguageEditor->Document();
		changed = fLanguageEditor->IsChanged();
	}
	RFile* file = document != nullptr ? document->CurrentFile() : nullptr;
	const char* fileName = file != nullptr ? file->FileName() : nullptr;

	std::string title = kEditorTitle;
	if (fileName != nullptr || changed) {
		std::string name = fileName != nullptr ? fileName : "Untitled";
		if (document->IsReadOnly())
			name += " (read-only)";
		title = (changed ? "*" : "") + name + " – " + title;
	}
	if (title != Title())
		SetTitle(title.c_str());
}

void TWindow::_OpenFiles(const BMessage* message)
{
	struct File {
		entry_ref ref;
		BView* page;
		bool dataFile;
	};
	std::vector<File> files;
	entry_ref ref;
	for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++) {
		bool dataFile = false;
		BView* page = _PageForFile(ref, &dataFile);
		files.push_back({ref, page, dataFile});
	}
	if (files.empty())
		return;

	// Files that no page can read come first: each page says why on its own, and then still
	// stands as it started when a data file of its kind follows.
	for (const File& file : files) {
		if (!file.dataFile)
			_OpenOnPage(file.ref, file.page);
	}
	bool tagPageTaken = false;
	bool languagePageTaken = false;
	std::string notOpened;
	for (const File& file : files) {
		if (!file.dataFile)
			continue;
		bool& taken = file.page == fTagEditor ? tagPageTaken : languagePageTaken;
		if (taken) {
			notOpened += std::string(notOpened.empty() ? "" : ", ")
				+ (file.ref.name != nullptr ? file.ref.name : "");
			continue;
		}
		taken = true;
		_OpenOnPage(file.ref, file.page);
	}
	_ShowPage(files.front().page);
	// Named while the alert below waits.
	_UpdateTitle();
	if (!notOpened.empty()) {
		std::string text = kNotOpenedText + notOpened + ".";
		(new BAlert(kAlertTitle, text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL,
			 B_INFO_ALERT))
			->Go();
	}
}

void TWindow::_OpenOnPage(const entry_ref& ref, BView* page)
{
	// Shown while it opens, so that what the page says is seen beside it.
	_ShowPage(page);
	_UpdateTitle();
	BMessage open(B_REFS_RECEIVED);
	open.AddRef("refs", &ref);
	_DocumentOf(page)->OpenRequested(&open);
}

BView* TWindow::_PageForFile(const entry_ref& ref, bool* dataFile) const
{
	*dataFile = true;
	BFile file(&ref, B_READ_ONLY);
	if (file.InitCheck() == B_OK) {
		if (TagEditorView::IsTagDataFile(&file))
			return fTagEditor;
		if (LanguageEditorView::IsLanguageDataFile(&file))
			return LanguageEditor();
	}
	*dataFile = false;
	// Neither kind: the page that its name would make a user expect says why not.
	std::string name = ref.name != nullptr ? ref.name : "";
	const std::string languageExtension = ".Language";
	if (name.size() > languageExtension.size()
		&& name.compare(name.size() - languageExtension.size(), std::string::npos,
			   languageExtension) == 0) {
		return LanguageEditor();
	}
	return fTagEditor;
}

DocumentCommands* TWindow::_DocumentOf(BView* page) const
{
	if (page != nullptr && page == fLanguageEditor)
		return fLanguageEditor->Document();
	return fTagEditor->Document();
}

void TWindow::_ForwardToShownPage(uint32 command)
{
	// Through the queue, so that the page gets the command as it gets a button's.
	if (BView* page = fTabView->ItemAt(-1))
		PostMessage(command, page);
}
