// Reads HTML custom data, the JSON format in which web editors publish HTML's tags (tags with
// their attributes, shared value sets, void elements, global attributes), into a tag
// definition. docs/importing.md gives the mapping.
#ifndef QUORIN_HTML_DATA_IMPORTER_H
#define QUORIN_HTML_DATA_IMPORTER_H

#include "import/ImportReport.h"
#include "import/TagDefinition.h"

#include <string>

class HtmlDataImporter {
public:
	// Each returns false with the reason and its place in *error, leaving *definition as it was.
	static bool ImportFile(const std::string& path, TagDefinition* definition,
		ImportReport* report, std::string* error);
	static bool ImportText(const std::string& text, const std::string& source,
		TagDefinition* definition, ImportReport* report, std::string* error);
};

#endif
