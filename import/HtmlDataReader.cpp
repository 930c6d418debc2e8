/*
 * Walks a parsed JSON document and builds the definition from it, throwing at the first member of
 * the wrong type. Value sets are read first, then the global attributes, then the tags, because a
 * tag merges in the globals and looks up set names as it is built. Attributes are kept raw, with
 * the name of their set, until Resolve turns them into the form they have on one tag. Places in
 * messages are paths such as /tags/3/attributes/0/name, extended by one step at each level.
 */
#include "import/HtmlDataReader.h"

#include "import/HtmlCustomData.h"

#include <set>
#include <utility>

namespace {

using json = HtmlDataReader::json;
using Failure = HtmlDataReader::Failure;

// A missing member arrives here as null and fails like a member of the wrong type, which is what
// makes a member required.
std::string Text(const json& value, const std::string& place, const char* what)
{
	if (!value.is_string())
		throw Failure{place + ": expected " + what + " as a string"};
	return value.get<std::string>();
}

// A missing member and one written as null look the same to the caller: both give a null value.
// The static null lets the result be a reference in either case; otherwise it points into the
// document.
const json& Member(const json& object, const char* name, const std::string& place)
{
	static const json kNull;
	if (!object.is_object())
		throw Failure{place + ": expected an object"};
	auto found = object.find(name);
	return found != object.end() ? *found : kNull;
}

// Takes the name of each entry and ignores its other members. Duplicates are kept here;
// ReadValueSets removes them for shared sets.
std::vector<std::string> Values(const json& values, const std::string& place)
{
	if (!values.is_array())
		throw Failure{place + ": expected an array of values"};
	std::vector<std::string> names;
	for (size_t i = 0; i < values.size(); i++) {
		std::string where = place + "/" + std::to_string(i);
		names.push_back(Text(Member(values[i], "name", where), where + "/name", "the value's name"));
	}
	return names;
}

} // namespace

// The document is held by reference and must outlive the reader.
HtmlDataReader::HtmlDataReader(const json& document, ImportReport* report)
	: fDocument(document), fReport(report)
{
}

TagDefinition HtmlDataReader::Read()
{
	if (!fDocument.is_object())
		throw Failure{"/: expected an object with \"tags\""};
	ReadValueSets();
	const json& tags = Member(fDocument, "tags", "");
	if (!tags.is_array())
		throw Failure{"/tags: expected an array of tags"};
	// Read once and left unresolved, then handed to every tag, so that a mistake in the list is
	// found even if there are no tags.
	std::vector<RawAttribute> globals;
	const json& globalList = Member(fDocument, "globalAttributes", "");
	if (!globalList.is_null())
		globals = Attributes(globalList, "/globalAttributes", "global attribute");

	TagDefinition definition;
	definition.name = "HTML";
	definition.doctypeName = "html";
	definition.caseSensitive = false;
	for (size_t i = 0; i < tags.size(); i++)
		definition.tags.push_back(Tag(tags[i], "/tags/" + std::to_string(i), globals));
	return definition;
}

void HtmlDataReader::ReadValueSets()
{
	const json& sets = Member(fDocument, "valueSets", "");
	if (sets.is_null())
		return;
	if (!sets.is_array())
		throw Failure{"/valueSets: expected an array of value sets"};
	for (size_t i = 0; i < sets.size(); i++) {
		std::string place = "/valueSets/" + std::to_string(i);
		std::string name = Text(Member(sets[i], "name", place), place + "/name",
			"the value set's name");
		// Repeated values are dropped before the limit is applied, so they take up no room: 70
		// entries with 6 repeats leave 64, and nothing is reported.
		std::vector<std::string> values;
		std::set<std::string> seen;
		for (std::string& value : Values(Member(sets[i], "values", place), place + "/values")) {
			if (seen.insert(value).second)
				values.push_back(std::move(value));
		}
		// A set shared by many tags is cut to the limit once, and said so once.
		if (values.size() > static_cast<size_t>(kMaxAttributeValues)) {
			std::string dropped;
			for (size_t v = kMaxAttributeValues; v < values.size(); v++)
				dropped += (dropped.empty() ? "" : ", ") + values[v];
			fReport->Add("value set " + name + ": "
				+ std::to_string(values.size() - kMaxAttributeValues) + " of "
				+ std::to_string(values.size()) + " values left out: " + dropped);
			values.resize(kMaxAttributeValues);
		}
		// If two sets have the same name, the later one replaces the earlier.
		fValueSets[name] = std::move(values);
	}
}

// Serves both a tag's own list and the global one; what only changes the wording of errors. The
// set name is not looked up here, so an unknown set is no failure at this point.
std::vector<HtmlDataReader::RawAttribute> HtmlDataReader::Attributes(const json& list,
	const std::string& place, const char* what)
{
	if (!list.is_array())
		throw Failure{place + ": expected an array of attributes"};
	std::vector<RawAttribute> attributes;
	for (size_t i = 0; i < list.size(); i++) {
		std::string where = place + "/" + std::to_string(i);
		RawAttribute raw;
		raw.place = where;
		raw.attribute.name = Text(Member(list[i], "name", where), where + "/name",
			(std::string("the ") + what + "'s name").c_str());
		const json& values = Member(list[i], "values", where);
		if (!values.is_null())
			raw.attribute.values = Values(values, where + "/values");
		const json& valueSet = Member(list[i], "valueSet", where);
		if (!valueSet.is_null())
			raw.valueSet = Text(valueSet, where + "/valueSet", "the value set's name");
		const json& kind = Member(list[i], html_custom_data::kKindMember, where);
		// A provisional kind from the values written on the attribute itself. Color below
		// overrides it, and Resolve may change it once the set is known.
		raw.attribute.kind = raw.attribute.values.empty() ? ATTRIBUTE_PLAIN_TEXT
														   : ATTRIBUTE_ENUMERATED;
		if (!kind.is_null()) {
			std::string word = Text(kind, where + "/" + html_custom_data::kKindMember,
				"a kind");
			if (word == "Color")
				raw.attribute.kind = ATTRIBUTE_COLOR;
			else
				throw Failure{where + "/" + html_custom_data::kKindMember
					+ ": an attribute's kind here is Color"};
		}
		attributes.push_back(std::move(raw));
	}
	return attributes;
}

// Works on a copy, because one global attribute is resolved again for each tag that takes it.
// Values written on the attribute come first, followed by those of the set that it lacks: own
// values a, b and a set b, c give a, b, c.
DefinedAttribute HtmlDataReader::Resolve(const RawAttribute& raw, const std::string& tag)
{
	DefinedAttribute attribute = raw.attribute;
	if (raw.valueSet.empty())
		return attribute;
	// Tested before the lookup, so a document that defines a set of this name does not change its
	// meaning. Values and a Color kind given on the attribute are discarded.
	if (raw.valueSet == html_custom_data::kValuelessSet) {
		attribute.kind = ATTRIBUTE_BOOLEAN;
		attribute.values.clear();
		return attribute;
	}
	auto found = fValueSets.find(raw.valueSet);
	if (found == fValueSets.end()) {
		// The insert succeeds for the first use of a name alone, which keeps a set missing from a
		// global attribute from being reported once per tag. The attribute keeps the kind and
		// values it had.
		if (fUndefinedSets.insert(raw.valueSet).second)
			fReport->Add("value set " + raw.valueSet + " (used by attribute "
				+ attribute.name + " of " + tag + " and perhaps others) is not defined: "
				+ "such attributes are Plain text");
		return attribute;
	}
	for (const std::string& value : found->second) {
		bool known = false;
		for (const std::string& held : attribute.values)
			known = known || held == value;
		if (!known)
			attribute.values.push_back(value);
	}
	// Color survives having values, matching the exporter, which writes both for such an
	// attribute.
	if (attribute.kind != ATTRIBUTE_COLOR)
		attribute.kind = ATTRIBUTE_ENUMERATED;
	return attribute;
}

DefinedTag HtmlDataReader::Tag(const json& value, const std::string& place,
	const std::vector<RawAttribute>& globals)
{
	DefinedTag tag;
	tag.name = Text(Member(value, "name", place), place + "/name", "the tag's name");
	const json& isVoid = Member(value, "void", place);
	if (!isVoid.is_null() && !isVoid.is_boolean())
		throw Failure{place + "/void: expected true or false"};
	// A tag without the member, or with it set to false, is a pair tag.
	tag.pairTag = !(isVoid.is_boolean() && isVoid.get<bool>());
	const json& kind = Member(value, html_custom_data::kKindMember, place);
	if (!kind.is_null()) {
		std::string word = Text(kind, place + "/" + html_custom_data::kKindMember, "a kind");
		if (word == "Block")
			tag.kind = TAG_BLOCK;
		else if (word == "Table")
			tag.kind = TAG_TABLE;
		else if (word != "Inline")
			throw Failure{place + "/" + html_custom_data::kKindMember
				+ ": a tag's kind is Inline, Block or Table"};
	}

	// Names already taken on this tag. The first attribute of a name wins, both within a list and
	// between the two.
	std::set<std::string> names;
	const json& own = Member(value, "attributes", place);
	std::vector<RawAttribute> attributes;
	if (!own.is_null())
		attributes = Attributes(own, place + "/attributes", "attribute");
	// The tag's own attributes first, then the global ones it does not declare itself.
	const std::vector<RawAttribute>* lists[] = {&attributes, &globals};
	// The order also decides what is lost later: LimitFitter cuts from the end, so with 10 own and
	// 60 other global attributes, the last 6 globals go and the tag's own stay.
	for (const std::vector<RawAttribute>* list : lists) {
		for (const RawAttribute& raw : *list) {
			if (names.insert(raw.attribute.name).second)
				tag.attributes.push_back(Resolve(raw, "tag " + tag.name));
		}
	}
	return tag;
}
