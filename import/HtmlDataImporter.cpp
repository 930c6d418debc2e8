/*
 * Loads a file into memory, parses it as JSON, has HtmlDataReader build a definition and
 * LimitFitter trim it. Both work on local objects, and the caller's definition and report are
 * changed after the last step that can throw a Failure.
 */
#include "import/HtmlDataImporter.h"

#include "import/HtmlDataReader.h"
#include "import/LimitFitter.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

bool HtmlDataImporter::ImportFile(const std::string& path, TagDefinition* definition,
	ImportReport* report, std::string* error)
{
	struct stat info;
	// Opening a directory for reading can succeed on POSIX systems, so the file type is checked
	// before the stream is made.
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
	return ImportText(text.str(), path, definition, report, error);
}

bool HtmlDataImporter::ImportText(const std::string& text, const std::string& source,
	TagDefinition* definition, ImportReport* report, std::string* error)
{
	HtmlDataReader::json document;
	try {
		document = HtmlDataReader::json::parse(text);
	} catch (const HtmlDataReader::json::parse_error& failure) {
		std::string what = failure.what();
		// The library's messages start with a bracketed exception id; the text after "] " is what
		// the user gets to see.
		size_t start = what.find("] ");
		*error = source + ": " + (start == std::string::npos ? what : what.substr(start + 2));
		return false;
	}
	// Collected apart from the caller's report, so that a failed import leaves no lines in it.
	ImportReport found;
	try {
		TagDefinition result = HtmlDataReader(document, &found).Read();
		if (result.tags.empty())
			throw HtmlDataReader::Failure{"/tags: no tag"};
		LimitFitter::Fit(&result, &found);
		*definition = std::move(result);
	} catch (const HtmlDataReader::Failure& failure) {
		*error = source + ": " + failure.text;
		return false;
	}
	for (const std::string& line : found.Lines())
		report->Add(line);
	return true;
}
