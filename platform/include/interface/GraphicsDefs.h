// Colour records and colour constants.
#ifndef _INTERFACE_GRAPHICS_DEFS_H
#define _INTERFACE_GRAPHICS_DEFS_H

#include <support/SupportDefs.h>

struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	bool operator==(const rgb_color& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	bool operator!=(const rgb_color& o) const { return !(*this == o); }
};

// The colour that marks a view without a background fill.
extern const rgb_color B_TRANSPARENT_COLOR;
#define B_TRANSPARENT_32_BIT B_TRANSPARENT_COLOR

#endif
