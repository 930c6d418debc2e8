// The question before a save of a document that holds likely mistakes: one alert that names
// the first few and says how many there are, answered "Save anyway" or "Cancel".
#ifndef QUORIN_SAVE_CHECKS_H
#define QUORIN_SAVE_CHECKS_H

#include <string>
#include <vector>

class SaveChecks {
public:
	// How many problems the alert names.
	static constexpr size_t kShown = 5;
	// Names in an alert are cut to this many bytes.
	static constexpr size_t kNameLength = 40;

	// True when the save may go on: there is nothing to report, or the user chose
	// "Save anyway".
	static bool Confirm(const std::vector<std::string>& problems);

	// A name as the alert shows it: quoted, cut at a character's start when it is long, with
	// control bytes written as \xNN so that none breaks the text's lines.
	static std::string Quote(const std::string& name);
};

#endif
