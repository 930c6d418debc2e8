// The data file version as the page shows it and as the descriptor record stores it.
#ifndef QUORIN_TAG_VERSION_TEXT_H
#define QUORIN_TAG_VERSION_TEXT_H

// The field's text as a decimal number, read as strtod reads it in the "C" locale (leading
// blanks skipped, the first character that cannot continue a number ends it, no number at all
// gives 0), narrowed to a float. A null text gives 0.
float tag_version_from_text(const char* text);

// The first four characters of `version` formatted with "%f" in the "C" locale (1.0 gives
// "1.00", 12.5 gives "12.5"), and a zero: `out` holds five bytes.
void tag_version_to_text(float version, char out[5]);

#endif
