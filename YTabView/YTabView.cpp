// Tabs, selection, layout and input of the tab view.
#include "YTabView/YTabView.h"

#include "YTabView/YTabViewAccessible.h"

#include <app/AppDefs.h>
#include <app/Message.h>
#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/Window.h>
#include <support/Debug.h>

#include <cmath>
#include <cstdio>

namespace {

// Sent by the window's shortcuts to the tab view.
constexpr uint32 kMsgNextTab = 'ytnx';
constexpr uint32 kMsgPreviousTab = 'ytpv';

struct TabShortcut {
	uint32 key;
	uint32 modifiers;
	uint32 command;
};

// AttachedToWindow and DetachedFromWindow both walk this table, so an entry added here is
// registered and removed without further changes.
const TabShortcut kTabShortcuts[] = {
	{B_TAB, B_COMMAND_KEY, kMsgNextTab},
	{B_TAB, B_COMMAND_KEY | B_SHIFT_KEY, kMsgPreviousTab},
	{B_PAGE_DOWN, B_COMMAND_KEY, kMsgNextTab},
	{B_PAGE_UP, B_COMMAND_KEY, kMsgPreviousTab},
};

// True when the window's focus is `view` or one of its descendants.
bool holds_focus(const BView* view)
{
	// Climbs from the focused view through its parents; without a window the walk does not start
	// and the answer is false.
	BWindow* window = view->Window();
	for (BView* focus = window != nullptr ? window->CurrentFocus() : nullptr; focus != nullptr;
		 focus = focus->Parent()) {
		if (focus == view)
			return true;
	}
	return false;
}

// Where a page's left top corner goes in the tab view. It must agree with the rectangles in
// YTabView::Bounds(), which returns only their size: with TAB_TOP and a strip of 50 the page
// starts at (1, 50).
BPoint content_corner(tab_orientation orientation, float stripHeight)
{
	switch (orientation) {
		case TAB_TOP: return BPoint(1, stripHeight);
		case TAB_LEFT: return BPoint(stripHeight, 1);
		default: return BPoint(1, 1);
	}
}

} // namespace

YTabView::YTabView(BRect frame, const char* name, tab_orientation orientation, tab_modes mode,
	uint32 resizingMode, uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  fSelection(-1),
	  fTabCount(0),
	  fOrientation(orientation),
	  fWidthMode(mode),
	  fTabHeight(25),
	  fStripHeight(25),
	  fWidestWidth(0),
	  fRowCount(1),
	  fFont(new BFont(be_plain_font))
{
	// Nothing is erased behind a transparent view, so the drawing code has to fill in the panel
	// colour itself.
	SetViewColor(B_TRANSPARENT_32_BIT);
	SetAccessible(new YTabViewAccessible(this));
}

YTabView::~YTabView()
{
	// The accessible reads our records; it must not outlive them while BView tears down.
	SetAccessible(nullptr);
	// BList holds bare pointers, so records and rectangles are deleted by hand. The content views
	// are children and go with BView's destructor.
	for (int32 i = 0; i < fTabs.CountItems(); i++)
		delete static_cast<tab_item*>(fTabs.ItemAt(i));
	for (int32 i = 0; i < fTabFrames.CountItems(); i++)
		delete static_cast<BRect*>(fTabFrames.ItemAt(i));
	delete fFont;
}

void YTabView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgNextTab:
			_SelectNeighbour(1);
			break;
		case kMsgPreviousTab:
			_SelectNeighbour(-1);
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}

void YTabView::AttachedToWindow()
{
	BView::AttachedToWindow();
	for (const TabShortcut& shortcut : kTabShortcuts)
		Window()->AddShortcut(shortcut.key, shortcut.modifiers, new BMessage(shortcut.command),
			this);
}

void YTabView::DetachedFromWindow()
{
	// The shortcuts target this view, so they have to go while the window can still be reached.
	for (const TabShortcut& shortcut : kTabShortcuts)
		Window()->RemoveShortcut(shortcut.key, shortcut.modifiers);
	BView::DetachedFromWindow();
}

void YTabView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		Invalidate();
}

status_t YTabView::AddTab(BView* view, const char* label, long index)
{
	if (view == nullptr) {
		_debuggerAssert(__FILE__, __LINE__, "What are you thinking, A null view?");
		return B_ERROR;
	}
	tab_item* item = new tab_item{view, BString(label != nullptr ? label : view->Name()), false};

	// With three tabs, -1 and 7 both become 3 and append, while -5 becomes 0.
	if (index == -1 || index > fTabCount)
		index = fTabCount;
	else if (index < -1)
		index = 0;
	// After restoring a short archive there may be fewer records than tabs; the record (and
	// so the selection) goes where the list can take it.
	if (index > fTabs.CountItems())
		index = fTabs.CountItems();

	// fSelection still counts positions from before the insertion, so the old page is hidden
	// first. Without tabs it is -1 and nothing happens.
	_HideContent(fSelection);
	fTabs.AddItem(item, static_cast<int32>(index));
	// Measured as a fitted label in whatever mode is set, so fWidestWidth is ready when the mode
	// changes to TAB_WIDEST_LABEL.
	float fit = CalcTabWidth(*item, TAB_FIT_LABEL);
	if (fit > fWidestWidth)
		fWidestWidth = fit;
	fTabCount++;
	AddChild(view);
	fSelection = static_cast<int32>(index);

	// Forced, because the new page still has the caller's frame and must be placed even if the row
	// count stays the same.
	ReCalc(true);
	Invalidate();
	AccessibleItemsChanged();
	_AccessibleSelectionChanged();
	return B_OK;
}

status_t YTabView::RemoveTab(long index)
{
	// Resolved here and not left to _ItemAt, because the list removal and the comparisons below
	// need the real position.
	if (index == -1)
		index = fSelection;
	tab_item* item = _ItemAt(index);
	if (item == nullptr)
		return B_ERROR;

	if (item->view != nullptr) {
		item->view->RemoveSelf();
		delete item->view;
		item->view = nullptr;
	}
	fTabs.RemoveItem(static_cast<int32>(index));
	// The record has left the list, so a recount omits it. The maximum can shrink only if this
	// label was as wide as the widest.
	if (CalcTabWidth(*item, TAB_FIT_LABEL) == fWidestWidth)
		_RecomputeWidest();
	fTabCount--;

	// The selection keeps naming the page that is shown: a tab before it moves it down with
	// its tab, a tab after it leaves it alone, and the selected tab hands over to the tab
	// that takes its place from the left (or to the new first tab).
	if (index < fSelection) {
		// With A, B, C and C selected at 2, removing A makes this 1, which is still C.
		fSelection--;
	} else if (index == fSelection) {
		// Removing the selected tab 2 selects 1; removing the selected tab 0 keeps 0, now the
		// former second tab. Its page was hidden until now and needs a Show.
		fSelection = index > 0 ? static_cast<int32>(index - 1) : 0;
		if (fTabCount > 0)
			_ShowContent(fSelection);
	}
	if (fTabCount <= 0)
		fSelection = -1;

	delete item;
	ReCalc(false);
	Invalidate();
	AccessibleItemsChanged();
	_AccessibleSelectionChanged();
	return B_OK;
}

// Returns B_ERROR and changes nothing for a disabled tab or an index out of range. Here -1 is out
// of range too, since the check does not go through _ItemAt.
status_t YTabView::SelectTab(long index)
{
	if (index < 0 || index >= fTabCount)
		return B_ERROR;
	tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(static_cast<int32>(index)));
	if (item == nullptr || item->disabled)
		return B_ERROR;

	// Must run before fSelection changes. If the tab is selected already, its page gets one Hide
	// and one Show and stays visible.
	_HideContent(fSelection);
	_ShowContent(index);
	fSelection = static_cast<int32>(index);
	Invalidate();
	_AccessibleSelectionChanged();
	return B_OK;
}

BView* YTabView::ItemAt(long index) const
{
	tab_item* item = _ItemAt(index);
	return item != nullptr ? item->view : nullptr;
}

long YTabView::SelectedTab() const
{
	return fSelection;
}

bool YTabView::IsSelected(long index)
{
	return index == fSelection;
}

// Disabling the selected tab leaves it selected with its page shown; the flag keeps SelectTab and
// _SelectNeighbour from choosing the tab afterwards.
status_t YTabView::SetEnabled(bool enabled, long index)
{
	tab_item* item = _ItemAt(index);
	if (item == nullptr)
		return B_ERROR;
	item->disabled = !enabled;
	AccessibleItemsChanged();
	return B_OK;
}

// An index without a record reads as enabled.
bool YTabView::IsEnabled(long index) const
{
	tab_item* item = _ItemAt(index);
	return item == nullptr || !item->disabled;
}

void YTabView::SetLabelForTab(long index, const char* label)
{
	tab_item* item = _ItemAt(index);
	if (item == nullptr)
		return;
	if (label == nullptr) {
		if (item->view == nullptr)
			return;
		label = item->view->Name();
	}
	item->label = label;
	// A full recount, since the new label may be shorter than the one that set the maximum.
	_RecomputeWidest();
	ReCalc(false);
	Invalidate();
	AccessibleItemsChanged();
}

// The pointer leads into the tab's own string, so it holds only until the label changes or the tab
// is removed.
const char* YTabView::GetLabelForTab(long index) const
{
	tab_item* item = _ItemAt(index);
	return item != nullptr ? item->label.String() : "";
}

long YTabView::CountTabs() const
{
	return fTabCount;
}

// Compares labels, not the names of the content views; with equal labels the first tab wins.
long YTabView::FindTabByName(const char* name) const
{
	for (int32 i = 0; i < fTabCount; i++) {
		tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(i));
		if (item != nullptr && item->label.Compare(name) == 0)
			return i;
	}
	return -1;
}

long YTabView::FindTabByContent(BView* view) const
{
	for (int32 i = 0; i < fTabCount; i++) {
		tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(i));
		if (item != nullptr && item->view == view)
			return i;
	}
	return -1;
}

void YTabView::SetOrientation(tab_orientation orientation)
{
	fOrientation = orientation;
	switch (orientation) {
		case TAB_TOP:
		case TAB_BOTTOM: fFont->SetRotation(0); break;
		case TAB_RIGHT: fFont->SetRotation(-90); break;
		case TAB_LEFT: fFont->SetRotation(90); break;
	}
	// Forced, because the pages must move to suit the new side even when the number of rows stays
	// the same.
	ReCalc(true);
	Invalidate();
}

tab_orientation YTabView::GetOrientation() const
{
	return fOrientation;
}

void YTabView::SetWidthMode(tab_modes mode)
{
	fWidthMode = mode;
	ReCalc(false);
	Invalidate();
}

tab_modes YTabView::GetWidthMode() const
{
	return fWidthMode;
}

void YTabView::SetHeight(float height)
{
	fTabHeight = height;
	// Forced, because the strip changes with the same rows: two rows going from 25 to 30 make it
	// 60 instead of 50.
	ReCalc(true);
	Invalidate();
}

float YTabView::GetHeight() const
{
	return fTabHeight;
}

BRect YTabView::Bounds()
{
	BRect bounds = BView::Bounds();
	float strip = fStripHeight;
	BRect content;
	switch (fOrientation) {
		case TAB_TOP:
			content.Set(bounds.left + 1, bounds.top + strip, bounds.right - 1, bounds.bottom - 2);
			break;
		case TAB_RIGHT:
			content.Set(bounds.left + 1, bounds.top + 1, bounds.right - strip, bounds.bottom - 2);
			break;
		case TAB_BOTTOM:
			content.Set(bounds.left + 1, bounds.top + 1, bounds.right - 1,
				bounds.bottom - strip - 1);
			break;
		case TAB_LEFT:
			content.Set(bounds.left + strip, bounds.top + 1, bounds.right - 1, bounds.bottom - 2);
			break;
		default:
			fOrientation = TAB_TOP;
			content = bounds;
			break;
	}
	// Only the size survives; content_corner supplies the position. For a view of (0, 0, 200, 100)
	// with TAB_TOP and a strip of 25, the area (1, 25, 199, 98) comes back as (0, 0, 198, 73).
	return content.OffsetToCopy(0, 0);
}

void YTabView::ReCalc(bool force)
{
	int32 oldRowCount = fRowCount;
	if (!_ValidOrientation()) {
		fOrientation = TAB_TOP;
		return;
	}

	fRowCount = 1;
	float offset = 0;
	float available = _AvailableLength();
	for (int32 i = 0; i < fTabCount; i++) {
		tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(i));
		if (item == nullptr)
			continue;
		float width = std::trunc(CalcTabWidth(*item, TAB_CURRENT_MODE));
		// The first tab stays in the first row however wide it is. With 200 available and tabs of
		// 75, the second ends at 76 + 75 = 151 and fits, the third would reach 152 + 75 = 227 and
		// opens row two. _WalkStrip must use the same test, or the tabs drawn would not match the
		// strip height.
		if (i != 0 && offset + width >= available) {
			fRowCount++;
			offset = 0;
		}
		offset += width + 1;
	}
	// Set before the pages are placed, because Bounds() and content_corner depend on it.
	fStripHeight = fTabHeight * fRowCount;

	// With the same rows the pages keep their place; a caller that changes anything else they
	// depend on passes force.
	if (fRowCount == oldRowCount && !force)
		return;
	for (int32 i = 0; i < fTabCount; i++) {
		tab_item* item = static_cast<tab_item*>(fTabs.ItemAt(i));
		if (item == nullptr || item->view == nullptr)
			continue;
		BRect content = Bounds();
		item->view->ResizeTo(content.Width(), content.Height());
		item->view->MoveTo(content_corner(fOrientation, fStripHeight));
	}
}

float YTabView::CalcTabWidth(const tab_item& item, tab_modes mode)
{
	if (mode == TAB_CURRENT_MODE)
		mode = fWidthMode;
	if (fFont == nullptr) {
		fFont = new BFont(be_plain_font);
		printf("panic\n");
	}
	switch (mode) {
		case TAB_WIDEST_LABEL: return std::ceil(fWidestWidth);
		// The 10 is 5 before the label, where _LabelOrigin starts it, and 5 after it. A label 41.3
		// wide gives 52.
		case TAB_FIT_LABEL: return std::ceil(fFont->StringWidth(item.label.String()) + 10);
		case TAB_FIXED_WIDTH: return 75;
		default:
			fWidthMode = TAB_FIXED_WIDTH;
			return 0;
	}
}

void YTabView::FrameResized(float, float)
{
	ReCalc(false);
	Invalidate();
}

void YTabView::MouseDown(BPoint where)
{
	BWindow* window = Window();
	// The buttons are not among the arguments, so they come from the message being handled; a call
	// outside a mouse-down message is ignored.
	BMessage* current = window != nullptr ? window->CurrentMessage() : nullptr;
	if (current == nullptr || current->what != B_MOUSE_DOWN)
		return;
	int32 buttons = 0;
	current->FindInt32("buttons", &buttons);

	long hit = -1;
	// Tests the rectangles left by the last Draw, so there is nothing to hit before the first one.
	// They were added in tab order, which makes the position in the list the tab index.
	for (int32 i = 0; i < fTabFrames.CountItems(); i++) {
		if (static_cast<BRect*>(fTabFrames.ItemAt(i))->Contains(where)) {
			hit = i;
			break;
		}
	}
	if (hit < 0)
		return;
	// With both buttons down the primary one wins.
	if ((buttons & B_PRIMARY_MOUSE_BUTTON) != 0)
		SelectTab(hit);
	else if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0)
		onRightClick(hit, where);
}

void YTabView::KeyDown(const char* bytes, int32 numBytes)
{
	// True when the strip runs down a side: then up and down move along it, and left and right go
	// to BView.
	bool across = fOrientation == TAB_RIGHT || fOrientation == TAB_LEFT;
	char key = numBytes > 0 ? bytes[0] : 0;
	if (key == (across ? B_UP_ARROW : B_LEFT_ARROW))
		_SelectNeighbour(-1);
	else if (key == (across ? B_DOWN_ARROW : B_RIGHT_ARROW))
		_SelectNeighbour(1);
	else
		BView::KeyDown(bytes, numBytes);
}

void YTabView::onRightClick(long, BPoint)
{
}

void YTabView::_SelectNeighbour(int32 step)
{
	if (fTabCount <= 0)
		return;
	// Without a selection the start lies just outside the list, so a step forward tries tab 0
	// first and a step back tries the last tab.
	long index = fSelection >= 0 ? fSelection : (step > 0 ? -1 : fTabCount);
	for (int32 tried = 0; tried < fTabCount; tried++) {
		// Adding fTabCount keeps the sum from going negative: with four tabs, 0 - 1 + 4 gives 3,
		// and 3 + 1 + 4 gives 0.
		index = (index + step + fTabCount) % fTabCount;
		// Back at the start, so no other tab is enabled. Without a selection the loop count ends
		// the search instead.
		if (index == fSelection)
			return;
		tab_item* item = _ItemAt(index);
		if (item != nullptr && !item->disabled) {
			SelectTab(index);
			return;
		}
	}
}

float YTabView::_AvailableLength() const
{
	// The base class version, because Bounds() here is the content area and would leave out the
	// strip.
	BRect bounds = BView::Bounds();
	if (fOrientation == TAB_RIGHT || fOrientation == TAB_LEFT)
		return bounds.bottom - bounds.top;
	return bounds.right - bounds.left;
}

bool YTabView::_ValidOrientation() const
{
	// Relies on the four orientations being numbered without a gap.
	return fOrientation >= TAB_TOP && fOrientation <= TAB_LEFT;
}

tab_item* YTabView::_ItemAt(long index) const
{
	// Without a selection this is still -1 and the next check returns null. An index past the
	// records gets null from the list, so callers have to test the result.
	if (index == -1)
		index = fSelection;
	if (index < 0 || index >= fTabCount)
		return nullptr;
	return static_cast<tab_item*>(fTabs.ItemAt(static_cast<int32>(index)));
}

void YTabView::_RecomputeWidest()
{
	fWidestWidth = 0;
	for (int32 i = 0; i < fTabs.CountItems(); i++) {
		float fit = CalcTabWidth(*static_cast<tab_item*>(fTabs.ItemAt(i)), TAB_FIT_LABEL);
		if (fit > fWidestWidth)
			fWidestWidth = fit;
	}
}

void YTabView::_HideContent(long index)
{
	tab_item* item = _ItemAt(index);
	if (item == nullptr || item->view == nullptr)
		return;
	// Qt would hand the focus on to the next control in the window, which may be a field
	// that selects its whole text on the way in.
	if (holds_focus(item->view))
		MakeFocus(true);
	// Hiding nests; a page that is hidden already would need two shows to come back. While
	// the tab view itself is hidden we cannot tell, and hide as asked.
	if (IsHidden() || !item->view->IsHidden())
		item->view->Hide();
}

void YTabView::_ShowContent(long index)
{
	tab_item* item = _ItemAt(index);
	if (item != nullptr && item->view != nullptr)
		item->view->Show();
}

void YTabView::_AccessibleSelectionChanged()
{
	// Without a selection there is no item index to report.
	if (fSelection >= 0)
		AccessibleSelectionChanged(fSelection);
}
