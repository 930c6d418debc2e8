// Writes a tag definition as HTML custom data, the format HtmlDataImporter reads, so that one
// definition also serves the editors that read it. docs/importing.md gives the mapping.
#ifndef QUORIN_HTML_DATA_EXPORTER_H
#define QUORIN_HTML_DATA_EXPORTER_H

#include "import/TagDefinition.h"

#include <string>

class HtmlDataExporter {
public:
	// The JSON text, indented by two spaces and ending in a newline.
	static std::string Export(const TagDefinition& definition);
};

#endif
