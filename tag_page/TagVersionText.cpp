#include "TagVersionText.h"

#include <TextUtils.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// The GUI layer switches the process to the user's locale, whose decimal separator may not be
// a point; the file's texts are always written with one.
locale_t c_locale()
{
	static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
	return locale;
}

} // namespace

float tag_version_from_text(const char* text)
{
	if (text == nullptr)
		return 0;
	return static_cast<float>(strtod_l(text, nullptr, c_locale()));
}

void tag_version_to_text(float version, char out[5])
{
	char formatted[64];
	locale_t previous = uselocale(c_locale());
	snprintf(formatted, sizeof(formatted), "%f", static_cast<double>(version));
	uselocale(previous);
	// The first four characters, terminated.
	strncpy0(out, formatted, 4);
}
