// The text toolkit: copying, comparing and scanning zero-terminated byte strings, fitting text
// into a width, converting numbers, codes and characters to text, and normalising paths.
//
// Case folding and character classes are ASCII only and do not depend on the process locale
// (the GUI layer switches to the user's locale at start-up): only A-Z and a-z change case, only
// ASCII letters and digits are word bytes, and only blank, tab, line feed, vertical tab, form
// feed and carriage return are white space. Every byte of 128 or above, so each byte of a
// multi-byte UTF-8 character, is none of these and is copied and compared unchanged.
//
// Functions that return a new string allocate it with array new; the caller releases it with
// array delete.
#ifndef QUORIN_TEXT_UTILS_H
#define QUORIN_TEXT_UTILS_H

#include <interface/GraphicsDefs.h>
#include <support/SupportDefs.h>

class BFont;

// Copying.

// A new copy of `text`; null for a null `text`.
char* newtext(const char* text);
void strtolower(char* text);
void strtoupper(char* text);
// Copies at most `count` bytes of `src` (zero-padding a shorter one) and stores a zero at
// dest[count]: `dest` holds count + 1 bytes. A null argument or a count below 1 writes nothing.
void strncpy0(char* dest, const char* src, long count);
// The same, appended at the end of `dest`; the zero goes to dest[old length + count].
void endstrncpy0(char* dest, const char* src, long count);
// Appends like endstrncpy0 but terminates only when `src` is shorter than `count`.
void endstrncpy(char* dest, const char* src, long count);
// Appends every non-null source in order; a null source is skipped, later ones still count.
// A null `dest` writes nothing.
void endstrcpys(char* dest, const char* s1, const char* s2 = nullptr, const char* s3 = nullptr,
	const char* s4 = nullptr, const char* s5 = nullptr, const char* s6 = nullptr,
	const char* s7 = nullptr, const char* s8 = nullptr);

// Comparison. A null argument always gives false or 0.

// Same length, same bytes.
bool strcmpexact(const char* a, const char* b);
bool strcmpexactxcase(const char* a, const char* b);
// `b` begins with `a`; an empty `a` matches every `b`.
bool strcmpa(const char* a, const char* b);
bool strcmpxcase(const char* a, const char* b);
// Number of leading positions at which both hold the same byte.
int32 strcmplen(const char* a, const char* b);
int32 strcmplenxcase(const char* a, const char* b);

// Scanning. Each scanner skips leading separators, returns the next item as a new string (null
// when there is none) and stores in `consumed`, when given, how many bytes it covered, so that
// the next call can start at text + *consumed. A null `text` gives null and leaves `consumed`
// alone.

// The next run of ASCII letters and digits.
char* GetWord(const char* text, long* consumed = nullptr);
// The next run of letters, digits and hyphens; a leading hyphen is skipped.
char* GetHyphenWord(const char* text, long* consumed = nullptr);
// The next run of bytes that are not white space.
char* GetString(const char* text, long* consumed = nullptr);
char* GetStringSpaceSep(const char* text, long* consumed = nullptr);
// The next comma-separated entry, starting at a letter or digit. An entry that ends at a comma
// loses its trailing non-word bytes; `consumed` then points at that comma. The last entry of
// the text keeps its trailing bytes.
char* GetWordCommaSep(const char* text, long* consumed = nullptr);

// Fitting. The number of leading bytes of `text` whose widths in `font` (null: be_plain_font),
// each byte measured alone, add up to no more than `width`. A null text or a width of 0 or less
// gives 0.
long CountCharsFit(const char* text, float width, const BFont* font = nullptr);

// Conversions. Output buffers belong to the caller; a null one gives null (or 0) and nothing is
// written.

// Decimal text of `value` (at most 11 characters and the zero, INT32_MIN included); `out`.
char* itoa(int value, char* out);
// Two upper-case hexadecimal digits of the magnitude of `value` and a zero; `out`. A magnitude
// above 255 is reported through the conversion alert and written as FF.
char* itoahex(int value, char* out);
// 16 times the first byte's digit plus the second's, each byte upper-cased and read as
// code - 55 above '@' and as code - 48 otherwise, without checking that it is a digit. A text of
// one byte counts as that digit times 16; a null or empty text gives 0.
int hexitoa(const char* text);
// The value of a string of 0s and 1s read from its end; blanks group digits and are skipped.
// Any other byte, and a null text, give 0. Digits above the 32nd add nothing.
int32 bin(const char* text);
// The four bytes of `value`, most significant first, and a zero: 'MSGG' becomes MSGG; `out`.
char* CopyInt32AsString(char* out, long value);
// The UTF-8 form (one to three bytes) of a code point from 0 to 0xFFFF, and a zero; returns
// the number of bytes of the form. A null `out`, a negative code or one above 0xFFFF write
// nothing and give 0.
int32 MakeUTF8Char(long code, char* out);
// Red, green, blue and alpha all equal.
bool rgbcmp(rgb_color a, rgb_color b);

// Where the conversions report a value they cannot convert (itoahex above 255). The documents
// library points it at its alert; the text library cannot call that itself, as the documents
// library builds on this one. Without a hook the report is dropped and the conversion goes on.
// Returns the hook set before.
typedef void (*conversion_alert_hook)(const char* message);
conversion_alert_hook set_conversion_alert_hook(conversion_alert_hook hook);

// Data file versions between the text a page shows and the float a descriptor stores, in the
// "C" locale's number format whatever the user's locale is, so that a file reads the same
// everywhere and "1.00" never turns into "1,00".
//
// The number at the start of `text` as strtod reads it (leading white space skipped, no
// number gives 0), narrowed to a float; a null text gives 0.
float version_from_text(const char* text);
// Room for the shown version and its terminating zero.
constexpr int kVersionTextSize = 5;
// The first four characters of `version` printed with "%f": 1 gives "1.00", 12.5 "12.5",
// 100 "100.".
void version_to_text(float version, char text[kVersionTextSize]);

// Paths. Copies `src` into `dst` (which holds strlen(src) + 1 bytes) without its "./" steps and
// with each "../" step resolved against the segment written before it; returns `dst`, or null
// for a null argument. Steps are recognised only at the start of the path or right after a
// slash, so a name ending in a dot stays as it is (/a/b./c). A "../" with nothing to go up to
// is dropped at the root (/../x gives /x) and kept whole in a relative path, where it leads
// the result: ../x and ../../x stay as they are, and a/../../x gives ../x. A trailing ".."
// without a slash and doubled slashes are left alone.
char* ProcessPath(char* dst, const char* src);

#endif
