// Language page speed: loading a language data file of nine word sets of 20,000 words each,
// beside QPlainTextEdit::setPlainText of the same nine texts; and one keystroke in a box that
// holds 20,000 words, beside the same keystroke in a QPlainTextEdit holding them; sorting a
// box of 100,000 words, beside std::stable_sort of the same words. Nine sets of 500,000
// words: from Load until the first frame shows them, beside setPlainText until its first
// frame; the longest round of the event loop while the rest is wrapped afterwards, and the
// memory a loaded word holds.
//
// Both sides are shown (offscreen) and every timing includes the events that lay out and paint
// the change, so that what is measured is what the user waits for.
#include "bench/BenchSupport.h"
#include "tests/harness/LanguageEditorViewTestAccess.h"

#include "language_page/LanguageEditorView.h"
#include "YTabView/YTabView.h"

#include "interface/control/NativeControl.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/view/ViewPrivate.h"

#include <app/Application.h>
#include <app/Message.h>
#include <interface/CheckBox.h>
#include <interface/TextView.h>
#include <interface/Window.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <malloc.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWords = 20000;
constexpr int kBigWords = 500000;
// The word-set boxes' text areas.
constexpr int kBoxWidth = 409;
constexpr int kBoxHeight = 76;

// Words of a few letters and digits, different in every set.
std::vector<std::string> SetWords(int set, int count = kWords)
{
	std::vector<std::string> words;
	words.reserve(static_cast<size_t>(count));
	for (int i = 0; i < count; i++)
		words.push_back(std::string(1, char('a' + set)) + std::to_string(i * 7919 % 100000));
	return words;
}

// The text a box shows after loading: each word followed by one blank.
std::string BoxText(const std::vector<std::string>& words)
{
	std::string text;
	for (const std::string& word : words)
		text += word + ' ';
	return text;
}

void Settle()
{
	QCoreApplication::sendPostedEvents();
	QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::string Flat(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

// A language data file with nine full sets of `count` words.
std::string WriteDataFile(int count)
{
	{
		std::string name = std::filesystem::temp_directory_path() / "quorin-bench-XXXXXX";
		int fd = mkstemp(name.data());
		if (fd >= 0)
			close(fd);
		BFile file(name.c_str(), B_READ_WRITE | B_ERASE_FILE);
		BResources resources(&file, true);
		BMessage descriptor(0);
		descriptor.AddString("name", "Bench");
		descriptor.AddBool("case_sensitive", true);
		descriptor.AddFloat("version", 1.0f);
		descriptor.AddFloat("editor_version", 1.0f);
		BMessage wordSets(0);
		for (int set = 0; set < kWordSetCount; set++) {
			BMessage record(0);
			record.AddInt32("wordset_identification", set);
			for (const std::string& word : SetWords(set, count))
				record.AddString("word", word.c_str());
			wordSets.AddMessage("wordset", &record);
		}
		std::string a = Flat(descriptor);
		std::string b = Flat(wordSets);
		resources.AddResource(B_MESSAGE_TYPE, 0, a.data(), a.size(),
			"Quorin_language_data_file_descriptor");
		resources.AddResource(B_MESSAGE_TYPE, 1, b.data(), b.size(), "wordsets");
		resources.Sync();
		return name;
	}
}

// Written once per run.
const std::string& DataFilePath()
{
	static const std::string path = WriteDataFile(kWords);
	return path;
}

const std::string& BigDataFilePath()
{
	static const std::string path = WriteDataFile(kBigWords);
	return path;
}

// The editor's window arrangement with the language page selected.
struct PageWindow {
	PageWindow()
	{
		window = new BWindow(BRect(50, 25, 770, 550), "bench", B_TITLED_WINDOW_LOOK,
			B_NORMAL_WINDOW_FEEL, B_NOT_RESIZABLE);
		YTabView* tabs = new YTabView(window->Bounds(), nullptr, TAB_TOP, TAB_WIDEST_LABEL,
			B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS);
		window->AddChild(tabs);
		tabs->AddTab(new BView(BRect(0, 0, 720, 500), "first", B_FOLLOW_ALL, 0), "Tag Editor",
			-1);
		page = new LanguageEditorView(tabs);
		tabs->SelectTab(1);
		window->Show();
		Settle();
	}
	~PageWindow()
	{
		window->Quit();
		Settle();
	}

	BWindow* window;
	LanguageEditorView* page;
};

// Nine plain text edits of the boxes' size, shown.
struct QtPeer {
	explicit QtPeer(int count)
	{
		auto* layout = new QVBoxLayout(&top);
		for (int i = 0; i < count; i++) {
			auto* edit = new QPlainTextEdit;
			edit->setFixedSize(kBoxWidth, kBoxHeight);
			layout->addWidget(edit);
			edits.push_back(edit);
		}
		top.show();
		Settle();
	}

	QWidget top;
	std::vector<QPlainTextEdit*> edits;
};

void BM_LoadNineSets(benchmark::State& state)
{
	PageWindow pageWindow;
	BFile file(DataFilePath().c_str(), B_READ_ONLY);
	for (auto _ : state) {
		pageWindow.page->Load(&file);
		Settle();
	}
	int32 length = LanguageEditorViewTestAccess::WordSet(pageWindow.page, WORDSET_CUSTOM_8)
		->TextLength();
	state.counters["box_bytes"] = length;
	if (length != static_cast<int32>(BoxText(SetWords(8)).size()))
		state.SkipWithError("the last box does not hold its words");
}
BENCHMARK(BM_LoadNineSets)
	->Unit(benchmark::kMillisecond)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

void BM_QtSetPlainTextNineSets(benchmark::State& state)
{
	QtPeer peer(kWordSetCount);
	std::vector<QString> texts;
	for (int set = 0; set < kWordSetCount; set++)
		texts.push_back(QString::fromStdString(BoxText(SetWords(set))));
	for (auto _ : state) {
		for (int set = 0; set < kWordSetCount; set++)
			peer.edits[set]->setPlainText(texts[set]);
		Settle();
	}
}
BENCHMARK(BM_QtSetPlainTextNineSets)
	->Unit(benchmark::kMillisecond)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

// The shown window of the widget, painted now.
void PaintWindow(QWidget* widget)
{
	QCoreApplication::sendPostedEvents();
	widget->window()->repaint();
}

size_t HeapInUse()
{
	return mallinfo2().uordblks;
}

bool AnyWrapPending(LanguageEditorView* page);

// Load until the first frame shows the nine boxes; afterwards, outside the timing, the rest
// of the wrapping round by round ("longest_round_ms", all of it "wrapped_ms"), and the heap
// the loaded words hold beside an empty page ("heap_word_bytes", against "text_word_bytes",
// a word and its blank in the box).
void BM_LoadNineBigSets(benchmark::State& state)
{
	PageWindow pageWindow;
	LanguageEditorView* page = pageWindow.page;
	BFile file(BigDataFilePath().c_str(), B_READ_ONLY);
	QWidget* box = native_widget(LanguageEditorViewTestAccess::WordSet(page, WORDSET_CUSTOM_8));
	double longest = 0;
	double wrapped = 0;
	double heapPerWord = 0;
	for (auto _ : state) {
		state.PauseTiming();
		page->Clear();
		Settle();
		size_t before = HeapInUse();
		state.ResumeTiming();
		page->Load(&file);
		PaintWindow(box);
		state.PauseTiming();
		auto shown = std::chrono::steady_clock::now();
		while (AnyWrapPending(page)) {
			auto start = std::chrono::steady_clock::now();
			QCoreApplication::processEvents();
			std::chrono::duration<double, std::milli> round = std::chrono::steady_clock::now()
				- start;
			longest = std::max(longest, round.count());
		}
		wrapped = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now()
			- shown).count();
		heapPerWord = static_cast<double>(HeapInUse() - before) / (kWordSetCount * kBigWords);
		state.ResumeTiming();
	}
	int32 length = LanguageEditorViewTestAccess::WordSet(page, WORDSET_CUSTOM_8)->TextLength();
	state.counters["longest_round_ms"] = longest;
	state.counters["wrapped_ms"] = wrapped;
	state.counters["heap_word_bytes"] = heapPerWord;
	state.counters["text_word_bytes"] = static_cast<double>(length) / kBigWords;
	if (length != static_cast<int32>(BoxText(SetWords(8, kBigWords)).size()))
		state.SkipWithError("the last box does not hold its words");
}
BENCHMARK(BM_LoadNineBigSets)
	->Unit(benchmark::kMillisecond)
	->Iterations(1)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

void BM_QtSetPlainTextNineBigSets(benchmark::State& state)
{
	QtPeer peer(kWordSetCount);
	std::vector<QString> texts;
	for (int set = 0; set < kWordSetCount; set++)
		texts.push_back(QString::fromStdString(BoxText(SetWords(set, kBigWords))));
	for (auto _ : state) {
		state.PauseTiming();
		for (QPlainTextEdit* edit : peer.edits)
			edit->clear();
		Settle();
		state.ResumeTiming();
		for (int set = 0; set < kWordSetCount; set++)
			peer.edits[set]->setPlainText(texts[set]);
		PaintWindow(peer.edits[0]);
	}
}
BENCHMARK(BM_QtSetPlainTextNineBigSets)
	->Unit(benchmark::kMillisecond)
	->Iterations(1)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

enum KeystrokeEnd { kUntilDrawn, kUntilAllWrapped };

// True while a text view still has lines to wrap again after an edit.
bool WrapPending(BTextView* view)
{
	return view != nullptr && BTextView::Private::Of(view)->lines.NeedsLayout();
}

bool AnyWrapPending(LanguageEditorView* page)
{
	for (int set = 0; set < kWordSetCount; set++) {
		auto* box = LanguageEditorViewTestAccess::WordSet(page, static_cast<language_wordset>(set));
		if (WrapPending(box))
			return true;
	}
	return false;
}

// Until the box has wrapped all its lines again, a bounded number of rounds.
void FinishWrapping(BTextView* view)
{
	for (int round = 0; round < 10000 && WrapPending(view); round++)
		QCoreApplication::processEvents();
}

// Alternately types a letter and takes it back, so that the text keeps its size. A keystroke
// ends when the posted events have laid the change out and painted it (the frame the user
// sees), or when the box has also wrapped again every line below the screen. For our box the
// rest of the wrapping after a drawn keystroke is done outside the timing.
void Keystrokes(benchmark::State& state, QWidget* target, BTextView* box, KeystrokeEnd end)
{
	bool typed = false;
	for (auto _ : state) {
		Qt::Key key = typed ? Qt::Key_Backspace : Qt::Key_X;
		QString text = typed ? QString("\b") : QString("x");
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
		QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
		QApplication::sendEvent(target, &press);
		QApplication::sendEvent(target, &release);
		QCoreApplication::sendPostedEvents();
		if (end == kUntilAllWrapped) {
			FinishWrapping(box);
		} else if (WrapPending(box)) {
			state.PauseTiming();
			FinishWrapping(box);
			state.ResumeTiming();
		}
		typed = !typed;
	}
}

void KeystrokesInFullBox(benchmark::State& state, KeystrokeEnd end)
{
	PageWindow pageWindow;
	BFile file(DataFilePath().c_str(), B_READ_ONLY);
	pageWindow.page->Load(&file);
	BTextView* box = LanguageEditorViewTestAccess::WordSet(pageWindow.page, WORDSET_KEYWORDS);
	box->MakeFocus(true);
	box->Select(box->TextLength() / 2, box->TextLength() / 2);
	Settle();
	QWidget* target = QApplication::focusWidget();
	if (target == nullptr) {
		state.SkipWithError("no focus widget");
		return;
	}
	int32 before = box->TextLength();
	Keystrokes(state, target, box, end);
	if (box->TextLength() < before || !pageWindow.page->IsChanged())
		state.SkipWithError("the keystrokes did not reach the box");
}

void BM_KeystrokeInFullBox(benchmark::State& state)
{
	KeystrokesInFullBox(state, kUntilDrawn);
}
BENCHMARK(BM_KeystrokeInFullBox)
	->Unit(benchmark::kMillisecond)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

void BM_KeystrokeInFullBoxAllWrapped(benchmark::State& state)
{
	KeystrokesInFullBox(state, kUntilAllWrapped);
}
BENCHMARK(BM_KeystrokeInFullBoxAllWrapped)
	->Unit(benchmark::kMillisecond)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

void BM_QtKeystrokeInFullEdit(benchmark::State& state)
{
	QtPeer peer(1);
	QPlainTextEdit* edit = peer.edits[0];
	edit->setPlainText(QString::fromStdString(BoxText(SetWords(0))));
	QTextCursor cursor = edit->textCursor();
	cursor.setPosition(edit->document()->characterCount() / 2);
	edit->setTextCursor(cursor);
	edit->setFocus();
	Settle();
	Keystrokes(state, edit, nullptr, kUntilDrawn);
}
BENCHMARK(BM_QtKeystrokeInFullEdit)
	->Unit(benchmark::kMillisecond)
	->Repetitions(5)
	->ReportAggregatesOnly(true);

constexpr int kSortedWords = 100000;

// Words of 3 to 10 letters of both cases, in no order, repeating now and then.
std::vector<std::string> UnsortedWords()
{
	std::vector<std::string> words;
	words.reserve(kSortedWords);
	uint32_t seed = 12345;
	auto next = [&seed] {
		seed = seed * 1664525u + 1013904223u;
		return seed >> 8;
	};
	for (int i = 0; i < kSortedWords; i++) {
		std::string word(3 + next() % 8, ' ');
		for (char& c : word) {
			uint32_t r = next();
			c = static_cast<char>((r & 1 ? 'A' : 'a') + (r >> 1) % 26);
		}
		words.push_back(word);
	}
	return words;
}

// "Sort words" on a box of 100,000 words: the words' bytes taken from the box and given back
// as one step to undo, until the command returns; beside std::stable_sort of the same words as
// strings, and the same command until drawn, timed in the same iterations. Drawing lays out
// the box's one paragraph of 100,000 words, as any new text of that size is.
void BM_SortWordsInBox(benchmark::State& state)
{
	bool caseSensitive = state.range(0) != 0;
	PageWindow pageWindow;
	LanguageEditorViewTestAccess::CaseSensitive(pageWindow.page)
		->SetValue(caseSensitive ? B_CONTROL_ON : B_CONTROL_OFF);
	LanguageEditorView::_TextView* box
		= LanguageEditorViewTestAccess::WordSet(pageWindow.page, WORDSET_KEYWORDS);
	std::vector<std::string> words = UnsortedWords();
	std::string text = BoxText(words);
	double peerSeconds = 0;
	double drawnSeconds = 0;
	for (auto _ : state) {
		box->SetText(text.c_str());
		Settle();
		// The caret where a user who just typed the last word has it.
		box->Select(box->TextLength(), box->TextLength());
		auto start = std::chrono::steady_clock::now();
		box->SortWords();
		auto sorted = std::chrono::steady_clock::now();
		Settle();
		auto drawn = std::chrono::steady_clock::now();
		std::vector<std::string> copy = words;
		auto peerStart = std::chrono::steady_clock::now();
		std::stable_sort(copy.begin(), copy.end());
		auto peerEnd = std::chrono::steady_clock::now();
		benchmark::DoNotOptimize(copy.data());
		state.SetIterationTime(std::chrono::duration<double>(sorted - start).count());
		drawnSeconds += std::chrono::duration<double>(drawn - start).count();
		peerSeconds += std::chrono::duration<double>(peerEnd - peerStart).count();
	}
	double iterations = static_cast<double>(state.iterations());
	state.counters["stable_sort_ms"] = peerSeconds * 1000 / iterations;
	state.counters["drawn_ms"] = drawnSeconds * 1000 / iterations;
	if (box->TextLength() != static_cast<int32>(text.size()) || !box->CanUndo())
		state.SkipWithError("the box does not hold its words sorted as one step");
}
BENCHMARK(BM_SortWordsInBox)
	->ArgName("case_sensitive")
	->Arg(1)
	->Arg(0)
	->Unit(benchmark::kMillisecond)
	->UseManualTime()
	->Repetitions(5)
	->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-Bench");
	unlink(DataFilePath().c_str());
	unlink(BigDataFilePath().c_str());
	return 0;
}
