// The editor's error alerts: a modal alert titled "Alert" with one "OK" button, returning when
// the user has dismissed it. Nothing is logged.
//
// error and alert are the same function under two names, as are errorINT and alertint; the
// data files, the file object and the document commands use error, the text conversions alert.
#ifndef QUORIN_ALERTS_H
#define QUORIN_ALERTS_H

#include <support/SupportDefs.h>

// Longest text of an alert; a longer join is cut there.
constexpr int32 kAlertTextLength = 2047;

// Shows the non-null pieces joined in order, nothing between them.
void error(const char* s1, const char* s2 = nullptr, const char* s3 = nullptr,
	const char* s4 = nullptr);
// Shows the decimal form of `value`.
void errorINT(int32 value);
void alert(const char* s1, const char* s2 = nullptr, const char* s3 = nullptr,
	const char* s4 = nullptr);
void alertint(int32 value);

#endif
