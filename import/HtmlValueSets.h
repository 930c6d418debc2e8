// The value sets of an export: attributes with the same values share one set, named after the
// first attribute that has them (with a number where two different lists would share a name).
#ifndef QUORIN_HTML_VALUE_SETS_H
#define QUORIN_HTML_VALUE_SETS_H

#include "import/DefinedAttribute.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

class HtmlValueSets {
public:
	// The set of the attribute's values, made the first time they are met.
	std::string NameFor(const DefinedAttribute& attribute);
	// The sets made, in the order they were made.
	nlohmann::ordered_json& Sets() { return fSets; }

private:
	std::map<std::vector<std::string>, std::string> fByValues;
	std::map<std::string, bool> fTaken;
	nlohmann::ordered_json fSets = nlohmann::ordered_json::array();
};

#endif
