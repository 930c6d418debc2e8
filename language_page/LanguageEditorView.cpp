#include "language_page/LanguageEditorView.h"

#include "language_page/LanguageEditorView_TextView.h"
#include "language_page/LanguageMessages.h"

#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Box.h>
#include <interface/Button.h>
#include <interface/CheckBox.h>
#include <interface/Font.h>
#include <interface/ScrollBar.h>
#include <interface/ScrollView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/Window.h>
#include <storage/File.h>

namespace {

const rgb_color kPanelColor = {216, 216, 216, 255};
const rgb_color kContainerColor = {225, 225, 225, 255};

const uint32 kBoxFlags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP;
const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;

// The word-set boxes stand one below the other, 100 high with 6 between them.
const float kWordSetHeight = 100;
const float kWordSetGap = 6;
const float kWordSetInset = 8;

const char* const kHelpText =
	"Enter words of this language to the boxes on the left. Spaces are used as separators. ";

} // namespace

LanguageEditorView::LanguageEditorView(YTabView* tabView)
	: BView(BRect(0, 0, 720, 500), "Quorin Language Editor", B_FOLLOW_ALL, 0),
	  fWordSetViews{},
	  fNameControl(nullptr),
	  fCaseSensitiveBox(nullptr),
	  fVersionControl(nullptr),
	  fWordSetContainer(nullptr),
	  fWordSetScrollBar(nullptr),
	  fDocument(nullptr),
	  fChanged(false)
{
	// Attached to the window before anything addresses messages to the page.
	tabView->AddTab(this, "Language Editor", -1);
	fDocument = new DocumentCommands(this, DocumentPage());

	BView* background = new BView(BRect(0, 0, 720, 500), nullptr, B_FOLLOW_NONE, 0);
	background->SetViewColor(kPanelColor);
	background->SetLowColor(kPanelColor);
	AddChild(background);

	BuildWordSets(background);
	BuildLanguageBox(background);
	BuildButtons(background);
}

LanguageEditorView::~LanguageEditorView()
{
	delete fDocument;
}

DocumentCommands::Page LanguageEditorView::DocumentPage()
{
	DocumentCommands::Page page;
	page.extension = "Language";
	page.saveText = ".Language";
	page.opensDroppedFiles = true;
	page.canLoad = [this](const BFile* file) { return CanLoad(file); };
	page.load = [this](const BFile* file) { return Load(file); };
	page.save = [this](BFile* file, bool replaceContent) { return Save(file, replaceContent); };
	page.clear = [this]() { Clear(); };
	page.isChanged = [this]() { return IsChanged(); };
	page.problems = [this]() { return Problems(); };
	page.importExtensions[0] = "txt";
	page.importExtensions[1] = "xml";
	page.importNamePrefix = "filetypes.";
	page.import = [this](const char* path) { return PrepareImport(path); };
	return page;
}

void LanguageEditorView::BuildWordSets(BView* background)
{
	BBox* leftBox = new BBox(BRect(10, 10, 495, 490), nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		kBoxFlags, B_FANCY_BORDER);
	background->AddChild(leftBox);

	// Room on the right for the scroll bar.
	BRect containerFrame = leftBox->Bounds();
	containerFrame.InsetBy(8, 8);
	containerFrame.right -= B_V_SCROLL_BAR_WIDTH;
	fWordSetContainer = new BView(containerFrame, nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
	fWordSetContainer->SetLowColor(kContainerColor);
	fWordSetContainer->SetViewColor(kContainerColor);
	BScrollView* scrollView = new BScrollView(nullptr, fWordSetContainer,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true, B_FANCY_BORDER);
	leftBox->AddChild(scrollView);

	BRect frame = fWordSetContainer->Bounds();
	frame.InsetBy(kWordSetInset, kWordSetInset);
	frame.bottom = frame.top + kWordSetHeight;
	for (int32 set = 0; set < kWordSetCount; set++) {
		fWordSetViews[set] = new _TextView(frame,
			wordset_label(static_cast<language_wordset>(set)), fWordSetContainer, this);
		frame.OffsetBy(0, kWordSetHeight + kWordSetGap);
	}

	// The container is as high as the visible part only; its scroll range reaches half the
	// last box's bottom beyond it, plus a margin.
	float lastBottom = fWordSetViews[kWordSetCount - 1]->Box()->Frame().bottom;
	fWordSetScrollBar = scrollView->ScrollBar(B_VERTICAL);
	fWordSetScrollBar->SetRange(0, lastBottom / 2 + 20);
	fWordSetScrollBar->SetSteps(15, kWordSetHeight + kWordSetGap);
}

void LanguageEditorView::BuildLanguageBox(BView* background)
{
	BBox* rightBox = new BBox(BRect(500, 16, 710, 415), nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		kBoxFlags, B_FANCY_BORDER);
	background->AddChild(rightBox);

	BBox* languageBox = new BBox(BRect(5, 5, 205, 172), nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		kBoxFlags, B_FANCY_BORDER);
	languageBox->SetLabel("Language");
	rightBox->AddChild(languageBox);

	fNameControl = new BTextControl(BRect(5, 12, 190, 30), nullptr, "Name (label):", "PHP 4.0",
		nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
	fNameControl->SetDivider(be_plain_font->StringWidth("Name (label): "));
	fNameControl->SetModificationMessage(new BMessage(kMsgDescriptorEdited));
	languageBox->AddChild(fNameControl);
	fNameControl->SetTarget(this);

	fCaseSensitiveBox = new BCheckBox(BRect(5, 37, 190, 54), nullptr,
		"Case sensitive language", new BMessage(kMsgDescriptorEdited),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
	languageBox->AddChild(fCaseSensitiveBox);
	fCaseSensitiveBox->SetTarget(this);

	fVersionControl = new BTextControl(BRect(5, 180, 140, 190), nullptr, "Data File version:",
		"1.00", nullptr, B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
	fVersionControl->SetDivider(be_plain_font->StringWidth("Data File version: "));
	fVersionControl->SetModificationMessage(new BMessage(kMsgDescriptorEdited));
	rightBox->AddChild(fVersionControl);
	fVersionControl->SetTarget(this);

	BTextView* help = new BTextView(BRect(15, 230, 193, 395), nullptr, BRect(0, 0, 178, 165),
		B_FOLLOW_ALL, B_WILL_DRAW);
	rightBox->AddChild(help);
	help->SetWordWrap(true);
	help->SetStylable(true);
	help->MakeSelectable(false);
	help->MakeEditable(false);
	help->SetLowColor(kPanelColor);
	help->SetViewColor(kPanelColor);
	help->SetText(kHelpText);
}

void LanguageEditorView::BuildButtons(BView* background)
{
	// The descriptions tell a screen reader's user which page's button this is.
	struct ButtonRow {
		BRect frame;
		const char* label;
		const char* description;
		uint32 what;
	};
	const ButtonRow buttons[] = {
		{BRect(508, 425, 603, 445), "New", "Start a new language data file", kMsgNewFile},
		{BRect(608, 425, 703, 445), "Open", "Open a language data file", kMsgOpenFile},
		{BRect(508, 455, 603, 475), "Save", "Save the language data file", kMsgSaveFile},
		{BRect(608, 455, 703, 475), "Save as", "Save the language data file under another name",
			kMsgSaveFileAs},
	};
	for (const ButtonRow& row : buttons) {
		BButton* button = new BButton(row.frame, nullptr, row.label, new BMessage(row.what),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, kControlFlags);
		background->AddChild(button);
		button->SetTarget(this);
		button->SetAccessibleDescription(row.description);
	}
}

void LanguageEditorView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgDescriptorEdited:
			DescriptorEdited();
			break;
		case kMsgNewFile:
			fDocument->New();
			break;
		case kMsgOpenFile:
			fDocument->Open();
			break;
		case kMsgSaveFile:
			fDocument->Save();
			break;
		case kMsgSaveFileAs:
			fDocument->SaveAs();
			break;
		case B_REFS_RECEIVED:
			fDocument->OpenRequested(message);
			break;
		case B_SAVE_REQUESTED:
			fDocument->SaveRequested(message);
			break;
		case B_SIMPLE_DATA:
			fDocument->Dropped(message);
			break;
		case B_CANCEL:
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}

bool LanguageEditorView::QuitRequested()
{
	return fDocument->QuitRequested();
}

void LanguageEditorView::DescriptorEdited()
{
	fChanged = true;
}

void LanguageEditorView::MarkChanged()
{
	if (fChanged)
		return;
	fChanged = true;
	if (BWindow* window = Window())
		window->PostMessage(kMsgDocumentChanged);
}

void LanguageEditorView::ScrollToWordSet(const _TextView* view)
{
	BRect box = view->Box()->Frame();
	BRect visible = fWordSetContainer->Bounds();
	// The least scroll that shows the whole box with the margin around it.
	float top = visible.top;
	if (box.top - kWordSetInset < visible.top)
		top = box.top - kWordSetInset;
	else if (box.bottom + kWordSetInset > visible.bottom)
		top = box.bottom + kWordSetInset - visible.Height();
	fWordSetScrollBar->SetValue(top);
}

void LanguageEditorView::ShowStartOfWordSets()
{
	for (_TextView* view : fWordSetViews) {
		view->Select(0, 0);
		view->ScrollToOffset(0);
	}
}

void LanguageEditorView::Clear()
{
	BTextView* name = fNameControl->TextView();
	name->Delete(0, name->TextLength());
	fCaseSensitiveBox->SetValue(B_CONTROL_OFF);
	fVersionControl->SetText("1.00");
	for (_TextView* view : fWordSetViews)
		view->Delete(0, view->TextLength());
	fChanged = false;
}
