#include "interface/text/TextLines.h"

#include "interface/view/FontMetrics.h"
#include "interface/text/TextStore.h"
#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"

#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace {

// A window starts small, for the line or two an edit needs, and grows while many lines are
// wanted, so that a whole text costs about one Qt layout of it.
constexpr int32 kFirstWindow = 256;
constexpr int32 kLargestWindow = 8192;

// A width that wraps nothing.
constexpr qreal kNoWidth = 1e9;

// Whether the bytes hold white space, where Qt would end a line before breaking a word.
bool has_blank(const char* text, int32 length)
{
	for (int32 i = 0; i < length; i++) {
		char c = text[i];
		if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
			return true;
	}
	return false;
}

} // namespace

void prepare_layout(QTextLayout* layout, const TextStore& store, int32 start, int32 finish)
{
	const char* bytes = store.Bytes() + start;
	layout->setText(utf8_to_qt(bytes, finish - start));
	const std::vector<StyleRun>& runs = store.Runs();
	size_t first = store.RunIndexAt(start);
	size_t last = finish > start ? store.RunIndexAt(finish - 1) : first;
	layout->setFont(runs[first].font._Metrics().font);
	QList<QTextLayout::FormatRange> formats;
	int32 units = 0;
	for (size_t i = first; i <= last; i++) {
		int32 from = std::max(runs[i].offset, start);
		int32 to = i + 1 < runs.size() ? std::min(runs[i + 1].offset, finish) : finish;
		int32 length = utf16_units_in(bytes + (from - start), to - from);
		QTextLayout::FormatRange range;
		range.start = units;
		range.length = length;
		range.format.setFont(runs[i].font._Metrics().font);
		const rgb_color& color = runs[i].color;
		range.format.setForeground(QColor(color.red, color.green, color.blue, color.alpha));
		formats.append(range);
		units += length;
	}
	layout->setFormats(formats);
}

struct TextLines::Fresh {
	std::vector<int32> starts;
	std::vector<float> heights;
	std::vector<float> widths;
};

TextLines::TextLines(const TextStore& store)
	: fStore(store), fTops(1, 0.0f), fWidest(0), fWidestKnown(true), fWrap(true), fWidth(0),
	  fAllDirty(true), fEdited(false), fDirtyStart(0), fDirtyEnd(0), fTailStart(0)
{
}

TextLines::~TextLines() = default;

bool TextLines::NeedsLayout() const
{
	return fAllDirty || fEdited || fTailStart < fStore.Length();
}

void TextLines::SetWrapping(bool wrap, float width)
{
	if (wrap == fWrap && width == fWidth)
		return;
	fWrap = wrap;
	fWidth = width;
	InvalidateAll();
}

void TextLines::InvalidateAll()
{
	fAllDirty = true;
	fDisplays.clear();
}

void TextLines::Edited(int32 offset, int32 removed, int32 inserted)
{
	int32 delta = inserted - removed;
	if (fAllDirty)
		return;

	// Layouts of lines after the change move along; those it touches are made again.
	if (!fDisplays.empty()) {
		std::map<int32, Display> kept;
		for (auto& [start, display] : fDisplays) {
			if (start >= offset + removed)
				kept.emplace(start + delta, Display{display.end + delta, std::move(display.layout)});
			else if (display.end < offset)
				kept.emplace(start, std::move(display));
		}
		fDisplays.swap(kept);
	}

	// Bytes inserted where the tail starts continue the line above it.
	if (fTailStart >= offset + removed)
		fTailStart += delta;
	else if (fTailStart > offset)
		fTailStart = offset;
	else if (offset > fTailStart)
		return;

	if (!fEdited) {
		fDirtyStart = offset;
		fDirtyEnd = offset + inserted;
	} else {
		// The earlier dirty end, moved to where its byte is now.
		int32 end = fDirtyEnd;
		if (end >= offset + removed)
			end += delta;
		else if (end > offset)
			end = offset;
		fDirtyStart = std::min(fDirtyStart, offset);
		fDirtyEnd = std::max(end, offset + inserted);
	}
	fEdited = true;

	// Lines that started in the removed bytes are gone (a line at `offset` lost its text);
	// the later ones move along and may be met again when wrapping.
	auto first = std::lower_bound(fStarts.begin(), fStarts.end(), offset);
	auto gone = first;
	if (removed > 0)
		gone = std::lower_bound(first, fStarts.end(), offset + removed);
	for (auto line = gone; line != fStarts.end(); ++line)
		*line += delta;
	size_t from = static_cast<size_t>(first - fStarts.begin());
	size_t to = static_cast<size_t>(gone - fStarts.begin());
	if (to > from) {
		// Their heights go with them: the lines after move up.
		auto at = [](auto& vector, size_t index) {
			return vector.begin() + static_cast<std::ptrdiff_t>(index);
		};
		float height = fTops[to] - fTops[from];
		fStarts.erase(at(fStarts, from), at(fStarts, to));
		fTops.erase(at(fTops, from + 1), at(fTops, to + 1));
		if (!fWidths.empty())
			fWidths.erase(at(fWidths, from), at(fWidths, to));
		for (size_t i = from + 1; i < fTops.size(); i++)
			fTops[i] -= height;
	}
}

void TextLines::Restyled(int32 start, int32 finish)
{
	if (finish > start)
		Edited(start, finish - start, finish - start);
}

float TextLines::_EmptyLineHeight(int32 offset) const
{
	QTextLayout layout;
	prepare_layout(&layout, fStore, offset, offset);
	layout.beginLayout();
	QTextLine line = layout.createLine();
	line.setLeadingIncluded(true);
	line.setLineWidth(kNoWidth);
	layout.endLayout();
	return static_cast<float>(line.height());
}

template <typename Accept>
void TextLines::_Wrap(int32 from, bool many, Accept accept) const
{
	const char* text = fStore.Bytes();
	int32 length = fStore.Length();
	QTextOption option;
	option.setWrapMode(fWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
	int32 window = many ? kLargestWindow : kFirstWindow;
	// For every line that a word longer than the line fills, Qt looks for the word's end as
	// far as the text it was given goes, before it breaks the word: inside such a word the
	// text given to Qt stays small, or a word of megabytes takes minutes to wrap.
	int32 wordWindow = kFirstWindow;
	int32 position = from;
	for (;;) {
		if (position >= length) {
			// The empty line of an empty text, or the one after a final line break.
			if (length == 0 || text[length - 1] == '\n')
				accept(length, _EmptyLineHeight(length), 0.0f, true);
			return;
		}
		if (text[position] == '\n') {
			if (!accept(position, _EmptyLineHeight(position), 0.0f, true))
				return;
			position++;
			continue;
		}

		// The paragraph a window at a time. Its end is looked for only as far as the window
		// reaches, so that wrapping a piece of a paragraph of megabytes reads only that piece.
		bool lastParagraph = false;
		for (;;) {
			bool inWord = fWrap && length - position > wordWindow
				&& !has_blank(text + position, wordWindow);
			int32 span = inWord ? wordWindow : window;
			// One byte past the window: a paragraph that fills the window exactly is whole.
			int32 reach = fWrap ? std::min(length, position + span + 1) : length;
			const char* breakAt = static_cast<const char*>(
				memchr(text + position, '\n', static_cast<size_t>(reach - position)));
			bool whole = breakAt != nullptr || reach == length;
			int32 end = breakAt != nullptr ? static_cast<int32>(breakAt - text) : reach;
			if (!whole) {
				end = utf8_char_start(text, length, position + span);
				if (end <= position)
					end = utf8_next_char(text, length, position);
			}
			QTextLayout layout;
			prepare_layout(&layout, fStore, position, end);
			layout.setTextOption(option);
			int32 units = static_cast<int32>(layout.text().size());
			int32 accepted = 0;
			int32 lineStart = position;
			// Where lineStart is in the window's UTF-16 text; each line converts only its own.
			int32 lineStartUnits = 0;
			bool stop = false;
			layout.beginLayout();
			for (;;) {
				QTextLine line = layout.createLine();
				if (!line.isValid())
					break;
				line.setLeadingIncluded(true);
				line.setLineWidth(fWrap ? fWidth : kNoWidth);
				int32 lineEnd = line.textStart() + line.textLength();
				// Where the window cut the text, its last line may have ended for that reason
				// alone; the next window lays it out again.
				if ((!whole && lineEnd >= units) || line.textLength() == 0)
					break;
				if (!accept(lineStart, static_cast<float>(line.height()),
						static_cast<float>(line.naturalTextWidth()), accepted == 0)) {
					stop = true;
					break;
				}
				accepted++;
				lineStart += utf8_bytes_for_units(text + lineStart, end - lineStart,
					lineEnd - lineStartUnits);
				lineStartUnits = lineEnd;
			}
			layout.endLayout();
			if (stop)
				return;
			if (whole) {
				lastParagraph = breakAt == nullptr;
				// The line break is the last byte of its paragraph's last line.
				position = end + 1;
				break;
			}
			// A window that held no whole line was too small for one.
			if (inWord)
				wordWindow = accepted == 0 ? wordWindow * 2 : wordWindow;
			else
				window = accepted == 0 ? window * 2 : std::min(window * 2, kLargestWindow);
			position = lineStart;
		}
		if (lastParagraph)
			return;
	}
}

void TextLines::Layout()
{
	while (_Layout(std::numeric_limits<float>::infinity(), fStore.Length(), 0, 0)) {
	}
}

void TextLines::LayoutThrough(float y, int32 offset)
{
	while (_Layout(y, offset, 0, 0)) {
	}
}

void TextLines::LayoutMore(int32 lines)
{
	_Layout(-1, -1, static_cast<size_t>(std::max(1, lines)), 0);
}

void TextLines::LayoutFor(double milliseconds)
{
	_Layout(-1, -1, 1, std::max(milliseconds, 0.001));
}

bool TextLines::_Layout(float y, int32 offset, size_t lines, double milliseconds)
{
	if (!NeedsLayout())
		return false;
	int32 length = fStore.Length();
	if (fAllDirty) {
		fStarts.clear();
		fTops.assign(1, 0.0f);
		fWidths.clear();
		fDisplays.clear();
		fAllDirty = false;
		fEdited = false;
		fTailStart = 0;
	}
	fTailStart = std::min(fTailStart, length);

	size_t first = fStarts.size();
	int32 from = fTailStart;
	int32 dirtyStart = fTailStart;
	int32 dirtyEnd = fTailStart;
	if (fEdited) {
		dirtyStart = std::clamp(fDirtyStart, 0, length);
		dirtyEnd = std::clamp(fDirtyEnd, dirtyStart, length);
		// From the line before the one with the first change: a shorter first word may now
		// fit at the end of the line above.
		auto after = std::upper_bound(fStarts.begin(), fStarts.end(), dirtyStart);
		first = 0;
		from = 0;
		if (after != fStarts.begin()) {
			first = static_cast<size_t>(after - fStarts.begin()) - 1;
			if (first > 0 && fStore.Bytes()[fStarts[first] - 1] != '\n')
				first--;
			from = fStarts[first];
		}
	}
	// The lines above `first` are up to date; they may be all that is asked for.
	if (lines == 0 && !fStarts.empty() && fTops[first] > y && from > offset)
		return false;

	using Clock = std::chrono::steady_clock;
	Clock::time_point deadline = Clock::now()
		+ std::chrono::microseconds(static_cast<int64>(milliseconds * 1000));
	Fresh fresh;
	size_t old = first + 1;
	bool met = false;
	// Where the wrapping stopped before the end, the line that would have come next.
	int32 resume = -1;
	float resumeHeight = 0;
	float resumeWidth = 0;
	float top = fTops[first];
	// A piece of the rest is many lines from the start.
	_Wrap(from, lines > 0, [&](int32 start, float height, float width, bool windowStart) {
		// Past the changes, a line that starts where an old one does is followed by the old
		// lines, and one that starts where the tail does by the tail: wrapping from there sees
		// the same text.
		if (start > from && start >= dirtyEnd) {
			while (old < fStarts.size() && fStarts[old] < start)
				old++;
			if ((old < fStarts.size() && fStarts[old] == start)
				|| (start == fTailStart && start < length && fEdited)) {
				met = true;
				return false;
			}
		}
		// A piece ends where Qt's text ends, so that no text is laid out for nothing; one
		// given a time ends when the time is up.
		if (!fresh.starts.empty() && top > y && start > offset && fresh.starts.size() >= lines
			&& (lines == 0 || (milliseconds > 0 ? Clock::now() >= deadline : windowStart))) {
			resume = start;
			resumeHeight = height;
			resumeWidth = width;
			return false;
		}
		fresh.starts.push_back(start);
		fresh.heights.push_back(height);
		if (!fWrap)
			fresh.widths.push_back(width);
		top += height;
		return true;
	});
	size_t end = fStarts.size();
	// Whether old lines stand in for the rest after the stop; otherwise the rest is the tail.
	bool oldFollow = false;
	if (met) {
		end = std::min(old, fStarts.size());
	} else if (resume >= 0) {
		// The old lines before the stop were wrapped again, and the line at the stop takes
		// the place of the next; the others stay until their turn comes.
		while (old < fStarts.size() && fStarts[old] < resume)
			old++;
		if (old < fStarts.size()) {
			// Kept, so that the line above ends where it should; its own end is not known.
			fresh.starts.push_back(resume);
			fresh.heights.push_back(resumeHeight);
			if (!fWrap)
				fresh.widths.push_back(resumeWidth);
			old++;
			oldFollow = true;
		}
		end = std::min(old, fStarts.size());
	}
	_Splice(first, end, fresh);
	if (met) {
		fEdited = false;
	} else if (resume < 0) {
		fEdited = false;
		fTailStart = length;
	} else if (!oldFollow) {
		fEdited = false;
		fTailStart = resume;
	} else {
		// The line at the stop is new, not an old one that the lines after it follow: the
		// next pass may meet the old lines after it, not it.
		fEdited = true;
		fDirtyStart = resume;
		fDirtyEnd = std::max(dirtyEnd, resume + 1);
	}
	// After lines met, the tail may still be wanted.
	return met && fTailStart < length;
}

void TextLines::_Splice(size_t first, size_t end, const Fresh& fresh)
{
	auto at = [](auto& vector, size_t index) {
		return vector.begin() + static_cast<std::ptrdiff_t>(index);
	};
	std::vector<float> tops;
	tops.reserve(fresh.heights.size());
	float top = fTops[first];
	for (float height : fresh.heights) {
		tops.push_back(top);
		top += height;
	}
	float shift = top - fTops[end];
	fStarts.erase(at(fStarts, first), at(fStarts, end));
	fStarts.insert(at(fStarts, first), fresh.starts.begin(), fresh.starts.end());
	fTops.erase(at(fTops, first), at(fTops, end));
	fTops.insert(at(fTops, first), tops.begin(), tops.end());
	if (shift != 0) {
		for (size_t i = first + tops.size(); i < fTops.size(); i++)
			fTops[i] += shift;
	}
	if (!fWrap) {
		fWidths.erase(at(fWidths, first), at(fWidths, end));
		fWidths.insert(at(fWidths, first), fresh.widths.begin(), fresh.widths.end());
	}
	fWidestKnown = false;
}

int32 TextLines::LineEnd(int32 index) const
{
	size_t next = static_cast<size_t>(index) + 1;
	return next < fStarts.size() ? fStarts[next] : fTailStart;
}

int32 TextLines::LineTextEnd(int32 index) const
{
	int32 end = LineEnd(index);
	if (end > LineStart(index) && fStore.Bytes()[end - 1] == '\n')
		end--;
	return end;
}

int32 TextLines::LineIndexOf(int32 offset) const
{
	auto after = std::upper_bound(fStarts.begin(), fStarts.end(), offset);
	return after == fStarts.begin() ? 0 : static_cast<int32>(after - fStarts.begin()) - 1;
}

int32 TextLines::LineAtY(float y) const
{
	if (fStarts.empty())
		return 0;
	auto after = std::upper_bound(fTops.begin() + 1, fTops.end() - 1, y);
	return static_cast<int32>(after - (fTops.begin() + 1));
}

float TextLines::TotalHeight() const
{
	float height = fTops.back();
	int32 tail = fStore.Length() - fTailStart;
	if (tail > 0 && fTailStart > 0)
		height += height / static_cast<float>(fTailStart) * static_cast<float>(tail);
	return height;
}

float TextLines::WidestLine() const
{
	// Found when asked: a text wrapped a piece at a time would otherwise go through all its
	// lines for every piece.
	if (!fWidestKnown) {
		fWidest = 0;
		for (float width : fWidths)
			fWidest = std::max(fWidest, width);
		fWidestKnown = true;
	}
	return fWidest;
}

QTextLayout* TextLines::DisplayLayout(int32 index)
{
	int32 start = LineStart(index);
	int32 end = LineTextEnd(index);
	Display& display = fDisplays[start];
	if (!display.layout || display.end != end) {
		auto layout = std::make_unique<QTextLayout>();
		prepare_layout(layout.get(), fStore, start, end);
		QTextOption option;
		option.setWrapMode(QTextOption::NoWrap);
		layout->setTextOption(option);
		layout->beginLayout();
		QTextLine text = layout->createLine();
		if (text.isValid()) {
			text.setLeadingIncluded(true);
			text.setLineWidth(kNoWidth);
			text.setPosition(QPointF(0, 0));
		}
		layout->endLayout();
		display.layout = std::move(layout);
		display.end = end;
	}
	return display.layout.get();
}

void TextLines::DropDisplayLayouts(int32 first, int32 last)
{
	int32 count = CountLines();
	if (count == 0 || last < first || last < 0 || first >= count) {
		fDisplays.clear();
		return;
	}
	int32 from = LineStart(std::max(first, 0));
	int32 to = LineStart(std::min(last, count - 1));
	fDisplays.erase(fDisplays.begin(), fDisplays.lower_bound(from));
	fDisplays.erase(fDisplays.upper_bound(to), fDisplays.end());
}
