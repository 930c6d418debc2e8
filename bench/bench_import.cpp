// Importing a DTD in the window, as a user does it: from the open panel's reply naming HTML
// 4.01 Transitional until the first tag is shown (the window's queue idle), beside the same
// for the saved tag data file of the same content. Both are timed in every iteration and take
// turns at going first, each from an empty, unchanged page (no question is asked). Time is the
// import; "open_tag_ms" the peer; "ratio" the quotient; "parse_ms" the DTD's import into plain
// data alone, outside the window, timed in the same iterations (what OpenSP and the mapping
// cost of the whole).
#include "bench/BenchSupport.h"
#include "tests/harness/LoopTestSupport.h"
#include "tests/harness/TagEditorViewTestAccess.h"

#include "import/DataFileWriter.h"
#include "import/DtdImporter.h"
#include "import/TagDataRecords.h"
#include "tag_page/TagEditorView.h"
#include "tag_page/TagEditorView_ListView.h"
#include "YTabView/YTabView.h"

#include <app/AppDefs.h>
#include <app/Application.h>
#include <app/Message.h>
#include <interface/Alert.h>
#include <interface/Window.h>
#include <storage/Entry.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Access = TagEditorViewTestAccess;
using Clock = std::chrono::steady_clock;

const char* const kDtd
	= "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224/loose.dtd";

std::string SavedPath()
{
	return std::filesystem::temp_directory_path()
		/ ("quorin-bench-import-" + std::to_string(getpid()) + ".Tag");
}

// The tag data file of the same content, as Save as would write the import.
bool WriteSaved()
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	if (!DtdImporter().ImportFile(kDtd, &definition, &report, &error))
		return false;
	BMessage descriptor;
	BMessage tags;
	TagDataRecords::MakeDescriptor(definition, &descriptor);
	TagDataRecords::MakeTags(definition, &tags);
	return DataFileWriter::WriteRecords(SavedPath().c_str(), TagDataRecords::kDescriptorName,
		descriptor, TagDataRecords::kContentName, tags).empty();
}

void BM_ImportTransitionalUntilFirstTagShown(benchmark::State& state)
{
	if (!WriteSaved()) {
		state.SkipWithError("the DTD could not be imported");
		return;
	}
	BWindow* window = new BWindow(BRect(50, 25, 770, 550), "Quorin Tag & Language Editor",
		B_FLOATING_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
		B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE);
	YTabView* tabs = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
		B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE_JUMP | B_FRAME_EVENTS | B_NAVIGABLE);
	window->AddChild(tabs);
	TagEditorView* page = new TagEditorView(tabs);
	tabs->SelectTab(0);
	window->Show();
	quorin_test::RunLoopersUntilIdle();
	// The import leaves a changed document: New, untimed, is told "No" to its question, so
	// that neither timed choice asks.
	BAlert::TestResponder previous = BAlert::SetTestResponder(
		[](const AlertRecord&) { return 1; });

	auto choose = [&](const char* path) {
		page->Document()->New();
		quorin_test::RunLoopersUntilIdle();
		BMessage reply(B_REFS_RECEIVED);
		entry_ref ref;
		get_ref_for_path(path, &ref);
		reply.AddRef("refs", &ref);
		Clock::time_point start = Clock::now();
		window->PostMessage(&reply, page);
		quorin_test::RunLoopersUntilIdle();
		return std::chrono::duration<double>(Clock::now() - start).count();
	};

	std::string saved = SavedPath();
	choose(saved.c_str());
	double importTotal = 0;
	double openTotal = 0;
	double parseTotal = 0;
	bool importFirst = true;
	for (auto _ : state) {
		auto [imported, opened] = quorin_bench::in_turns(&importFirst,
			[&] { return choose(kDtd); }, [&] { return choose(saved.c_str()); });
		Clock::time_point start = Clock::now();
		TagDefinition definition;
		ImportReport report;
		std::string error;
		DtdImporter().ImportFile(kDtd, &definition, &report, &error);
		parseTotal += std::chrono::duration<double>(Clock::now() - start).count();
		importTotal += imported;
		openTotal += opened;
		state.SetIterationTime(imported);
	}
	state.counters["open_tag_ms"] = benchmark::Counter(openTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["parse_ms"] = benchmark::Counter(parseTotal * 1000,
		benchmark::Counter::kAvgIterations);
	state.counters["ratio"] = openTotal > 0 ? importTotal / openTotal : 0;
	if (Access::TagList(page)->CountItems() != 89 || Access::AttributeList(page)->CountItems() == 0)
		state.SkipWithError("the tags were not shown");
	BAlert::SetTestResponder(std::move(previous));
	window->Lock();
	window->Quit();
	quorin_test::RunLoopersUntilIdle();
}
BENCHMARK(BM_ImportTransitionalUntilFirstTagShown)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true)
	->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-ImportBench");
	std::error_code error;
	std::filesystem::remove(SavedPath(), error);
	return 0;
}
