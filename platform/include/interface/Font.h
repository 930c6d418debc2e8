// Fonts: family, style, size, face and rotation, and text measuring.
#ifndef _INTERFACE_FONT_H
#define _INTERFACE_FONT_H

#include <support/SupportDefs.h>

#include <memory>

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040,
};

// Which properties BView::SetFont takes over from the font it is given.
enum {
	B_FONT_FAMILY_AND_STYLE = 0x0001,
	B_FONT_SIZE = 0x0002,
	B_FONT_SHEAR = 0x0004,
	B_FONT_ROTATION = 0x0008,
	B_FONT_SPACING = 0x0010,
	B_FONT_ENCODING = 0x0020,
	B_FONT_FACE = 0x0040,
	B_FONT_FLAGS = 0x0080,
	B_FONT_ALL = 0x00ff,
};

// Spacing and encoding are kept for callers that set them; text is always UTF-8 and laid out
// with the font's own advances.
enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3,
};

enum {
	B_UNICODE_UTF8 = 0,
};

// Font flags.
enum {
	B_DISABLE_ANTIALIASING = 0x0001,
	B_FORCE_ANTIALIASING = 0x0002,
};

struct font_height {
	float ascent;
	float descent;
	float leading;
};

class BFont {
public:
	BFont();
	BFont(const BFont& font);
	BFont(const BFont* font);
	~BFont();
	BFont& operator=(const BFont& font);
	bool operator==(const BFont& font) const;
	bool operator!=(const BFont& font) const { return !(*this == font); }

	status_t SetFamilyAndStyle(const char* family, const char* style);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;
	void SetSize(float size);
	float Size() const;
	// Degrees, positive counter-clockwise: 90 reads upwards, -90 downwards.
	void SetRotation(float degrees);
	float Rotation() const;
	// Degrees from the baseline, 45 to 135; 90 is upright, less leans the glyphs right.
	void SetShear(float degrees);
	float Shear() const;
	void SetSpacing(uint8 spacing);
	uint8 Spacing() const;
	void SetEncoding(uint8 encoding);
	uint8 Encoding() const;
	void SetFace(uint16 face);
	uint16 Face() const;
	void SetFlags(uint32 flags);
	uint32 Flags() const;

	// The advance of the string. One of more than 4 KiB is measured a piece at a time and
	// only as far as 65,536 pixels, far past any view; the rest is taken at the measured
	// part's width per byte, so that measuring a string of megabytes stays quick.
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetHeight(font_height* height) const;

	// The platform's private measuring state, built on first use.
	struct Metrics;
	const Metrics& _Metrics() const;

private:
	void _Invalidate();

	font_family fFamily;
	font_style fStyle;
	float fSize;
	float fRotation;
	float fShear;
	uint8 fSpacing;
	uint8 fEncoding;
	uint16 fFace;
	uint32 fFlags;
	mutable std::shared_ptr<Metrics> fMetrics;
};

// DejaVu Sans (or the system's sans face) at the editor's one fixed pixel size.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;

#endif
