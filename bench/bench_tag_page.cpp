// The tag page's speed, in a window as the editor builds it (offscreen Qt):
// - selecting a tag of 64 attributes whose first is enumerated with 64 values, until the
//   window's queue is idle (the selection chain refills both lists);
// - an arrow key in the tag list of 100,000 tags, beside the same key in a list of 1,000, until
//   the attribute and value lists are drawn;
// - saving N tags (16 attributes of 8 values each, only the first opened) beside QSaveFile
//   writing the same bytes, with the peak of extra memory during the save;
// - the memory that N loaded tags hold, beside their bytes in the file;
// - loading a tag data file of N tags (16 attributes of 8 values each) until the first tag is
//   shown, beside unflattening the file's two records alone: once in a heap that has held no
//   document yet, and once in turns with the loads (see BM_LoadTagDataFile).
#include "bench/BenchSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "interface/control/NativeControl.h"

#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"
#include "YTabView/YTabView.h"

#include <app/Application.h>
#include <app/Message.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QKeyEvent>
#include <QSaveFile>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Access = TagEditorViewTestAccess;
using Clock = std::chrono::steady_clock;

class Page {
public:
	Page()
	{
		fWindow = new BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor",
			B_FLOATING_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
			B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE);
		YTabView* tabs = new YTabView(fWindow->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
		fWindow->AddChild(tabs);
		fPage = new TagEditorView(tabs);
		tabs->SelectTab(0);
		fWindow->Show();
		quorin_test::RunLoopersUntilIdle();
	}
	~Page()
	{
		fWindow->Quit();
		quorin_test::RunLoopersUntilIdle();
	}

	TagEditorView* operator->() const { return fPage; }
	TagEditorView* get() const { return fPage; }

private:
	BWindow* fWindow;
	TagEditorView* fPage;
};

BMessage TagRecord(int tag, int attributes, int values, bool firstEnumerated)
{
	BMessage record;
	record.AddString("name", ("tag" + std::to_string(tag)).c_str());
	record.AddBool("pair_tag", true);
	record.AddInt32("type", tag % 3);
	for (int a = 0; a < attributes; a++) {
		BMessage attribute;
		attribute.AddString("name", ("attribute" + std::to_string(a)).c_str());
		attribute.AddInt32("type", a == 0 && firstEnumerated ? 1 : a % 4);
		for (int v = 0; v < values; v++)
			attribute.AddString("value", ("value" + std::to_string(v)).c_str());
		record.AddMessage("attribute", &attribute);
	}
	return record;
}

std::string Flatten(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

// A tag data file of `tags` tags, written once per size.
std::string DataFile(int tags)
{
	std::string path = std::filesystem::temp_directory_path()
		/ ("quorin-bench-" + std::to_string(getpid()) + "-" + std::to_string(tags) + ".Tag");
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
	for (int t = 0; t < tags; t++) {
		BMessage tag = TagRecord(t, 16, 8, false);
		content.AddMessage(("tag" + std::to_string(t)).c_str(), &tag);
	}
	std::string flatDescriptor = Flatten(descriptor);
	std::string flatContent = Flatten(content);
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	BResources resources(&file);
	resources.AddResource(B_MESSAGE_TYPE, 0, flatDescriptor.data(), flatDescriptor.size(),
		"Quorin_tag_data_file_descriptor");
	resources.AddResource(B_MESSAGE_TYPE, 1, flatContent.data(), flatContent.size(), "tags");
	resources.Sync();
	return path;
}

void BM_SelectTagOf64Attributes(benchmark::State& state)
{
	Page page;
	BMessage tags;
	BMessage small = TagRecord(0, 1, 1, false);
	BMessage big = TagRecord(1, 64, 64, true);
	tags.AddMessage("small", &small);
	tags.AddMessage("big", &big);
	page->OpenTagArchive(&tags);
	quorin_test::RunLoopersUntilIdle();

	for (auto _ : state) {
		Access::TagList(page.get())->Select(0);
		quorin_test::RunLoopersUntilIdle();
		Clock::time_point start = Clock::now();
		Access::TagList(page.get())->Select(1);
		quorin_test::RunLoopersUntilIdle();
		state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
	}
	if (Access::AttributeList(page.get())->CountItems() != 64
		|| Access::ValueList(page.get())->CountItems() != 64)
		state.SkipWithError("the selection did not show 64 attributes and 64 values");
}
BENCHMARK(BM_SelectTagOf64Attributes)->UseManualTime()->Unit(benchmark::kMillisecond);

// A page showing `tags` tags of two attributes, the first enumerated with four values, so
// that every step refills both other lists; the tag in the middle selected.
class TagListPage {
public:
	explicit TagListPage(int tags)
	{
		BMessage archive;
		for (int t = 0; t < tags; t++) {
			BMessage tag = TagRecord(t, 2, 4, true);
			archive.AddMessage(("tag" + std::to_string(t)).c_str(), &tag);
		}
		fPage->OpenTagArchive(&archive);
		quorin_test::RunLoopersUntilIdle();
		fList = Access::TagList(fPage.get());
		fList->Select(tags / 2);
		quorin_test::RunLoopersUntilIdle();
	}

	// The key as Qt delivers it to the focused list, until the page has shown the tag.
	double Step(bool down)
	{
		QWidget* widget = native_widget(fList);
		int key = down ? Qt::Key_Down : Qt::Key_Up;
		Clock::time_point start = Clock::now();
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
		QApplication::sendEvent(widget, &press);
		QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
		QApplication::sendEvent(widget, &release);
		quorin_test::RunLoopersUntilIdle();
		return std::chrono::duration<double>(Clock::now() - start).count();
	}

	bool Shows(int32 index) const
	{
		return fList->CurrentSelection(0) == index
			&& Access::AttributeList(fPage.get())->CountItems() == 2
			&& Access::ValueList(fPage.get())->CountItems() == 4;
	}

	int32 Selected() const { return fList->CurrentSelection(0); }

private:
	Page fPage;
	BListView* fList = nullptr;
};

// Both lists take each step in the same iteration, in turns at going first, so that a host
// whose speed changes cannot tilt the ratio. Time is the long list's step; "short_ms" the
// short one's; "ratio" the quotient.
void BM_ArrowKeyStep(benchmark::State& state)
{
	TagListPage longList(100000);
	TagListPage shortList(1000);
	int32 longStart = longList.Selected();
	int32 shortStart = shortList.Selected();
	double longTotal = 0;
	double shortTotal = 0;
	bool down = true;
	bool longFirst = true;
	for (auto _ : state) {
		auto [longStep, shortStep] = quorin_bench::in_turns(&longFirst,
			[&] { return longList.Step(down); }, [&] { return shortList.Step(down); });
		int32 offset = down ? 1 : 0;
		if (!longList.Shows(longStart + offset) || !shortList.Shows(shortStart + offset)) {
			state.SkipWithError("the step did not show the next tag");
			return;
		}
		down = !down;
		longTotal += longStep;
		shortTotal += shortStep;
		state.SetIterationTime(longStep);
	}
	state.counters["short_ms"] = benchmark::Counter(shortTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = shortTotal > 0 ? longTotal / shortTotal : 0;
}
BENCHMARK(BM_ArrowKeyStep)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

// A tag data file's two records as flattened bytes, for the peer of a load.
class FlatRecords {
public:
	explicit FlatRecords(const std::string& path)
		: fFile(path.c_str(), B_READ_ONLY), fResources(&fFile)
	{
		fDescriptor = static_cast<const char*>(fResources.LoadResource(B_MESSAGE_TYPE,
			"Quorin_tag_data_file_descriptor", &fDescriptorSize));
		fContent = static_cast<const char*>(
			fResources.LoadResource(B_MESSAGE_TYPE, "tags", &fContentSize));
	}

	const BFile* File() const { return &fFile; }

	void Unflatten(BMessage* descriptor, BMessage* content) const
	{
		descriptor->Unflatten(fDescriptor, static_cast<ssize_t>(fDescriptorSize));
		content->Unflatten(fContent, static_cast<ssize_t>(fContentSize));
	}

private:
	BFile fFile;
	BResources fResources;
	const char* fDescriptor = nullptr;
	size_t fDescriptorSize = 0;
	const char* fContent = nullptr;
	size_t fContentSize = 0;
};

// The peer alone, in a heap that has held no document yet (it runs before the loads).
void BM_UnflattenTagDataFileRecords(benchmark::State& state)
{
	FlatRecords records(DataFile(static_cast<int>(state.range(0))));
	for (auto _ : state) {
		BMessage first;
		BMessage second;
		Clock::time_point start = Clock::now();
		records.Unflatten(&first, &second);
		state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
		benchmark::DoNotOptimize(second.IsEmpty());
	}
}
BENCHMARK(BM_UnflattenTagDataFileRecords)
	->Arg(5000)
	->Arg(10000)
	->UseManualTime()
	->Unit(benchmark::kMillisecond);

// Loading into a page that held the previous load's document, until the first tag is shown,
// beside its peer: the file's two records unflattened alone. Both are timed in every iteration
// right after a document of the same size was released, and take turns at going first, so that
// the heap treats them alike. Time is the load; "unflatten_ms" the peer; "ratio" the quotient.
void BM_LoadTagDataFile(benchmark::State& state)
{
	int tags = static_cast<int>(state.range(0));
	std::string path = DataFile(tags);
	Page page;
	FlatRecords records(path);

	auto load = [&] {
		Access::Reset(page.get());
		quorin_test::RunLoopersUntilIdle();
		BFile file(path.c_str(), B_READ_WRITE);
		Clock::time_point start = Clock::now();
		page->Load(&file);
		quorin_test::RunLoopersUntilIdle();
		return std::chrono::duration<double>(Clock::now() - start).count();
	};
	auto unflatten = [&] {
		Access::Reset(page.get());
		quorin_test::RunLoopersUntilIdle();
		BMessage first;
		BMessage second;
		Clock::time_point start = Clock::now();
		records.Unflatten(&first, &second);
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		benchmark::DoNotOptimize(second.IsEmpty());
		// Of the same size as a loaded document, so that the next turn starts alike.
		page->Load(records.File());
		quorin_test::RunLoopersUntilIdle();
		return seconds;
	};

	page->Load(records.File());
	quorin_test::RunLoopersUntilIdle();
	double loadTotal = 0;
	double peerTotal = 0;
	bool loadFirst = true;
	for (auto _ : state) {
		auto [loaded, peer] = quorin_bench::in_turns(&loadFirst, load, unflatten);
		loadTotal += loaded;
		peerTotal += peer;
		state.SetIterationTime(loaded);
	}
	state.counters["unflatten_ms"] = benchmark::Counter(peerTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = peerTotal > 0 ? loadTotal / peerTotal : 0;
	if (Access::TagList(page.get())->CountItems() != tags
		|| Access::AttributeList(page.get())->CountItems() != 16)
		state.SkipWithError("the file did not load");
	Access::Reset(page.get());
}
BENCHMARK(BM_LoadTagDataFile)
	->Arg(5000)
	->Arg(10000)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

// Resident memory in bytes: "VmRSS" now, or "VmHWM", the peak since the last reset.
size_t ResidentBytes(const char* field)
{
	std::ifstream status("/proc/self/status");
	std::string line;
	while (std::getline(status, line)) {
		if (line.rfind(field, 0) == 0)
			return std::stoull(line.substr(line.find(':') + 1)) * 1024;
	}
	return 0;
}

// Starts a new peak at what is resident now, after the heap gave back what it does not use.
void ResetPeak()
{
	malloc_trim(0);
	std::ofstream("/proc/self/clear_refs") << "5";
}

// Bytes the heap hands out now, small and mapped blocks alike.
size_t HeapBytes()
{
	struct mallinfo2 info = mallinfo2();
	return info.uordblks + info.hblkhd;
}

// Fills the page with `tags` tags of 16 attributes of 8 values, a thousand at a time so that
// the records to read never hold more than a few of them at once.
void OpenTags(TagEditorView* page, int tags)
{
	for (int first = 0; first < tags; first += 1000) {
		BMessage content;
		for (int t = first; t < tags && t < first + 1000; t++) {
			BMessage tag = TagRecord(t, 16, 8, false);
			content.AddMessage(("tag" + std::to_string(t)).c_str(), &tag);
		}
		page->OpenTagArchive(&content);
	}
	quorin_test::RunLoopersUntilIdle();
}

std::string TemporaryPath(const char* what)
{
	return std::filesystem::temp_directory_path()
		/ ("quorin-bench-" + std::to_string(getpid()) + "-" + what + ".Tag");
}

std::string ReadWhole(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A save of N tags that were read and never opened (but the first, which the page shows),
// into the file it saved before, beside its peer: with read_first, as Save does, reading the
// old file first to keep what else it holds; without, as Save as does (a file over 128 MiB
// cannot be read). The peer is QSaveFile writing the same bytes to another file. Both are
// timed in every iteration and take turns at going first. Time is the save; "qsavefile_ms" the
// peer; "ratio" the quotient; "peak_extra_ratio" the largest rise of resident memory during a
// save over the file's size.
void BM_SaveTags(benchmark::State& state)
{
	int tags = static_cast<int>(state.range(0));
	bool readFirst = state.range(1) != 0;
	Page page;
	OpenTags(page.get(), tags);
	std::string path = TemporaryPath("save");
	std::string peerPath = TemporaryPath("peer");
	{
		// A first save makes the file that every timed save replaces.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		if (page->Save(&file, DocumentCommands::SaveMode::kReplaceContent) != B_OK) {
			state.SkipWithError("the first save failed");
			return;
		}
	}
	std::string bytes = ReadWhole(path);
	double peakRatio = 0;
	auto save = [&] {
		BFile file(path.c_str(), B_READ_WRITE);
		ResetPeak();
		size_t before = ResidentBytes("VmRSS");
		Clock::time_point start = Clock::now();
		status_t status = page->Save(&file, readFirst
				? DocumentCommands::SaveMode::kKeepOtherResources
				: DocumentCommands::SaveMode::kReplaceContent);
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		size_t peak = ResidentBytes("VmHWM");
		double ratio = peak > before ? double(peak - before) / double(bytes.size()) : 0;
		peakRatio = std::max(peakRatio, ratio);
		if (status != B_OK)
			state.SkipWithError("a save failed");
		return seconds;
	};
	auto peer = [&] {
		Clock::time_point start = Clock::now();
		QSaveFile file(QString::fromStdString(peerPath));
		bool written = file.open(QIODevice::WriteOnly)
			&& file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
			&& file.commit();
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		if (!written)
			state.SkipWithError("QSaveFile failed");
		return seconds;
	};

	double saveTotal = 0;
	double peerTotal = 0;
	bool saveFirst = true;
	for (auto _ : state) {
		auto [saved, peered] = quorin_bench::in_turns(&saveFirst, save, peer);
		saveTotal += saved;
		peerTotal += peered;
		state.SetIterationTime(saved);
	}
	state.counters["qsavefile_ms"] = benchmark::Counter(peerTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = peerTotal > 0 ? saveTotal / peerTotal : 0;
	state.counters["peak_extra_ratio"] = peakRatio;
	state.counters["file_mb"] = double(bytes.size()) / (1 << 20);
	if (ReadWhole(path) != bytes)
		state.SkipWithError("a save wrote other bytes than the first");
	std::error_code error;
	std::filesystem::remove(path, error);
	std::filesystem::remove(peerPath, error);
}
BENCHMARK(BM_SaveTags)
	->ArgNames({"tags", "read_first"})
	->Args({10000, 1})
	->Args({10000, 0})
	->Args({100000, 0})
	->Iterations(4)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

// The memory that N tags hold once loaded (the first shown), over their bytes in the file:
// "held_ratio". Time is the opening.
void BM_LoadedTagMemory(benchmark::State& state)
{
	int tags = static_cast<int>(state.range(0));
	double heldRatio = 0;
	for (auto _ : state) {
		Page page;
		malloc_trim(0);
		size_t before = HeapBytes();
		Clock::time_point start = Clock::now();
		OpenTags(page.get(), tags);
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		malloc_trim(0);
		size_t held = HeapBytes() - before;
		std::string path = TemporaryPath("memory");
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		page->Save(&file, DocumentCommands::SaveMode::kReplaceContent);
		off_t size = 0;
		file.GetSize(&size);
		std::error_code error;
		std::filesystem::remove(path, error);
		heldRatio = size > 0 ? double(held) / double(size) : 0;
		state.counters["held_per_tag_kb"] = double(held) / tags / 1024;
		state.counters["file_per_tag_kb"] = double(size) / tags / 1024;
		state.SetIterationTime(seconds);
		page->Clear();
	}
	state.counters["held_ratio"] = heldRatio;
}
BENCHMARK(BM_LoadedTagMemory)
	->Arg(100000)
	->Iterations(1)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-TagPageBench");
	for (int tags : {5000, 10000}) {
		std::error_code error;
		std::filesystem::remove(std::filesystem::temp_directory_path()
				/ ("quorin-bench-" + std::to_string(getpid()) + "-" + std::to_string(tags)
					+ ".Tag"),
			error);
	}
	return 0;
}

// The checks that a save runs first (Problems), beside the save itself into a file of its
// own, on a loaded document of N tags; they take turns. Time is the checks; "save_ms" the
// peer; "ratio" the quotient.
void BM_SaveChecksBesideSave(benchmark::State& state)
{
	int tags = static_cast<int>(state.range(0));
	Page page;
	FlatRecords records(DataFile(tags));
	page->Load(records.File());
	quorin_test::RunLoopersUntilIdle();
	std::string target = std::filesystem::temp_directory_path()
		/ ("quorin-bench-" + std::to_string(getpid()) + "-saved.Tag");

	auto check = [&] {
		Clock::time_point start = Clock::now();
		std::vector<std::string> problems = page->Problems();
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		if (!problems.empty())
			state.SkipWithError("the document holds mistakes");
		return seconds;
	};
	auto save = [&] {
		BFile file(target.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		Clock::time_point start = Clock::now();
		status_t status = page->Save(&file, DocumentCommands::SaveMode::kReplaceContent);
		double seconds = std::chrono::duration<double>(Clock::now() - start).count();
		if (status != B_OK)
			state.SkipWithError("the save failed");
		return seconds;
	};

	double checkTotal = 0;
	double saveTotal = 0;
	bool checkFirst = true;
	for (auto _ : state) {
		auto [checked, saved] = quorin_bench::in_turns(&checkFirst, check, save);
		checkTotal += checked;
		saveTotal += saved;
		state.SetIterationTime(checked);
	}
	state.counters["save_ms"] = benchmark::Counter(saveTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = saveTotal > 0 ? checkTotal / saveTotal : 0;
	std::filesystem::remove(target);
}
BENCHMARK(BM_SaveChecksBesideSave)
	->Arg(5000)
	->Arg(10000)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);
