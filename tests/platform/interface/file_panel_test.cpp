// File panels on Qt's file dialog: the filter decides the listing, and the user's choices come
// back through the target's queue as reply records.
#include "tests/harness/FileDialogDriver.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/RecordingHandler.h"
#include "tests/platform/storage/StorageTestSupport.h"

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <app/Messenger.h>
#include <storage/Entry.h>
#include <storage/FilePanel.h>
#include <storage/Node.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QAccessible>
#include <QCompleter>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorin_test;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

// A handler in a looper of its own that the panel's replies are sent to.
class ReplyTarget {
public:
	// The messenger is made after AddHandler() because a BMessenger finds its target through the
	// looper the handler belongs to.
	ReplyTarget() : fLooper(new BLooper("panel target")), fHandler(&log, "target")
	{
		fLooper->AddHandler(&fHandler);
		messenger = BMessenger(&fHandler);
	}
	// The handler is a member and dies with this object, so it leaves the looper first. Quit()
	// also deletes the looper, which is why there is no delete here.
	~ReplyTarget()
	{
		fLooper->RemoveHandler(&fHandler);
		fLooper->Quit();
	}

	// Returns true as soon as the log holds at least this many replies. Further ones are not
	// noticed here, so tests that care compare the whole list of codes afterwards.
	bool WaitForReplies(size_t count)
	{
		return WaitUntil([&] { return log.size() >= count; });
	}

	// Declared before fHandler, which writes through a pointer to it: members are destroyed in
	// reverse order, so the log outlives its writer.
	DeliveryLog log;
	BMessenger messenger;

private:
	BLooper* fLooper;
	RecordingHandler fHandler;
};

// What the filter was told about one entry.
struct Asked {
	std::string directory;
	// Only the S_IFMT bits of the mode, without the permissions.
	mode_t type;
	// What InitCheck() said during the call; B_OK means that the node could be opened.
	status_t node;
	std::string mimeType;
};

// Notes what the panel passes in for an entry, then leaves the verdict to the function given at
// construction. Panels are handed its address, so a filter has to outlive its panel or be replaced
// before it goes.
class RecordingFilter : public BRefFilter {
public:
	using Accept = std::function<bool(const std::string& name, const struct stat& st)>;
	explicit RecordingFilter(Accept accept) : fAccept(std::move(accept)) {}

	bool Filter(const entry_ref* ref, BNode* node, struct stat* st, const char* mimeType)
		override
	{
		// The values are copied out during the call, and the pointers themselves are not kept. The
		// key is the bare name: a second question about the same name replaces the first, even
		// from another directory.
		asked[ref->name] = Asked{ref->directory, st->st_mode & S_IFMT, node->InitCheck(),
			mimeType != nullptr ? mimeType : "(null)"};
		return fAccept(ref->name, *st);
	}

	// Reading with [] adds an empty record for a name that was not asked about. Check the set of
	// names, or use count(), before relying on an entry's presence.
	std::map<std::string, Asked> asked;

private:
	Accept fAccept;
};

bool ends_with(const std::string& text, const std::string& end)
{
	// The length is tested first because size() is unsigned: for a text shorter than the ending
	// the subtraction would wrap round to a huge position. For "keep.txt" and ".txt" the
	// comparison starts at 8 - 4 = 4.
	return text.size() >= end.size()
		&& text.compare(text.size() - end.size(), end.size(), end) == 0;
}

entry_ref ref_for(const std::string& path)
{
	entry_ref ref;
	// A failure is reported but does not stop the test; the caller then gets the ref as the call
	// left it.
	EXPECT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK) << path;
	return ref;
}

std::vector<entry_ref> refs_of(const BMessage& message)
{
	std::vector<entry_ref> refs;
	entry_ref ref;
	// Indexes run from 0 until FindRef() fails, so a message without refs gives an empty vector,
	// and the order of the refs in the message is kept.
	for (int32 index = 0; message.FindRef("refs", index, &ref) == B_OK; index++)
		refs.push_back(ref);
	return refs;
}

// Files of several kinds, a directory and links to each.
void fill_directory(const ScratchDir& scratch)
{
	WriteBytes(scratch / "keep.txt", "k");
	WriteBytes(scratch / "other.txt", "o");
	WriteBytes(scratch / "drop.bin", "d");
	WriteBytes(scratch / ".hidden.txt", "h");
	mkdir((scratch / "sub").c_str(), 0755);
	// Link targets are relative and so resolve inside the scratch directory. "missing" is not
	// created, which leaves "nowhere" dangling. In all there are eight entries: four files, one
	// directory and three links.
	symlink("keep.txt", (scratch / "tolink").c_str());
	symlink("sub", (scratch / "todir").c_str());
	symlink("missing", (scratch / "nowhere").c_str());
}

} // namespace

TEST(FilePanel, TheFilterIsAskedAboutEveryEntryAndDecidesTheListing)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	// The three links are refused here: their type is S_IFLNK, not a directory, and their names
	// lack the ending. That leaves four of the eight entries to be listed.
	RecordingFilter filter([](const std::string& name, const struct stat& st) {
		return S_ISDIR(st.st_mode) || ends_with(name, ".txt");
	});
	BFilePanel panel(B_OPEN_PANEL, nullptr, &start, 0, false, nullptr, &filter);
	FileDialogDriver driver(&panel);
	panel.Show();

	ASSERT_TRUE(driver.WaitForListing({"keep.txt", "other.txt", ".hidden.txt", "sub"}))
		<< "listed " << driver.Listing().size() << " entries";
	// Hidden entries and dangling links are put to the filter like any other.
	std::set<std::string> asked;
	// Up to this point only the start directory has been shown, so each record must carry its
	// path.
	for (const auto& [name, what] : filter.asked) {
		asked.insert(name);
		EXPECT_EQ(what.directory, scratch.Path()) << name;
	}
	EXPECT_EQ(asked, (std::set<std::string>{"keep.txt", "other.txt", "drop.bin", ".hidden.txt",
		"sub", "tolink", "todir", "nowhere"}));
	// Links come as themselves, with a node opened on their target when there is one.
	EXPECT_EQ(filter.asked["tolink"].type, mode_t(S_IFLNK));
	EXPECT_EQ(filter.asked["tolink"].node, B_OK);
	EXPECT_EQ(filter.asked["nowhere"].type, mode_t(S_IFLNK));
	EXPECT_NE(filter.asked["nowhere"].node, B_OK);
	EXPECT_EQ(filter.asked["sub"].type, mode_t(S_IFDIR));
	EXPECT_EQ(filter.asked["sub"].mimeType, "inode/directory");
	EXPECT_EQ(filter.asked["keep.txt"].type, mode_t(S_IFREG));
	EXPECT_EQ(filter.asked["keep.txt"].mimeType, "text/plain");

	// Entering a directory, as a user does, lists it through the filter too.
	WriteBytes(scratch / "sub/inner.txt", "i");
	WriteBytes(scratch / "sub/inner.bin", "i");
	// With a panel that opens files, choosing a directory moves into it instead of replying, so
	// the panel is still showing below.
	driver.Choose("sub");
	EXPECT_EQ(driver.Directory(), scratch / "sub");
	EXPECT_TRUE(driver.WaitForListing({"inner.txt"})) << driver.Listing().size();
	// The listing leaves this file out, but the filter must have been asked about it.
	EXPECT_EQ(filter.asked["inner.bin"].directory, scratch / "sub");
	EXPECT_TRUE(panel.IsShowing());
	// Back to the start, so that the next filter is asked about the eight entries there and not
	// about those in "sub".
	panel.SetPanelDirectory(&start);

	// Another filter is asked again about everything.
	RecordingFilter directories(
		[](const std::string&, const struct stat& st) { return S_ISDIR(st.st_mode); });
	// This filter is declared after the panel and so is destroyed before it. The later
	// SetRefFilter(nullptr) makes the panel let go of it in time; keep that call ahead of the end
	// of the test.
	panel.SetRefFilter(&directories);
	EXPECT_EQ(panel.RefFilter(), &directories);
	// "todir" is missing although it leads to a directory: the filter sees the link's own type.
	EXPECT_TRUE(driver.WaitForListing({"sub"})) << driver.Listing().size();
	EXPECT_EQ(directories.asked.size(), 8u);
	EXPECT_EQ(directories.asked.count("inner.bin"), 0u);

	// Without a filter the dialog lists what a file dialog normally lists.
	panel.SetRefFilter(nullptr);
	// Six of the eight: the hidden file and the dangling link are left out once no filter speaks
	// for them.
	EXPECT_TRUE(driver.WaitForListing({"keep.txt", "other.txt", "drop.bin", "sub", "tolink",
		"todir"}))
		<< driver.Listing().size();
	panel.Hide();
}

TEST(FilePanel, OpenPanelRepliesWithTheChosenEntriesThenCancel)
{
	struct Case {
		const char* what;
		uint32 flavors;
		bool multiple;
		// The text for the name field. Several names go in one string, each in double quotes.
		const char* typed;
		std::vector<std::string> chosen;
	};
	const Case cases[] = {
		{"one file", 0, false, "keep.txt", {"keep.txt"}},
		{"several files", B_FILE_NODE, true, "\"keep.txt\" \"other.txt\"",
			{"keep.txt", "other.txt"}},
		{"a directory", B_DIRECTORY_NODE, false, "sub", {"sub"}},
	};
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// A fresh target for each case keeps the logs apart, and as it is declared before the
		// panel it is still there when the panel goes.
		ReplyTarget target;
		BFilePanel panel(B_OPEN_PANEL, &target.messenger, &start, c.flavors, c.multiple);
		FileDialogDriver driver(&panel);
		panel.Show();
		ASSERT_TRUE(panel.IsShowing());
		// The choice waits until the directory has been read, since the listing fills in the
		// background.
		ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count("keep.txt") > 0; }));

		driver.Choose(c.typed);
		ASSERT_TRUE(target.WaitForReplies(2));
		EXPECT_FALSE(panel.IsShowing());
		// One choice gives two replies: first the refs, then B_CANCEL because the panel closes
		// itself. The order matters, as the next check reads the refs from the first record.
		EXPECT_EQ(codes(target.log), (std::vector<uint32>{B_REFS_RECEIVED, B_CANCEL}));
		std::vector<entry_ref> expected;
		for (const std::string& name : c.chosen)
			expected.push_back(entry_ref(scratch.Path().c_str(), name.c_str()));
		// Vectors are compared, so the refs must also come in the order in which the names were
		// typed.
		EXPECT_EQ(refs_of(target.log[0].message), expected);
	}
}

TEST(FilePanel, SavePanelRepliesWithTheDirectoryAndTheNameAsTyped)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	ReplyTarget target;
	BFilePanel panel(B_SAVE_PANEL, &target.messenger, &start, 0, false);
	FileDialogDriver driver(&panel);
	// Typing puts the name in front of the preset extension, or in place of a preset name.
	panel.SetSaveText("untitled.Tag");
	panel.Show();
	// "untitled" gives way to the typed text while ".Tag" stays, which makes "x.Tag".
	driver.Type("x");
	EXPECT_EQ(driver.NameField()->text(), QString("x.Tag"));
	panel.Hide();
	panel.SetSaveText(".Tag");
	panel.Show();
	driver.Type("words");
	EXPECT_EQ(driver.NameField()->text(), QString("words.Tag"));
	// The Hide() above sent one B_CANCEL. It is awaited and cleared here so that it cannot turn up
	// among the replies counted in the loop.
	ASSERT_TRUE(target.WaitForReplies(1));
	target.log.clear();

	// The first name must come back without the preset ".Tag" added to it, the second with its
	// non-ASCII character as the same UTF-8 bytes.
	for (const char* typed : {"notes", "caf\xc3\xa9.Tag"}) {
		SCOPED_TRACE(typed);
		target.log.clear();
		// In the first round the panel is still open from the typing above; in the second it was
		// closed by the first choice.
		if (!panel.IsShowing())
			panel.Show();
		driver.Choose(QString::fromUtf8(typed));
		ASSERT_TRUE(target.WaitForReplies(2));
		EXPECT_EQ(codes(target.log), (std::vector<uint32>{B_SAVE_REQUESTED, B_CANCEL}));
		// A reference into the log, and the name found below points into this message, so the log
		// must not be cleared before the checks are done.
		const BMessage& reply = target.log[0].message;
		entry_ref directory;
		EXPECT_EQ(reply.FindRef("directory", &directory), B_OK);
		EXPECT_EQ(directory, ref_for(scratch.Path()));
		const char* name = nullptr;
		EXPECT_EQ(reply.FindString("name", &name), B_OK);
		EXPECT_STREQ(name, typed);
		// Creating the file is the target's business.
		EXPECT_FALSE(BEntry((scratch / typed).c_str()).Exists());
	}
}

TEST(FilePanel, ClosingWithoutAChoiceSendsOnlyCancel)
{
	ReplyTarget target;
	BFilePanel panel(B_OPEN_PANEL, &target.messenger);
	FileDialogDriver driver(&panel);

	// Hiding a panel that is not showing sends nothing, and a second Show() changes nothing, so
	// reject() below must bring the first and only reply so far.
	panel.Hide();
	panel.Show();
	panel.Show();
	EXPECT_TRUE(panel.IsShowing());
	driver.Dialog()->reject();
	ASSERT_TRUE(target.WaitForReplies(1));
	EXPECT_FALSE(panel.IsShowing());

	panel.Show();
	// Closing from the program counts like closing by the user: it sends the second B_CANCEL.
	panel.Hide();
	EXPECT_FALSE(panel.IsShowing());
	ASSERT_TRUE(target.WaitForReplies(2));
	panel.Hide();
	// Waiting for two replies would not reveal a third. Running the loopers until nothing is left
	// gives a stray one from the last Hide() time to arrive before the exact comparison.
	EXPECT_TRUE(RunLoopersUntilIdle());
	EXPECT_EQ(codes(target.log), (std::vector<uint32>{B_CANCEL, B_CANCEL}));
}

TEST(FilePanel, ReplyTemplateTargetAndStayingOpen)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	ReplyTarget first;
	ReplyTarget second;
	BMessage message('pick');
	message.AddInt32("page", 7);
	// The last argument keeps the panel open after a choice. A choice then brings a single reply,
	// and B_CANCEL comes only when the dialog is dismissed.
	BFilePanel panel(B_OPEN_PANEL, &first.messenger, &start, 0, false, &message, nullptr, false,
		false);
	// The panel keeps its own copy of the template.
	message.ReplaceInt32("page", 8);
	FileDialogDriver driver(&panel);
	panel.Show();
	ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count("keep.txt") > 0; }));

	driver.Choose("keep.txt");
	ASSERT_TRUE(first.WaitForReplies(1));
	EXPECT_TRUE(panel.IsShowing());
	// The reply takes its code and its fields from the template, with the refs added;
	// B_REFS_RECEIVED is used only when there is no template.
	EXPECT_EQ(first.log[0].what, uint32('pick'));
	EXPECT_EQ(first.log[0].message.GetInt32("page", 0), 7);
	EXPECT_EQ(refs_of(first.log[0].message),
		(std::vector<entry_ref>{entry_ref(scratch.Path().c_str(), "keep.txt")}));

	// From here on the choice and the cancel both go to the second target. The cancel keeps its
	// own code, whatever the template's is.
	panel.SetTarget(second.messenger);
	driver.Choose("other.txt");
	driver.Dialog()->reject();
	ASSERT_TRUE(second.WaitForReplies(2));
	EXPECT_EQ(codes(second.log), (std::vector<uint32>{uint32('pick'), B_CANCEL}));
	EXPECT_EQ(refs_of(second.log[0].message),
		(std::vector<entry_ref>{entry_ref(scratch.Path().c_str(), "other.txt")}));
	EXPECT_TRUE(RunLoopersUntilIdle());
	// Still the one reply from before the change of target, checked after the loopers have run
	// dry.
	EXPECT_EQ(first.log.size(), 1u);
}

TEST(FilePanel, ModesAndStartDirectory)
{
	struct Case {
		const char* what;
		file_panel_mode mode;
		uint32 flavors;
		bool multiple;
		bool modal;
		QFileDialog::AcceptMode accept;
		QFileDialog::FileMode file;
	};
	const Case cases[] = {
		{"open one", B_OPEN_PANEL, 0, false, false, QFileDialog::AcceptOpen,
			QFileDialog::ExistingFile},
		{"open several", B_OPEN_PANEL, 0, true, true, QFileDialog::AcceptOpen,
			QFileDialog::ExistingFiles},
		{"open a directory", B_OPEN_PANEL, B_DIRECTORY_NODE, false, false,
			QFileDialog::AcceptOpen, QFileDialog::Directory},
		{"save", B_SAVE_PANEL, 0, false, true, QFileDialog::AcceptSave, QFileDialog::AnyFile},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BFilePanel panel(c.mode, nullptr, nullptr, c.flavors, c.multiple, nullptr, nullptr,
			c.modal);
		// The dialog is examined without showing the panel, so these settings must hold as soon as
		// it exists.
		QFileDialog* dialog = FilePanelAccess::Dialog(&panel);
		EXPECT_EQ(dialog->acceptMode(), c.accept);
		EXPECT_EQ(dialog->fileMode(), c.file);
		EXPECT_EQ(dialog->windowModality(), c.modal ? Qt::ApplicationModal : Qt::NonModal);
		// The driver and the accessibility tests work on Qt's own widgets, which a native dialog
		// would not offer.
		EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
		// No start directory was given, which means the home directory.
		EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
	}

	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	BFilePanel panel(B_OPEN_PANEL, nullptr, &start);
	FileDialogDriver driver(&panel);
	EXPECT_EQ(driver.Directory(), scratch.Path());
	entry_ref sub = ref_for(scratch / "sub");
	// The ref names the directory to show, not an entry inside it; "/" works the same way, and a
	// null pointer leads back to the home directory.
	panel.SetPanelDirectory(&sub);
	EXPECT_EQ(driver.Directory(), scratch / "sub");
	entry_ref root = ref_for("/");
	panel.SetPanelDirectory(&root);
	EXPECT_EQ(driver.Directory(), "/");
	panel.SetPanelDirectory(nullptr);
	EXPECT_EQ(driver.Directory(), QDir::homePath().toStdString());
}

TEST(FilePanel, TheListingIsInTheAccessibilityTree)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	RecordingFilter filter([](const std::string& name, const struct stat&) {
		return name == "keep.txt" || name == "sub";
	});
	BFilePanel panel(B_OPEN_PANEL, nullptr, &start, 0, false, nullptr, &filter);
	FileDialogDriver driver(&panel);
	panel.Show();
	ASSERT_TRUE(driver.WaitForListing({"keep.txt", "sub"}));

	QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(driver.Dialog());
	ASSERT_NE(dialog, nullptr);
	EXPECT_EQ(dialog->role(), QAccessible::Dialog);
	// Every name a user can read in the dialog, as a screen reader gets it.
	std::set<std::string> names;
	// Held in a std::function so that the lambda can call itself through the captured reference.
	std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
		int depth) {
		// A child may be null, and the depth limit ends the walk even if the tree should lead back
		// into itself.
		if (node == nullptr || depth > 12)
			return;
		names.insert(node->text(QAccessible::Name).toStdString());
		for (int i = 0; i < node->childCount(); i++)
			walk(node->child(i), depth + 1);
	};
	walk(dialog, 0);
	// The names are a set, so 1 means present, however many nodes carry the name.
	EXPECT_EQ(names.count("keep.txt"), 1u);
	EXPECT_EQ(names.count("sub"), 1u);
	// Refused by the filter, so it must not be readable through the tree either.
	EXPECT_EQ(names.count("drop.bin"), 0u);
	panel.Hide();
}

TEST(FilePanel, AScreenReaderCanReadTheListingWhileItChanges)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	RecordingFilter filter([](const std::string&, const struct stat&) { return true; });
	BFilePanel panel(B_SAVE_PANEL, nullptr, &start, 0, false, nullptr, &filter);
	FileDialogDriver driver(&panel);
	panel.Show();
	ASSERT_TRUE(driver.WaitForListing({"keep.txt", "other.txt", "drop.bin", ".hidden.txt", "sub",
		"tolink", "todir", "nowhere"}));

	// Everything a screen reader asks of each node, the detail view's rows among them.
	QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(driver.Dialog());
	std::function<int(QAccessibleInterface*, int)> read = [&](QAccessibleInterface* node,
		int depth) {
		if (node == nullptr || depth > 12)
			return 0;
		// The answers are thrown away: what counts is that asking for them works on each node. The
		// return value is the number of nodes reached.
		node->text(QAccessible::Name);
		node->text(QAccessible::Value);
		node->state();
		node->rect();
		int count = 1;
		for (int i = 0; i < node->childCount(); i++)
			count += read(node->child(i), depth + 1);
		return count;
	};
	// Asked at the worst moment: as soon as the listing has changed, before the views have
	// had a turn of the loop. A stale row would make the read touch freed memory.
	int reads = 0;
	// The dialog's proxy model is observed because its signals mark the moment when the listing
	// itself changes.
	QAbstractItemModel* listing = driver.Dialog()->proxyModel();
	// The connections end with this object. It is declared after the panel, the counter and the
	// functions its handlers use, so it goes first, and no signal from the panel's teardown can
	// reach them.
	QObject context;
	for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
		// The handler runs inside the signal, before the emitting call returns. Each signal whose
		// read reaches at least one node adds 1.
		QObject::connect(listing, signal, &context, [&] { reads += read(dialog, 0) > 0; });
	}
	// Connected apart from the loop because its parameters differ from those of the two row
	// signals.
	QObject::connect(listing, &QAbstractItemModel::layoutChanged, &context,
		[&] { reads += read(dialog, 0) > 0; });

	for (int round = 0; round < 12; round++) {
		std::string name = "new" + std::to_string(round) + ".txt";
		WriteBytes(scratch / name, "n");
		ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count(name) > 0; }));
		// Odd rounds remove their file again, so insertions and removals mix while the listing
		// grows: of twelve files, the six from even rounds remain.
		if (round % 2 == 1) {
			unlink((scratch / name).c_str());
			ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count(name) == 0; }));
		}
	}
	// Entering a directory replaces the rows as a whole, a larger change than single files coming
	// and going.
	driver.Choose("sub");
	ASSERT_TRUE(WaitUntil([&] { return driver.Directory() == scratch / "sub"; }));
	// A lower bound, to prove that the handlers really ran; how many signals one change gives is
	// not laid down.
	EXPECT_GE(reads, 4);
	EXPECT_GT(read(dialog, 0), 0);
	panel.Hide();
}

TEST(FilePanel, TheNameCompletionGoesWithThePanel)
{
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	BFilePanel panel(B_OPEN_PANEL, nullptr, &start, 0, false, nullptr, nullptr);
	FileDialogDriver driver(&panel);
	panel.Show();
	ASSERT_TRUE(WaitUntil([&] { return driver.Listing().count("keep.txt") > 0; }));

	// Typing the start of a listed name shows the names that begin so, in a window of its own.
	driver.NameField()->setFocus();
	// "kee" is the start of "keep.txt" alone, and the "p.txt" typed later completes that name
	// while the popup is open.
	driver.Type("kee");
	QCompleter* completer = driver.NameField()->completer();
	ASSERT_NE(completer, nullptr);
	ASSERT_TRUE(WaitUntil([&] { return completer->popup()->isVisible(); }));
	driver.Type("p.txt");
	QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
	// sendEvent() delivers before it returns, so the event can live on the stack.
	QCoreApplication::sendEvent(driver.NameField(), &enter);
	// Return accepts the completed name, and the panel closes as after any choice. The dialog
	// outlives its hiding, so the completer can still be asked about its popup.
	ASSERT_TRUE(WaitUntil([&] { return !panel.IsShowing(); }));
	// Left on the screen, it would take the next click meant for the window below.
	EXPECT_FALSE(completer->popup()->isVisible());
}

// Pages make their panels at start-up: the dialog is built only when first shown, and what was
// set before then holds.
TEST(FilePanel, TheDialogIsBuiltWhenFirstShownWithWhatWasSetBefore)
{
	// Counts the file dialogs among the widgets of the whole process. Others may exist already, so
	// the test compares with the number found at the start.
	auto dialogs = [] {
		int count = 0;
		for (QWidget* widget : QApplication::allWidgets())
			count += qobject_cast<QFileDialog*>(widget) != nullptr ? 1 : 0;
		return count;
	};
	const int before = dialogs();
	ScratchDir scratch;
	fill_directory(scratch);
	entry_ref start = ref_for(scratch.Path());
	ReplyTarget target;
	RecordingFilter filter([](const std::string& name, const struct stat&) {
		return name != "drop.bin";
	});
	BFilePanel panel(B_SAVE_PANEL, &target.messenger, &start, 0, false, nullptr, &filter);
	panel.SetSaveText(".Tag");
	// Making the panel and setting its text must not have built a dialog, and the calls that
	// follow have to work without one.
	EXPECT_EQ(dialogs(), before);
	EXPECT_FALSE(panel.IsShowing());
	panel.Hide();
	EXPECT_EQ(panel.RefFilter(), &filter);

	panel.Show();
	EXPECT_EQ(dialogs(), before + 1);
	// The driver is made only after the counting, so that reaching for the dialog has no part in
	// building it.
	FileDialogDriver driver(&panel);
	EXPECT_EQ(driver.Directory(), scratch.Path());
	EXPECT_EQ(driver.NameField()->text(), QString(".Tag"));
	// Seven of the eight entries. The eighth, "drop.bin", was refused, and the count below shows
	// that the filter set before the first Show() was asked about it.
	ASSERT_TRUE(driver.WaitForListing({"keep.txt", "other.txt", ".hidden.txt", "sub", "tolink",
		"todir", "nowhere"}))
		<< "listed " << driver.Listing().size() << " entries";
	EXPECT_EQ(filter.asked.count("drop.bin"), 1u);
	panel.Hide();
}
