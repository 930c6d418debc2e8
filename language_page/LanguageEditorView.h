// The second page of the main window: edits one language data file, that is a language's
// name, its case sensitivity, the data file's version and the words of nine word sets.
#ifndef LANGUAGE_EDITOR_VIEW_H
#define LANGUAGE_EDITOR_VIEW_H

#include "language_page/LanguageWordSet.h"

#include "documents/DocumentCommands.h"

#include <app/Messenger.h>
#include <interface/View.h>
#include <support/SupportDefs.h>

#include <functional>
#include <string>
#include <vector>

class BCheckBox;
class BFile;
class BScrollBar;
class BMessage;
class BTextControl;
class BTextView;
class YTabView;

class LanguageEditorView : public BView {
public:
	// One word-set box; it marks the page changed on every edit of its text.
	class _TextView;

	// Adds the page to `tabView` as its last tab, "Language Editor", then builds its views:
	// the name "PHP 4.0", the version "1.00", the check box off, nine empty word sets. The
	// document has no file yet.
	explicit LanguageEditorView(YTabView* tabView);
	~LanguageEditorView() override;

	void MessageReceived(BMessage* message) override;

	// An empty document: no name, not case sensitive, version "1.00", empty word sets,
	// unchanged.
	void Clear();

	// Fills the page from a language data file. A file that is not one (or too large to be
	// read) leaves the page as it was; a damaged word-set record leaves the descriptor's
	// values shown. Either is reported in an alert. The page is unchanged after a file it
	// read, unless word sets had to be left out (a repeated identification, one outside 0 to
	// 8): one alert then says how many, and the page is changed.
	DocumentCommands::LoadResult Load(const BFile* file);
	// Writes the page into `file`. Other resources of the file are kept, unless `mode` asks
	// for a file that holds the page's two records only. A failure is reported in an alert and
	// leaves the page changed.
	status_t Save(BFile* file,
		DocumentCommands::SaveMode mode = DocumentCommands::SaveMode::kKeepOtherResources);
	// Whether `file` holds a language data file's descriptor record, which is what tells the
	// kind of a data file: the name of the file says nothing.
	static bool IsLanguageDataFile(const BFile* file);
	// Appends the words of the record for `set` in `wordSets` to `view`, each followed by one
	// blank. False when `wordSets` holds no record for `set`.
	bool OpenWordSet(const BMessage* wordSets, language_wordset set, BTextView* view);
	// A new record of the words of `view` (the caller deletes it), or null when its text is
	// empty.
	BMessage* MakeWordSet(const BTextView* view, language_wordset set) const;

	// Whether the window may close as far as this page is concerned; asks the user about
	// unsaved changes.
	bool QuitRequested();

	// Edits that were not saved: a field or box that undo and redo have not led back to its
	// saved text, the case box set otherwise than saved, or a document that no file holds.
	bool IsChanged() const;
	// The case rule that the word tools follow.
	bool IsCaseSensitive() const;
	// The likely mistakes that a save asks about, one description each.
	std::vector<std::string> Problems() const;
	// The document's file and panels.
	DocumentCommands* Document() const { return fDocument; }

private:
	friend struct LanguageEditorViewTestAccess;

	void _BuildWordSets(BView* background);
	void _BuildLanguageBox(BView* background);

	DocumentCommands::Page _DocumentPage();
	// Whether Load would show anything of `file`; says why not as Load would.
	bool _CanLoad(const BFile* file) const;
	// A word list (*.txt, *.xml, filetypes.*) read whole, and what then fills the page with it;
	// nothing after a failure, which was shown.
	std::function<void()> _PrepareImport(const char* path);

	void _DescriptorEdited();
	// Typing reaches the word-set boxes without a record through the window: the window hears
	// of changes so that its title can follow.
	void _MarkChanged();
	// The page as it is now is what was saved or loaded: undo and redo lead back to it.
	void _MarkSaved();
	// Every field and box without an undo history.
	void _ForgetUndo();

	// Ctrl+F in `view`: the find prompt, with `note` as its first line.
	void _AskFind(_TextView* view, const char* note = "");
	// F3 and Shift+F3 in `view`: the next or the previous copy of the word last found.
	void _FindAgain(_TextView* view, bool forward);
	// The prompt's word: found and selected in the box of the last Ctrl+F, or not.
	void _FindWord(const BMessage* message);
	// Selects the copy of the word after the selection (or before it), round the end of the
	// box; false when the box holds none.
	bool _SelectNextWord(_TextView* view, bool forward);
	// Scrolls the word sets so that the whole box of `view` is seen.
	void _ScrollToWordSet(const _TextView* view);
	// Every box with the caret before its first word, its first line shown.
	void _ShowStartOfWordSets();

	status_t _WriteFile(BFile* file, DocumentCommands::SaveMode mode) const;

	_TextView* fWordSetViews[kWordSetCount];
	BTextControl* fNameControl;
	BCheckBox* fCaseSensitiveBox;
	BTextControl* fVersionControl;
	BView* fWordSetContainer;
	BScrollBar* fWordSetScrollBar;
	DocumentCommands* fDocument;
	// A change that no undo takes back: the page shows more or less than its file.
	bool fChanged;
	bool fSavedCaseSensitive;
	bool fEditNoticePosted;
	// The word of the last find, the box it was asked in, and the prompt while it shows.
	std::string fFindWord;
	_TextView* fFindView;
	BMessenger fFindPrompt;
};

#endif
