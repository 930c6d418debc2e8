/*
 * Picks a format for the file, lets the matching branch fill a local WordSets and report, and
 * hands both to the caller only when at least one set holds a word. ImportFile reads the whole
 * file and passes it on to ImportText, which makes the checks common to the formats. A failure at
 * either stage therefore leaves the caller's words and report untouched.
 */
#include "import/WordListImporter.h"

#include "import/GeanyFiletypeReader.h"
#include "import/UserDefinedLanguageReader.h"
#include "import/WordSplitter.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string BaseName(const std::string& path)
{
	// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
	// returned.
	return path.substr(path.find_last_of('/') + 1);
}

bool EndsWith(const std::string& text, const std::string& end)
{
	return text.size() >= end.size()
		&& text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lower(std::string text)
{
	for (char& c : text) {
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	}
	return text;
}

} // namespace

WordListImporter::Format WordListImporter::FormatOf(const std::string& path,
	const std::string& text)
{
	// The name decides before the content does: words.txt is plain text even if it starts with
	// '<'.
	std::string name = Lower(BaseName(path));
	if (name.compare(0, 10, "filetypes.") == 0)
		return Format::kGeanyFiletype;
	if (EndsWith(name, ".xml"))
		return Format::kUserDefinedLanguage;
	if (EndsWith(name, ".txt"))
		return Format::kPlainText;
	// Skips white space and the three bytes of a UTF-8 byte order mark ahead of the first '<'.
	size_t start = text.find_first_not_of(" \t\r\n\xef\xbb\xbf");
	if (start != std::string::npos && text[start] == '<')
		return Format::kUserDefinedLanguage;
	if (text.find("\n[keywords]") != std::string::npos || text.compare(0, 10, "[keywords]") == 0)
		return Format::kGeanyFiletype;
	return Format::kPlainText;
}

bool WordListImporter::ImportFile(const std::string& path, WordSets* words,
	ImportReport* report, std::string* error)
{
	// A directory may open as a stream without an error, so the kind of file is checked first.
	struct stat info;
	if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
		*error = "cannot open " + path + ": no such file";
		return false;
	}
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		*error = "cannot open " + path;
		return false;
	}
	std::stringstream text;
	text << in.rdbuf();
	return ImportText(text.str(), FormatOf(path, text.str()), path, words, report, error);
}

bool WordListImporter::ImportText(const std::string& text, Format format,
	const std::string& source, WordSets* words, ImportReport* report, std::string* error)
{
	if (text.find('\0') != std::string::npos) {
		*error = source + ": not a text file (it holds NUL bytes)";
		return false;
	}
	WordSets result;
	ImportReport found;
	std::string name = BaseName(source);
	switch (format) {
		case Format::kPlainText:
			result.sets[0] = WordSplitter::Split(text);
			// Only the last suffix goes: "words.de.txt" gives "words.de", and a name without a dot
			// stays whole.
			result.name = name.substr(0, name.find_last_of('.'));
			break;
		case Format::kUserDefinedLanguage:
			if (!UserDefinedLanguageReader::Read(text, source, &result, &found, error))
				return false;
			break;
		case Format::kGeanyFiletype:
			if (!GeanyFiletypeReader::Read(text, source, &result, &found, error))
				return false;
			result.name = name.compare(0, 10, "filetypes.") == 0 ? name.substr(10) : name;
			break;
	}
	bool any = false;
	for (const std::vector<std::string>& set : result.sets)
		any = any || !set.empty();
	if (!any) {
		*error = source + ": no word in the file";
		return false;
	}
	*words = std::move(result);
	for (const std::string& line : found.Lines())
		report->Add(line);
	return true;
}
