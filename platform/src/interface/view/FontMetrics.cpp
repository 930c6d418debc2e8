#include "interface/view/FontMetrics.h"

namespace {

QFont make_qfont(const BFont& from)
{
	font_family family;
	from.GetFamilyAndStyle(&family, nullptr);
	QFont font(QString::fromUtf8(family));
	// Falls back to the system's sans face when the family is not installed.
	font.setStyleHint(QFont::SansSerif);
	font.setPixelSize(qMax(1, qRound(from.Size())));
	font.setBold((from.Face() & B_BOLD_FACE) != 0);
	font.setItalic((from.Face() & B_ITALIC_FACE) != 0);
	font.setUnderline((from.Face() & B_UNDERSCORE_FACE) != 0);
	font.setStrikeOut((from.Face() & B_STRIKEOUT_FACE) != 0);
	// Hinting chosen by the desktop would change the advances, and with them every fixed
	// layout; unhinted glyphs keep the fractional design advances everywhere. They also cost
	// far less to load than auto-hinted ones, which shows in the time to the first frame.
	font.setHintingPreference(QFont::PreferNoHinting);
	if ((from.Flags() & B_DISABLE_ANTIALIASING) != 0)
		font.setStyleStrategy(QFont::NoAntialias);
	else if ((from.Flags() & B_FORCE_ANTIALIASING) != 0)
		font.setStyleStrategy(QFont::PreferAntialias);
	return font;
}

} // namespace

BFont::Metrics::Metrics(const BFont& from)
	: font(make_qfont(from)), metrics(font)
{
}
