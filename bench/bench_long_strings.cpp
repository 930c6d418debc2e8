// Hostile sizes: a tag data file whose one tag has a name of N MiB, and a language data file
// whose keywords hold one word of N MiB, each loaded into its page in the editor's window
// arrangement (offscreen, shown) until the loop is idle and the window painted; and a
// keystroke in front of such a word.
//
// The peer is `quorin-datafile dump FILE > /dev/null`, a process that reads and prints the same
// file, started in the same iterations, in turns with the loads. Counters: "dump_ms" the peer's
// time; "wrapped_ms" the load until the word-set boxes have wrapped every line, which they do
// a piece at a time after the first frame, and "longest_round_ms" the longest round of the
// event loop meanwhile; "peak_mib" how far the load raised the process's peak resident size
// (the kernel's high-water mark, reset before each load); "dump_peak_mib" the dump's own peak;
// "file_mib" the file's size.
#include "bench/BenchSupport.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "interface/text/TextViewPrivate.h"
#include "interface/view/ViewPrivate.h"

#include "language_page/LanguageEditorView.h"
#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"
#include "YTabView/YTabView.h"

#include <app/Application.h>
#include <app/Message.h>
#include <interface/StringItem.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

// Letters in a run that never repeats within a line's width, so nothing can be cached by text.
std::string LongText(size_t size)
{
	std::string text(size, 'a');
	for (size_t i = 0; i < size; i++)
		text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
	return text;
}

std::string Flat(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

std::string TempPath(const char* kind, size_t size, const char* extension)
{
	return std::filesystem::temp_directory_path()
		/ ("quorin-bench-" + std::to_string(getpid()) + "-" + kind + "-" + std::to_string(size)
			+ extension);
}

void WriteDataFile(const std::string& path, const char* descriptorName, const BMessage& descriptor,
	const char* contentName, const BMessage& content)
{
	std::string a = Flat(descriptor);
	std::string b = Flat(content);
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file, true);
	resources.AddResource(B_MESSAGE_TYPE, 0, a.data(), a.size(), descriptorName);
	resources.AddResource(B_MESSAGE_TYPE, 1, b.data(), b.size(), contentName);
	resources.Sync();
}

// A short tag, then one whose name is `size` bytes, filed under that name as a save does.
std::string TagFile(size_t size)
{
	std::string path = TempPath("tag", size, ".Tag");
	if (std::filesystem::exists(path))
		return path;
	BMessage descriptor;
	descriptor.AddString("name", "Bench");
	descriptor.AddBool("case_sensitive", false);
	descriptor.AddString("doctype_name", "HTML");
	descriptor.AddString("doctype_version", "4.0");
	descriptor.AddString("doctype_DTD", "Transitional");
	descriptor.AddFloat("version", 1.0f);
	descriptor.AddFloat("editor_version", 1.0f);
	BMessage content;
	BMessage first;
	first.AddString("name", "first");
	first.AddBool("pair_tag", true);
	first.AddInt32("type", 0);
	content.AddMessage("first", &first);
	std::string name = LongText(size);
	BMessage tag;
	tag.AddString("name", name.c_str());
	tag.AddBool("pair_tag", true);
	tag.AddInt32("type", 1);
	content.AddMessage(name.c_str(), &tag);
	WriteDataFile(path, "Quorin_tag_data_file_descriptor", descriptor, "tags", content);
	return path;
}

// Keywords of a short word, one of `size` bytes and another short one.
std::string LanguageFile(size_t size)
{
	std::string path = TempPath("word", size, ".Language");
	if (std::filesystem::exists(path))
		return path;
	BMessage descriptor;
	descriptor.AddString("name", "Bench");
	descriptor.AddBool("case_sensitive", true);
	descriptor.AddFloat("version", 1.0f);
	descriptor.AddFloat("editor_version", 1.0f);
	BMessage set;
	set.AddInt32("wordset_identification", 0);
	set.AddString("word", "before");
	set.AddString("word", LongText(size).c_str());
	set.AddString("word", "after");
	BMessage content;
	content.AddMessage("wordset", &set);
	WriteDataFile(path, "Quorin_language_data_file_descriptor", descriptor, "wordsets",
		content);
	return path;
}

// Resident sizes of this process from the kernel, in bytes: now, and the peak since the last
// ResetPeak.
size_t StatusField(const char* field)
{
	std::ifstream status("/proc/self/status");
	std::string line;
	size_t length = strlen(field);
	while (std::getline(status, line)) {
		if (line.compare(0, length, field) == 0)
			return std::strtoull(line.c_str() + length, nullptr, 10) * 1024;
	}
	return 0;
}

// Writing 5 to clear_refs sets the peak back to the present size.
bool ResetPeak()
{
	std::ofstream clear("/proc/self/clear_refs");
	clear << "5";
	clear.flush();
	return clear.good();
}

struct Dump {
	double seconds = 0;
	double peakBytes = 0;
	bool ok = false;
};

Dump RunDump(const std::string& path)
{
	Dump result;
	Clock::time_point start = Clock::now();
	pid_t child = fork();
	if (child == 0) {
		int null = open("/dev/null", O_WRONLY);
		dup2(null, STDOUT_FILENO);
		execl(QUORIN_DATAFILE_TOOL, QUORIN_DATAFILE_TOOL, "dump", path.c_str(),
			static_cast<char*>(nullptr));
		_exit(127);
	}
	int status = 0;
	struct rusage usage = {};
	if (child < 0 || wait4(child, &status, 0, &usage) != child)
		return result;
	result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
	result.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
	result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
	return result;
}

// The editor's window: tab view with both pages, the page of the benchmark selected.
struct EditorWindow {
	explicit EditorWindow(int selected)
	{
		window = new BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor",
			B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		YTabView* tabs = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS);
		window->AddChild(tabs);
		tagPage = new TagEditorView(tabs);
		languagePage = new LanguageEditorView(tabs);
		tabs->SelectTab(selected);
		window->Show();
		Settle();
	}
	~EditorWindow()
	{
		window->Quit();
		quorin_test::RunLoopersUntilIdle();
	}

	// Until the loopers are idle, then one synchronous paint of the whole window: what the
	// user sees first.
	void Show()
	{
		quorin_test::RunLoopersUntilIdle(100000);
		ViewAccess::Widget(tagPage)->window()->repaint();
	}

	bool WrapPending() const
	{
		for (int32 set = 0; set < kWordSetCount; set++) {
			auto wordSet = static_cast<language_wordset>(set);
			BTextView* box = LanguageEditorViewTestAccess::WordSet(languagePage, wordSet);
			if (BTextView::Private::Of(box)->lines.NeedsLayout())
				return true;
		}
		return false;
	}

	// Runs the event loop until the word-set boxes have wrapped all their lines, which they
	// do a piece at a time after the first frame; the longest round of the loop in seconds.
	double FinishWrapping()
	{
		double longest = 0;
		while (WrapPending()) {
			Clock::time_point start = Clock::now();
			quorin_test::PumpOnce();
			longest = std::max(longest,
				std::chrono::duration<double>(Clock::now() - start).count());
		}
		return longest;
	}

	void Settle()
	{
		Show();
		FinishWrapping();
	}

	BWindow* window;
	TagEditorView* tagPage;
	LanguageEditorView* languagePage;
};

// Loads `path` into the page through `load` in turns with the dump, and sets the counters.
template <typename Load, typename Clear>
void LoadBesideDump(benchmark::State& state, EditorWindow& editor, const std::string& path,
	Load load, Clear clear)
{
	double peak = 0;
	double wrappedTotal = 0;
	double longestRound = 0;
	// Until shown, then until every line is wrapped; the peak covers both.
	auto timedLoad = [&] {
		clear();
		editor.Settle();
		size_t before = StatusField("VmRSS:");
		bool reset = ResetPeak();
		BFile file(path.c_str(), B_READ_ONLY);
		Clock::time_point start = Clock::now();
		load(&file);
		editor.Show();
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		longestRound = std::max(longestRound, editor.FinishWrapping());
		wrappedTotal += std::chrono::duration<double>(Clock::now() - start).count();
		size_t high = StatusField("VmHWM:");
		if (reset && high > before)
			peak = std::max(peak, static_cast<double>(high - before));
		return seconds;
	};

	double loadTotal = 0;
	double dumpTotal = 0;
	double dumpPeak = 0;
	bool loadFirst = true;
	for (auto _ : state) {
		auto [loaded, dump] = quorin_bench::in_turns(&loadFirst, timedLoad,
			[&] { return RunDump(path); });
		if (!dump.ok) {
			state.SkipWithError("quorin-datafile dump failed");
			return;
		}
		loadTotal += loaded;
		dumpTotal += dump.seconds;
		dumpPeak = std::max(dumpPeak, dump.peakBytes);
		state.SetIterationTime(loaded);
	}
	state.counters["dump_ms"] = benchmark::Counter(dumpTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = dumpTotal > 0 ? loadTotal / dumpTotal : 0;
	state.counters["wrapped_ms"] = benchmark::Counter(wrappedTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["longest_round_ms"] = longestRound * 1000;
	state.counters["peak_mib"] = peak / kMiB;
	state.counters["dump_peak_mib"] = dumpPeak / kMiB;
	state.counters["file_mib"] = static_cast<double>(std::filesystem::file_size(path)) / kMiB;
}

void BM_LoadLongTagName(benchmark::State& state)
{
	size_t size = static_cast<size_t>(state.range(0)) << 20;
	std::string path = TagFile(size);
	EditorWindow editor(0);
	TagEditorView* page = editor.tagPage;
	LoadBesideDump(state, editor, path, [&](const BFile* file) { page->Load(file); },
		[&] { TagEditorViewTestAccess::Reset(page); });
	auto* list = TagEditorViewTestAccess::TagList(page);
	const BStringItem* item
		= list->CountItems() == 2 ? dynamic_cast<const BStringItem*>(list->ItemAt(1)) : nullptr;
	if (item == nullptr || item->Text() == nullptr || strlen(item->Text()) != size)
		state.SkipWithError("the long tag did not load");
	page->Clear();
	editor.Settle();
}
BENCHMARK(BM_LoadLongTagName)
	->Arg(8)
	->Arg(16)
	->Arg(32)
	->Iterations(4)
	->Repetitions(3)
	->UseManualTime()
	->Unit(benchmark::kMillisecond);

void BM_LoadLongWord(benchmark::State& state)
{
	size_t size = static_cast<size_t>(state.range(0)) << 20;
	std::string path = LanguageFile(size);
	EditorWindow editor(1);
	LanguageEditorView* page = editor.languagePage;
	LoadBesideDump(state, editor, path, [&](const BFile* file) { page->Load(file); },
		[&] { page->Clear(); });
	size_t expected = std::strlen("before ") + size + std::strlen(" after ");
	BTextView* keywords = LanguageEditorViewTestAccess::WordSet(page, WORDSET_KEYWORDS);
	if (static_cast<size_t>(keywords->TextLength()) != expected)
		state.SkipWithError("the long word did not load");
	page->Clear();
	editor.Settle();
}
BENCHMARK(BM_LoadLongWord)
	->Arg(8)
	->Arg(16)
	->Arg(32)
	->Iterations(4)
	->Repetitions(3)
	->UseManualTime()
	->Unit(benchmark::kMillisecond);

// A keystroke in the box that holds the long word, at its start: a letter, then Backspace, in
// turns. It ends when the posted events have drawn it; the lines below are wrapped again a
// piece at a time afterwards, outside the timing ("longest_round_ms" the longest round then).
void BM_KeystrokeBeforeLongWord(benchmark::State& state)
{
	size_t size = static_cast<size_t>(state.range(0)) << 20;
	std::string path = LanguageFile(size);
	EditorWindow editor(1);
	LanguageEditorView* page = editor.languagePage;
	BFile file(path.c_str(), B_READ_ONLY);
	page->Load(&file);
	editor.Settle();
	BTextView* box = LanguageEditorViewTestAccess::WordSet(page, WORDSET_KEYWORDS);
	box->MakeFocus(true);
	box->Select(7, 7);
	editor.Settle();
	QWidget* target = QApplication::focusWidget();
	if (target == nullptr) {
		state.SkipWithError("no focus widget");
		return;
	}
	double longest = 0;
	bool typed = false;
	for (auto _ : state) {
		Qt::Key key = typed ? Qt::Key_Backspace : Qt::Key_X;
		QString text = typed ? QString("\b") : QString("x");
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
		QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
		QApplication::sendEvent(target, &press);
		QApplication::sendEvent(target, &release);
		editor.Show();
		state.PauseTiming();
		longest = std::max(longest, editor.FinishWrapping());
		state.ResumeTiming();
		typed = !typed;
	}
	state.counters["longest_round_ms"] = longest * 1000;
	if (!page->IsChanged())
		state.SkipWithError("the keystrokes did not reach the box");
	page->Clear();
	editor.Settle();
}
BENCHMARK(BM_KeystrokeBeforeLongWord)
	->Arg(32)
	->Iterations(20)
	->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-Bench");
	for (size_t mib : { 8, 16, 32 }) {
		unlink(TempPath("tag", mib << 20, ".Tag").c_str());
		unlink(TempPath("word", mib << 20, ".Language").c_str());
	}
	return 0;
}
