// Reads the JSON document of HTML custom data into a tag definition (see HtmlDataImporter),
// throwing a Failure that names the place of the first mistake.
#ifndef QUORIN_HTML_DATA_READER_H
#define QUORIN_HTML_DATA_READER_H

#include "import/ImportReport.h"
#include "import/TagDefinition.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

class HtmlDataReader {
public:
	using json = nlohmann::ordered_json;

	struct Failure {
		std::string text;
	};

	// Value sets that are not defined are reported as they are met.
	HtmlDataReader(const json& document, ImportReport* report);

	TagDefinition Read();

private:
	struct RawAttribute {
		DefinedAttribute attribute;
		std::string valueSet;
		std::string place;
	};

	void ReadValueSets();
	std::vector<RawAttribute> Attributes(const json& list, const std::string& place,
		const char* what);
	// The attribute as it stands on one tag: its value set resolved.
	DefinedAttribute Resolve(const RawAttribute& raw, const std::string& tag);
	DefinedTag Tag(const json& value, const std::string& place,
		const std::vector<RawAttribute>& globals);

	const json& fDocument;
	ImportReport* fReport;
	std::map<std::string, std::vector<std::string>> fValueSets;
	std::set<std::string> fUndefinedSets;
};

#endif
