// The document commands of an editor page: New, Open, Save and Save as, the replies of the
// page's open and save panels, a file dropped onto the page, and whether the page may close.
// Unsaved changes are never given up without the question "Do you want to save your
// changes?"; a save that fails stops whatever wanted to discard the document. A file becomes
// the document's file only when the page holds what it read from it: one that cannot be
// opened or holds no document leaves the page with the document and the file it had, and
// one that is damaged leaves what could be read of it without a file.
//
// The page keeps the document's content; the commands keep its file and the two panels, and
// call back into the page to read, write and empty the content and to learn whether it has
// unsaved changes.
#ifndef QUORIN_DOCUMENT_COMMANDS_H
#define QUORIN_DOCUMENT_COMMANDS_H

#include <support/SupportDefs.h>

#include <functional>
#include <string>
#include <vector>

struct entry_ref;
class BFile;
class BHandler;
class BMessage;
class ExtensionsFilePanel;
class RFile;

class DocumentCommands {
public:
	// What a page's load made of a file.
	enum class LoadResult {
		// The page holds the file's document.
		kLoaded,
		// The page shows what could be read of a damaged file, which is not the file's whole
		// document: saving into the file would overwrite what could not be read.
		kDamaged,
		// The file holds no document of the page's kind; the page is as it was.
		kNotLoaded,
	};

	// What a page's save does with what else the file holds.
	enum class SaveMode {
		// The file keeps its other resources: a save into the document's own file.
		kKeepOtherResources,
		// The file holds the page's records only: a save as.
		kReplaceContent,
	};

	// What the commands need of their page.
	struct Page {
		// The extension of the page's data files, without its dot: what the panels list.
		const char* extension = nullptr;
		// The name that the save panel offers.
		const char* saveText = nullptr;
		// Whether a file dropped onto the page is opened; otherwise a drop does nothing.
		bool opensDroppedFiles = false;
		// Whether a load of the file would show anything of it; when not, says why as the load
		// would. The page is left as it is.
		std::function<bool(const BFile* file)> canLoad;
		// Fills the page from the file, reporting its own failures. A file that holds no
		// document of the page's kind leaves the page as it was.
		std::function<LoadResult(const BFile* file)> load;
		// Writes the page into the file as `mode` says. A failure is reported by the page and
		// keeps its changes; B_OK when the file holds the page.
		std::function<status_t(BFile* file, SaveMode mode)> save;
		// Back to an empty, unchanged document.
		std::function<void()> clear;
		std::function<bool()> isChanged;
		// Likely mistakes in the document, one description each; a save asks about them
		// first. Unset: nothing to ask.
		std::function<std::vector<std::string>()> problems;

		// Files of other formats that the page imports: up to two more extensions that the
		// open panel lists, and a name prefix (Geany's "filetypes."), each without regard to
		// case. Such a file becomes a new, unsaved, changed document.
		const char* importExtensions[2] = {nullptr, nullptr};
		const char* importNamePrefix = nullptr;
		// Reads the file at the path, before anything of the document goes. On failure it
		// shows why and returns nothing; otherwise what fills the page with what was read.
		std::function<std::function<void()>(const char* path)> import;
	};

	// A Page whose load, save, clear and isChanged call the page's Load, Save, Clear and
	// IsChanged; the page fills in the rest.
	template <typename PageView>
	static Page PageOf(PageView* view)
	{
		Page page;
		page.load = [view](const BFile* file) { return view->Load(file); };
		page.save = [view](BFile* file, SaveMode mode) { return view->Save(file, mode); };
		page.clear = [view]() { view->Clear(); };
		page.isChanged = [view]() { return view->IsChanged(); };
		return page;
	}

	// `handler` (the page) receives the panels' replies; it must belong to its window by now.
	DocumentCommands(BHandler* handler, Page page);
	~DocumentCommands();

	// The page's MessageReceived hands each record here first: the buttons' commands, the
	// panels' replies, a drop, and a panel's cancel (which needs nothing). False when the
	// record is none of them and the page has to handle it.
	bool HandleMessage(BMessage* message);

	// The buttons.
	void New();
	void Open();
	void Save();
	void SaveAs();

	// B_REFS_RECEIVED: opens the first entry of "refs".
	void OpenRequested(const BMessage* message);
	// B_SAVE_REQUESTED: saves as the "name" in the "directory".
	void SaveRequested(const BMessage* message);
	// B_SIMPLE_DATA: opened as a file from the open panel, when the page opens dropped files.
	void Dropped(const BMessage* message);

	// True when the document may go: unchanged, or the user saved it or gave it up.
	bool QuitRequested();

	// Owned; null while the document has no file.
	RFile* CurrentFile() const { return fCurrentFile; }
	// The file may be read but not written: Save goes through the save panel.
	bool IsReadOnly() const;
	ExtensionsFilePanel* OpenPanel() const { return fOpenPanel; }
	ExtensionsFilePanel* SavePanel() const { return fSavePanel; }

private:
	DocumentCommands(const DocumentCommands&) = delete;
	DocumentCommands& operator=(const DocumentCommands&) = delete;

	// Asks the save question when the document has unsaved changes. True when the command
	// may go on and discard the document.
	bool _ChangesSettled();
	// Asks about the document's likely mistakes, when it holds any. True when the save may
	// go on.
	bool _ProblemsSettled();
	void _CloseFile();
	// Whether the file is one of the page's imports rather than one of its data files.
	bool _IsImport(const entry_ref& ref) const;
	void _Import(const entry_ref& ref);
	// Shows the panel in the folder of the document's file, or else the one last used for
	// the page's kind of file.
	void _ShowPanel(ExtensionsFilePanel* panel);
	// The folder of the document's file, for the panels of later runs.
	void _RememberFolder();
	// A new RFile for the file the page is to open, or null after the failure was shown
	// (the document keeps its own file).
	RFile* _OpenDocumentFile(const entry_ref& ref);
	// The path chosen in the save panel; empty when the reply does not name one.
	static std::string _SavePath(const BMessage* message);

	Page fPage;
	RFile* fCurrentFile;
	ExtensionsFilePanel* fOpenPanel;
	ExtensionsFilePanel* fSavePanel;
};

#endif
