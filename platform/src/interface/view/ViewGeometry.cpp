// Where views are: frames, resizing modes, scrolling and coordinate conversion.
#include <interface/View.h>

#include "interface/view/ViewBridge.h"
#include "interface/view/ViewPrivate.h"

#include <interface/Window.h>

#include <algorithm>
#include <cmath>

namespace {

// A view without a parent gets the zero point, so its widget is placed at its frame unshifted.
BPoint parent_origin(const BView::Data* data)
{
	return data->parent != nullptr ? ViewAccess::DataOf(data->parent)->origin : BPoint();
}

// One axis of a resizing mode: the new near and far edges after the parent grew by `delta`.
void follow_axis(uint32 mode, uint32 nearBit, uint32 farBit, uint32 centerBit, float delta,
	float* nearEdge, float* farEdge)
{
	bool nearSet = (mode & nearBit) != 0;
	bool farSet = (mode & farBit) != 0;
	bool centerSet = (mode & centerBit) != 0;
	// The centre bit wins over the far bit for the near edge, while the far bit wins for the far
	// edge. For a delta of 10, far alone moves both edges by 10 and keeps the size; near and far
	// together move just the far edge, so the view stretches; centre alone moves both by 5. With
	// near alone, or no bit, nothing moves.
	if (!nearSet && centerSet)
		*nearEdge += delta / 2;
	else if (!nearSet && farSet)
		*nearEdge += delta;
	if (farSet)
		*farEdge += delta;
	else if (centerSet)
		*farEdge += delta / 2;
}

} // namespace

// The widget covers the pixels of the frame, shifted by the parent's scroll origin.
void ViewAccess::SyncGeometry(BView* view)
{
	BView::Data* data = ViewAccess::DataOf(view);
	BPoint origin = parent_origin(data);
	// floor rounds towards minus infinity, where a bare cast would turn -0.5 into 0 instead of -1.
	// Both edges of a frame are inclusive, so left 0 and right 99 give a width of 100 pixels; an
	// inverted frame is held at zero.
	int left = static_cast<int>(std::floor(data->frame.left - origin.x));
	int top = static_cast<int>(std::floor(data->frame.top - origin.y));
	int right = static_cast<int>(std::floor(data->frame.right - origin.x));
	int bottom = static_cast<int>(std::floor(data->frame.bottom - origin.y));
	data->widget->setGeometry(left, top, std::max(0, right - left + 1),
		std::max(0, bottom - top + 1));
}

void ViewAccess::SetFrame(BView* view, BRect frame)
{
	BView::Data* data = view->fData;
	// An unchanged frame stops here, so a hook that sets the same frame again does not recurse.
	BRect old = data->frame;
	if (old == frame)
		return;
	data->frame = frame;
	SyncGeometry(view);

	float dw = frame.Width() - old.Width();
	float dh = frame.Height() - old.Height();
	// Child frames are relative to this view, so a pure move leaves them as they are.
	if (dw != 0 || dh != 0) {
		// The loop runs over a copy because SetFrame on a child can call its hooks, and those may
		// change the list of children.
		std::vector<BView*> children = data->children;
		for (BView* child : children) {
			BView::Data* childData = child->fData;
			BRect next = childData->frame;
			follow_axis(childData->resizingMode, B_FOLLOW_LEFT, B_FOLLOW_RIGHT,
				B_FOLLOW_H_CENTER, dw, &next.left, &next.right);
			follow_axis(childData->resizingMode, B_FOLLOW_TOP, B_FOLLOW_BOTTOM,
				B_FOLLOW_V_CENTER, dh, &next.top, &next.bottom);
			SetFrame(child, next);
		}
	}
	// This view's hooks run last, when its widget and its children already have their new places.
	if ((data->flags & B_FRAME_EVENTS) == 0)
		return;
	if (old.LeftTop() != frame.LeftTop())
		view->FrameMoved(frame.LeftTop());
	if (dw != 0 || dh != 0)
		view->FrameResized(frame.Width(), frame.Height());
}

BRect BView::Frame() const
{
	return fData->frame;
}

BRect BView::Bounds() const
{
	// The size comes from the frame and the position from the scroll origin: scrolled to (0, 50),
	// a view 99 wide and 20 high has bounds from (0, 50) to (99, 70).
	BPoint origin = fData->origin;
	return BRect(origin.x, origin.y, origin.x + fData->frame.Width(),
		origin.y + fData->frame.Height());
}

BPoint BView::LeftTop() const
{
	return fData->origin;
}

void BView::MoveBy(float dx, float dy)
{
	ViewAccess::SetFrame(this, fData->frame.OffsetByCopy(dx, dy));
}

void BView::MoveTo(BPoint where)
{
	ViewAccess::SetFrame(this, fData->frame.OffsetToCopy(where));
}

void BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void BView::ResizeBy(float dw, float dh)
{
	BRect frame = fData->frame;
	frame.right += dw;
	frame.bottom += dh;
	ViewAccess::SetFrame(this, frame);
}

void BView::ResizeTo(float width, float height)
{
	// Goes through the difference so that the left top corner stays put.
	ResizeBy(width - fData->frame.Width(), height - fData->frame.Height());
}

void BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fData->origin.x + dx, fData->origin.y + dy));
}

void BView::ScrollTo(BPoint where)
{
	if (where == fData->origin)
		return;
	fData->origin = where;
	// Scrolling leaves the children's frames alone; only their widgets are placed again, against
	// the new origin, which must therefore be stored first.
	for (BView* child : fData->children)
		ViewAccess::SyncGeometry(child);
	fData->widget->update();
}

void BView::GetPreferredSize(float* width, float* height)
{
	// Either pointer may be null. The answer is the current size, which makes ResizeToPreferred a
	// resize by nothing.
	if (width != nullptr)
		*width = fData->frame.Width();
	if (height != nullptr)
		*height = fData->frame.Height();
}

void BView::ResizeToPreferred()
{
	float width = 0;
	float height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BView::ConvertToParent(BPoint* point) const
{
	*point = ConvertToParent(*point);
}

BPoint BView::ConvertToParent(BPoint point) const
{
	// With the origin at (0, 50) and the frame at (10, 20), the point (5, 60) becomes (15, 30).
	// ConvertFromParent does the same steps backwards.
	return point - fData->origin + fData->frame.LeftTop();
}

void BView::ConvertFromParent(BPoint* point) const
{
	*point = ConvertFromParent(*point);
}

BPoint BView::ConvertFromParent(BPoint point) const
{
	return point - fData->frame.LeftTop() + fData->origin;
}

void BView::ConvertToParent(BRect* rect) const
{
	*rect = ConvertToParent(*rect);
}

BRect BView::ConvertToParent(BRect rect) const
{
	// Conversion only shifts, so two corners are enough and the size is kept.
	return BRect(ConvertToParent(rect.LeftTop()), ConvertToParent(rect.RightBottom()));
}

void BView::ConvertFromParent(BRect* rect) const
{
	*rect = ConvertFromParent(*rect);
}

BRect BView::ConvertFromParent(BRect rect) const
{
	return BRect(ConvertFromParent(rect.LeftTop()), ConvertFromParent(rect.RightBottom()));
}

void BView::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

BPoint BView::ConvertToScreen(BPoint point) const
{
	const BView* view = this;
	const BView* top = this;
	// Each step leaves the point in the coordinates of the next view up; after the last one, `top`
	// is the outermost view, and its window supplies the remaining offset. Without a window the
	// point stays relative to that view's surroundings.
	for (; view != nullptr; view = view->fData->parent) {
		point = view->ConvertToParent(point);
		top = view;
	}
	if (top->fData->window != nullptr)
		point += top->fData->window->Frame().LeftTop();
	return point;
}

void BView::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
	// Undo ConvertToScreen: subtract this view's screen position, add back its origin.
	BPoint corner = ConvertToScreen(fData->origin);
	// The origin is the point shown at the view's left top corner. If that corner is at (100, 100)
	// on screen and the origin is (0, 50), the screen point (105, 110) gives (5, 60).
	return point - corner + fData->origin;
}

void BView::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BRect BView::ConvertToScreen(BRect rect) const
{
	return BRect(ConvertToScreen(rect.LeftTop()), ConvertToScreen(rect.RightBottom()));
}

void BView::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

BRect BView::ConvertFromScreen(BRect rect) const
{
	return BRect(ConvertFromScreen(rect.LeftTop()), ConvertFromScreen(rect.RightBottom()));
}

