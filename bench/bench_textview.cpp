// Text view speed beside QPlainTextEdit, both shown in an offscreen window of the same size
// and font:
// - filling boxes of 20,000 words with one Insert per word and per blank while the window is
//   locked, as the language page loads a file, against setPlainText of the same text;
// - one keystroke (the key event, the layout it causes and the repaint) in a box of 20,000
//   words, at the end of the text, in its middle and at its start (where every line below
//   may have to wrap anew).
#include "bench/BenchSupport.h"
#include "interface/control/NativeControl.h"
#include "interface/text/TextEditor.h"
#include "interface/text/TextViewPrivate.h"

#include <app/Application.h>
#include <interface/Font.h>
#include <interface/TextView.h>
#include <interface/Window.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The word-set box of the language page.
const BRect kFrame(0, 0, 409, 76);
const BRect kTextRect(5, 5, 410, 85);

std::vector<std::string> Words(int count)
{
	std::mt19937 random(42);
	std::vector<std::string> words;
	words.reserve(static_cast<size_t>(count));
	for (int i = 0; i < count; i++) {
		std::string word(3 + random() % 7, 'a');
		for (char& letter : word)
			letter = static_cast<char>('a' + random() % 26);
		words.push_back(word);
	}
	return words;
}

QString Joined(const std::vector<std::string>& words)
{
	std::string text;
	for (const std::string& word : words)
		text += word + " ";
	return QString::fromStdString(text);
}

// Until nothing is left to do, then one synchronous paint.
void Settle(QWidget* widget)
{
	QCoreApplication::sendPostedEvents();
	QCoreApplication::processEvents();
	widget->repaint();
}

BWindow* NewWindow()
{
	BWindow* window = new BWindow(BRect(50, 50, 50 + 429, 50 + 96 * 9), "bench",
		B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	window->Show();
	return window;
}

BTextView* AddTextView(BWindow* window, int index)
{
	BTextView* view = new BTextView(kFrame.OffsetByCopy(0, 96.0f * index), nullptr, kTextRect,
		B_FOLLOW_NONE, B_WILL_DRAW | B_FRAME_EVENTS);
	window->AddChild(view);
	return view;
}

TextEditor* EditorOf(BTextView* view)
{
	return static_cast<TextEditor*>(native_widget(view));
}

void Fill(BTextView* view, const std::vector<std::string>& words)
{
	for (const std::string& word : words) {
		view->Insert(word.c_str());
		view->Insert(" ");
	}
}

void BM_FillOurs(benchmark::State& state)
{
	int boxes = static_cast<int>(state.range(0));
	std::vector<std::string> words = Words(20000);
	for (auto _ : state) {
		state.PauseTiming();
		BWindow* window = NewWindow();
		std::vector<BTextView*> views;
		for (int i = 0; i < boxes; i++)
			views.push_back(AddTextView(window, i));
		Settle(EditorOf(views[0])->window());
		state.ResumeTiming();

		window->Lock();
		for (BTextView* view : views)
			Fill(view, words);
		window->Unlock();
		Settle(EditorOf(views[0])->window());

		state.PauseTiming();
		if (views[0]->TextLength() == 0)
			state.SkipWithError("nothing was inserted");
		window->Quit();
		state.ResumeTiming();
	}
	state.counters["words_per_box"] = static_cast<double>(words.size());
}

void BM_FillQt(benchmark::State& state)
{
	int boxes = static_cast<int>(state.range(0));
	QString text = Joined(Words(20000));
	for (auto _ : state) {
		state.PauseTiming();
		QWidget top;
		top.resize(430, 96 * 9);
		std::vector<QPlainTextEdit*> edits;
		for (int i = 0; i < boxes; i++) {
			QPlainTextEdit* edit = new QPlainTextEdit(&top);
			edit->setGeometry(0, 96 * i, 410, 77);
			edits.push_back(edit);
		}
		top.show();
		Settle(&top);
		state.ResumeTiming();

		for (QPlainTextEdit* edit : edits)
			edit->setPlainText(text);
		Settle(&top);
	}
}

enum Place { kEnd, kMiddle, kStart };

// A box of 20,000 words with the caret at the place, focused.
class OursBox {
public:
	explicit OursBox(int64_t place)
	{
		std::vector<std::string> words = Words(20000);
		window = NewWindow();
		view = AddTextView(window, 0);
		Fill(view, words);
		int32 length = view->TextLength();
		int32 at = place == kEnd ? length : place == kMiddle ? length / 2 : 0;
		view->Select(at, at);
		view->MakeFocus();
		Settle(EditorOf(view)->window());
	}
	~OursBox() { window->Quit(); }

	BWindow* window;
	BTextView* view;
};

class QtBox {
public:
	explicit QtBox(int64_t place)
	{
		top.resize(430, 96);
		edit = new QPlainTextEdit(&top);
		edit->setGeometry(0, 0, 410, 77);
		edit->setPlainText(Joined(Words(20000)));
		top.show();
		QTextCursor cursor = edit->textCursor();
		int length = edit->document()->characterCount() - 1;
		cursor.setPosition(place == kEnd ? length : place == kMiddle ? length / 2 : 0);
		edit->setTextCursor(cursor);
		edit->setFocus();
		Settle(&top);
	}

	QWidget top;
	QPlainTextEdit* edit;
};

void Keystroke(QWidget* target, QWidget* viewport)
{
	QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
	QApplication::sendEvent(target, &press);
	QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
	QApplication::sendEvent(target, &release);
	Settle(viewport);
}

void BM_KeystrokeOurs(benchmark::State& state)
{
	OursBox box(state.range(0));
	TextEditor* editor = EditorOf(box.view);
	int32 before = box.view->TextLength();
	for (auto _ : state)
		Keystroke(editor, editor);
	if (box.view->TextLength() == before)
		state.SkipWithError("the keys typed nothing");
}

void BM_KeystrokeQt(benchmark::State& state)
{
	QtBox box(state.range(0));
	for (auto _ : state)
		Keystroke(box.edit, box.edit->viewport());
}

// One word repeated, the caret at the start: a letter typed there moves a word on to every
// line below, the worst case of wrapping again after an edit; ends when it is drawn or, with
// `untilAllWrapped`, when every line is wrapped again.
void KeystrokesInRepeatedWord(benchmark::State& state, int words, bool untilAllWrapped)
{
	// Lines just wide enough for as many words as fit the box: one more letter on a line
	// moves its last word on.
	std::string line = "word";
	while (be_plain_font->StringWidth((line + " word").c_str()) < kTextRect.Width() - 10)
		line += " word";
	float width = be_plain_font->StringWidth(line.c_str()) + be_plain_font->StringWidth("x") / 2;
	BWindow* window = NewWindow();
	BTextView* view = new BTextView(kFrame, nullptr,
		BRect(kTextRect.left, kTextRect.top, kTextRect.left + width, kTextRect.bottom),
		B_FOLLOW_NONE, B_WILL_DRAW | B_FRAME_EVENTS);
	window->AddChild(view);
	Fill(view, std::vector<std::string>(static_cast<size_t>(words), "word"));
	view->Select(0, 0);
	view->MakeFocus();
	TextEditor* editor = EditorOf(view);
	Settle(editor->window());
	const TextLines& lines = BTextView::Private::Of(view)->lines;
	// The longest round of the event loop while the lines below are wrapped again.
	double longest = 0;
	auto finish = [&lines, &longest] {
		for (int round = 0; round < 100000 && lines.NeedsLayout(); round++) {
			auto start = std::chrono::steady_clock::now();
			QCoreApplication::processEvents();
			std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now()
				- start;
			longest = std::max(longest, took.count());
		}
	};
	bool typed = false;
	int pending = 0;
	for (auto _ : state) {
		Qt::Key key = typed ? Qt::Key_Backspace : Qt::Key_X;
		QString text = typed ? QString("\b") : QString("x");
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
		QApplication::sendEvent(editor, &press);
		QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
		QApplication::sendEvent(editor, &release);
		QCoreApplication::sendPostedEvents();
		pending += lines.NeedsLayout() ? 1 : 0;
		if (untilAllWrapped) {
			finish();
		} else {
			state.PauseTiming();
			finish();
			state.ResumeTiming();
		}
		typed = !typed;
	}
	// The share of keystrokes that left lines below the screen to wrap later.
	state.counters["pending"] = benchmark::Counter(pending, benchmark::Counter::kAvgIterations);
	state.counters["longest_round_ms"] = longest;
	window->Quit();
}

void BM_KeystrokeRepeatedWord(benchmark::State& state)
{
	KeystrokesInRepeatedWord(state, 20000, state.range(0) == 1);
}

// The same in a box of the word 200,000 times, until drawn; the rounds after it are timed.
void BM_KeystrokeRepeatedWordLong(benchmark::State& state)
{
	KeystrokesInRepeatedWord(state, 200000, false);
}

} // namespace

// bench/report.py reads the medians of these names.
BENCHMARK(BM_FillOurs)->ArgName("boxes")->Arg(1)->Arg(9)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillQt)->ArgName("boxes")->Arg(1)->Arg(9)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
// caret: 0 at the end, 1 in the middle, 2 at the start.
BENCHMARK(BM_KeystrokeOurs)->ArgName("caret")->DenseRange(kEnd, kStart)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeQt)->ArgName("caret")->DenseRange(kEnd, kStart)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeRepeatedWordLong)->Iterations(20)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeRepeatedWord)->ArgName("all_wrapped")->DenseRange(0, 1)->Repetitions(5)
	->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
	quorin_bench::run_benchmarks(argc, argv, "application/x-vnd.Quorin-Bench");
	return 0;
}
