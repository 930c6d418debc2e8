// The Qt side of a BFont: the QFont it stands for and its metrics.
#ifndef PLATFORM_FONT_METRICS_H
#define PLATFORM_FONT_METRICS_H

#include <interface/Font.h>

#include <QFont>
#include <QFontMetricsF>

struct BFont::Metrics {
	explicit Metrics(const BFont& font);

	QFont font;
	QFontMetricsF metrics;
};

#endif
