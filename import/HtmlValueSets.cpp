/*
 * Gives each distinct value list one name and builds the JSON array of sets along the way. One map
 * finds the name of a list already met, the other keeps names unique.
 */
#include "import/HtmlValueSets.h"

#include "import/HtmlCustomData.h"

std::string HtmlValueSets::NameFor(const DefinedAttribute& attribute)
{
	// The whole list is the key, order included, so the same values in another order make a second
	// set.
	auto found = fByValues.find(attribute.values);
	if (found != fByValues.end())
		return found->second;
	std::string name = attribute.name;
	// A second list for type becomes type-2, a third type-3. An attribute named like the
	// predefined set starts at -2, since readers would take the plain name for a Boolean.
	for (int n = 2; fTaken.count(name) != 0 || name == html_custom_data::kValuelessSet; n++)
		name = attribute.name + "-" + std::to_string(n);
	fTaken[name] = true;
	fByValues.emplace(attribute.values, name);
	nlohmann::ordered_json values = nlohmann::ordered_json::array();
	for (const std::string& value : attribute.values)
		values.push_back(nlohmann::ordered_json{{"name", value}});
	fSets.push_back(nlohmann::ordered_json{{"name", name}, {"values", std::move(values)}});
	return name;
}
