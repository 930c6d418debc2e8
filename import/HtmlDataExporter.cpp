#include "HtmlDataExporter.h"

#include "HtmlCustomData.h"

#include <nlohmann/json.hpp>

#include <map>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// Attributes with the same values share one value set, named after the first attribute that
// has them (with a number where two different lists would share a name).
class ValueSets {
public:
	std::string NameFor(const DefinedAttribute& attribute)
	{
		auto found = fByValues.find(attribute.values);
		if (found != fByValues.end())
			return found->second;
		std::string name = attribute.name;
		for (int n = 2; fTaken.count(name) != 0 || name == html_custom_data::kValuelessSet; n++)
			name = attribute.name + "-" + std::to_string(n);
		fTaken[name] = true;
		fByValues.emplace(attribute.values, name);
		json values = json::array();
		for (const std::string& value : attribute.values)
			values.push_back(json{{"name", value}});
		fSets.push_back(json{{"name", name}, {"values", std::move(values)}});
		return name;
	}

	json& Sets() { return fSets; }

private:
	std::map<std::vector<std::string>, std::string> fByValues;
	std::map<std::string, bool> fTaken;
	json fSets = json::array();
};

} // namespace

std::string HtmlDataExporter::Export(const TagDefinition& definition)
{
	ValueSets sets;
	json tags = json::array();
	for (const DefinedTag& tag : definition.tags) {
		json entry = json::object();
		entry["name"] = tag.name;
		if (!tag.pairTag)
			entry["void"] = true;
		if (tag.kind == TAG_BLOCK)
			entry[html_custom_data::kKindMember] = "Block";
		else if (tag.kind == TAG_TABLE)
			entry[html_custom_data::kKindMember] = "Table";
		json attributes = json::array();
		for (const DefinedAttribute& attribute : tag.attributes) {
			json item = json::object();
			item["name"] = attribute.name;
			if (attribute.kind == ATTRIBUTE_BOOLEAN)
				item["valueSet"] = html_custom_data::kValuelessSet;
			else if (!attribute.values.empty())
				item["valueSet"] = sets.NameFor(attribute);
			if (attribute.kind == ATTRIBUTE_COLOR)
				item[html_custom_data::kKindMember] = "Color";
			attributes.push_back(std::move(item));
		}
		entry["attributes"] = std::move(attributes);
		tags.push_back(std::move(entry));
	}
	json document = json::object();
	document["version"] = 1.1;
	document["tags"] = std::move(tags);
	document["valueSets"] = std::move(sets.Sets());
	return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
