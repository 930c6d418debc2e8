/*
 * Turns the text of a key file into numbered word sets in one pass over its lines, then a second
 * pass over the keys found. The line loop keeps the keys of the [keywords] group in file order,
 * and their position there, not their name, decides the set number. Syntax errors return from the
 * line loop, before any set has been written to the caller's WordSets.
 */
#include "import/GeanyFiletypeReader.h"

#include "import/WordSplitter.h"

#include <sstream>
#include <utility>
#include <vector>

namespace {

// Text made up of spaces gives an empty string: start stops at the end, and the end > start guard
// keeps the second loop from running past it.
std::string Trimmed(const std::string& text)
{
	size_t start = 0;
	while (start < text.size() && WordSplitter::IsSpace(text[start]))
		start++;
	size_t end = text.size();
	while (end > start && WordSplitter::IsSpace(text[end - 1]))
		end--;
	return text.substr(start, end - start);
}

// A key file's value escapes: \s, \n, \t, \r and \\.
std::string Unescaped(const std::string& value)
{
	std::string text;
	for (size_t i = 0; i < value.size(); i++) {
		// A backslash that ends the value has nothing to escape and is kept as it stands.
		if (value[i] != '\\' || i + 1 == value.size()) {
			text += value[i];
			continue;
		}
		// The character after the backslash is consumed here, so a doubled backslash followed by s
		// gives a backslash and an s, not a space.
		char next = value[++i];
		switch (next) {
			case 's': text += ' '; break;
			case 'n': text += '\n'; break;
			case 't': text += '\t'; break;
			case 'r': text += '\r'; break;
			default: text += next; break;
		}
	}
	return text;
}

} // namespace

bool GeanyFiletypeReader::Read(const std::string& text, const std::string& source,
	WordSets* words, ImportReport* report, std::string* error)
{
	std::vector<std::pair<std::string, std::vector<std::string>>> keys;
	bool inKeywords = false;
	bool sawSection = false;
	std::istringstream in(text);
	std::string line;
	for (int number = 1; std::getline(in, line); number++) {
		std::string trimmed = Trimmed(line);
		if (trimmed.empty() || trimmed[0] == '#')
			continue;
		if (trimmed[0] == '[') {
			if (trimmed.back() != ']') {
				*error = source + ":" + std::to_string(number) + ": a group name without \"]\"";
				return false;
			}
			inKeywords = trimmed == "[keywords]";
			// Stays true once the section has been met, while inKeywords goes false again at the
			// next other group.
			sawSection = sawSection || inKeywords;
			continue;
		}
		size_t equals = trimmed.find('=');
		if (equals == std::string::npos) {
			*error = source + ":" + std::to_string(number) + ": neither a group nor key=value";
			return false;
		}
		// Lines of other groups are checked for their form above before they are passed over, so a
		// malformed line anywhere fails the read.
		if (!inKeywords)
			continue;
		std::string key = Trimmed(trimmed.substr(0, equals));
		// Translations of a value (key[de]=...) are not word lists of their own.
		if (key.find('[') != std::string::npos)
			continue;
		// Escapes are undone before the split, so a \s in the value separates words just as a
		// typed space does.
		keys.emplace_back(key, WordSplitter::Split(Unescaped(trimmed.substr(equals + 1))));
	}
	if (!sawSection) {
		*error = source + ": no [keywords] section";
		return false;
	}
	size_t set = 0;
	for (auto& [key, list] : keys) {
		// Once the sets are full the remaining keys are still walked, so that each gets its own
		// line in the report.
		if (set == WordSets::kCount) {
			report->Add("key " + key + " (" + std::to_string(list.size())
				+ " words): a language data file has nine word sets, all taken");
			continue;
		}
		words->sets[set++] = std::move(list);
	}
	if (keys.empty()) {
		*error = source + ": the [keywords] section holds no key";
		return false;
	}
	return true;
}
