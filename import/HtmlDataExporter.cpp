/*
 * Builds a JSON document from a definition in one walk over tags and their attributes. Value lists
 * are not written in place: HtmlValueSets hands back a name for each list and collects the lists,
 * which go into the document after the walk. Kinds the format cannot express travel in the extra
 * member that HtmlDataReader understands.
 */
#include "import/HtmlDataExporter.h"

#include "import/HtmlCustomData.h"
#include "import/HtmlValueSets.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

} // namespace

std::string HtmlDataExporter::Export(const TagDefinition& definition)
{
	HtmlValueSets sets;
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
			// Boolean is tested first, so such an attribute refers to the predefined set even if
			// it holds values.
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
	// Has to follow the tag loop, since NameFor adds sets during it; the move empties the
	// collection.
	document["valueSets"] = std::move(sets.Sets());
	// With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
	// would throw.
	return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
