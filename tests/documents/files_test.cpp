// The files behind the documents: files that cannot be opened, files that hold no document,
// saving as onto files that exist, saves that fail, the panels as the user sees them, and
// files dropped onto a page.
#include "tests/documents/DocumentTestSupport.h"
#include "tests/harness/FileDialogDriver.h"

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

class FilesTest : public DocumentTest {
protected:
	// A document with a file and unsaved changes, as most failures find it.
	void StartWithChanges()
	{
		Reset();
		WriteDataFile(Path("current"), "current words");
		OpenFile(Path("current"));
		ASSERT_EQ(CurrentPath(), Path("current"));
		Edit("unsaved words");
	}

	void ExpectKept(const std::string& file)
	{
		EXPECT_EQ(Content(), "unsaved words");
		EXPECT_TRUE(IsChanged());
		EXPECT_EQ(CurrentPath(), file);
	}
};

INSTANTIATE_TEST_SUITE_P(Pages, FilesTest, ::testing::Values(kTagPage, kLanguagePage),
	[](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_P(FilesTest, AFileThatCannotBeOpenedIsReportedAndTheDocumentStaysWithItsFile)
{
	mkdir(Path("folder").c_str(), 0755);
	entry_ref missing(scratch.Path().c_str(), Name("missing").c_str());
	entry_ref folder(scratch.Path().c_str(), Name("folder").c_str());
	struct Case {
		const char* what;
		const entry_ref* ref;
	};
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
		EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kCouldNotOpen});
		ExpectKept(Path("current"));
	}
}

TEST_P(FilesTest, WhatCannotBeADataFileIsRefusedAtOnceWithinTimeAndMemory)
{
	// Chosen in the panel or dropped: a FIFO would hold the window until some writer came,
	// a link to /dev/zero would read without end, a huge file would be read whole first.
	const off_t kTwoGigabytes = off_t(2) << 30;
	const long kGrowthKilobytes = 64 * 1024;
	ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
	ASSERT_EQ(symlink("/dev/zero", Path("zero").c_str()), 0);
	storage_test::WriteSparse(Path("zeros"), "", kTwoGigabytes);
	storage_test::WriteSparse(Path("large"),
		storage_test::ResourceHeader(1, 0, kTwoGigabytes), kTwoGigabytes);
	const std::string tooLarge
		= "The file is too large to be a data file: it holds more than 128 MiB.";
	struct Case {
		const char* what;
		const char* name;
		std::vector<std::string> alerts;
	};
	const std::vector<Case> cases = {
		{"a FIFO", "fifo", {kCouldNotOpen}},
		{"a link to /dev/zero", "zero", {kCouldNotOpen}},
		{"2 GB of zeros", "zeros", Kind().notADataFile},
		{"2 GB declared by a header", "large", {tooLarge}},
	};
	BView* page = Page();
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		StartWithChanges();
		BMessage message = Refs(Path(c.name));
		int code = storage_test::RunInChild([&]() {
			long before = storage_test::ProcessKilobytes("VmRSS:");
			AnswerQuestions answers(kNo);
			// Handled in place: a forked child runs no event loop of its own.
			page->MessageReceived(&message);
			long growth = storage_test::ProcessKilobytes("VmHWM:") - before;
			printf("%s: grew by %ld KiB\n", c.what, growth);
			fflush(stdout);
			std::vector<std::string> alerts;
			for (const std::string& text : texts_of(answers.records)) {
				if (text != kSaveQuestion)
					alerts.push_back(text);
			}
			if (alerts != c.alerts)
				return 1;
			return growth < kGrowthKilobytes ? 0 : 2;
		}, 10);
		EXPECT_EQ(code, 0) << (code == 1 ? "other alerts" : code == 2 ? "grew too much"
			: "took too long");
	}
}

TEST_P(FilesTest, AReadOnlyFileOpensForViewingAndSavesThroughThePanel)
{
	// Permission bits do not stop root, so the page tries it as another user.
	chmod(scratch.Path().c_str(), 0755);
	std::string locked = Path("locked");
	WriteDataFile(locked, "locked words");
	chmod(locked.c_str(), 0444);
	StartWithChanges();
	BMessage message = Refs(locked);
	BMessage save(kMsgSaveFile);
	BMessage newFile(kMsgNewFile);
	BView* page = Page();
	int code = storage_test::RunInChild([&]() {
		if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		if (BFile(locked.c_str(), B_READ_WRITE).InitCheck() == B_OK)
			return 10; // writable after all
		{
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
		page->MessageReceived(&save);
		if (!Document()->SavePanel()->IsShowing() || !IsChanged())
			return 13;
		Document()->SavePanel()->Hide();
		{
			// "Yes" to the question cannot save into the file either.
			AnswerQuestions answers(kYes);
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

TEST_P(FilesTest, ASaveAfterAnyOpenGoesOnlyIntoAFileThePageRead)
{
	// Every way a file reaches the page, every kind of file that does not load, from a
	// document with its own file and from one without: afterwards the page holds either its
	// document and its file, or what it read without a file, and a save never writes into a
	// file the page did not read.
	enum How { kPanel, kDrop };
	enum What { kMissing, kPlainText, kEmpty, kOtherKind, kDamagedDescriptor, kDamagedContent,
		kSound };
	struct Case {
		const char* what;
		What kind;
	};
	const Case cases[] = {
		{"a missing file", kMissing},
		{"a plain text file", kPlainText},
		{"an empty file", kEmpty},
		{"a data file of the other page", kOtherKind},
		{"a damaged descriptor", kDamagedDescriptor},
		{"a damaged content record", kDamagedContent},
		{"a sound data file", kSound},
	};
	const std::string chosen = Path("chosen");
	const std::string current = Path("current");
	for (How how : {kPanel, kDrop}) {
		for (bool withFile : {true, false}) {
			for (const Case& c : cases) {
				SCOPED_TRACE(std::string(c.what) + (how == kPanel ? ", from the panel" : ", dropped")
					+ (withFile ? ", with a file" : ", without a file"));
				if (withFile) {
					StartWithChanges();
				} else {
					Reset();
					Edit("unsaved words");
				}
				unlink(chosen.c_str());
				switch (c.kind) {
					case kMissing:
						break;
					case kPlainText:
						storage_test::WriteBytes(chosen, "plain text, no resources");
						break;
					case kEmpty:
						storage_test::WriteBytes(chosen, "");
						break;
					case kOtherKind:
						WriteOtherKindOfDataFile(chosen);
						break;
					case kDamagedDescriptor:
					case kDamagedContent:
						WriteDataFile(chosen, "chosen words");
						Damage(chosen, c.kind == kDamagedDescriptor ? 0 : 1);
						break;
					case kSound:
						WriteDataFile(chosen, "chosen words");
						break;
				}
				const bool exists = c.kind != kMissing;
				const std::string chosenBytes = exists ? storage_test::ReadBytes(chosen) : "";
				const std::string fileBefore = CurrentPath();

				// What the page then holds: its document, what it read of the file without
				// the file, or the file's document.
				enum Outcome { kKept, kReadWithoutFile, kRead };
				Outcome outcome = kKept;
				std::vector<std::string> alerts;
				std::string shown = "unsaved words";
				switch (c.kind) {
					case kMissing:
						alerts = {kCouldNotOpen};
						break;
					case kPlainText:
					case kEmpty:
					case kOtherKind:
						alerts = Kind().notADataFile;
						break;
					case kDamagedDescriptor:
						// The language page reads nothing without its descriptor; the tag page
						// reads the tags all the same.
						if (IsTagPage()) {
							outcome = kReadWithoutFile;
							alerts = {kSaveQuestion, Kind().notADataFile[0]};
							shown = "chosen words";
						} else {
							alerts = Kind().notADataFile;
						}
						break;
					case kDamagedContent:
						outcome = kReadWithoutFile;
						alerts = {kSaveQuestion, "The data file is damaged. It cannot be open."};
						shown = "";
						break;
					case kSound:
						outcome = kRead;
						alerts = {kSaveQuestion};
						shown = "chosen words";
						break;
				}

				{
					BMessage message(how == kPanel ? B_REFS_RECEIVED : B_SIMPLE_DATA);
					entry_ref ref(scratch.Path().c_str(), Name("chosen").c_str());
					message.AddRef("refs", &ref);
					if (how == kDrop)
						message._SetDropped(BPoint(300, 200));
					AnswerQuestions answers(kNo);
					Send(&message, how == kDrop ? Page()->ChildAt(0) : nullptr);
					EXPECT_EQ(texts_of(answers.records), alerts);
				}
				EXPECT_EQ(Content(), shown);
				EXPECT_EQ(IsChanged(), outcome == kKept);
				const std::string fileAfter = outcome == kKept ? fileBefore
					: outcome == kRead                         ? chosen
															   : "";
				EXPECT_EQ(CurrentPath(), fileAfter);

				Edit("saved words");
				AnswerQuestions answers(kYes);
				Send(kMsgSaveFile);
				EXPECT_TRUE(answers.records.empty());
				if (fileAfter.empty()) {
					EXPECT_TRUE(Document()->SavePanel()->IsShowing());
				} else {
					EXPECT_EQ(ReadDataFile(fileAfter), "saved words");
					EXPECT_FALSE(IsChanged());
				}
				if (fileAfter != chosen) {
					EXPECT_EQ(exists ? storage_test::ReadBytes(chosen) : "", chosenBytes);
					EXPECT_EQ(access(chosen.c_str(), F_OK) == 0, exists);
				}
				if (fileAfter != current && withFile) {
					EXPECT_EQ(ReadDataFile(current), "current words");
				}
			}
		}
	}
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
			WriteResources(target, {{5, "note", kept, 'TEXT'}, {0, DescriptorName(), "x"}});
		} else {
			storage_test::WriteBytes(target, kept);
		}
		AnswerQuestions answers(kYes);
		if (c.saveAs) {
			Edit("saved words");
			SaveAs(scratch.Path(), Name("target"));
		} else {
			// A data file that holds something else too.
			WriteDataFile(target, "old words");
			BMessage descriptor;
			BMessage content;
			ASSERT_TRUE(ReadRecord(target, DescriptorName(), &descriptor));
			ASSERT_TRUE(ReadRecord(target, ContentName(), &content));
			WriteResources(target, {{5, "note", kept, 'TEXT'},
									   {0, DescriptorName(), flat(descriptor)},
									   {1, ContentName(), flat(content)}});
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
		std::set<std::string> before = storage_test::Listing(scratch.Path());
		AnswerQuestions answers(kYes);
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
	WriteDataFile(existing, "existing words");
	const std::string existingBytes = storage_test::ReadBytes(existing);
	StartWithChanges();
	BView* page = Page();
	BMessage ontoExisting = SaveReply(scratch.Path(), Name("existing").c_str());
	BMessage newFile = SaveReply(scratch.Path(), Name("new").c_str());
	const std::string newPath = Path("new");
	const std::set<std::string> listing = {Name("current"), Name("existing")};
	int code = storage_test::RunInChild([&]() {
		signal(SIGXFSZ, SIG_IGN);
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
		if (storage_test::ReadBytes(existing) != existingBytes)
			return 12;
		// The file made for the save went with it.
		if (access(newPath.c_str(), F_OK) == 0)
			return 13;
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
	chmod(document.c_str(), 0666);
	OpenFile(document);
	ASSERT_EQ(CurrentPath(), document);
	Edit("unsaved words");
	chmod(locked.c_str(), 0555);
	const std::string bytes = storage_test::ReadBytes(document);
	BView* page = Page();
	BMessage save(kMsgSaveFile);
	BMessage saveAs = SaveReply(locked, Name("new").c_str());
	int code = storage_test::RunInChild([&]() {
		if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
			return storage_test::kChildSkip;
		// Save names the document's folder; Save as made no file there, so it has none to name.
		const std::string reasons[] = {"You do not have permission to write in \"" + locked
				+ "\".",
			"You do not have permission to write there."};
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
	for (int level = 0; level < 6; level++) {
		deep += "/" + std::string(200, static_cast<char>('a' + level));
		ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
	}
	ASSERT_GT(deep.size(), 1200u);
	struct Case {
		std::string directory;
		std::string name;
	};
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
		EXPECT_TRUE(answers.records.empty());
		EXPECT_EQ(CurrentPath(), path);
		EXPECT_EQ(ReadDataFile(path), "typed words");
		EXPECT_FALSE(IsChanged());
	}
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
	savePanel->SetPanelDirectory(&directory);
	FileDialogDriver save(savePanel);
	Edit("typed words");
	Send(kMsgSaveFileAs);
	ASSERT_TRUE(savePanel->IsShowing());
	EXPECT_EQ(save.NameField()->text().toStdString(), "." + extension);
	EXPECT_TRUE(save.WaitForListing(listing));
	save.Choose(QString::fromStdString(Name("saved")));
	ASSERT_TRUE(RunUntil([&] { return CurrentPath() == Path("saved"); }));
	EXPECT_EQ(ReadDataFile(Path("saved")), "typed words");
	EXPECT_FALSE(savePanel->IsShowing());

	ExtensionsFilePanel* openPanel = Document()->OpenPanel();
	openPanel->SetPanelDirectory(&directory);
	FileDialogDriver open(openPanel);
	Send(kMsgOpenFile);
	ASSERT_TRUE(openPanel->IsShowing());
	listing.insert(Name("saved"));
	// The language page also opens word lists to import them.
	if (!IsTagPage())
		listing.insert("e.txt");
	EXPECT_TRUE(open.WaitForListing(listing));
	open.Choose(QString::fromStdString(Name("words")));
	ASSERT_TRUE(RunUntil([&] { return CurrentPath() == Path("words"); }));
	EXPECT_EQ(Content(), "listed words");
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
		{"a file onto a word-set box",
			LanguageEditorViewTestAccess::WordSet(language, WORDSET_CUSTOM_3), true},
		{"a file onto the name field", LanguageEditorViewTestAccess::Name(language), true},
		// Text dropped where no text view takes it.
		{"text onto the background", background, false},
	};
	for (const Case& c : IsTagPage() ? tagCases : languageCases) {
		SCOPED_TRACE(c.what);
		StartWithChanges();
		BMessage drop(B_SIMPLE_DATA);
		if (c.withFile) {
			entry_ref ref;
			ASSERT_EQ(get_ref_for_path(dropped.c_str(), &ref), B_OK);
			drop.AddRef("refs", &ref);
		} else {
			drop.AddData("text/plain", B_MIME_TYPE, "words", 5);
		}
		drop._SetDropped(BPoint(300, 200));
		AnswerQuestions answers(kNo);
		Send(&drop, c.target);
		if (c.withFile) {
			EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kSaveQuestion});
			EXPECT_EQ(CurrentPath(), dropped);
			EXPECT_EQ(Content(), "dropped words");
			EXPECT_FALSE(IsChanged());
		} else {
			EXPECT_EQ(texts_of(answers.records), std::vector<std::string>{kCouldNotOpen});
			ExpectKept(Path("current"));
		}
	}
}

TEST_P(FilesTest, ThePanelsOpenWhereTheDocumentsFileIsOrWhereTheUserWentLast)
{
	const std::string first = scratch / "first";
	const std::string second = scratch / "second";
	mkdir(first.c_str(), 0755);
	mkdir(second.c_str(), 0755);
	WriteDataFile(first + "/" + Name("doc"), "first words");
	ExtensionsFilePanel* openPanel = Document()->OpenPanel();
	ExtensionsFilePanel* savePanel = Document()->SavePanel();
	AnswerQuestions answers(kNo);

	OpenFile(first + "/" + Name("doc"));
	Send(kMsgOpenFile);
	EXPECT_EQ(FileDialogDriver(openPanel).Directory(), first) << "the document's folder";
	Send(kMsgSaveFileAs);
	EXPECT_EQ(FileDialogDriver(savePanel).Directory(), first);
	HidePanels();

	// Without a file the panels go where the user went last, also in a later run.
	SaveAs(second, Name("saved"));
	Send(kMsgNewFile);
	guard.reset();
	window = new TWindow();
	guard = std::make_unique<WindowGuard<TWindow>>(window);
	window->TabView()->SelectTab(Kind().tab);
	window->Show();
	ASSERT_TRUE(RunLoopersUntilIdle());
	Send(kMsgOpenFile);
	EXPECT_EQ(FileDialogDriver(Document()->OpenPanel()).Directory(), second);
	HidePanels();
}
