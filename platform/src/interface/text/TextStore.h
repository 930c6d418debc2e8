// The content of a text view: its UTF-8 bytes and its style runs. Pure bookkeeping; the text
// view decides who may change what, and the layout reads from here.
#ifndef PLATFORM_TEXT_STORE_H
#define PLATFORM_TEXT_STORE_H

#include <interface/Font.h>
#include <interface/GraphicsDefs.h>
#include <interface/TextView.h>
#include <support/SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

struct StyleRun {
	int32 offset;
	BFont font;
	rgb_color color;

	bool SameStyle(const StyleRun& other) const
	{
		return font == other.font && color == other.color;
	}
};

// A text_run_array of its own size, freed with the holder.
class RunArrayHolder {
public:
	explicit RunArrayHolder(int32 count);
	~RunArrayHolder();

	text_run_array* Get() const { return fArray; }

private:
	RunArrayHolder(const RunArrayHolder&) = delete;
	RunArrayHolder& operator=(const RunArrayHolder&) = delete;

	text_run_array* fArray;
};

// Takes over the properties in `mode` from `from`, as BView::SetFont does.
void apply_font(BFont* into, const BFont& from, uint32 mode);

class TextStore {
public:
	TextStore(const BFont& font, rgb_color color);

	const std::string& Text() const { return fText; }
	const char* Bytes() const { return fText.c_str(); }
	int32 Length() const { return static_cast<int32>(fText.size()); }

	// Offsets are taken back to character starts.
	int32 CharStart(int32 offset) const;
	int32 NextChar(int32 offset) const;
	int32 PreviousChar(int32 offset) const;

	// The new text takes the style of the character before it (of the first one at the
	// start), then the runs, when given and `stylable`.
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs,
		bool stylable);
	void Remove(int32 start, int32 finish);
	// Gives back what the storage holds beyond the text and a little room to type.
	void Compact();
	// With `wholeText` (a view that is not stylable) every run takes the style and the text
	// keeps one run.
	void SetStyle(int32 start, int32 finish, const BFont* font, uint32 mode,
		const rgb_color* color, bool wholeText);

	// Never empty; the first run starts at 0. An empty text keeps the style new text takes.
	const std::vector<StyleRun>& Runs() const { return fRuns; }
	// The index of the run holding byte `offset`.
	size_t RunIndexAt(int32 offset) const;
	const StyleRun& StyleAt(int32 offset) const { return fRuns[RunIndexAt(offset)]; }
	// The runs of the bytes from `start` up to `finish`, offsets relative to `start`.
	std::unique_ptr<RunArrayHolder> RunArray(int32 start, int32 finish) const;

private:
	// Makes a run start at `offset` (inside the text) and returns its index.
	size_t _SplitAt(int32 offset);
	void _Normalize();

	std::string fText;
	std::vector<StyleRun> fRuns;
};

#endif
