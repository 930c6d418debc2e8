// The tag page's history in a document of 5,000 tags (16 attributes of 8 values each), in a
// window as the editor builds it (offscreen Qt):
// - an undo of a removal until drawn, beside the removal itself until drawn;
// - what the history holds after 1,000 edits, beside what the document holds: live heap bytes,
//   counted by this binary's own operator new and delete.
#include "bench/BenchSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "interface/view/ViewPrivate.h"

#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"
#include "tag_page/TagMessages.h"
#include "YTabView/YTabView.h"

#include <app/Application.h>
#include <app/Message.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <benchmark/benchmark.h>

#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Bytes now held through operator new, at the allocator's usable size rather than the size asked
// for. Direct malloc calls bypass it. The atomic is constant-initialized, so allocations made by
// static constructors before main are counted correctly.
std::atomic<size_t> sLiveBytes{0};

void* allocate(size_t size)
{
	// A request for zero bytes takes one, since operator new must return a distinct non-null
	// pointer even then.
	void* memory = malloc(size != 0 ? size : 1);
	if (memory == nullptr)
		abort();
	// Relaxed order is enough: this is a plain tally, and no other data is published through it.
	sLiveBytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
	return memory;
}

void release(void* memory)
{
	if (memory == nullptr)
		return;
	// The usable size must be read while the block is still allocated, so this comes before free.
	// It is the same figure that allocate added, so each block nets to zero.
	sLiveBytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
	free(memory);
}

} // namespace

// Replacement operators must stand in the global namespace, so the unnamed one is closed around
// them. They have to stay in matching pairs: a block obtained elsewhere but released here would be
// subtracted without having been added.
void* operator new(size_t size)
{
	return allocate(size);
}

void* operator new[](size_t size)
{
	return allocate(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
	return allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
	return allocate(size);
}

void operator delete(void* memory) noexcept
{
	release(memory);
}

void operator delete[](void* memory) noexcept
{
	release(memory);
}

// The sized forms ignore the size passed by the compiler, because release asks the allocator for
// the block's real size.
void operator delete(void* memory, size_t) noexcept
{
	release(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
	release(memory);
}

namespace {

using Access = TagEditorViewTestAccess;
using Clock = std::chrono::steady_clock;

const int kTags = 5000;

// One tag record with 16 × 8 = 128 attribute values. The pair flag is set on every tag, so that
// switching it off later is a real change.
BMessage TagRecord(int tag)
{
	BMessage record;
	record.AddString("name", ("tag" + std::to_string(tag)).c_str());
	record.AddBool("pair_tag", true);
	record.AddInt32("type", tag % 3);
	for (int a = 0; a < 16; a++) {
		BMessage attribute;
		attribute.AddString("name", ("attribute" + std::to_string(a)).c_str());
		attribute.AddInt32("type", a % 4);
		for (int v = 0; v < 8; v++)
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

std::string DataFilePath()
{
	return std::filesystem::temp_directory_path()
		/ ("quorin-bench-history-" + std::to_string(getpid()) + ".Tag");
}

// Builds the file on the first call and returns the existing one afterwards, so repetitions share
// it. The process id in the path keeps concurrent runs apart.
std::string DataFile()
{
	std::string path = DataFilePath();
	if (std::filesystem::exists(path))
		return path;
	BMessage descriptor;
	descriptor.AddString("name", "Bench");
	descriptor.AddFloat("version", 1.0f);
	BMessage content;
	for (int t = 0; t < kTags; t++) {
		BMessage tag = TagRecord(t);
		content.AddMessage(("tag" + std::to_string(t)).c_str(), &tag);
	}
	std::string flatDescriptor = Flatten(descriptor);
	std::string flatContent = Flatten(content);
	BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	// Declared after the file it writes to, so it is destroyed first.
	BResources resources(&file);
	resources.AddResource(B_MESSAGE_TYPE, 0, flatDescriptor.data(), flatDescriptor.size(),
		"Quorin_tag_data_file_descriptor");
	resources.AddResource(B_MESSAGE_TYPE, 1, flatContent.data(), flatContent.size(), "tags");
	resources.Sync();
	return path;
}

class Page {
public:
	Page()
	{
		fWindow = new BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor",
			B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
		YTabView* tabs = new YTabView(fWindow->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS);
		fWindow->AddChild(tabs);
		fPage = new TagEditorView(tabs);
		tabs->SelectTab(0);
		fWindow->Show();
		Draw();
	}
	// The loopers run once more so that the quit is handled before another page is built or the
	// live bytes are read again.
	~Page()
	{
		fWindow->Quit();
		quorin_test::RunLoopersUntilIdle();
	}

	TagEditorView* get() const { return fPage; }

	void Load()
	{
		BFile file(DataFile().c_str(), B_READ_ONLY);
		fPage->Load(&file);
		Draw();
	}

	void Select(int32 index)
	{
		Access::TagList(fPage)->Select(index);
		Draw();
	}

	// Posted as the window's shortcut posts it, then until the loopers are idle and the
	// window is painted: what the user sees.
	void Command(uint32 command)
	{
		fWindow->PostMessage(command, fPage);
		Draw();
	}

	// Posted messages are handled first, then repaint paints synchronously, unlike update, which
	// would only schedule it. A clock read after this call therefore includes the painting.
	void Draw()
	{
		quorin_test::RunLoopersUntilIdle(100000);
		ViewAccess::Widget(fPage)->window()->repaint();
	}

private:
	BWindow* fWindow;
	TagEditorView* fPage;
};

double Seconds(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now() - start).count();
}

// Time is the undo; "remove_ms" its peer, the removal, both timed in every iteration.
void BM_UndoRemovalIn5000Tags(benchmark::State& state)
{
	Page page;
	page.Load();
	double removeTotal = 0;
	int32 index = kTags / 2;
	for (auto _ : state) {
		page.Select(index);
		Clock::time_point start = Clock::now();
		page.Command(kMsgRemoveTag);
		removeTotal += Seconds(start);
		start = Clock::now();
		page.Command(kMsgUndo);
		state.SetIterationTime(Seconds(start));
		// Each undo restores the count, so the index stays valid. Steps of 37 share no factor with
		// 5000, so no position repeats within 5000 iterations: 2500, 2537, and after 68 steps 5016
		// % 5000 = 16.
		index = (index + 37) % kTags;
	}
	state.counters["remove_ms"]
		= benchmark::Counter(removeTotal * 1000, benchmark::Counter::kAvgIterations);
	if (Access::TagList(page.get())->CountItems() != kTags
		|| Access::CurrentTag(page.get()) == nullptr)
		state.SkipWithError("the undo did not bring the tag back");
}
BENCHMARK(BM_UndoRemovalIn5000Tags)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

// 1,000 edits of five kinds in turn: rename, pair flag, kind, a drag and a removal. The
// history's bytes are those that forgetting it frees; the document's those its load took.
// Reported in KiB; time is the edits.
void BM_HistoryAfter1000Edits(benchmark::State& state)
{
	double historyKiB = 0;
	double documentKiB = 0;
	double countedKiB = 0;
	for (auto _ : state) {
		Page page;
		TagEditorView* view = page.get();
		// Read once the empty window has been drawn, so the window's own memory stays out of the
		// document's figure. If Load has to build the data file, its temporary records are freed
		// before the next reading.
		size_t empty = sLiveBytes.load();
		page.Load();
		size_t loaded = sLiveBytes.load();
		Access::ListView* tags = Access::TagList(view);
		Clock::time_point start = Clock::now();
		for (int edit = 0; edit < 1000; edit++) {
			// Taken modulo the current count, because every fifth edit removes a tag. At edit 695,
			// 139 removals leave 4861 tags, and 4865 % 4861 selects index 4.
			page.Select(edit * 7 % tags->CountItems());
			switch (edit % 5) {
				case 0:
					Access::TagName(view)->SetText(("renamed" + std::to_string(edit)).c_str());
					page.Command(kMsgRenameTag);
					break;
				case 1:
					Access::PairTag(view)->SetValue(B_CONTROL_OFF);
					page.Command(kMsgPairTag);
					break;
				case 2:
					page.Command(kMsgTagBlock);
					break;
				case 3: {
					// A drag carries its positions in the message, so it can't go through Command,
					// which posts a bare code. Draw then handles it in the same way.
					BMessage moved(kMsgTagMoved);
					moved.AddInt32("from", tags->CurrentSelection());
					moved.AddInt32("to", 0);
					view->Window()->PostMessage(&moved, view);
					page.Draw();
					break;
				}
				default:
					page.Command(kMsgRemoveTag);
					break;
			}
		}
		state.SetIterationTime(Seconds(start));
		TagHistory& history = Access::Document(view).History();
		// An edit that changed nothing, or merged with another, would make the byte figures
		// describe fewer than 1000 steps.
		if (history.CountSteps() != 1000)
			state.SkipWithError("not every edit made one step");
		// The history's own estimate, set beside the measured bytes. It must be read before Clear
		// empties the history.
		countedKiB += history.Bytes() / 1024.0;
		size_t edited = sLiveBytes.load();
		history.Clear();
		// Only Clear runs between the two readings, so the drop is what the history alone kept
		// alive.
		historyKiB += (edited - sLiveBytes.load()) / 1024.0;
		documentKiB += (loaded - empty) / 1024.0;
	}
	state.counters["history_kib"] = historyKiB / state.iterations();
	state.counters["document_kib"] = documentKiB / state.iterations();
	state.counters["counted_kib"] = countedKiB / state.iterations();
}
BENCHMARK(BM_HistoryAfter1000Edits)
	->UseManualTime()
	->Iterations(1)
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-TagHistoryBench");
	// The error_code overload doesn't throw if the file was never made, as when a filter selects
	// no benchmark.
	std::error_code error;
	std::filesystem::remove(DataFilePath(), error);
	return 0;
}
