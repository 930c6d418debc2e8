/*
 * Turns a list of problems into one alert and its answer into yes or no. Confirm shows the texts
 * as given; Quote is what makes a name fit for them.
 */
#include "documents/SaveChecks.h"

#include <interface/Alert.h>

#include <cstdio>

namespace {

// The buttons, left to right; the rightmost is the default.
enum : int32 {
	kAnswerCancel = 0,
	kAnswerSave = 1,
};

} // namespace

bool SaveChecks::Confirm(const std::vector<std::string>& problems)
{
	if (problems.empty())
		return true;
	std::string text = problems.size() == 1
		? std::string("The document holds a likely mistake:\n")
		: "The document holds " + std::to_string(problems.size()) + " likely mistakes:\n";
	for (size_t i = 0; i < problems.size() && i < kShown; i++)
		text += "\n" + problems[i];
	// Seven problems give five lines and "and 2 more".
	if (problems.size() > kShown)
		text += "\n… and " + std::to_string(problems.size() - kShown) + " more.";
	BAlert* question = new BAlert("Alert", text.c_str(), "Cancel", "Save anyway", nullptr,
		B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	// Go returns the button's index from the left, so the enum must follow the order of the labels
	// above.
	return question->Go() == kAnswerSave;
}

std::string SaveChecks::Quote(const std::string& name)
{
	size_t length = name.size();
	bool cut = length > kNameLength;
	if (cut) {
		// If a two-byte character occupies bytes 39 and 40, byte 40 is a continuation byte and the
		// cut moves back to 39.
		length = kNameLength;
		// Back to the first byte of a UTF-8 character.
		while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
			length--;
	}
	std::string text = "\"";
	for (size_t i = 0; i < length; i++) {
		// Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20.
		unsigned char c = static_cast<unsigned char>(name[i]);
		if (c < 0x20 || c == 0x7F) {
			char escaped[5];
			snprintf(escaped, sizeof(escaped), "\\x%02X", c);
			text += escaped;
		} else {
			text += name[i];
		}
	}
	return text + (cut ? "…\"" : "\"");
}
