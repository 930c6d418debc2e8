#include "documents/Alerts.h"

#include "text/TextUtils.h"

#include <interface/Alert.h>

#include <cstring>

namespace {

void show(const char* s1, const char* s2, const char* s3, const char* s4)
{
	char text[kAlertTextLength + 1] = {};
	size_t total = 0;
	for (const char* piece : {s1, s2, s3, s4})
		total += piece != nullptr ? strlen(piece) : 0;
	if (total <= static_cast<size_t>(kAlertTextLength)) {
		endstrcpys(text, s1, s2, s3, s4);
	} else {
		// No message of the editor is this long; cut it rather than run past the buffer.
		for (const char* piece : {s1, s2, s3, s4}) {
			long room = kAlertTextLength - static_cast<long>(strlen(text));
			if (piece != nullptr && room > 0)
				endstrncpy0(text, piece, room);
		}
	}
	(new BAlert(kAlertTitle, text, "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
}

void show_number(int32 value)
{
	char number[12] = {};
	itoa(value, number);
	show(number, nullptr, nullptr, nullptr);
}

void conversion_alert(const char* message)
{
	alert(message, nullptr, nullptr, nullptr);
}

// The conversions of the text library report through `alert`; linking this file hooks them.
struct ConversionAlertInstaller {
	ConversionAlertInstaller() { set_conversion_alert_hook(&conversion_alert); }
} sConversionAlertInstaller;

} // namespace

void error(const char* s1, const char* s2, const char* s3, const char* s4)
{
	show(s1, s2, s3, s4);
}

void errorINT(int32 value)
{
	show_number(value);
}

void alert(const char* s1, const char* s2, const char* s3, const char* s4)
{
	show(s1, s2, s3, s4);
}

void alertint(int32 value)
{
	show_number(value);
}
