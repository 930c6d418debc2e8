/*
 * Draws a box whose top edge runs through the middle of its label, and reports the room left
 * inside. A flag beside the label string keeps no label and an empty label distinct.
 * TopBorderOffset turns the label font's height into the drop of the top edge; InnerFrame and Draw
 * both use it, so the room reported matches the outline drawn.
 */
#include <interface/Box.h>

#include "interface/view/Convert.h"
#include "interface/view/Edges.h"
#include "interface/view/FontMetrics.h"
#include "interface/view/ViewPrivate.h"

#include <interface/Accessible.h>
#include <interface/Font.h>
#include <interface/InterfaceDefs.h>

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

// Box labels are bold, as the panels' headings are.
const BFont& label_font()
{
	return *be_bold_font;
}

// A grouping named by the box's label; an unlabelled box has no name.
class BoxAccessible : public BAccessible {
public:
	explicit BoxAccessible(const BBox* box) : fBox(box) {}

	accessible_role Role() const override { return B_ACCESSIBLE_GROUPING; }
	const char* Name() const override
	{
		const char* label = fBox->Label();
		return label != nullptr ? label : "";
	}

private:
	const BBox* fBox;
};

// Close to the corner, so that a label nearly as wide as its box still ends clear of the
// right edge.
constexpr int kLabelIndent = 6;
constexpr int kLabelPadding = 2;

} // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	border_style border)
	: BView(frame, name, resizingMode, flags), fHasLabel(false), fBorder(border)
{
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	SetViewColor(panel);
	SetLowColor(panel);
	SetAccessible(new BoxAccessible(this));
}

BBox::~BBox() = default;

void BBox::AttachedToWindow()
{
	// Replaces the panel colour set by the constructor; a box without a parent keeps it. Draw
	// fills behind the label with this colour too.
	if (BView* parent = Parent()) {
		SetViewColor(parent->ViewColor());
		SetLowColor(parent->ViewColor());
	}
	BView::AttachedToWindow();
}

void BBox::SetBorder(border_style border)
{
	fBorder = border;
	Invalidate();
}

void BBox::SetLabel(const char* label)
{
	fHasLabel = label != nullptr;
	fLabel = label != nullptr ? label : "";
	Invalidate();
}

const char* BBox::Label() const
{
	// Points into the stored string, so it must not be kept across a SetLabel.
	return fHasLabel ? fLabel.c_str() : nullptr;
}

float BBox::TopBorderOffset() const
{
	if (!fHasLabel)
		return 0;
	font_height height;
	label_font().GetHeight(&height);
	// Half the label's height in whole pixels: ascent 12 and descent 3 give 7. An empty label that
	// is not null lowers the edge too.
	return std::floor((height.ascent + height.descent) / 2);
}

BRect BBox::InnerFrame() const
{
	BRect inner = Bounds();
	float line = fBorder == B_FANCY_BORDER ? 2 : fBorder == B_PLAIN_BORDER ? 1 : 0;
	inner.InsetBy(line, line);
	// Replaces the top that the inset gave. With a plain border and an offset of 7, the top lies 8
	// below the bounds and the other sides 1 inside.
	inner.top = Bounds().top + TopBorderOffset() + line;
	return inner;
}

void BBox::Draw(BRect)
{
	QPainter* painter = ViewAccess::DataOf(this)->painter;
	if (painter == nullptr)
		return;
	QRect bounds = to_qt(Bounds());
	int top = bounds.top() + static_cast<int>(TopBorderOffset());
	const QPalette& palette = QApplication::palette();
	painter->save();
	painter->setRenderHint(QPainter::Antialiasing, false);

	QRect outline(bounds.left(), top, bounds.width(), bounds.bottom() - top + 1);
	if (fBorder == B_FANCY_BORDER) {
		// Etched: a shadow line with a light line inside and below it.
		QColor light = palette.color(QPalette::Light);
		QColor mid = palette.color(QPalette::Mid);
		// Two outlines of equal size, one pixel apart. The light one goes first so that the shadow
		// wins where they cross.
		fill_edges(painter, outline.adjusted(1, 1, 0, 0), light, light);
		fill_edges(painter, outline.adjusted(0, 0, -1, -1), mid, mid);
	} else if (fBorder == B_PLAIN_BORDER) {
		QColor mid = palette.color(QPalette::Mid);
		fill_edges(painter, outline, mid, mid);
	}

	if (fHasLabel && !fLabel.empty()) {
		const BFont::Metrics& metrics = label_font()._Metrics();
		QString text = QString::fromStdString(fLabel);
		int width = static_cast<int>(std::ceil(metrics.metrics.horizontalAdvance(text)));
		int height = static_cast<int>(std::ceil(metrics.metrics.height()));
		QRect back(bounds.left() + kLabelIndent - kLabelPadding, bounds.top(),
			width + 2 * kLabelPadding, height);
		// Painted over the outline, so the top line breaks at the label. A text 40 wide gets a
		// backing from x 4 to 47.
		painter->fillRect(back, to_qt(ViewColor()));
		painter->setFont(metrics.font);
		painter->setPen(palette.color(QPalette::WindowText));
		painter->setRenderHint(QPainter::TextAntialiasing, true);
		painter->drawText(QPointF(bounds.left() + kLabelIndent,
			bounds.top() + std::ceil(metrics.metrics.ascent())), text);
	}
	painter->restore();
}
