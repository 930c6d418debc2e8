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
#ifndef PLATFORM_TEXT_LINES_H
#define PLATFORM_TEXT_LINES_H

#include <support/SupportDefs.h>

#include <QTextLayout>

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
	bool NeedsLayout() const { return fDirty; }
	// Everything.
	void Layout();
	// At least the lines down to `y` and the line holding byte `offset`.
	void LayoutThrough(float y, int32 offset);
	// About `lines` more lines of what is left to wrap.
	void LayoutMore(int32 lines);

	// The following need an up-to-date layout.
	int32 CountLines() const { return static_cast<int32>(fLines.size()); }
	int32 LineStart(int32 index) const { return fLines[static_cast<size_t>(index)].start; }
	// Up to the next line's start: trailing blanks and the line break belong to the line.
	int32 LineEnd(int32 index) const;
	// The end without the line break.
	int32 LineTextEnd(int32 index) const;
	// The last line starting at or before `offset`.
	int32 LineIndexOf(int32 offset) const;
	float LineTop(int32 index) const { return fTops[static_cast<size_t>(index)]; }
	float LineHeight(int32 index) const { return fLines[static_cast<size_t>(index)].height; }
	// The line at `y`, clamped to the first and the last.
	int32 LineAtY(float y) const;
	float TotalHeight() const;
	float WidestLine() const;

	// The line's layout for drawing and for finding positions in it; its text is the line's
	// text without the line break, laid out as one line at (0, 0). Valid until the next
	// Layout() or DropDisplayLayouts().
	QTextLayout* DisplayLayout(int32 index);
	// Frees the layouts of the lines outside `first` to `last`.
	void DropDisplayLayouts(int32 first, int32 last);

private:
	struct Line {
		int32 start = 0;
		float height = 0;
		float width = 0;
		std::unique_ptr<QTextLayout> display;
	};

	// Calls accept(start, height, width, windowStart) for each line from the line start `from`
	// on, until it returns false or the text ends; windowStart tells the first line of a new
	// piece of text given to Qt. Those pieces start small unless `many` lines are wanted.
	template <typename Accept>
	void _Wrap(int32 from, bool many, Accept accept) const;
	float _EmptyLineHeight(int32 offset) const;
	void _ComputeTops(size_t from);
	// Wraps again what changed and stops past `y`, `offset` and `lines` new lines, whichever
	// comes last, or where the new lines meet the old ones.
	void _Layout(float y, int32 offset, size_t lines);

	const TextStore& fStore;
	std::vector<Line> fLines;
	// One more than the lines: the last is the bottom of the text.
	std::vector<float> fTops;
	mutable float fWidest;
	mutable bool fWidestKnown;
	bool fWrap;
	float fWidth;
	bool fDirty;
	bool fAllDirty;
	int32 fDirtyStart;
	int32 fDirtyEnd;
};

// The Qt layout of bytes `start` up to `finish` of the store with their styles, not laid out.
void prepare_layout(QTextLayout* layout, const TextStore& store, int32 start, int32 finish);

#endif
