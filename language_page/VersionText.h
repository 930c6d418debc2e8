// The data file's version between the text the user edits and the float the file stores.
//
// Both directions use the "C" locale's number format whatever the user's locale is, so that a
// file reads the same everywhere and "1.00" never turns into "1,00".
#ifndef VERSION_TEXT_H
#define VERSION_TEXT_H

// The number at the start of `text` (leading white space skipped), 0 when there is none.
float version_from_text(const char* text);

// Room for the shown version and its terminating zero.
constexpr int kVersionTextSize = 5;

// The first four characters of `version` printed with six decimals: 1 gives "1.00", 12.345
// "12.3", 100 "100.".
void version_to_text(float version, char text[kVersionTextSize]);

#endif
