// Where the text views' UTF-8 meets Qt's strings; kept apart so that TextUtf8 builds without Qt.
#ifndef PLATFORM_TEXT_UTF8_QT_H
#define PLATFORM_TEXT_UTF8_QT_H

#include <support/SupportDefs.h>

#include <QString>

// The text as Qt shows it, character for character (an invalid byte becomes U+FFFD).
QString utf8_to_qt(const char* text, int32 length);

#endif
