// A tab view: an ordered list of tabs, each a content view with a label, drawn as a strip of
// tabs along one side. Only the selected tab's content view is shown; the strip wraps into
// further rows when the tabs do not fit along its side.
#ifndef YTABVIEW_H
#define YTABVIEW_H

#include <interface/Rect.h>
#include <interface/View.h>
#include <support/List.h>
#include <support/String.h>
#include <support/SupportDefs.h>

#include <functional>

class BFont;
class BMessage;

// A fixed underlying type: any stored value, valid or not, can be held and repaired.
enum tab_orientation : int32 {
	TAB_TOP = 1,    // rows are added downwards
	TAB_RIGHT = 2,  // columns are added towards the left
	TAB_BOTTOM = 3, // rows are added upwards
	TAB_LEFT = 4,   // columns are added towards the right
};

enum tab_modes : int32 {
	TAB_CURRENT_MODE = 0, // only as an argument of CalcTabWidth
	TAB_WIDEST_LABEL = 1,
	TAB_FIT_LABEL = 2,
	TAB_FIXED_WIDTH = 3,
};

struct tab_item {
	BView* view;
	BString label;
	bool disabled;
};

// Leaves `text` as it is: a fixed-width tab shows its whole label.
void TruncateString(BString* text, unsigned long mode, long width);

class YTabView : public BView {
public:
	YTabView(BRect frame, const char* name, tab_orientation orientation, tab_modes mode,
		uint32 resizingMode, uint32 flags);
	explicit YTabView(BMessage* archive);
	~YTabView() override;

	static BArchivable* Instantiate(BMessage* archive);
	status_t Archive(BMessage* archive, bool deep = true) const override;

	void MessageReceived(BMessage* message) override;
	// The suite names no properties: every specifier resolves to null.
	BHandler* ResolveSpecifier(BMessage* message, int32 index, BMessage* specifier, int32 what,
		const char* property) override;
	status_t GetSupportedSuites(BMessage* data) override;
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	// The arrow keys along the strip select the tab before or after the selected one.
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float width, float height) override;
	// Ctrl+Tab and Ctrl+Page Down select the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the
	// one before, wherever the focus is in the window.
	void AttachedToWindow() override;
	void DetachedFromWindow() override;
	// The focus mark shows only in the active window.
	void WindowActivated(bool active) override;

	// The content area, moved to (0, 0). Hides BView::Bounds(), which the strip's own drawing
	// and row computation keep using for the whole view.
	virtual BRect Bounds();
	// Index -1 appends, as does an index past the end; below -1 inserts at 0. The new tab is
	// selected.
	virtual status_t AddTab(BView* view, const char* label, long index);
	// Index -1 is the selected tab; deletes the tab's content view.
	virtual status_t RemoveTab(long index);
	// When the focus is inside the page that goes, the tab view takes it: it would be lost in
	// a hidden page.
	virtual status_t SelectTab(long index);
	virtual void DrawTab(BRect frame, const tab_item& item, long index);
	// The secondary button went down on tab `index`; `where` is in the tab view's coordinates.
	virtual void onRightClick(long index, BPoint where);

	// Index -1 stands for the selected tab wherever an index is taken.
	BView* ItemAt(long index) const;
	long SelectedTab() const;
	bool IsSelected(long index);
	status_t SetEnabled(bool enabled, long index);
	bool IsEnabled(long index) const;
	void SetLabelForTab(long index, const char* label);
	const char* GetLabelForTab(long index) const;
	long CountTabs() const;
	long FindTabByName(const char* name) const;
	long FindTabByContent(BView* view) const;

	void SetOrientation(tab_orientation orientation);
	tab_orientation GetOrientation() const;
	void SetWidthMode(tab_modes mode);
	tab_modes GetWidthMode() const;
	void SetHeight(float height);
	float GetHeight() const;

	void ReCalc(bool force);
	float CalcTabWidth(const tab_item& item, tab_modes mode);
	void DrawLabel(BRect frame, const tab_item& item, long index);

protected:
	int32 fSelection;
	int32 fTabCount;
	tab_orientation fOrientation;
	tab_modes fWidthMode;
	float fTabHeight;
	float fStripHeight;
	float fWidestWidth;
	int32 fRowCount;
	BList fTabFrames; // BRect*, owned: the tabs as last drawn, in drawing order
	BList fTabs;      // tab_item*, owned, in tab order
	BFont* fFont;

private:
	friend class YTabViewAccessible;

	// Which row of the strip ends: one that the next row follows, or the final one.
	enum class StripRow { kFollowed, kLast };

	// Walks the strip by the row rule of ReCalc. `tab` gets each tab with its rectangle;
	// `rowEnd` gets the position after the last tab of each row, that row's coordinate (row
	// top, column right, row bottom or column left) and which row it is.
	void _WalkStrip(const std::function<void(long index, BRect frame)>& tab,
		const std::function<void(float position, float row, StripRow which)>& rowEnd);
	void _DrawRowRest(float position, float row, StripRow which);
	// Where the label's baseline starts, for the label and the focus mark under it.
	BPoint _LabelOrigin(BRect frame, long index) const;
	bool _ShowsFocusMark() const;
	void _DrawFocusMark(BRect frame, const tab_item& item, long index);
	// The next enabled tab `step` (1 or -1) away from the selected one, round the ends.
	void _SelectNeighbour(int32 step);
	float _AvailableLength() const;
	bool _ValidOrientation() const;
	tab_item* _ItemAt(long index) const;
	void _RecomputeWidest();
	void _HideContent(long index);
	void _ShowContent(long index);
	void _AccessibleSelectionChanged();
};

#endif
