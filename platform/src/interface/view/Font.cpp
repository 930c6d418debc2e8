/*
 * Holds a font description as plain values and measures UTF-8 text with Qt metrics built from it.
 * Setters that can affect those metrics drop the cached copy, and the next StringWidth or
 * GetHeight builds it again through _Metrics. Strings longer than kLongStringBytes are measured in
 * pieces whose ends long_string_piece_end picks. The shared plain and bold fonts are constants
 * here, reached through two global pointers.
 */
#include <interface/Font.h>

#include "interface/view/FontMetrics.h"


#include <cstring>

namespace {

// A long string's pieces, and how far on from a piece's nominal end an ASCII byte is looked
// for to end it.
constexpr int32 kPieceBytes = 1024;
constexpr int32 kPieceSlack = 64;

// Small enough for the editor's fixed frames, large enough to stay legible.
constexpr float kDefaultSize = 10.0f;

// Writes up to capacity bytes plus a terminator, so `into` must hold capacity + 1. A longer name
// is cut at the byte, and null gives an empty one.
void copy_name(char* into, const char* from, size_t capacity)
{
	size_t length = from != nullptr ? strnlen(from, capacity) : 0;
	if (length > 0)
		memcpy(into, from, length);
	into[length] = '\0';
}

BFont make_font(uint16 face)
{
	BFont font;
	font.SetFace(face);
	return font;
}

const BFont sPlainFont = make_font(B_REGULAR_FACE);
const BFont sBoldFont = make_font(B_BOLD_FACE);

} // namespace

int32 long_string_piece_end(const char* string, int32 length, int32 start)
{
	int32 end = start + kPieceBytes;
	if (end >= length)
		return length;
	// With start 0 and length 5000, bytes 1024 to 1087 are searched. If byte 1030 is the first
	// ASCII one, the piece is bytes 0 to 1029 and the ASCII byte opens the next piece.
	for (int32 at = end; at < length && at < end + kPieceSlack; at++) {
		if (static_cast<unsigned char>(string[at]) < 0x80)
			return at;
	}
	// No ASCII byte near: at least end between characters.
	while (end < length && (static_cast<unsigned char>(string[end]) & 0xc0) == 0x80)
		end++;
	return end;
}

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;

BFont::BFont()
	: fSize(kDefaultSize), fRotation(0), fShear(90), fSpacing(B_STRING_SPACING),
	  fEncoding(B_UNICODE_UTF8), fFace(B_REGULAR_FACE), fFlags(0)
{
	copy_name(fFamily, "DejaVu Sans", B_FONT_FAMILY_LENGTH);
	copy_name(fStyle, "Book", B_FONT_STYLE_LENGTH);
}

// A copy shares metrics that are already built. A setter on either font resets that font's own
// pointer, so the other keeps its metrics.
BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font)
	: BFont(font != nullptr ? *font : *be_plain_font)
{
}

BFont::~BFont() = default;

BFont& BFont::operator=(const BFont& font) = default;

// The cached metrics are left out: they derive from the fields compared here, and two equal fonts
// may differ in whether they have been measured yet.
bool BFont::operator==(const BFont& font) const
{
	return strcmp(fFamily, font.fFamily) == 0 && strcmp(fStyle, font.fStyle) == 0
		&& fSize == font.fSize && fRotation == font.fRotation && fShear == font.fShear
		&& fSpacing == font.fSpacing && fEncoding == font.fEncoding && fFace == font.fFace
		&& fFlags == font.fFlags;
}

// A null argument keeps the current name. The result is B_OK whether or not such a family is
// installed, since nothing is looked up here.
status_t BFont::SetFamilyAndStyle(const char* family, const char* style)
{
	if (family != nullptr)
		copy_name(fFamily, family, B_FONT_FAMILY_LENGTH);
	if (style != nullptr)
		copy_name(fStyle, style, B_FONT_STYLE_LENGTH);
	_Invalidate();
	return B_OK;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != nullptr)
		copy_name(*family, fFamily, B_FONT_FAMILY_LENGTH);
	if (style != nullptr)
		copy_name(*style, fStyle, B_FONT_STYLE_LENGTH);
}

void BFont::SetSize(float size)
{
	fSize = size;
	_Invalidate();
}

float BFont::Size() const
{
	return fSize;
}

void BFont::SetRotation(float degrees)
{
	// Rotation changes how text is drawn, not its advance.
	fRotation = degrees;
}

float BFont::Rotation() const
{
	return fRotation;
}

void BFont::SetShear(float degrees)
{
	// Shear, like rotation, is applied when drawing and leaves the advance alone.
	fShear = degrees < 45 ? 45 : (degrees > 135 ? 135 : degrees);
}

float BFont::Shear() const
{
	return fShear;
}

void BFont::SetSpacing(uint8 spacing)
{
	fSpacing = spacing;
}

uint8 BFont::Spacing() const
{
	return fSpacing;
}

void BFont::SetEncoding(uint8 encoding)
{
	fEncoding = encoding;
}

uint8 BFont::Encoding() const
{
	return fEncoding;
}

void BFont::SetFlags(uint32 flags)
{
	fFlags = flags;
	_Invalidate();
}

uint32 BFont::Flags() const
{
	return fFlags;
}

void BFont::SetFace(uint16 face)
{
	fFace = face;
	_Invalidate();
}

uint16 BFont::Face() const
{
	return fFace;
}

float BFont::StringWidth(const char* string) const
{
	if (string == nullptr)
		return 0;
	return StringWidth(string, static_cast<int32>(strlen(string)));
}

float BFont::StringWidth(const char* string, int32 length) const
{
	if (string == nullptr || length <= 0)
		return 0;
	const QFontMetricsF& metrics = _Metrics().metrics;
	if (length <= kLongStringBytes)
		return static_cast<float>(metrics.horizontalAdvance(QString::fromUtf8(string, length)));
	double width = 0;
	int32 start = 0;
	// At 8 pixels a byte, a 100000-byte ASCII string stops after eight pieces, at 8192 bytes and
	// 65536 pixels. The other 91808 bytes are then taken at 8 pixels each, which gives 800000.
	while (start < length && width < kMeasuredWidth) {
		int32 end = long_string_piece_end(string, length, start);
		width += metrics.horizontalAdvance(QString::fromUtf8(string + start, end - start));
		start = end;
	}
	if (start < length && start > 0)
		width += width / start * (length - start);
	return static_cast<float>(width);
}

void BFont::GetHeight(font_height* height) const
{
	if (height == nullptr)
		return;
	const QFontMetricsF& metrics = _Metrics().metrics;
	height->ascent = static_cast<float>(metrics.ascent());
	height->descent = static_cast<float>(metrics.descent());
	height->leading = static_cast<float>(metrics.leading());
}

// Built on first use, so a run of setters costs one rebuild at the next measurement. A setter may
// free what the returned reference points to, so don't hold it across one.
const BFont::Metrics& BFont::_Metrics() const
{
	if (!fMetrics)
		fMetrics = std::make_shared<Metrics>(*this);
	return *fMetrics;
}

void BFont::_Invalidate()
{
	fMetrics.reset();
}
