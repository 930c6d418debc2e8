// The look the editor has on every desktop: system colours, tints, fonts and the application's
// style, palette and default font; plus the converter between our geometry and Qt's.
#include "tests/platform/interface/GuiTestSupport.h"

#include "interface/view/Convert.h"
#include "interface/view/FontMetrics.h"

#include <interface/Font.h>
#include <interface/InterfaceDefs.h>
#include <interface/View.h>
#include <support/Debug.h>

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace quorin_test;

TEST(LookTest, TintsFollowTheFormulaWithRoundingAndKeepAlpha)
{
	struct Case {
		float tint;
		uint8 panel;  // the result for 216
		uint8 dark;   // for 40
	};
	// t >= 1: c * (2 - t); t < 1: c + (255 - c) * (1 - t); rounded to nearest.
	const Case cases[] = {
		{B_LIGHTEN_MAX_TINT, 255, 255},
		{B_LIGHTEN_2_TINT, 240, 172},   // 239.985, 172.225
		{B_LIGHTEN_1_TINT, 232, 128},   // 231.99, 128.15
		{B_NO_TINT, 216, 40},
		{B_DARKEN_1_TINT, 184, 34},     // 184.248, 34.12
		{B_DARKEN_2_TINT, 152, 28},     // 152.28, 28.2
		{B_DARKEN_3_TINT, 128, 24},     // 128.088, 23.72
		{B_DARKEN_4_TINT, 96, 18},      // 96.12, 17.8
		{B_DARKEN_MAX_TINT, 0, 0},
		{2.5f, 0, 0},                   // clamped
		{-1.0f, 255, 255},              // clamped
	};
	// The last two rows need the clamp: for 216 the formula gives 216 * -0.5 = -108 at 2.5 and 216
	// + 39 * 2 = 294 at -1, and neither fits a uint8. Rounding shows at B_LIGHTEN_2_TINT, where
	// cutting off 239.985 would give 239.
	for (const Case& c : cases) {
		// One colour tests both columns, red and green starting from 216 and blue from 40. The odd
		// alpha shows up a tint that touches it.
		rgb_color tinted = tint_color(rgb_color{216, 216, 40, 77}, c.tint);
		EXPECT_EQ(tinted.red, c.panel) << c.tint;
		EXPECT_EQ(tinted.green, c.panel) << c.tint;
		EXPECT_EQ(tinted.blue, c.dark) << c.tint;
		EXPECT_EQ(tinted.alpha, 77) << c.tint;
	}
	EXPECT_EQ(B_HIGHLIGHT_BACKGROUND_TINT, B_DARKEN_2_TINT);
	EXPECT_EQ(B_DISABLED_LABEL_TINT, B_DARKEN_3_TINT);
}

TEST(LookTest, ThePanelColourAndTheApplicationsPaletteAndStyle)
{
	EXPECT_EQ(ui_color(B_PANEL_BACKGROUND_COLOR), (rgb_color{216, 216, 216, 255}));
	EXPECT_EQ(ui_color(B_DOCUMENT_BACKGROUND_COLOR), (rgb_color{255, 255, 255, 255}));
	// An unknown constant gives opaque black and no error.
	EXPECT_EQ(ui_color(static_cast<color_which>(9999)), (rgb_color{0, 0, 0, 255}));

	QPalette palette = QApplication::palette();
	EXPECT_EQ(from_qt(palette.color(QPalette::Window)), ui_color(B_PANEL_BACKGROUND_COLOR));
	EXPECT_EQ(from_qt(palette.color(QPalette::Base)), ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	// Disabled text is derived from the panel: 216 darkened by this tint is 128.088, so a grey of
	// 128.
	EXPECT_EQ(from_qt(palette.color(QPalette::Disabled, QPalette::WindowText)),
		tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DISABLED_LABEL_TINT));
	// The style is a proxy around one of Qt's own, so the check of the name has to look at the
	// base style.
	const QProxyStyle* style = qobject_cast<const QProxyStyle*>(QApplication::style());
	ASSERT_NE(style, nullptr);
	EXPECT_EQ(style->baseStyle()->name().toLower(), QString("windows"));
	// QFontInfo tells of the font that was really found, not the one asked for, so the test fails
	// where DejaVu Sans is missing and another font steps in.
	QFontInfo font(QApplication::font());
	// The size is compared in pixels, which do not depend on the screen's resolution as points do.
	EXPECT_EQ(font.pixelSize(), int(be_plain_font->Size()));
	EXPECT_EQ(font.family(), QString("DejaVu Sans"));
}

namespace {

// Uses up the list: FcStrListDone frees it, so the strings are copied out first and the caller
// must not touch the list again.
std::vector<std::string> strings_of(FcStrList* list)
{
	std::vector<std::string> strings;
	while (FcChar8* string = FcStrListNext(list))
		strings.emplace_back(reinterpret_cast<const char*>(string));
	FcStrListDone(list);
	return strings;
}

// Gives the font chosen for a request as text with its properties, so that comparing two strings
// compares the whole match and not just the family.
std::string best_match(FcConfig* config, const char* request)
{
	FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
	// Both substitutions have to come before the match: the first applies the configuration's
	// rules, such as aliases for families, and the second fills in what the request left open.
	FcConfigSubstitute(config, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(config, pattern, &result);
	// The match is a pattern of its own, so the request can go now, also on the way out with no
	// match.
	FcPatternDestroy(pattern);
	if (match == nullptr)
		return "no match";
	FcChar8* name = FcNameUnparse(match);
	std::string text(reinterpret_cast<const char*>(name));
	// FcNameUnparse allocates its result, which fontconfig's own function must free once it is
	// copied.
	FcStrFree(name);
	FcPatternDestroy(match);
	return text;
}

} // namespace

// The application loads the font configuration itself, for speed; fonts must come out exactly
// as from the configuration that fontconfig loads on its own.
TEST(LookTest, TheFontConfigurationIsTheOneFontconfigLoads)
{
	// This is the configuration in use, and the call adds no reference, so it must not be
	// destroyed here. The other one is loaded by the test and destroyed at its end.
	FcConfig* own = FcConfigGetCurrent();
	FcConfig* reference = FcInitLoadConfigAndFonts();
	ASSERT_NE(reference, nullptr);
	// If both were the same object, every comparison below would hold without proving anything.
	ASSERT_NE(own, reference);

	// The vectors are compared in order as well, because a later configuration file can override
	// an earlier one.
	EXPECT_EQ(strings_of(FcConfigGetConfigFiles(own)),
		strings_of(FcConfigGetConfigFiles(reference)));
	EXPECT_EQ(strings_of(FcConfigGetCacheDirs(own)), strings_of(FcConfigGetCacheDirs(reference)));
	FcFontSet* fonts = FcConfigGetFonts(own, FcSetSystem);
	ASSERT_NE(fonts, nullptr);
	EXPECT_GT(fonts->nfont, 0);
	EXPECT_EQ(fonts->nfont, FcConfigGetFonts(reference, FcSetSystem)->nfont);
	// The requests take different ways through the rules: a family by name, one with a weight, the
	// generic families, a family that may have to be replaced, and a language with no family at
	// all.
	for (const char* request : {"DejaVu Sans:pixelsize=10", "DejaVu Sans:bold:pixelsize=10",
			 "sans-serif", "serif", "monospace:pixelsize=6", "Helvetica", ":lang=ar"}) {
		SCOPED_TRACE(request);
		EXPECT_EQ(best_match(own, request), best_match(reference, request));
	}
	FcConfigDestroy(reference);
}

// A desktop that asks for full hinting would round every advance to whole pixels and move
// every label; the editor's fonts keep their widths whatever the desktop's hinting.
TEST(LookTest, TextWidthsDoNotDependOnTheDesktopsHinting)
{
	std::string directory = std::filesystem::temp_directory_path() / "quorin-hinting-XXXXXX";
	// mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer,
	// and parallel runs get separate directories.
	ASSERT_NE(mkdtemp(directory.data()), nullptr);
	std::string configuration = directory + "/fonts.conf";
	std::string output = directory + "/widths";
	std::FILE* file = std::fopen(configuration.c_str(), "w");
	ASSERT_NE(file, nullptr);
	// The system's configuration is included first, so the same fonts are found; the edits have
	// the target "font" and so apply to the font after it is matched.
	std::fputs("<?xml version=\"1.0\"?>\n<fontconfig>\n"
			   "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
			   "  <match target=\"font\">\n"
			   "    <edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>\n"
			   "    <edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>\n"
			   "  </match>\n</fontconfig>\n",
		file);
	std::fclose(file);

	const char* label = "Language Editor";
	// The widths come from a process of its own, as the configuration of this one is already
	// loaded. The variable is set for that command only and leaves the test's environment alone.
	std::string command = "FONTCONFIG_FILE='" + configuration + "' " QUORIN_BINARY_DIR
		"/tests/font_probe '" + label + "' >'" + output + "' 2>/dev/null";
	ASSERT_EQ(std::system(command.c_str()), 0);
	float plain = 0, bold = 0;
	file = std::fopen(output.c_str(), "r");
	ASSERT_NE(file, nullptr);
	// The probe prints two numbers, the plain width and then the bold one; with fewer the rest
	// would stay 0.
	EXPECT_EQ(std::fscanf(file, "%f %f", &plain, &bold), 2);
	std::fclose(file);
	// Removed before the widths are compared, so nothing is left behind when they differ.
	std::filesystem::remove_all(directory);

	// The tolerance is for the way through printed text; advances rounded to whole pixels would be
	// expected to miss it by far.
	EXPECT_NEAR(plain, be_plain_font->StringWidth(label), 0.001);
	EXPECT_NEAR(bold, be_bold_font->StringWidth(label), 0.001);
}

namespace {

// Linux lists each thread of the process as one entry in this directory.
int thread_count()
{
	int count = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
		count++;
	return count;
}

} // namespace

// A dithered or shaded track is filled span by span, which Qt spreads over a pool of threads
// that it starts on first use; one solid tint is filled in place.
TEST(LookTest, AScrollBarsTrackIsOneSolidTintAndPaintingItStartsNoThread)
{
	rgb_color track = tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_1_TINT);
	// With nothing to scroll the bar is disabled and its knob covers the track.
	for (int maximum : {100, 0}) {
		SCOPED_TRACE(maximum);
		QScrollBar bar(Qt::Vertical);
		bar.setRange(0, maximum);
		bar.setPageStep(10);
		bar.setEnabled(maximum > 0);
		bar.resize(15, 400);
		QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
		// Black is not the track's colour, so a pixel that is never painted counts as wrong.
		image.fill(Qt::black);
		// Counted after the bar and the image are made, so that only threads started by painting
		// can make a difference.
		int threads = thread_count();
		bar.render(&image);
		EXPECT_EQ(thread_count(), threads);

		int off = 0;
		// At value 0 the knob is at the top and, with a page of 10 against a range of 100, takes
		// about 10/110 of the track, so these rows lie well below it. Columns 4 to 10 of the 15
		// keep clear of the edges.
		for (int y = 150; y < 350; y++) {
			for (int x = 4; x <= 10; x++)
				off += from_qt(QColor(image.pixel(x, y))) != track;
		}
		EXPECT_EQ(off, 0) << "pixels of the track in another colour";
	}
}

// Arabic letters take their joined forms only through shaping; a font set up to skip shaping
// for speed (Qt's PreferNoShaping) leaves them isolated in Qt 6.4.
TEST(LookTest, ArabicTextIsShaped)
{
	// This is the QFont behind the plain font, so the test sees the settings the editor's text is
	// really laid out with.
	const QFont& font = be_plain_font->_Metrics().font;
	QString arabic = QString::fromUtf8("\u0633\u0644\u0627\u0645");
	QTextLayout layout(arabic, font);
	layout.beginLayout();
	// The layout gives glyphs only for text that has been placed on a line.
	layout.createLine();
	layout.endLayout();
	QList<quint32> laidOut;
	for (const QGlyphRun& run : layout.glyphRuns())
		laidOut += run.glyphIndexes();
	// This looks up each character by itself without shaping, which yields the isolated forms to
	// compare with.
	QList<quint32> isolated = QRawFont::fromFont(font).glyphIndexesForString(arabic);
	// Index 0 stands for a missing glyph. Without Arabic in the font the layout would fall back to
	// another, whose indexes differ for a reason that has nothing to do with shaping.
	ASSERT_FALSE(isolated.contains(0)) << "the font has no Arabic";
	EXPECT_NE(laidOut, isolated) << "the letters kept their isolated forms";
}

TEST(LookTest, SetFontTakesOverOnlyThePropertiesOfTheMask)
{
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	BFont other(be_plain_font);
	other.SetFamilyAndStyle("DejaVu Serif", "Book");
	other.SetSize(20);
	other.SetRotation(90);
	other.SetFace(B_BOLD_FACE);
	// Family, style and face differ in `other` too, but are not in the mask, so the view must keep
	// its own.
	view.SetFont(&other, B_FONT_SIZE | B_FONT_ROTATION);
	// Fixes the values of the mask's constants, not only their names.
	EXPECT_EQ(B_FONT_SIZE | B_FONT_ROTATION, 10);

	BFont font;
	view.GetFont(&font);
	font_family family;
	font.GetFamilyAndStyle(&family, nullptr);
	EXPECT_STREQ(family, "DejaVu Sans");
	EXPECT_EQ(font.Size(), 20);
	EXPECT_EQ(font.Rotation(), 90);
	EXPECT_EQ(font.Face(), be_plain_font->Face());

	// Without a mask every property is taken over, so the two fonts must now be equal.
	view.SetFont(&other);
	view.GetFont(&font);
	EXPECT_EQ(font, other);
	// Widths are fractional advances of the view's font, unchanged by rotation.
	EXPECT_FLOAT_EQ(view.StringWidth("Language Editor"), other.StringWidth("Language Editor"));
	BFont upright(other);
	upright.SetRotation(0);
	EXPECT_FLOAT_EQ(upright.StringWidth("Language Editor"), other.StringWidth("Language Editor"));
	// A wider result than the plain font's shows that the equal widths above are those of the
	// large bold serif font and not of the default.
	EXPECT_GT(other.StringWidth("Language Editor"), be_plain_font->StringWidth("Language Editor"));
}

TEST(LookTest, ConvertingRectanglesAndPointsToQtAndBack)
{
	struct Case {
		BRect rect;
		QRect qt;
	};
	const Case cases[] = {
		{BRect(50, 25, 770, 550), QRect(50, 25, 721, 526)},
		{BRect(0, 0, 0, 0), QRect(0, 0, 1, 1)},
		{BRect(1, 25, 719, 523), QRect(1, 25, 719, 499)},
		{BRect(-5, -5, 4, 4), QRect(-5, -5, 10, 10)},
		{BRect(2.5f, 3.75f, 10.5f, 7.25f), QRect(QPoint(2, 3), QPoint(10, 7))},
	};
	// A BRect includes its right and bottom pixels, so the width is one more than the difference:
	// 770 - 50 + 1 = 721. Fractions are rounded down at each edge, which makes 2.5 to 10.5 the
	// pixels 2 to 10.
	for (const Case& c : cases) {
		EXPECT_EQ(to_qt(c.rect), c.qt) << c.rect;
		// The way back cannot restore fractions, so the result is compared with the rectangle
		// rounded down.
		BRect whole(std::floor(c.rect.left), std::floor(c.rect.top), std::floor(c.rect.right),
			std::floor(c.rect.bottom));
		EXPECT_EQ(from_qt(c.qt), whole) << c.rect;
	}
	// A point, unlike a rectangle, keeps its fractions on the way to Qt.
	EXPECT_EQ(to_qt(BPoint(1.5f, -2)), QPointF(1.5, -2));
	EXPECT_EQ(from_qt(QPoint(3, 4)), BPoint(3, 4));
	EXPECT_EQ(from_qt(to_qt(rgb_color{1, 2, 3, 4})), (rgb_color{1, 2, 3, 4}));
}

TEST(LookTest, AFailedDebugAssertionReportsAndReturns)
{
	testing::internal::CaptureStderr();
	bool result = _debuggerAssert("YTabView.cpp", 42, "What are you thinking, A null view?");
	// Used as an expression the macro gives true when its condition holds.
	bool passed = ASSERT_WITH_MESSAGE(1 + 1 == 2, "never printed");
	std::string printed = testing::internal::GetCapturedStderr();
	EXPECT_FALSE(result);
	EXPECT_TRUE(passed);
	// The whole output is compared, so it proves the form of the report and also that the
	// assertion that held printed nothing.
	EXPECT_EQ(printed, "YTabView.cpp:42: assertion failed: What are you thinking, A null view?\n");
}
