#include "import/PublicIdentifier.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& words, size_t from, size_t to)
{
	std::string text;
	for (size_t i = from; i < to; i++) {
		if (!text.empty())
			text += ' ';
		text += words[i];
	}
	return text;
}

} // namespace

// Owner "//" class and description "//" language: the description follows the text class
// (DTD, ENTITIES, ...) and runs to the next "//". Its first word that starts with a digit is
// the version; the words before it name the language and those after it the variant.
PublicIdentifier::PublicIdentifier(const std::string& text)
{
	std::vector<std::string> parts;
	for (size_t start = 0;;) {
		size_t end = text.find("//", start);
		parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
		if (end == std::string::npos)
			break;
		start = end + 2;
	}
	// An unregistered ("-") or registered ("+") owner takes two parts: "-//W3C".
	size_t textIndex = !parts.empty() && (parts[0] == "-" || parts[0] == "+") ? 2 : 1;
	if (textIndex >= parts.size())
		return;
	const std::string& textPart = parts[textIndex];

	std::vector<std::string> words;
	std::istringstream in(textPart);
	for (std::string word; in >> word;)
		words.push_back(word);
	if (words.size() < 2)
		return;
	// The first word is the public text class.
	size_t version = 1;
	while (version < words.size() && !isdigit(static_cast<unsigned char>(words[version][0])))
		version++;
	fLanguage = Joined(words, 1, version);
	if (version < words.size()) {
		fVersion = words[version];
		fVariant = Joined(words, version + 1, words.size());
	}
}
