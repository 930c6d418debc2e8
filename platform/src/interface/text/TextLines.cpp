#include "interface/text/TextLines.h"

#include "interface/view/FontMetrics.h"
#include "interface/text/TextStore.h"
#include "interface/text/TextUtf8.h"
#include "interface/text/TextUtf8Qt.h"

#include <QTextCharFormat>
#include <QTextOption>

#include <algorithm>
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

TextLines::TextLines(const TextStore& store)
	: fStore(store), fWidest(0), fWidestKnown(true), fWrap(true), fWidth(0), fDirty(true),
	  fAllDirty(true), fDirtyStart(0), fDirtyEnd(0)
{
}

TextLines::~TextLines() = default;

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
	fDirty = true;
	fAllDirty = true;
}

void TextLines::Edited(int32 offset, int32 removed, int32 inserted)
{
	int32 delta = inserted - removed;
	if (!fDirty) {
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
	fDirty = true;
	if (fAllDirty)
		return;

	// Lines that started in the removed bytes are gone (a line at `offset` lost its text);
	// the later ones move along and may be met again when wrapping.
	auto first = std::lower_bound(fLines.begin(), fLines.end(), offset,
		[](const Line& line, int32 value) { return line.start < value; });
	auto gone = first;
	if (removed > 0) {
		gone = std::lower_bound(first, fLines.end(), offset + removed,
			[](const Line& line, int32 value) { return line.start < value; });
	}
	for (auto line = gone; line != fLines.end(); ++line)
		line->start += delta;
	fLines.erase(first, gone);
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
	_Layout(std::numeric_limits<float>::infinity(), fStore.Length(), 0);
}

void TextLines::LayoutThrough(float y, int32 offset)
{
	_Layout(y, offset, 0);
}

void TextLines::LayoutMore(int32 lines)
{
	_Layout(-1, -1, static_cast<size_t>(std::max(1, lines)));
}

void TextLines::_Layout(float y, int32 offset, size_t lines)
{
	if (!fDirty)
		return;
	int32 length = fStore.Length();
	if (fAllDirty || fLines.empty()) {
		std::vector<Line> all;
		_Wrap(0, false, [&all](int32 start, float height, float width, bool) {
			all.push_back(Line{start, height, width, nullptr});
			return true;
		});
		fLines.swap(all);
		fDirty = false;
		fAllDirty = false;
		_ComputeTops(0);
		return;
	}

	int32 dirtyStart = std::clamp(fDirtyStart, 0, length);
	int32 dirtyEnd = std::clamp(fDirtyEnd, dirtyStart, length);
	// From the line before the one with the first change: a shorter first word may now fit
	// at the end of the line above.
	auto after = std::upper_bound(fLines.begin(), fLines.end(), dirtyStart,
		[](int32 value, const Line& line) { return value < line.start; });
	size_t first = 0;
	int32 from = 0;
	if (after != fLines.begin()) {
		first = static_cast<size_t>(after - fLines.begin()) - 1;
		if (first > 0 && fStore.Bytes()[fLines[first].start - 1] != '\n')
			first--;
		from = fLines[first].start;
	}
	// The lines above `first` are up to date; they may be all that is asked for.
	if (lines == 0 && fTops[first] > y && from > offset)
		return;

	std::vector<Line> fresh;
	size_t old = first + 1;
	bool met = false;
	// Where the wrapping stopped before the end, the line that would have come next.
	int32 resume = -1;
	float top = fTops[first];
	// A piece of the rest is many lines from the start.
	_Wrap(from, lines > 0, [&](int32 start, float height, float width, bool windowStart) {
		// Past the changes, a line that starts where an old one does is followed by the old
		// lines: wrapping from there sees the same text.
		if (start > from && start >= dirtyEnd) {
			while (old < fLines.size() && fLines[old].start < start)
				old++;
			if (old < fLines.size() && fLines[old].start == start) {
				met = true;
				return false;
			}
		}
		// A piece ends where Qt's text ends, so that no text is laid out for nothing.
		if (!fresh.empty() && top > y && start > offset && fresh.size() >= lines
			&& (lines == 0 || windowStart)) {
			// Kept, so that the line above ends where it should; its own end is not known.
			fresh.push_back(Line{start, height, width, nullptr});
			resume = start;
			return false;
		}
		fresh.push_back(Line{start, height, width, nullptr});
		top += height;
		return true;
	});
	size_t end = fLines.size();
	if (met) {
		end = old;
	} else if (resume >= 0) {
		// The old lines before the stop were wrapped again, and the line at the stop takes
		// the place of the next; the others stay until their turn comes.
		while (old < fLines.size() && fLines[old].start < resume)
			old++;
		if (old < fLines.size())
			old++;
		end = old;
	}
	auto begin = fLines.begin() + static_cast<std::ptrdiff_t>(first);
	fLines.erase(begin, fLines.begin() + static_cast<std::ptrdiff_t>(end));
	fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(first),
		std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
	fDirty = resume >= 0;
	if (fDirty) {
		// The line at the stop is new, not an old one that the lines after it follow: the
		// next pass may meet the old lines after it, not it.
		fDirtyStart = resume;
		fDirtyEnd = std::max(dirtyEnd, resume + 1);
	}
	_ComputeTops(first);
}

void TextLines::_ComputeTops(size_t from)
{
	fTops.resize(fLines.size() + 1);
	if (from == 0)
		fTops[0] = 0;
	from = std::min(from, fLines.size());
	for (size_t i = from; i < fLines.size(); i++)
		fTops[i + 1] = fTops[i] + fLines[i].height;
	fWidestKnown = false;
}

int32 TextLines::LineEnd(int32 index) const
{
	size_t next = static_cast<size_t>(index) + 1;
	return next < fLines.size() ? fLines[next].start : fStore.Length();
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
	auto after = std::upper_bound(fLines.begin(), fLines.end(), offset,
		[](int32 value, const Line& line) { return value < line.start; });
	return after == fLines.begin() ? 0 : static_cast<int32>(after - fLines.begin()) - 1;
}

int32 TextLines::LineAtY(float y) const
{
	if (fLines.empty())
		return 0;
	auto after = std::upper_bound(fTops.begin() + 1, fTops.end() - 1, y);
	return static_cast<int32>(after - (fTops.begin() + 1));
}

float TextLines::TotalHeight() const
{
	return fTops.empty() ? 0 : fTops.back();
}

float TextLines::WidestLine() const
{
	// Found when asked: only views that do not wrap ask, and a text wrapped a piece at a time
	// would otherwise go through all its lines for every piece.
	if (!fWidestKnown) {
		fWidest = 0;
		for (const Line& line : fLines)
			fWidest = std::max(fWidest, line.width);
		fWidestKnown = true;
	}
	return fWidest;
}

QTextLayout* TextLines::DisplayLayout(int32 index)
{
	Line& line = fLines[static_cast<size_t>(index)];
	if (!line.display) {
		auto layout = std::make_unique<QTextLayout>();
		prepare_layout(layout.get(), fStore, line.start, LineTextEnd(index));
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
		line.display = std::move(layout);
	}
	return line.display.get();
}

void TextLines::DropDisplayLayouts(int32 first, int32 last)
{
	for (size_t i = 0; i < fLines.size(); i++) {
		int32 index = static_cast<int32>(i);
		if (index < first || index > last)
			fLines[i].display.reset();
	}
}
