/*
 * Keeps the text as one string and its styles as a list of runs sorted by offset, each reaching to
 * the start of the next. Insert() and Remove() shift the offsets along with the bytes, while
 * SetStyle() splits runs at both ends of its range and restyles what lies between. _Normalize()
 * then restores the rules the lookups need: one run at least, the first at 0, no two at one
 * offset. Insert() and Remove() do not check positions, so callers pass offsets inside the text.
 */
#include "interface/text/TextStore.h"

#include "interface/text/TextUtf8.h"

#include <algorithm>
#include <new>

RunArrayHolder::RunArrayHolder(int32 count)
{
	// The array type already contains one run, so at least one is allocated and `count - 1` cannot
	// go below zero.
	count = std::max<int32>(count, 1);
	size_t size = sizeof(text_run_array) + sizeof(text_run) * static_cast<size_t>(count - 1);
	fArray = static_cast<text_run_array*>(::operator new(size));
	fArray->count = 0;
	for (int32 i = 0; i < count; i++)
		new (&fArray->runs[i]) text_run{0, BFont(), rgb_color{0, 0, 0, 255}};
	fArray->count = count;
}

RunArrayHolder::~RunArrayHolder()
{
	// The runs were built in raw memory, so they are destroyed by hand; whoever changes `count`
	// through Get() changes how many are destroyed.
	for (int32 i = 0; i < fArray->count; i++)
		fArray->runs[i].~text_run();
	::operator delete(fArray);
}

void apply_font(BFont* into, const BFont& from, uint32 mode)
{
	if ((mode & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		from.GetFamilyAndStyle(&family, &style);
		into->SetFamilyAndStyle(family, style);
	}
	// The style names the face, so both masks carry it.
	if ((mode & (B_FONT_FAMILY_AND_STYLE | B_FONT_FACE)) != 0)
		into->SetFace(from.Face());
	if ((mode & B_FONT_SIZE) != 0)
		into->SetSize(from.Size());
	if ((mode & B_FONT_SHEAR) != 0)
		into->SetShear(from.Shear());
	if ((mode & B_FONT_ROTATION) != 0)
		into->SetRotation(from.Rotation());
	if ((mode & B_FONT_SPACING) != 0)
		into->SetSpacing(from.Spacing());
	if ((mode & B_FONT_ENCODING) != 0)
		into->SetEncoding(from.Encoding());
	if ((mode & B_FONT_FLAGS) != 0)
		into->SetFlags(from.Flags());
}

TextStore::TextStore(const BFont& font, rgb_color color)
{
	fRuns.push_back(StyleRun{0, font, color});
}

int32 TextStore::CharStart(int32 offset) const
{
	return utf8_char_start(fText.data(), Length(), offset);
}

int32 TextStore::NextChar(int32 offset) const
{
	return utf8_next_char(fText.data(), Length(), CharStart(offset));
}

int32 TextStore::PreviousChar(int32 offset) const
{
	// From the middle of a character this gives the start of the character before it, not its own
	// start.
	return utf8_previous_char(fText.data(), Length(), CharStart(offset));
}

size_t TextStore::RunIndexAt(int32 offset) const
{
	// With runs at 0, 5 and 9, offset 5 finds the run at 9 as the first one after it and so
	// returns index 1.
	auto after = std::upper_bound(fRuns.begin(), fRuns.end(), offset,
		[](int32 value, const StyleRun& run) { return value < run.offset; });
	return after == fRuns.begin() ? 0 : static_cast<size_t>(after - fRuns.begin()) - 1;
}

void TextStore::Insert(int32 offset, const char* text, int32 length,
	const text_run_array* runs, bool stylable)
{
	if (length <= 0)
		return;
	fText.insert(static_cast<size_t>(offset), text, static_cast<size_t>(length));
	// Runs that start at the insertion point move with the text after it, so the new text
	// continues the run before it.
	for (StyleRun& run : fRuns) {
		// With runs at 0 and 5, three bytes inserted at 5 leave runs at 0 and 8. The run at 0
		// stays, so text put at the very start takes its style.
		if (run.offset >= offset && run.offset != 0)
			run.offset += length;
	}
	if (runs == nullptr || !stylable || runs->count <= 0)
		return;
	for (int32 i = 0; i < runs->count; i++) {
		// Clamping makes a run that is out of order or past the new text an empty range, which
		// SetStyle() ignores.
		int32 from = std::clamp(runs->runs[i].offset, 0, length);
		int32 to = i + 1 < runs->count ? std::clamp(runs->runs[i + 1].offset, from, length)
									   : length;
		if (i == 0)
			from = 0;
		SetStyle(offset + from, offset + to, &runs->runs[i].font, B_FONT_ALL,
			&runs->runs[i].color, false);
	}
}

void TextStore::Remove(int32 start, int32 finish)
{
	if (finish <= start)
		return;
	fText.erase(static_cast<size_t>(start), static_cast<size_t>(finish - start));
	int32 removed = finish - start;
	// A run that started inside the removed bytes now starts where they were; of several
	// such, the last one (holding the first byte after them) wins in _Normalize.
	for (StyleRun& run : fRuns) {
		// Removing 3 to 8 from runs at 0, 4 and 6 leaves 0, 3 and 3; the run from 6 held byte 8,
		// so it must win.
		if (run.offset >= finish)
			run.offset -= removed;
		else if (run.offset > start)
			run.offset = start;
	}
	_Normalize();
}

namespace {

constexpr size_t kCompactSlack = 64 * 1024;

} // namespace

void TextStore::Compact()
{
	// Only where it pays: a field's few bytes of slack are not worth a new place for its text.
	size_t room = fText.size() / 32 + 64;
	size_t slack = fText.capacity() - fText.size();
	if (slack < kCompactSlack || slack <= 2 * room)
		return;
	std::string text;
	text.reserve(fText.size() + room);
	// Appending into reserved storage keeps the room to type; pointers taken from Bytes() before
	// the swap are no longer valid.
	text.append(fText);
	fText.swap(text);
}

size_t TextStore::_SplitAt(int32 offset)
{
	size_t index = RunIndexAt(offset);
	if (fRuns[index].offset == offset)
		return index;
	StyleRun copy = fRuns[index];
	copy.offset = offset;
	fRuns.insert(fRuns.begin() + static_cast<std::ptrdiff_t>(index) + 1, copy);
	return index + 1;
}

void TextStore::SetStyle(int32 start, int32 finish, const BFont* font, uint32 mode,
	const rgb_color* color, bool wholeText)
{
	if (wholeText) {
		// An empty text does not return early here: its one run must still take the style for text
		// to come.
		fRuns.resize(1);
		start = 0;
		finish = std::max<int32>(Length(), 1);
	} else {
		start = std::clamp(start, 0, Length());
		finish = std::clamp(finish, start, Length());
		if (start == finish)
			return;
	}
	// The start is split first, because the second split inserts behind `first` and leaves that
	// index right.
	size_t first = _SplitAt(start);
	size_t end = finish < Length() ? _SplitAt(finish) : fRuns.size();
	for (size_t i = first; i < end; i++) {
		if (font != nullptr)
			apply_font(&fRuns[i].font, *font, mode);
		if (color != nullptr)
			fRuns[i].color = *color;
	}
	_Normalize();
}

void TextStore::_Normalize()
{
	std::vector<StyleRun> runs;
	runs.reserve(fRuns.size());
	for (const StyleRun& run : fRuns) {
		// Runs that were squeezed to nothing: the later one holds the bytes.
		if (!runs.empty() && runs.back().offset == run.offset) {
			runs.back() = run;
			continue;
		}
		if (!runs.empty() && run.offset >= Length())
			break;
		runs.push_back(run);
	}
	runs.front().offset = 0;
	// Neighbours of the same style are one run.
	std::vector<StyleRun> merged;
	merged.reserve(runs.size());
	for (const StyleRun& run : runs) {
		if (!merged.empty() && merged.back().SameStyle(run))
			continue;
		merged.push_back(run);
	}
	fRuns.swap(merged);
}

std::unique_ptr<RunArrayHolder> TextStore::RunArray(int32 start, int32 finish) const
{
	size_t first = RunIndexAt(start);
	size_t last = finish > start ? RunIndexAt(finish - 1) : first;
	auto holder = std::make_unique<RunArrayHolder>(static_cast<int32>(last - first + 1));
	text_run_array* array = holder->Get();
	for (size_t i = first; i <= last; i++) {
		text_run& run = array->runs[i - first];
		// The first run often starts before `start`: for runs at 5 and 9 and a start of 6, the
		// offsets become 0 and 3.
		run.offset = std::max(fRuns[i].offset - start, 0);
		run.font = fRuns[i].font;
		run.color = fRuns[i].color;
	}
	return holder;
}
