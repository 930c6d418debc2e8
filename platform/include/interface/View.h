// A rectangular area of a window: it draws itself, takes input and holds child views.
//
// Coordinates: a view's frame is in its parent's coordinates; its own coordinates start at
// its scroll origin in the top-left corner ((0, 0) until ScrollTo). Rectangle edges are
// inclusive. Children are drawn over their parent. Each view is backed by a widget of the GUI
// layer, created with the view and destroyed with it.
#ifndef _INTERFACE_VIEW_H
#define _INTERFACE_VIEW_H

#include <app/Handler.h>
#include <interface/Font.h>
#include <interface/GraphicsDefs.h>
#include <interface/InterfaceDefs.h>
#include <interface/Point.h>
#include <interface/Rect.h>
#include <support/Archivable.h>
#include <support/SupportDefs.h>

class BAccessible;
class BMessage;
class BWindow;

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// Restores a view written by Archive, with its archived child views when there are any
	// (each rebuilt by the function registered for its class, see register_view_class).
	explicit BView(BMessage* archive);
	// Removes the view from its parent, then destroys its children.
	~BView() override;

	static BArchivable* Instantiate(BMessage* archive);
	// Adds "class" "BView", "_frame", "_resize_mode", "_flags", "_view_color", "_high_color",
	// "_low_color", "_hidden" when hidden, and, when `deep`, one "_views" record per child.
	status_t Archive(BMessage* archive, bool deep = true) const override;

	// Hooks.
	virtual void AttachedToWindow();
	virtual void AllAttached();
	virtual void DetachedFromWindow();
	virtual void AllDetached();
	// Called inside the paint event; `updateRect` bounds the area to repaint.
	virtual void Draw(BRect updateRect);
	// Called with the input record as the window's current message.
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void KeyUp(const char* bytes, int32 numBytes);
	// Only for views with B_FRAME_EVENTS, right after the change.
	virtual void FrameMoved(BPoint newPosition);
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WindowActivated(bool active);
	void MessageReceived(BMessage* message) override;

	// Scripting is the handler's: a view names no suite or property of its own.

	// The tree. AddChild appends (or inserts before `before`, a child of this view); a view
	// can have one parent. RemoveChild gives the child back to the caller.
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	int32 CountChildren() const;
	// Null past the last child.
	BView* ChildAt(int32 index) const;
	BView* NextSibling() const;
	BView* PreviousSibling() const;
	// Null for a view at the top of a window, and for a view without parent.
	BView* Parent() const;
	BWindow* Window() const;
	// This view or the first descendant, depth first, named `name`.
	BView* FindView(const char* name) const;

	// Hiding nests: each Hide needs a Show. A hidden view and its children are not drawn and
	// get no input. Show on a shown view does nothing.
	virtual void Hide();
	virtual void Show();
	// True when this view or one of its ancestors is hidden; the window's own state does not
	// count.
	bool IsHidden() const;

	// Geometry. Bounds() is not virtual on purpose: subclasses may hide it with a content
	// rectangle of their own while the platform keeps using the whole view's bounds.
	BRect Frame() const;
	BRect Bounds() const;
	BPoint LeftTop() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dw, float dh);
	void ResizeTo(float width, float height);
	void ScrollBy(float dx, float dy);
	void ScrollTo(BPoint where);
	void ScrollTo(float x, float y) { ScrollTo(BPoint(x, y)); }
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();

	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);
	uint32 Flags() const;
	void SetFlags(uint32 flags);

	void ConvertToParent(BPoint* point) const;
	BPoint ConvertToParent(BPoint point) const;
	void ConvertFromParent(BPoint* point) const;
	BPoint ConvertFromParent(BPoint point) const;
	void ConvertToParent(BRect* rect) const;
	BRect ConvertToParent(BRect rect) const;
	void ConvertFromParent(BRect* rect) const;
	BRect ConvertFromParent(BRect rect) const;
	// Through the window's frame; a view outside a window converts as if its top ancestor sat
	// at the screen's origin.
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// Schedules a Draw of the whole view or of part of it (view coordinates).
	void Invalidate();
	void Invalidate(BRect rect);

	// Input. Keyboard navigation (Tab, Shift+Tab) calls MakeFocus(false) on the view that
	// loses the focus and MakeFocus(true) on the one that takes it; a click does not. A view
	// is redrawn whenever it takes or loses the focus, so that Draw can show a focus mark.
	virtual void MakeFocus(bool focus = true);
	bool IsFocus() const;
	// The pointer in view coordinates and the buttons that are down now.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);

	bool LockLooper();
	void UnlockLooper();

	// Drag and drop. DragMessage starts dragging a copy of `message`, shown as the outline of
	// `dragRect` (view coordinates) under the pointer; call it while the primary button is
	// held (from MouseDown, MouseMoved or BListView::InitiateDrag). It returns once the drag
	// is over; the window handles a drop on one of its own views only after that. This
	// platform's records carry no reply path, so `replyTo` is not used.
	//
	// Whatever is dropped on a view (any view, native controls included) reaches it through
	// its window's queue as a record with WasDropped() true and DropPoint() in screen
	// coordinates, and travels up the handler chain like any record: a dragged record as it
	// was dragged; files as B_SIMPLE_DATA with one "refs" entry_ref per file; text as
	// B_SIMPLE_DATA with the text in a "text/plain" field of type B_MIME_TYPE and no "refs".
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);
	// The view whose DragMessage started the drag that `drop` came from. Null for a record
	// that was not dropped, for files and text, for a drag begun in another program (another
	// instance of this one included) and when that view is gone. The drop machinery sets the
	// answer only for drags it can tell were made by this process, so a record from outside
	// cannot claim a source here.
	static BView* DragSourceOf(const BMessage* drop);

	// Drawing state. The view colour fills the background before Draw (B_TRANSPARENT_32_BIT:
	// no fill); the high colour draws B_SOLID_HIGH, the low colour B_SOLID_LOW. Defaults: view
	// and low colour white, high colour black, pen size 1, be_plain_font.
	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ViewColor() const;
	void SetHighColor(rgb_color color);
	void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color LowColor() const;
	// Takes over the properties in `mask` (B_FONT_SIZE, B_FONT_ROTATION, ...) from `font`.
	void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	void GetFont(BFont* font) const;
	void SetFontSize(float size);
	void SetPenSize(float size);
	float PenSize() const;
	void MovePenTo(BPoint where);
	void MovePenTo(float x, float y) { MovePenTo(BPoint(x, y)); }
	void MovePenBy(float dx, float dy);
	BPoint PenLocation() const;
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetFontHeight(font_height* height) const;

	// Drawing, in view coordinates, only inside Draw (elsewhere it does nothing). Lines,
	// rectangles, arcs and ellipses are not anti-aliased: a line covers both end points, a
	// rectangle (l, t, r, b) its r - l + 1 by b - t + 1 pixels. Angles are degrees, 0 at three
	// o'clock, positive counter-clockwise. Text is anti-aliased.
	void StrokeLine(BPoint start, BPoint end, ::pattern p = B_SOLID_HIGH);
	// From the pen location.
	void StrokeLine(BPoint end, ::pattern p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, ::pattern p = B_SOLID_HIGH);
	void FillRect(BRect rect, ::pattern p = B_SOLID_HIGH);
	void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle,
		float arcAngle, ::pattern p = B_SOLID_HIGH);
	void StrokeArc(BRect rect, float startAngle, float arcAngle, ::pattern p = B_SOLID_HIGH);
	void FillArc(BPoint center, float xRadius, float yRadius, float startAngle,
		float arcAngle, ::pattern p = B_SOLID_HIGH);
	void FillArc(BRect rect, float startAngle, float arcAngle, ::pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BPoint center, float xRadius, float yRadius,
		::pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
	void FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
	// `baseline` is the left end of the text's baseline before the font's rotation turns the
	// text around it. Moves the pen to the end of the text (by StringWidth). Of a text of more
	// than 4 KiB only the part that can be seen through the clipping is laid out and drawn.
	void DrawString(const char* string, BPoint baseline);
	void DrawString(const char* string, int32 length, BPoint baseline);
	// At the pen location.
	void DrawString(const char* string);

	// What assistive technology calls the view, when its label or view name does not say
	// what it is (an unlabelled field, a list), and a description that tells it apart from
	// others of the same name ("Change" beside several lists). Null restores the default: the
	// label, or the view name, and no description. A text control gives both to its field.
	void SetAccessibleName(const char* name);
	// Null when none was set.
	const char* AccessibleName() const;
	void SetAccessibleDescription(const char* description);
	const char* AccessibleDescription() const;

	// Accessibility (see Accessible.h): the view owns `accessible`; null restores the default.
	void SetAccessible(BAccessible* accessible);
	BAccessible* Accessible() const;
	void AccessibleItemsChanged();
	void AccessibleSelectionChanged(int32 index);

	// The GUI layer's state behind the object; opaque outside the platform.
	struct Data;

private:
	friend struct ViewAccess;

	BView(const BView&) = delete;
	BView& operator=(const BView&) = delete;

	Data* fData;
};

// Lets BView's archive constructor rebuild child views of classes other than BView, such as
// the editor's own views. `function` builds the object from its archive (typically the class's
// static Instantiate). The most derived "class" name of an archive that has a function wins.
// Re-registering a name replaces its function.
void register_view_class(const char* className, instantiation_func function);
// The view rebuilt from `archive` by the registered functions, or null.
BView* instantiate_view(BMessage* archive);

#endif
