// Conversions between OpenSP's strings of code points and UTF-8.
#ifndef QUORIN_OPENSP_TEXT_H
#define QUORIN_OPENSP_TEXT_H

#include <OpenSP/config.h>
#include <OpenSP/StringC.h>

#include <string>

class OpenSPText {
public:
	static std::string ToUtf8(const OpenSP::Char* chars, size_t length);
	static std::string ToUtf8(const OpenSP::StringC& text);
	// Bytes that are not UTF-8 are taken one by one as Latin-1, so that no byte is lost.
	static OpenSP::StringC FromUtf8(const std::string& text);
};

#endif
