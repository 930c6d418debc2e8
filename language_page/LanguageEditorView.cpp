/*
 * Builds the page that edits a language data file, answers its messages and tells whether it holds
 * unsaved edits. The constructor adds the page to the tab view, creates fDocument, builds the
 * controls and takes the saved state last. MessageReceived offers each message to fDocument first
 * and handles only what is left. The word-set boxes call the page directly: edits arrive in
 * _MarkChanged, Ctrl+F in _AskFind and F3 in _FindAgain. The find methods share fFindWord and
 * fFindView, so a word asked for once can be repeated in another box.
 */
#include "language_page/LanguageEditorView.h"

#include "language_page/LanguageEditorView_TextView.h"
#include "language_page/LanguageMessages.h"
#include "language_page/WordFindWindow.h"
#include "text/WordLists.h"

#include "documents/PageLayout.h"
#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Box.h>
#include <interface/CheckBox.h>
#include <interface/Font.h>
#include <interface/ScrollBar.h>
#include <interface/ScrollView.h>
#include <interface/TextControl.h>
#include <interface/TextView.h>
#include <interface/Window.h>
#include <storage/File.h>

#include <string_view>

namespace {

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
	  fChanged(false),
	  fSavedCaseSensitive(false),
	  fEditNoticePosted(false),
	  fFindView(nullptr)
{
	// Attached to the window before anything addresses messages to the page.
	tabView->AddTab(this, "Language Editor", -1);
	// The problems callback in this record reads the check box and the word-set boxes, which are
	// still null here, so it must not run before the builders below are done.
	fDocument = new DocumentCommands(this, _DocumentPage());

	BView* background = new BView(BRect(0, 0, 720, 500), nullptr, B_FOLLOW_NONE, 0);
	background->SetViewColor(kPanelColor);
	background->SetLowColor(kPanelColor);
	AddChild(background);

	_BuildWordSets(background);
	_BuildLanguageBox(background);
	add_document_buttons(background, this, "language data file");
	// Comes after the builders because it walks both fields and every box. The preset name and
	// version become the saved state, so a fresh page counts as unchanged.
	_MarkSaved();
}

LanguageEditorView::~LanguageEditorView()
{
	// Runs while the child views still exist: BView's destructor deletes those afterwards.
	delete fDocument;
}

DocumentCommands::Page LanguageEditorView::_DocumentPage()
{
	// The callbacks set below capture this page, so the record must not be used once the page is
	// gone.
	DocumentCommands::Page page = DocumentCommands::PageOf(this);
	page.extension = "Language";
	page.saveText = ".Language";
	page.opensDroppedFiles = true;
	page.canLoad = [this](const BFile* file) { return _CanLoad(file); };
	page.problems = [this]() { return Problems(); };
	page.importExtensions[0] = "txt";
	page.importExtensions[1] = "xml";
	page.importNamePrefix = "filetypes.";
	page.import = [this](const char* path) { return _PrepareImport(path); };
	return page;
}

void LanguageEditorView::_BuildWordSets(BView* background)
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
		// The box adds itself to the container in its constructor. Its index is also its set
		// number, which the import and Problems rely on.
		fWordSetViews[set] = new _TextView(frame,
			wordset_label(static_cast<language_wordset>(set)), fWordSetContainer, this);
		frame.OffsetBy(0, kWordSetHeight + kWordSetGap);
	}

	// The container is as high as the visible part only; its scroll range reaches half the
	// last box's bottom beyond it, plus a margin.
	float lastBottom = fWordSetViews[kWordSetCount - 1]->Box()->Frame().bottom;
	fWordSetScrollBar = scrollView->ScrollBar(B_VERTICAL);
	// With these sizes the last box ends at 8 + 8 * 106 + 100 = 956, so the range ends at 956 / 2
	// + 20 = 498. The visible part is 464 high and then reaches 962, just past that box.
	fWordSetScrollBar->SetRange(0, lastBottom / 2 + 20);
	// The large step is the distance from one box's top to the next, so a page step moves by
	// exactly one word set.
	fWordSetScrollBar->SetSteps(15, kWordSetHeight + kWordSetGap);
}

void LanguageEditorView::_BuildLanguageBox(BView* background)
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
	// Measured with a trailing blank that the label itself lacks, which leaves a gap before the
	// field.
	fNameControl->SetDivider(be_plain_font->StringWidth("Name (label): "));
	fNameControl->SetModificationMessage(new BMessage(kMsgDescriptorEdited));
	languageBox->AddChild(fNameControl);
	// A control's default target is its window; without this the message would not come to the
	// page.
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

	add_help_text(rightBox, kHelpText);
}

void LanguageEditorView::MessageReceived(BMessage* message)
{
	// What fDocument takes never reaches the switch, so the codes below must differ from those it
	// handles.
	if (fDocument->HandleMessage(message))
		return;
	switch (message->what) {
		case kMsgDescriptorEdited:
			_DescriptorEdited();
			break;
		case kMsgFindWord:
			_FindWord(message);
			break;
		case kMsgWordSetEdited:
			// The window's title follows once this record is handled.
			fEditNoticePosted = false;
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

void LanguageEditorView::_DescriptorEdited()
{
	// Nothing to keep: IsChanged compares with the saved state, and the window's title follows
	// this record.
}

void LanguageEditorView::_MarkChanged()
{
	// An undo or redo is in the middle of its edits here: the state is judged once the
	// notice is handled.
	if (fEditNoticePosted)
		return;
	BWindow* window = Window();
	if (window == nullptr)
		return;
	// At most one notice is under way: a replacement that deletes and then inserts calls this
	// twice but posts once. The flag stays false when posting fails, so the next edit tries again.
	fEditNoticePosted = window->PostMessage(kMsgWordSetEdited, this) == B_OK;
}

bool LanguageEditorView::IsChanged() const
{
	// fChanged covers what a comparison cannot see: after an import every text is marked saved,
	// yet no file holds it.
	if (fChanged || IsCaseSensitive() != fSavedCaseSensitive)
		return true;
	if (!fNameControl->TextView()->IsAtSaved() || !fVersionControl->TextView()->IsAtSaved())
		return true;
	for (const _TextView* view : fWordSetViews) {
		if (!view->IsAtSaved())
			return true;
	}
	return false;
}

bool LanguageEditorView::IsCaseSensitive() const
{
	return fCaseSensitiveBox->Value() == B_CONTROL_ON;
}

// Leaves fChanged alone, which callers set themselves: Clear to false, the import to true.
void LanguageEditorView::_MarkSaved()
{
	fNameControl->TextView()->MarkSaved();
	fVersionControl->TextView()->MarkSaved();
	for (_TextView* view : fWordSetViews)
		view->MarkSaved();
	fSavedCaseSensitive = IsCaseSensitive();
}

void LanguageEditorView::_ForgetUndo()
{
	fNameControl->TextView()->ForgetUndo();
	fVersionControl->TextView()->ForgetUndo();
	for (_TextView* view : fWordSetViews)
		view->ForgetUndo();
}

void LanguageEditorView::_AskFind(_TextView* view, const char* note)
{
	// Set even while a prompt is open, so that its next Find searches the box asked last.
	fFindView = view;
	// The messenger turns invalid when the prompt closes, so Cancel needs no notice to the page.
	if (fFindPrompt.IsValid()) {
		// One prompt at a time: it only says why it is asked again.
		if (note[0] == '\0')
			return;
		BMessage noted(kMsgWordNotFound);
		noted.AddString("word", fFindWord.c_str());
		noted.AddString("set", view->Box()->Label());
		fFindPrompt.SendMessage(&noted);
		return;
	}
	BWindow* window = Window();
	if (window == nullptr)
		return;
	WordFindWindow* prompt = new WordFindWindow(window->Frame(), fFindWord.c_str(), note,
		BMessenger(this));
	// Taken before Show: from then on the prompt runs in its own thread and may be closed and
	// deleted at any time.
	fFindPrompt = BMessenger(prompt);
	prompt->Show();
}

void LanguageEditorView::_FindAgain(_TextView* view, bool forward)
{
	if (fFindWord.empty()) {
		_AskFind(view);
		return;
	}
	fFindView = view;
	if (_SelectNextWord(view, forward))
		return;
	// For the word foo in the first box this reads "foo" is not in Keywords. A Find from that
	// prompt searches forward, even if Shift+F3 led to it.
	std::string note = "\"" + fFindWord + "\" is not in " + view->Box()->Label() + ".";
	_AskFind(view, note.c_str());
}

void LanguageEditorView::_FindWord(const BMessage* message)
{
	// Stored before the search, so F3 repeats the word even after a miss.
	fFindWord = message->GetString("word", "");
	_TextView* view = fFindView;
	if (view == nullptr)
		return;
	if (_SelectNextWord(view, true)) {
		fFindPrompt.SendMessage(B_QUIT_REQUESTED);
		// Dropped at once, because the prompt closes in its own thread. Until it is gone the
		// messenger would still be valid, and a new Ctrl+F would take the prompt for open.
		fFindPrompt = BMessenger();
		if (BWindow* window = Window())
			window->Activate();
		view->MakeFocus(true);
		return;
	}
	BMessage notFound(kMsgWordNotFound);
	notFound.AddString("word", fFindWord.c_str());
	notFound.AddString("set", view->Box()->Label());
	fFindPrompt.SendMessage(&notFound);
}

bool LanguageEditorView::_SelectNextWord(_TextView* view, bool forward)
{
	int32 start = 0;
	int32 end = 0;
	view->GetSelection(&start, &end);
	// Starting at the far edge of the selection skips the copy already selected. In "if for if"
	// with 0 to 2 selected, forward starts at 2 and selects 7 to 9.
	int32 found = find_word(std::string_view(view->Text(), static_cast<size_t>(view->TextLength())),
		fFindWord, forward ? end : start, forward, IsCaseSensitive());
	if (found < 0)
		return false;
	// Both numbers count bytes, as BTextView's offsets do: a word with one two-byte letter is one
	// longer than its letters.
	view->Select(found, found + static_cast<int32>(fFindWord.size()));
	view->ScrollToSelection();
	_ScrollToWordSet(view);
	return true;
}

void LanguageEditorView::_ScrollToWordSet(const _TextView* view)
{
	// Example: the fifth box spans 432 to 532. With 0 to 464 visible its lower edge is cut off, so
	// top becomes 532 + 8 - 464 = 76. A box already in sight with its margins leaves the value as
	// it is.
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

void LanguageEditorView::_ShowStartOfWordSets()
{
	for (_TextView* view : fWordSetViews) {
		view->Select(0, 0);
		// Select moves only the caret, not the visible part.
		view->ScrollToOffset(0);
	}
}

// The deletions count as edits and may post a notice. It is handled after this returns, when
// fChanged and the saved state are already reset, so the page is then judged unchanged. The last
// find word is kept.
void LanguageEditorView::Clear()
{
	BTextView* name = fNameControl->TextView();
	name->Delete(0, name->TextLength());
	fCaseSensitiveBox->SetValue(B_CONTROL_OFF);
	fVersionControl->SetText("1.00");
	for (_TextView* view : fWordSetViews)
		view->Delete(0, view->TextLength());
	// A new document starts without a history, even where nothing was deleted.
	_ForgetUndo();
	fChanged = false;
	_MarkSaved();
}
