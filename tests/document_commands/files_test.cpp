// The files behind the documents: files that cannot be opened, files that hold no document,
// saving as onto files that exist, saves that fail, the panels as the user sees them, and
// files dropped onto a page.
#include "DocumentTestSupport.h"
#include "FileDialogDriver.h"

#include <interface/TextControl.h>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace quorin_test;

namespace {

// The tests put files into a scratch directory, send the page the records that its buttons, panels
// and drops would send, and then compare four things: the alerts raised, the content shown, the
// changed flag with the current path, and the bytes or names left on disk. Tests that need lowered
// rights or a file size limit do the risky part in a child process, because neither could be
// undone in the test program itself. The child hands its verdict back as an exit code.
class FilesTest : public DocumentTest {
protected:
	// A document with a file and unsaved changes, as most failures find it.
	void StartWithChanges()
	{
		// Loops call this once per case, so it first drops what the previous case left. Reset
		// answers the save question with No.
		Reset();
		WriteDataFile(Path("current"), "current words");
		OpenFile(Path("current"));
		// Checked before the edit, so that a failed set-up is not mistaken for a page that lost
		// its file.
		ASSERT_EQ(CurrentPath(), Path("current"));
		Edit("unsaved words");
	}

	// Goes with StartWithChanges, or with an Edit to the same "unsaved words". Pass "" where the
	// page is expected to have let go of its file, as after a failed open.
	void ExpectKept(const std::string& file)
	{
		EXPECT_EQ(Content(), "unsaved words");
		EXPECT_TRUE(IsChanged());
		EXPECT_EQ(CurrentPath(), file);
	}
};

// Every test runs once for each page, and the page's name ends the test's name, as in
// Pages/FilesTest.<test>/tag.
INSTANTIATE_TEST_SUITE_P(Pages, FilesTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(FilesTest, AFileThatCannotBeOpenedIsReportedAndTheContentStays)
{
	// Path adds the page's extension, so the directory looks like a data file by its name, for
	// example folder.Tag. Only its being a directory can make the open fail.
	mkdir(Path("folder").c_str(), 0755);
	entry_ref missing(scratch.Path().c_str(), Name("missing").c_str());
	entry_ref folder(scratch.Path().c_str(), Name("folder").c_str());
	struct Case {
		const char* what;
		const entry_ref* ref;
	};
	// The null entry stands for a message that has the right code but no "refs" field.
	const Case cases[] = {
		{"a missing file", &missing},
		{"a directory", &folder},
		{"a record without a reference", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		StartWithChanges();
		BMessage message(B_REFS_RECEIVED);
		if (c.ref != nullptr)
			message.AddRef("refs", c.ref);
		// No question first: nothing would replace the document.
		AnswerQuestions answers(kCancel);
		Send(&message);
		// The whole list is compared, so a save question before the alert would fail the case as
		// well.
		EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kCouldNotOpen});
		// The page keeps what it shows, but not the file.
		ExpectKept("");
	}
}

TEST_P(FilesTest, AReadOnlyFileOpensForViewingAndSavesThroughThePanel)
{
	// Permission bits do not stop root, so the page tries it as another user.
	chmod(scratch.Path().c_str(), 0755);
	std::string locked = Path("locked");
	WriteDataFile(locked, "locked words");
	// The mode is lowered only after the file is written, and the file stays readable to others
	// for the child's sake.
	chmod(locked.c_str(), 0444);
	StartWithChanges();
	BMessage message = Refs(locked);
	BMessage save(kMsgSaveFile);
	BMessage newFile(kMsgNewFile);
	BView* page = Page();
	// A failed expectation in a forked child would be recorded only in the child's memory. Each
	// check therefore returns its own number, and the comparison with 0 in the parent shows which
	// one failed.
	int code = storage_test::RunInChild([&]() {
		if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		// Proves the precondition: if this user could still write the file, the checks below would
		// say nothing about read-only files.
		if (BFile(locked.c_str(), B_READ_WRITE).InitCheck() == B_OK)
			return 10; // writable after all
		{
			// No lets the open go ahead and discards "unsaved words". The inner scope ends this
			// responder before the next one is installed.
			AnswerQuestions answers(kNo);
			// Handled in place: a forked child runs no event loop of its own.
			page->MessageReceived(&message);
			if (texts_of(answers.records) != std::vector<std::string>{kSaveQuestion})
				return 11;
		}
		if (Content() != "locked words" || IsChanged() || CurrentPath() != locked
			|| !Document()->IsReadOnly())
			return 12;
		Edit("viewed words");
		// Save cannot write into the file, so it has to end in the Save panel with the changes
		// still unsaved.
		page->MessageReceived(&save);
		if (!Document()->SavePanel()->IsShowing() || !IsChanged())
			return 13;
		// Hidden again so that the panel seen after the next message can only have been shown by
		// that message.
		Document()->SavePanel()->Hide();
		{
			// "Yes" to the question cannot save into the file either.
			AnswerQuestions answers(kYes);
			// New asks first, and Yes leads to the panel again. "viewed words" must still be
			// there, since nothing has been saved yet.
			page->MessageReceived(&newFile);
			if (!Document()->SavePanel()->IsShowing() || Content() != "viewed words")
				return 14;
		}
		return ReadDataFile(locked) == "locked words" ? 0 : 15;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot become another user";
	EXPECT_EQ(code, 0);
}

TEST_P(FilesTest, AFileWithoutADocumentStaysTheFileButASaveCannotTouchIt)
{
	const std::string foreign = Path("foreign");
	const std::string bytes = "plain text, no resources";
	// Raw bytes without any resource structure, unlike the files that WriteDataFile makes.
	storage_test::WriteBytes(foreign, bytes);
	{
		AnswerQuestions answers(kYes);
		OpenFile(foreign);
		// The expected alerts depend on the page: two in a row for the tag page, one for the
		// language page.
		EXPECT_EQ(texts_of(answers.records), Kind().notADataFile);
	}
	// The page takes the path although it could read no document from it. That is why the Save
	// below aims at this file.
	EXPECT_EQ(CurrentPath(), foreign);
	EXPECT_FALSE(IsChanged());

	Edit("unsaved words");
	AnswerQuestions answers(kYes);
	Send(kMsgSaveFile);
	EXPECT_EQ(texts_of(answers.records),
		std::vector<std::string>{"Could not save the file. It is not a data file, so it was "
								 "left as it was."});
	// Compared byte for byte, because a refused save must not even add resources to the file.
	EXPECT_EQ(storage_test::ReadBytes(foreign), bytes);
	ExpectKept(foreign);

	// Save as is the way out, onto that very file too.
	SaveAs(scratch.Path(), Name("foreign"));
	// ReadDataFile returns "?" unless both of the page's records can be read, so this also shows
	// that the plain text gave way to a real data file.
	EXPECT_EQ(ReadDataFile(foreign), "unsaved words");
	EXPECT_FALSE(IsChanged());
}

TEST_P(FilesTest, SaveAsLeavesOnlyThePagesRecordsWhileSaveKeepsTheRest)
{
	const std::string kept = "kept by another program";
	struct Case {
		const char* what;
		bool saveAs;
		bool resourceFile;
		bool keepsOther;
	};
	const Case cases[] = {
		{"Save as onto a data file", true, true, false},
		{"Save as onto a file that is no resource file", true, false, false},
		{"Save into the document's file", false, true, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Reset();
		const std::string target = Path("target");
		if (c.resourceFile) {
			// Besides the foreign resource, the target holds a descriptor of the single byte "x",
			// which is no flattened message. The save must replace it for ReadDataFile to succeed
			// later.
			WriteResources(target, {{5, "note", kept, 'TEXT'}, {0, DescriptorName(), "x"}});
		} else {
			storage_test::WriteBytes(target, kept);
		}
		// Installed before the file is opened, so that alerts about its missing records land here.
		// This test does not check them.
		AnswerQuestions answers(kYes);
		if (c.saveAs) {
			Edit("saved words");
			SaveAs(scratch.Path(), Name("target"));
		} else {
			// Writes the target afresh with the foreign resource alone. It is a resource file
			// without a document, and unlike plain text it can be saved into.
			WriteResources(target, {{5, "note", kept, 'TEXT'}});
			OpenFile(target);
			Edit("saved words");
			Send(kMsgSaveFile);
		}
		EXPECT_FALSE(IsChanged());
		EXPECT_EQ(CurrentPath(), target);
		EXPECT_EQ(ReadDataFile(target), "saved words");
		std::vector<std::string> expected = {
			std::to_string(B_MESSAGE_TYPE) + "/0/" + DescriptorName(),
			std::to_string(B_MESSAGE_TYPE) + "/1/" + ContentName()};
		// Types are compared as decimal text. 'TEXT' is 0x54455854, so the entry reads
		// "1413830740/5/note". The order counts too: the foreign resource is expected ahead of the
		// page's two.
		if (c.keepsOther)
			expected.insert(expected.begin(), std::to_string('TEXT') + "/5/note");
		EXPECT_EQ(ResourceList(target), expected);
		unlink(target.c_str());
	}
}

TEST_P(FilesTest, ASaveAsThatCannotBeDoneKeepsTheDocumentAndItsFile)
{
	mkdir(Path("folder").c_str(), 0755);
	struct Case {
		const char* what;
		BMessage reply;
		const char* reason;
	};
	// Built by hand because SaveReply puts a name into every message.
	BMessage noName(B_SAVE_REQUESTED);
	entry_ref directory;
	ASSERT_EQ(get_ref_for_path(scratch.Path().c_str(), &directory), B_OK);
	noName.AddRef("directory", &directory);
	BMessage missingDirectory(B_SAVE_REQUESTED);
	entry_ref gone(scratch.Path().c_str(), "gone");
	missingDirectory.AddRef("directory", &gone);
	missingDirectory.AddString("name", Name("x").c_str());
	const Case cases[] = {
		{"the name of a directory", SaveReply(scratch.Path(), Name("folder").c_str()),
			"A folder has that name."},
		{"a directory that does not exist", missingDirectory, "Its folder does not exist."},
		{"no name", noName, "No file was named."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		StartWithChanges();
		// Taken after StartWithChanges, so that current's own file is part of the list and any
		// further entry must come from the failed save.
		std::set<std::string> before = storage_test::Listing(scratch.Path());
		AnswerQuestions answers(kYes);
		// Send takes a pointer to a message it may change, while the cases are const, so each run
		// sends a copy.
		BMessage reply = c.reply;
		Send(&reply);
		EXPECT_EQ(texts_of(answers.records),
			std::vector<std::string>{kCouldNotSave + std::string(" ") + c.reason});
		ExpectKept(Path("current"));
		EXPECT_EQ(storage_test::Listing(scratch.Path()), before);
		EXPECT_EQ(ReadDataFile(Path("current")), "current words");
	}
}

TEST_P(FilesTest, ASaveAsThatFailsHalfWayLeavesEveryFileAsItWas)
{
	// In a child whose files may not grow past a few bytes, as on a full disk.
	const std::string existing = Path("existing");
	// All files are written before the child starts, since under its limit even this set-up would
	// fail.
	WriteDataFile(existing, "existing words");
	const std::string existingBytes = storage_test::ReadBytes(existing);
	StartWithChanges();
	BView* page = Page();
	BMessage ontoExisting = SaveReply(scratch.Path(), Name("existing").c_str());
	BMessage newFile = SaveReply(scratch.Path(), Name("new").c_str());
	const std::string newPath = Path("new");
	const std::set<std::string> listing = {Name("current"), Name("existing")};
	int code = storage_test::RunInChild([&]() {
		// By default SIGXFSZ ends the process at the first write past the limit. Ignored, it lets
		// the write fail with an error that the page can report.
		signal(SIGXFSZ, SIG_IGN);
		// Soft and hard limit are both 16 bytes, too few for any data file. The limit holds for
		// the child alone.
		struct rlimit limit = {16, 16};
		if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
			return storage_test::kChildSkip;
		for (BMessage* reply : {&ontoExisting, &newFile}) {
			AnswerQuestions answers(kYes);
			page->MessageReceived(reply);
			if (texts_of(answers.records)
				!= std::vector<std::string>{"Could not save the file. It would be larger than "
											"the system allows."})
				return 10;
			if (!IsChanged() || CurrentPath() != Path("current"))
				return 11;
		}
		// The bytes must be identical, so a target that was truncated or half written before the
		// failure is caught.
		if (storage_test::ReadBytes(existing) != existingBytes)
			return 12;
		// The file made for the save went with it.
		if (access(newPath.c_str(), F_OK) == 0)
			return 13;
		// Only the two files from the set-up may remain, which also rules out a leftover temporary
		// file under another name.
		if (storage_test::Listing(scratch.Path())
			!= listing)
			return 14;
		return 0;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot limit the file size";
	EXPECT_EQ(code, 0);
}

TEST_P(FilesTest, NothingIsSavedIntoADirectoryThatCannotBeWritten)
{
	// Permission bits do not stop root, so the page saves as another user. The file itself
	// may be written; its directory may not, and a save replaces the file through it.
	chmod(scratch.Path().c_str(), 0755);
	const std::string locked = scratch / "locked";
	ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
	const std::string document = locked + "/" + Name("document");
	WriteDataFile(document, "current words");
	// Everyone may write the file, so a refusal can only come from its directory.
	chmod(document.c_str(), 0666);
	OpenFile(document);
	ASSERT_EQ(CurrentPath(), document);
	Edit("unsaved words");
	// The directory is closed last, because the document had to be created in it and opened first.
	chmod(locked.c_str(), 0555);
	const std::string bytes = storage_test::ReadBytes(document);
	BView* page = Page();
	BMessage save(kMsgSaveFile);
	BMessage saveAs = SaveReply(locked, Name("new").c_str());
	int code = storage_test::RunInChild([&]() {
		// Real, effective and saved user ids change together, so the child keeps no way back to
		// root. Without root to begin with, the user stays as it is.
		if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		// Save names the document's folder; Save as made no file there, so it has none to name.
		const std::string reasons[] = {"You do not have permission to write in \"" + locked
				+ "\".",
			"You do not have permission to write there."};
		// Walks the reasons in step with the messages: save takes reasons[0], which names the
		// folder, and saveAs takes reasons[1]. The two lists must keep the same order.
		int index = 0;
		for (BMessage* message : {&save, &saveAs}) {
			AnswerQuestions answers(kYes);
			page->MessageReceived(message);
			if (texts_of(answers.records)
				!= std::vector<std::string>{kCouldNotSave + (" " + reasons[index++])})
				return 10;
			if (!IsChanged() || CurrentPath() != document)
				return 11;
		}
		if (storage_test::ReadBytes(document) != bytes)
			return 12;
		// The document alone may be left: neither the new file nor a temporary one.
		if (storage_test::Listing(locked) != std::set<std::string>{Name("document")})
			return 13;
		return 0;
	});
	if (code == storage_test::kChildSkip)
		GTEST_SKIP() << "cannot become another user";
	EXPECT_EQ(code, 0);
}

TEST_P(FilesTest, TheSavedPathIsTheDirectoryAndTheNameAsTyped)
{
	// Deeper than a path buffer of a thousand bytes would hold.
	std::string deep = scratch.Path();
	// mkdir makes one level at a time. Six levels add 6 × 201 = 1206 bytes, slashes included, to
	// the scratch path, while each name stays at 200 bytes, within the usual limit of 255 for one
	// name.
	for (int level = 0; level < 6; level++) {
		deep += "/" + std::string(200, static_cast<char>('a' + level));
		ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
	}
	ASSERT_GT(deep.size(), 1200u);
	struct Case {
		std::string directory;
		std::string name;
	};
	// The last name has blanks and a two-byte UTF-8 letter, so a path cut at a blank or converted
	// to another encoding would show.
	const Case cases[] = {
		{deep, Name("deep")},
		// No extension is added.
		{scratch.Path(), "plain"},
		{scratch.Path(), Name("with space and \xC3\xBC")},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Edit("typed words");
		AnswerQuestions answers(kYes);
		SaveAs(c.directory, c.name);
		std::string path = c.directory + "/" + c.name;
		// Saving under new names raises no alert at all, not even the save question, although the
		// document is changed.
		EXPECT_TRUE(answers.records.empty());
		EXPECT_EQ(CurrentPath(), path);
		EXPECT_EQ(ReadDataFile(path), "typed words");
		EXPECT_FALSE(IsChanged());
	}
	// The name without an extension must not have produced a second file such as plain.Tag beside
	// it.
	EXPECT_FALSE(BEntry(Path("plain").c_str()).Exists());
}

TEST_P(FilesTest, ThePanelsListThePagesFilesAndReplyToThePage)
{
	const std::string extension = Kind().extension;
	std::string lower = extension;
	for (char& c : lower)
		c = static_cast<char>(tolower(c));
	const char* other = IsTagPage() ? "Language" : "Tag";
	mkdir((scratch / "folder").c_str(), 0755);
	// Empty files are enough, as the panels go by name. On the tag page a.Tag, b.tag and c.Tags
	// match, while d.Language, e.txt and a file called just Tag, without a dot, do not.
	for (std::string name : {"a." + extension, "b." + lower, "c." + extension + "s",
			 "d." + std::string(other), std::string("e.txt"), extension})
		storage_test::WriteBytes(scratch / name, "");
	WriteDataFile(Path("words"), "listed words");
	entry_ref directory;
	ASSERT_EQ(get_ref_for_path(scratch.Path().c_str(), &directory), B_OK);
	// Directories, and the files whose extension begins with the page's in any case.
	std::set<std::string> listing = {
		"folder", "a." + extension, "b." + lower, "c." + extension + "s", Name("words")};

	AnswerQuestions answers(kYes);
	ExtensionsFilePanel* savePanel = Document()->SavePanel();
	// The directory is set before the panel is shown, so the listing is that of the scratch
	// directory.
	savePanel->SetPanelDirectory(&directory);
	FileDialogDriver save(savePanel);
	Edit("typed words");
	Send(kMsgSaveFileAs);
	ASSERT_TRUE(savePanel->IsShowing());
	// The name field starts with the bare extension, such as ".Tag", for the user to type in front
	// of.
	EXPECT_EQ(save.NameField()->text().toStdString(), "." + extension);
	EXPECT_TRUE(save.WaitForListing(listing));
	save.Choose(QString::fromStdString(Name("saved")));
	// The choice comes back to the page as a message, so the test waits for the new path before it
	// reads the file.
	ASSERT_TRUE(RunUntil([&] { return CurrentPath() == Path("saved"); }));
	EXPECT_EQ(ReadDataFile(Path("saved")), "typed words");
	EXPECT_FALSE(savePanel->IsShowing());

	ExtensionsFilePanel* openPanel = Document()->OpenPanel();
	openPanel->SetPanelDirectory(&directory);
	FileDialogDriver open(openPanel);
	Send(kMsgOpenFile);
	ASSERT_TRUE(openPanel->IsShowing());
	// The file just saved lies in the same directory and must now be listed by the Open panel.
	listing.insert(Name("saved"));
	EXPECT_TRUE(open.WaitForListing(listing));
	open.Choose(QString::fromStdString(Name("words")));
	ASSERT_TRUE(RunUntil([&] { return CurrentPath() == Path("words"); }));
	EXPECT_EQ(Content(), "listed words");
	// No question came before the open either, because the save had left the document unchanged.
	EXPECT_TRUE(answers.records.empty());
	// The other page's panels stayed where they were.
	EXPECT_FALSE(OtherDocument()->SavePanel()->IsShowing());
	EXPECT_FALSE(OtherDocument()->OpenPanel()->IsShowing());
}

TEST_P(FilesTest, AFileDroppedOntoThePageOrItsViews)
{
	// Each page opens its own kind, whatever view the file lands on.
	const std::string dropped = Path("dropped");
	WriteDataFile(dropped, "dropped words");
	struct Case {
		const char* what;
		BView* target;
		bool withFile;
	};
	BView* background = Page()->ChildAt(0);
	TagEditorView* tags = window->TagEditor();
	LanguageEditorView* language = window->LanguageEditor();
	const Case tagCases[] = {
		{"a file onto the background", background, true},
		{"a file onto the tag list", TagEditorViewTestAccess::TagList(tags), true},
		{"a file onto the page", tags, true},
		{"text onto the background", background, false},
	};
	const Case languageCases[] = {
		{"a file onto the background", background, true},
		{"a file onto a word-set box", language->WordSetView(WORDSET_CUSTOM_3), true},
		{"a file onto the name field", language->NameControl(), true},
		// Text dropped where no text view takes it.
		{"text onto the background", background, false},
	};
	// Both arrays need the same number of entries. With different lengths the conditional would
	// yield a pointer, which a range-based for cannot walk.
	for (const Case& c : IsTagPage() ? tagCases : languageCases) {
		SCOPED_TRACE(c.what);
		StartWithChanges();
		BMessage drop(B_SIMPLE_DATA);
		if (c.withFile) {
			entry_ref ref;
			ASSERT_EQ(get_ref_for_path(dropped.c_str(), &ref), B_OK);
			drop.AddRef("refs", &ref);
		} else {
			// Five bytes are the letters of "words" without the terminating zero.
			drop.AddData("text/plain", B_MIME_TYPE, "words", 5);
		}
		// Marks the message as dropped. The point is the same in every case, since the view is
		// chosen by the target given to Send and not by the position.
		drop._SetDropped(BPoint(300, 200));
		AnswerQuestions answers(kNo);
		Send(&drop, c.target);
		if (c.withFile) {
			EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
			EXPECT_EQ(CurrentPath(), dropped);
			EXPECT_EQ(Content(), "dropped words");
			EXPECT_FALSE(IsChanged());
		} else {
			// Without "refs" the drop counts as an open that failed: the alert appears, no
			// question is asked, and the page keeps its text but loses its path.
			EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kCouldNotOpen});
			ExpectKept("");
		}
	}
}
