#include "import/DocumentProblems.h"

#include "import/WordSplitter.h"

#include <unordered_map>

namespace {

const char* const kSetNames[WordSets::kCount] = {"Keywords", "Custom set 1", "Custom set 2",
	"Custom set 3", "Custom set 4", "Custom set 5", "Custom set 6", "Custom set 7",
	"Custom set 8"};

std::string folded(const std::string& name, bool caseSensitive)
{
	if (caseSensitive)
		return name;
	std::string key = name;
	for (char& c : key) {
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	}
	return key;
}

// The names that fall together under the language's case rule: each group of more than one,
// in the order of its first name, with every spelling it holds once.
struct Group {
	size_t count = 0;
	std::vector<std::string> spellings;
};

std::vector<Group> repeated_names(const std::vector<const std::string*>& names,
	bool caseSensitive)
{
	std::vector<Group> groups;
	std::unordered_map<std::string, size_t> index;
	for (const std::string* name : names) {
		auto [place, added] = index.emplace(folded(*name, caseSensitive), groups.size());
		if (added)
			groups.emplace_back();
		Group& group = groups[place->second];
		group.count++;
		bool known = false;
		for (const std::string& spelling : group.spellings)
			known = known || spelling == *name;
		if (!known)
			group.spellings.push_back(*name);
	}
	std::vector<Group> repeated;
	for (Group& group : groups) {
		if (group.count > 1)
			repeated.push_back(std::move(group));
	}
	return repeated;
}

// `what` "tag" gives 'tag "td" appears 2 times' or 'tags "td", "TD" differ only in case'.
std::string describe(const Group& group, const char* what, const DocumentProblems::Quote& quote)
{
	if (group.spellings.size() == 1) {
		return std::string(what) + " " + quote(group.spellings[0]) + " appears "
			+ std::to_string(group.count) + " times";
	}
	std::string text = std::string(what) + "s ";
	for (size_t i = 0; i < group.spellings.size(); i++)
		text += (i > 0 ? ", " : "") + quote(group.spellings[i]);
	return text + " differ only in case";
}

const char* separator_name(char c)
{
	switch (c) {
		case ' ': return "a space";
		case '\t': return "a tab";
		case '\n': return "a line feed";
		case '\r': return "a carriage return";
		case '\f': return "a form feed";
		default: return "a vertical tab";
	}
}

} // namespace

std::string DocumentProblems::Quoted(const std::string& name)
{
	return "\"" + name + "\"";
}

std::vector<std::string> DocumentProblems::Find(const TagDefinition& definition,
	const Quote& quote)
{
	std::vector<std::string> problems;
	std::vector<const std::string*> names;
	for (const DefinedTag& tag : definition.tags)
		names.push_back(&tag.name);
	for (const Group& group : repeated_names(names, definition.caseSensitive))
		problems.push_back(describe(group, "tag", quote));
	for (const DefinedTag& tag : definition.tags) {
		std::string where = "tag " + quote(tag.name) + ": ";
		names.clear();
		for (const DefinedAttribute& attribute : tag.attributes)
			names.push_back(&attribute.name);
		for (const Group& group : repeated_names(names, definition.caseSensitive))
			problems.push_back(where + describe(group, "attribute", quote));
		for (const DefinedAttribute& attribute : tag.attributes) {
			if (attribute.kind == ATTRIBUTE_ENUMERATED && attribute.values.empty()) {
				problems.push_back(
					where + "enumerated attribute " + quote(attribute.name) + " has no values");
			}
		}
	}
	return problems;
}

std::vector<std::string> DocumentProblems::Find(const WordSets& words, const Quote& quote)
{
	std::vector<std::string> problems;
	// Each word under the case rule: the sets it stands in, in order, and how it was first
	// written.
	struct Occurrence {
		std::string spelling;
		std::vector<size_t> sets;
	};
	std::vector<Occurrence> occurrences;
	std::unordered_map<std::string, size_t> index;
	for (size_t set = 0; set < WordSets::kCount; set++) {
		for (const std::string& word : words.sets[set]) {
			// The page splits its text at white space: such a word comes back as several,
			// and an empty one not at all.
			if (word.empty())
				problems.push_back(std::string(kSetNames[set]) + ": an empty word");
			for (char c : word) {
				if (WordSplitter::IsSpace(c)) {
					problems.push_back(std::string(kSetNames[set]) + ": word " + quote(word)
						+ " holds " + separator_name(c));
					break;
				}
			}
			auto [place, added]
				= index.emplace(folded(word, words.caseSensitive), occurrences.size());
			if (added)
				occurrences.push_back({word, {}});
			std::vector<size_t>& sets = occurrences[place->second].sets;
			if (sets.empty() || sets.back() != set)
				sets.push_back(set);
		}
	}
	for (const Occurrence& occurrence : occurrences) {
		if (occurrence.sets.size() < 2)
			continue;
		std::string text = "word " + quote(occurrence.spelling) + " is in ";
		for (size_t i = 0; i < occurrence.sets.size(); i++) {
			if (i > 0)
				text += i + 1 == occurrence.sets.size() ? " and " : ", ";
			text += kSetNames[occurrence.sets[i]];
		}
		problems.push_back(text);
	}
	return problems;
}
