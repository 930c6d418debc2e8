#include "text/TextUtils.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace {

// Switches the calling thread to the "C" locale for the scope's number conversions.
class CLocaleScope {
public:
	CLocaleScope() : fPrevious(uselocale(CLocale())) {}
	~CLocaleScope() { uselocale(fPrevious); }

	CLocaleScope(const CLocaleScope&) = delete;
	CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
	static locale_t CLocale()
	{
		static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
		return locale != locale_t(0) ? locale : LC_GLOBAL_LOCALE;
	}

	locale_t fPrevious;
};

} // namespace

float version_from_text(const char* text)
{
	if (text == nullptr)
		return 0;
	CLocaleScope scope;
	return static_cast<float>(std::strtod(text, nullptr));
}

void version_to_text(float version, char text[kVersionTextSize])
{
	// Wide enough for the six decimals of any float, the largest has 39 digits before them.
	char printed[64];
	{
		CLocaleScope scope;
		std::snprintf(printed, sizeof printed, "%f", static_cast<double>(version));
	}
	strncpy0(text, printed, kVersionTextSize - 1);
}
