/*
 * Collects lines and renders them in full or shortened. Summary relies on the wording that
 * importers use in their lines, " left out: " before the names, so a change to that phrase there
 * has to be made here too.
 */
#include "import/ImportReport.h"

#include <utility>

void ImportReport::Add(std::string line)
{
	fLines.push_back(std::move(line));
}

std::string ImportReport::Summary(size_t maxLines) const
{
	ImportReport shortened;
	const std::string list = " left out: ";
	for (const std::string& line : fLines) {
		size_t at = line.find(list);
		// Taking 2 off drops the colon and space, so the line ends in "left out". Lines without
		// the phrase stay whole.
		shortened.Add(at == std::string::npos ? line : line.substr(0, at + list.size() - 2));
	}
	return shortened.Text(maxLines);
}

std::string ImportReport::Text(size_t maxLines) const
{
	std::string text;
	size_t shown = 0;
	for (const std::string& line : fLines) {
		if (shown == maxLines)
			break;
		if (!text.empty())
			text += '\n';
		text += line;
		shown++;
	}
	// Five lines with a maximum of three give three lines and "... and 2 more."
	if (shown < fLines.size())
		text += "\n... and " + std::to_string(fLines.size() - shown) + " more.";
	return text;
}
