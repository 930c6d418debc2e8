// Drawing state and drawing operations of BView, and the paint event that runs Draw.
//
// Shapes are drawn with anti-aliasing off so that every pixel lands where the coordinates
// say: Qt's aliased rasteriser fills the pixels whose centres lie inside a filled shape, and a
// one-pixel pen covers the pixel at each integer point of its path. A filled rectangle is given
// one extra pixel of width and height so that (l, t, r, b) covers l..r and t..b.
#include <interface/View.h>

#include "interface/view/Convert.h"
#include "interface/view/FontMetrics.h"
#include "interface/view/ViewBridge.h"
#include "interface/view/ViewPrivate.h"

#include <app/Looper.h>
#include <interface/Window.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <cstring>

const pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
const pattern B_SOLID_LOW = {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}};
const pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

namespace {

constexpr double kPi = 3.14159265358979323846;

// The pieces of a long string that can fall inside the painter's clip, in the painter's
// coordinates with the baseline's start at the origin; the pieces before are only measured,
// and those after are not looked at.
void draw_long_string(QPainter* painter, const BFont& font, const char* string, int32 length)
{
	const BFont::Metrics& metrics = font._Metrics();
	QPaintDevice* device = painter->device();
	QRectF visible = painter->combinedTransform().inverted().mapRect(
		QRectF(0, 0, device->width(), device->height()));
	if (painter->hasClipping())
		visible &= painter->clipBoundingRect();
	// Glyphs reach a little past their advances.
	qreal margin = 2 * metrics.metrics.height();
	qreal left = visible.left() - margin;
	qreal right = visible.right() + margin;
	qreal x = 0;
	for (int32 start = 0; start < length && x <= right;) {
		int32 end = long_string_piece_end(string, length, start);
		QString piece = QString::fromUtf8(string + start, end - start);
		qreal width = metrics.metrics.horizontalAdvance(piece);
		if (x + width >= left)
			painter->drawText(QPointF(x, 0), piece);
		x += width;
		start = end;
	}
}

bool same_pattern(const pattern& a, const pattern& b)
{
	return memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

QBrush brush_for(const BView::Data* data, const pattern& p)
{
	if (same_pattern(p, B_SOLID_HIGH))
		return QBrush(to_qt(data->highColor));
	if (same_pattern(p, B_SOLID_LOW))
		return QBrush(to_qt(data->lowColor));
	QImage tile(8, 8, QImage::Format_ARGB32);
	QRgb high = to_qt(data->highColor).rgba();
	QRgb low = to_qt(data->lowColor).rgba();
	for (int y = 0; y < 8; y++) {
		for (int x = 0; x < 8; x++)
			tile.setPixel(x, y, (p.data[y] & (0x80 >> x)) != 0 ? high : low);
	}
	return QBrush(tile);
}

// The painter, set up to stroke with the pen, or null outside Draw.
QPainter* stroking(const BView::Data* data, const pattern& p)
{
	QPainter* painter = data->painter;
	if (painter == nullptr)
		return nullptr;
	QPen pen(brush_for(data, p), data->penSize < 1 ? 1 : data->penSize);
	pen.setCapStyle(Qt::SquareCap);
	pen.setJoinStyle(Qt::MiterJoin);
	painter->setPen(pen);
	painter->setBrush(Qt::NoBrush);
	return painter;
}

QPainter* filling(const BView::Data* data, const pattern& p)
{
	QPainter* painter = data->painter;
	if (painter == nullptr)
		return nullptr;
	painter->setPen(Qt::NoPen);
	painter->setBrush(brush_for(data, p));
	return painter;
}

// Curved filled shapes also get their outline, which the interior fill alone leaves to the
// pixel-centre rule: so a filled arc covers every pixel its stroked arc does.
QPainter* filling_with_outline(const BView::Data* data, const pattern& p)
{
	QPainter* painter = data->painter;
	if (painter == nullptr)
		return nullptr;
	QBrush brush = brush_for(data, p);
	QPen pen(brush, 1);
	pen.setCapStyle(Qt::SquareCap);
	pen.setJoinStyle(Qt::MiterJoin);
	painter->setPen(pen);
	painter->setBrush(brush);
	return painter;
}

QRectF stroke_rect(BRect rect)
{
	return QRectF(rect.left, rect.top, rect.Width(), rect.Height());
}

QRectF fill_rect(BRect rect)
{
	return QRectF(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1);
}

int qt_angle(float degrees)
{
	return static_cast<int>(std::lround(degrees * 16));
}

BRect ellipse_rect(BPoint center, float xRadius, float yRadius)
{
	return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius,
		center.y + yRadius);
}

} // namespace

void ViewAccess::Paint(BView* view, QPaintEvent* event)
{
	BView::Data* data = view->fData;
	BWindow* window = data->window;
	if (window != nullptr)
		window->Lock();
	{
		QPainter painter(data->widget);
		painter.setRenderHint(QPainter::Antialiasing, false);
		painter.setRenderHint(QPainter::TextAntialiasing, true);
		if (data->viewColor != B_TRANSPARENT_COLOR)
			painter.fillRect(event->rect(), to_qt(data->viewColor));
		if ((data->flags & B_WILL_DRAW) != 0) {
			painter.translate(-data->origin.x, -data->origin.y);
			painter.setBrushOrigin(0, 0);
			data->painter = &painter;
			BRect update = from_qt(event->rect()).OffsetByCopy(data->origin.x, data->origin.y);
			view->Draw(update);
			data->painter = nullptr;
		}
	}
	if (window != nullptr)
		window->Unlock();
}

void BView::SetViewColor(rgb_color color)
{
	fData->viewColor = color;
	// An opaque view hides its parent's drawing; a transparent one lets it show through.
	bool opaque = color != B_TRANSPARENT_COLOR && color.alpha == 255;
	fData->widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
	fData->widget->update();
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const
{
	return fData->viewColor;
}

void BView::SetHighColor(rgb_color color)
{
	fData->highColor = color;
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const
{
	return fData->highColor;
}

void BView::SetLowColor(rgb_color color)
{
	fData->lowColor = color;
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const
{
	return fData->lowColor;
}

void BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == nullptr)
		return;
	BFont& own = fData->font;
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font->GetFamilyAndStyle(&family, &style);
		own.SetFamilyAndStyle(family, style);
	}
	// The style names the face, so both masks carry it.
	if ((mask & (B_FONT_FAMILY_AND_STYLE | B_FONT_FACE)) != 0)
		own.SetFace(font->Face());
	if ((mask & B_FONT_SIZE) != 0)
		own.SetSize(font->Size());
	if ((mask & B_FONT_SHEAR) != 0)
		own.SetShear(font->Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		own.SetRotation(font->Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		own.SetSpacing(font->Spacing());
	if ((mask & B_FONT_ENCODING) != 0)
		own.SetEncoding(font->Encoding());
	if ((mask & B_FONT_FLAGS) != 0)
		own.SetFlags(font->Flags());
}

void BView::GetFont(BFont* font) const
{
	if (font != nullptr)
		*font = fData->font;
}

void BView::SetFontSize(float size)
{
	fData->font.SetSize(size);
}

void BView::SetPenSize(float size)
{
	fData->penSize = size;
}

float BView::PenSize() const
{
	return fData->penSize;
}

void BView::MovePenTo(BPoint where)
{
	fData->penLocation = where;
}

void BView::MovePenBy(float dx, float dy)
{
	fData->penLocation += BPoint(dx, dy);
}

BPoint BView::PenLocation() const
{
	return fData->penLocation;
}

float BView::StringWidth(const char* string) const
{
	return fData->font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const
{
	return fData->font.StringWidth(string, length);
}

void BView::GetFontHeight(font_height* height) const
{
	fData->font.GetHeight(height);
}

void BView::StrokeLine(BPoint start, BPoint end, ::pattern p)
{
	fData->penLocation = end;
	QPainter* painter = stroking(fData, p);
	if (painter == nullptr)
		return;
	// Qt draws nothing for a line of length zero; the original point still counts.
	if (start == end)
		painter->drawPoint(to_qt(start));
	else
		painter->drawLine(to_qt(start), to_qt(end));
}

void BView::StrokeLine(BPoint end, ::pattern p)
{
	StrokeLine(fData->penLocation, end, p);
}

void BView::StrokeRect(BRect rect, ::pattern p)
{
	if (!rect.IsValid())
		return;
	if (rect.Width() < 1 || rect.Height() < 1) {
		StrokeLine(rect.LeftTop(), rect.RightBottom(), p);
		return;
	}
	if (QPainter* painter = stroking(fData, p))
		painter->drawRect(stroke_rect(rect));
}

void BView::FillRect(BRect rect, ::pattern p)
{
	if (!rect.IsValid())
		return;
	if (QPainter* painter = filling(fData, p))
		painter->drawRect(fill_rect(rect));
}

void BView::StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle,
	float arcAngle, ::pattern p)
{
	StrokeArc(ellipse_rect(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, ::pattern p)
{
	if (QPainter* painter = stroking(fData, p))
		painter->drawArc(stroke_rect(rect), qt_angle(startAngle), qt_angle(arcAngle));
}

void BView::FillArc(BPoint center, float xRadius, float yRadius, float startAngle,
	float arcAngle, ::pattern p)
{
	FillArc(ellipse_rect(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, ::pattern p)
{
	if (QPainter* painter = filling_with_outline(fData, p))
		painter->drawPie(stroke_rect(rect), qt_angle(startAngle), qt_angle(arcAngle));
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, ::pattern p)
{
	StrokeEllipse(ellipse_rect(center, xRadius, yRadius), p);
}

void BView::StrokeEllipse(BRect rect, ::pattern p)
{
	if (QPainter* painter = stroking(fData, p))
		painter->drawEllipse(stroke_rect(rect));
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p)
{
	FillEllipse(ellipse_rect(center, xRadius, yRadius), p);
}

void BView::FillEllipse(BRect rect, ::pattern p)
{
	if (QPainter* painter = filling_with_outline(fData, p))
		painter->drawEllipse(stroke_rect(rect));
}

void BView::DrawString(const char* string, BPoint baseline)
{
	if (string == nullptr)
		return;
	DrawString(string, static_cast<int32>(strlen(string)), baseline);
}

void BView::DrawString(const char* string)
{
	DrawString(string, fData->penLocation);
}

void BView::DrawString(const char* string, int32 length, BPoint baseline)
{
	if (string == nullptr || length <= 0)
		return;
	const BFont& font = fData->font;
	float advance = font.StringWidth(string, length);
	double radians = font.Rotation() * kPi / 180.0;
	fData->penLocation = baseline
		+ BPoint(static_cast<float>(advance * std::cos(radians)),
			static_cast<float>(-advance * std::sin(radians)));

	QPainter* painter = fData->painter;
	if (painter == nullptr)
		return;
	painter->save();
	// Transformed glyphs are filled as paths, which follow this hint, not the text one.
	painter->setRenderHint(QPainter::Antialiasing, true);
	painter->setFont(font._Metrics().font);
	painter->setPen(to_qt(fData->highColor));
	painter->translate(to_qt(baseline));
	// Qt turns clockwise on the screen, our angles turn counter-clockwise.
	if (font.Rotation() != 0)
		painter->rotate(-font.Rotation());
	if (font.Shear() != 90)
		painter->shear(-std::tan((90 - font.Shear()) * kPi / 180.0), 0);
	if (length <= kLongStringBytes)
		painter->drawText(QPointF(0, 0), QString::fromUtf8(string, length));
	else
		draw_long_string(painter, font, string, length);
	painter->restore();
}
