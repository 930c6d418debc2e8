// Renders a view (with its children) into an image and reads its pixels, in the view's widget
// coordinates (view coordinates while the view is not scrolled).
#ifndef QUORIN_PIXEL_PROBE_H
#define QUORIN_PIXEL_PROBE_H

#include "interface/view/Convert.h"
#include "interface/view/ViewPrivate.h"

#include <interface/GraphicsDefs.h>
#include <interface/Rect.h>
#include <interface/View.h>

#include <QImage>
#include <QWidget>

namespace quorin_test {

class PixelProbe {
public:
	// Pixels that nothing paints keep `background`.
	explicit PixelProbe(BView* view, rgb_color background = rgb_color{1, 2, 3, 255})
	{
		QWidget* widget = ViewAccess::Widget(view);
		fImage = QImage(widget->size(), QImage::Format_ARGB32);
		fImage.fill(to_qt(background));
		widget->render(&fImage, QPoint(), QRegion(), QWidget::DrawChildren);
	}

	int Width() const { return fImage.width(); }
	int Height() const { return fImage.height(); }

	rgb_color At(int x, int y) const { return from_qt(fImage.pixelColor(x, y)); }

	int Count(rgb_color color) const
	{
		int count = 0;
		for (int y = 0; y < fImage.height(); y++) {
			for (int x = 0; x < fImage.width(); x++)
				count += At(x, y) == color ? 1 : 0;
		}
		return count;
	}

	// The smallest rectangle around the pixels for which `test(color)` holds; invalid when
	// there are none.
	template <typename Test>
	BRect BoundsOf(Test test) const
	{
		BRect bounds;
		for (int y = 0; y < fImage.height(); y++) {
			for (int x = 0; x < fImage.width(); x++) {
				if (!test(At(x, y)))
					continue;
				BRect pixel(x, y, x, y);
				bounds = bounds.IsValid() ? (bounds | pixel) : pixel;
			}
		}
		return bounds;
	}

	BRect BoundsOf(rgb_color color) const
	{
		return BoundsOf([color](rgb_color pixel) { return pixel == color; });
	}

	const QImage& Image() const { return fImage; }

private:
	QImage fImage;
};

} // namespace quorin_test

#endif
