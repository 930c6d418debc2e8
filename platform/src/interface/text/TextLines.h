// The lines of a text view: where its text wraps, how high each line is, and the Qt layouts
// that draw the lines on screen.
//
// Edits only note what changed; Layout() then wraps again from the line before the first
// change until a line starts where an old one did after the last change, so that typing into
// a long paragraph lays out a line or two, and many edits in a row cost one pass. Every line
// is laid out on its own, with the text of a window around it given to Qt.
//
// An edit can move a word on every line below it (one word repeated, say). LayoutThrough()
// wraps only as far as the screen and the caret need and keeps the old lines after that, so
// that the keystroke is drawn at once; LayoutMore() then wraps the rest a piece at a time.
// Until it is done, the lines after the wrapped ones are the old ones and the total height is
// the old height of what was not wrapped again.
//
// A new text (or one to wrap anew at another width) is wrapped the same way: as far as the
// screen needs, then a piece at a time. The bytes after the last line, the tail, have no lines
// yet; their height is estimated from the height per byte of the lines above them, so that
// the scroll range is about right at once and what is shown, always wrapped, never moves.
//
// A line costs eight bytes (its start and its top); its width is kept only where lines do
// not wrap, and Qt layouts only for the lines drawn.
#ifndef PLATFORM_TEXT_LINES_H
#define PLATFORM_TEXT_LINES_H

#include <support/SupportDefs.h>

#include <QTextLayout>

#include <map>
#include <memory>
#include <vector>

class TextStore;

class TextLines {
public:
	explicit TextLines(const TextStore& store);
	~TextLines();

	// Without wrapping every paragraph is one line. Changing either lays out everything.
	void SetWrapping(bool wrap, float width);

	// The store changed: `removed` bytes at `offset` gave way to `inserted` bytes.
	void Edited(int32 offset, int32 removed, int32 inserted);
	// The style of these bytes changed.
	void Restyled(int32 start, int32 finish);
	void InvalidateAll();
	bool NeedsLayout() const;
	// Everything.
	void Layout();
	// At least the lines down to `y` and the line holding byte `offset`.
	void LayoutThrough(float y, int32 offset);
	// About `lines` more lines of what is left to wrap.
	void LayoutMore(int32 lines);
	// What is left to wrap for about `milliseconds`, at least one line.
	void LayoutFor(double milliseconds);

	// The following need an up-to-date layout, as far as it was asked for.
	int32 CountLines() const { return static_cast<int32>(fStarts.size()); }
	int32 LineStart(int32 index) const { return fStarts[static_cast<size_t>(index)]; }
	// Up to the next line's start: trailing blanks and the line break belong to the line.
	int32 LineEnd(int32 index) const;
	// The end without the line break.
	int32 LineTextEnd(int32 index) const;
	// The last line starting at or before `offset`.
	int32 LineIndexOf(int32 offset) const;
	float LineTop(int32 index) const { return fTops[static_cast<size_t>(index)]; }
	float LineHeight(int32 index) const
	{
		return fTops[static_cast<size_t>(index) + 1] - fTops[static_cast<size_t>(index)];
	}
	// The line at `y`, clamped to the first and the last.
	int32 LineAtY(float y) const;
	// The lines' height and the tail's estimate.
	float TotalHeight() const;
	// The bottom of the last line.
	float LinesHeight() const { return fTops.back(); }
	// Where the tail starts: the text's length when every byte has its line.
	int32 TailStart() const { return fTailStart; }
	// Zero where lines wrap.
	float WidestLine() const;

	// The line's layout for drawing and for finding positions in it; its text is the line's
	// text without the line break, laid out as one line at (0, 0). Valid until the next
	// Layout() or DropDisplayLayouts().
	QTextLayout* DisplayLayout(int32 index);
	// Frees the layouts of the lines outside `first` to `last`.
	void DropDisplayLayouts(int32 first, int32 last);

private:
	struct Display {
		int32 end;
		std::unique_ptr<QTextLayout> layout;
	};
	struct Fresh;

	// Calls accept(start, height, width, windowStart) for each line from the line start `from`
	// on, until it returns false or the text ends; windowStart tells the first line of a new
	// piece of text given to Qt. Those pieces start small unless `many` lines are wanted.
	template <typename Accept>
	void _Wrap(int32 from, bool many, Accept accept) const;
	float _EmptyLineHeight(int32 offset) const;
	// Wraps again what changed and the tail, and stops past `y`, `offset` and `lines` new
	// lines (or `milliseconds` of work), whichever comes last, or where the new lines meet the
	// old ones. True when they met and a tail is left, which may be wanted too.
	bool _Layout(float y, int32 offset, size_t lines, double milliseconds);
	// Lines [first, end) give way to `fresh`.
	void _Splice(size_t first, size_t end, const Fresh& fresh);

	const TextStore& fStore;
	std::vector<int32> fStarts;
	// One more than the lines: the last is the bottom of the last line.
	std::vector<float> fTops;
	// Only where lines do not wrap: then the view scrolls sideways.
	std::vector<float> fWidths;
	// By the line's start; a layout whose line no longer ends where it did is made again.
	std::map<int32, Display> fDisplays;
	mutable float fWidest;
	mutable bool fWidestKnown;
	bool fWrap;
	float fWidth;
	bool fAllDirty;
	// Edits not wrapped yet, between fDirtyStart and fDirtyEnd.
	bool fEdited;
	int32 fDirtyStart;
	int32 fDirtyEnd;
	int32 fTailStart;
};

// The Qt layout of bytes `start` up to `finish` of the store with their styles, not laid out.
void prepare_layout(QTextLayout* layout, const TextStore& store, int32 start, int32 finish);

#endif
