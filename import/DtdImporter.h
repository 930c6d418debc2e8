// Reads a DTD, SGML (the HTML 2.0 to 4.01 DTDs) or XML (XHTML, SVG), with OpenSP into a tag
// definition. Entities are resolved offline, through the catalogs only: no storage manager
// for addresses is registered, so an import never touches the network. docs/importing.md
// gives the mapping and its reasons.
#ifndef QUORIN_DTD_IMPORTER_H
#define QUORIN_DTD_IMPORTER_H

#include "import/ImportReport.h"
#include "import/TagDefinition.h"

#include <string>
#include <vector>

class DtdImporter {
public:
	explicit DtdImporter(std::vector<std::string> catalogs = DefaultCatalogs());

	// Each returns false with the reason in *error, and then leaves *definition untouched.
	bool ImportFile(const std::string& path, TagDefinition* definition, ImportReport* report,
		std::string* error) const;
	bool ImportPublicId(const std::string& publicId, TagDefinition* definition,
		ImportReport* report, std::string* error) const;

	static std::vector<std::string> DefaultCatalogs();

private:
	std::vector<std::string> fCatalogs;
};

#endif
