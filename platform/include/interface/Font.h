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
	void SetRotation(float degrees);
	float Rotation() const;
	void SetFace(uint16 face);
	uint16 Face() const;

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
	uint16 fFace;
	mutable std::shared_ptr<Metrics> fMetrics;
};

// DejaVu Sans (or the system's sans face) at the editor's one fixed pixel size.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;

#endif
