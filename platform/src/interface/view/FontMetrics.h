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

// Strings of more bytes than this are measured and drawn a piece at a time, each piece
// shaped by Qt on its own, so that a string of megabytes costs what its visible part does.
constexpr int32 kLongStringBytes = 4096;
// Where a long string's advance stops being measured: far past any view's width. The rest
// of its advance is taken at the measured part's width per byte.
constexpr float kMeasuredWidth = 65536;

// The end of the piece of a long string that starts at `start`: about a kilobyte on, before
// an ASCII byte where there is one nearby, so that no character and none of the marks that
// go with it is cut.
int32 long_string_piece_end(const char* string, int32 length, int32 start);

#endif
