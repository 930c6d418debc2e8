#include "import/DocumentProblems.h"

#include "import/WordSplitter.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace {

const char* const kSetNames[WordSets::kCount] = {"Keywords", "Custom set 1", "Custom set 2",
	"Custom set 3", "Custom set 4", "Custom set 5", "Custom set 6", "Custom set 7",
	"Custom set 8"};

char folded(char c, bool caseSensitive)
{
	return !caseSensitive && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names as keys under the language's case rule, without a folded copy of each.
struct FoldedHash {
	bool caseSensitive;
	uint64_t operator()(std::string_view name) const
	{
		uint64_t hash = 14695981039346656037ull;
		for (char c : name)
			hash = (hash ^ static_cast<unsigned char>(folded(c, caseSensitive))) * 1099511628211ull;
		return hash;
	}
};

struct FoldedEqual {
	bool caseSensitive;
	bool operator()(std::string_view a, std::string_view b) const
	{
		if (a.size() != b.size())
			return false;
		for (size_t i = 0; i < a.size(); i++) {
			if (folded(a[i], caseSensitive) != folded(b[i], caseSensitive))
				return false;
		}
		return true;
	}
};

// Numbers names in the order they first come, under the case rule: an open-addressed table
// sized once for every name it will be given, so that a save of a large document pays no
// allocation per word.
class FoldedIndex {
public:
	FoldedIndex(bool caseSensitive, size_t names)
		: fHash{caseSensitive}, fEqual{caseSensitive}
	{
		size_t size = 16;
		while (size < names * 2)
			size *= 2;
		fSlots.assign(size, Slot{0, kEmpty});
		fMask = size - 1;
		fNames.reserve(names);
	}

	// The name's number; `added` tells whether it is new.
	size_t Add(std::string_view name, bool* added)
	{
		uint64_t hash = fHash(name);
		for (size_t at = hash & fMask;; at = (at + 1) & fMask) {
			Slot& slot = fSlots[at];
			if (slot.number == kEmpty) {
				slot = Slot{hash, static_cast<uint32_t>(fNames.size())};
				fNames.push_back(name);
				*added = true;
				return slot.number;
			}
			if (slot.hash == hash && fEqual(fNames[slot.number], name)) {
				*added = false;
				return slot.number;
			}
		}
	}

private:
	static constexpr uint32_t kEmpty = UINT32_MAX;
	struct Slot {
		uint64_t hash;
		uint32_t number;
	};

	FoldedHash fHash;
	FoldedEqual fEqual;
	std::vector<Slot> fSlots;
	std::vector<std::string_view> fNames;
	size_t fMask = 0;
};

// The names that fall together under the language's case rule: each group of more than one,
// in the order of its first name, with every spelling it holds once.
struct Group {
	size_t count = 0;
	std::vector<std::string_view> spellings;
};

// Whether a list of at most 64 names (an attribute list) repeats one, through a small table on
// the stack: most lists repeat nothing, and then nothing is gathered or allocated.
bool repeats_any(const std::vector<std::string_view>& names, bool caseSensitive)
{
	constexpr size_t kSlots = 128;
	constexpr uint8_t kFree = 0xff;
	FoldedHash hash{caseSensitive};
	FoldedEqual equal{caseSensitive};
	uint64_t hashes[64];
	uint8_t slots[kSlots];
	std::fill(std::begin(slots), std::end(slots), kFree);
	for (size_t i = 0; i < names.size(); i++) {
		hashes[i] = hash(names[i]);
		for (size_t at = hashes[i] % kSlots;; at = (at + 1) % kSlots) {
			if (slots[at] == kFree) {
				slots[at] = static_cast<uint8_t>(i);
				break;
			}
			if (hashes[slots[at]] == hashes[i] && equal(names[slots[at]], names[i]))
				return true;
		}
	}
	return false;
}

std::vector<Group> repeated_names(const std::vector<std::string_view>& names,
	bool caseSensitive)
{
	if (names.size() <= 64 && !repeats_any(names, caseSensitive))
		return {};
	std::vector<size_t> numbers(names.size());
	std::vector<size_t> counts;
	if (names.size() <= 64) {
		// An attribute list: comparing each with those before is cheaper than a table.
		FoldedEqual equal{caseSensitive};
		for (size_t i = 0; i < names.size(); i++) {
			size_t j = 0;
			while (j < i && !equal(names[j], names[i]))
				j++;
			numbers[i] = j < i ? numbers[j] : counts.size();
			if (j == i)
				counts.push_back(0);
			counts[numbers[i]]++;
		}
	} else {
		FoldedIndex index(caseSensitive, names.size());
		for (size_t i = 0; i < names.size(); i++) {
			bool added = false;
			numbers[i] = index.Add(names[i], &added);
			if (added)
				counts.push_back(0);
			counts[numbers[i]]++;
		}
	}
	// Only the repeated ones are gathered.
	std::vector<Group> repeated;
	std::vector<size_t> place(counts.size(), SIZE_MAX);
	for (size_t i = 0; i < names.size(); i++) {
		size_t number = numbers[i];
		if (counts[number] < 2)
			continue;
		if (place[number] == SIZE_MAX) {
			place[number] = repeated.size();
			repeated.push_back(Group{counts[number], {}});
		}
		std::vector<std::string_view>& spellings = repeated[place[number]].spellings;
		bool known = false;
		for (std::string_view spelling : spellings)
			known = known || spelling == names[i];
		if (!known)
			spellings.push_back(names[i]);
	}
	return repeated;
}

// `what` "tag" gives 'tag "td" appears 2 times' or 'tags "td", "TD" differ only in case'.
std::string describe(const Group& group, const char* what, const DocumentProblems::Quote& quote)
{
	if (group.spellings.size() == 1) {
		return std::string(what) + " " + quote(std::string(group.spellings[0])) + " appears "
			+ std::to_string(group.count) + " times";
	}
	std::string text = std::string(what) + "s ";
	for (size_t i = 0; i < group.spellings.size(); i++)
		text += (i > 0 ? ", " : "") + quote(std::string(group.spellings[i]));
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
	TagNames names;
	names.caseSensitive = definition.caseSensitive;
	for (const DefinedTag& tag : definition.tags) {
		names.tags.push_back({tag.name, names.attributes.size(), tag.attributes.size()});
		for (const DefinedAttribute& attribute : tag.attributes) {
			names.attributes.push_back({attribute.name,
				attribute.kind == ATTRIBUTE_ENUMERATED && attribute.values.empty()});
		}
	}
	return Find(names, quote);
}

std::vector<std::string> DocumentProblems::Find(const TagNames& names, const Quote& quote)
{
	std::vector<std::string> problems;
	std::vector<std::string_view> list;
	list.reserve(names.tags.size());
	for (const TagNames::Tag& tag : names.tags)
		list.push_back(tag.name);
	for (const Group& group : repeated_names(list, names.caseSensitive))
		problems.push_back(describe(group, "tag", quote));
	for (const TagNames::Tag& tag : names.tags) {
		auto where = [&] { return "tag " + quote(std::string(tag.name)) + ": "; };
		list.clear();
		for (size_t a = tag.firstAttribute; a < tag.firstAttribute + tag.attributes; a++)
			list.push_back(names.attributes[a].name);
		for (const Group& group : repeated_names(list, names.caseSensitive))
			problems.push_back(where() + describe(group, "attribute", quote));
		for (size_t a = tag.firstAttribute; a < tag.firstAttribute + tag.attributes; a++) {
			const TagNames::Attribute& attribute = names.attributes[a];
			if (attribute.enumeratedWithoutValues) {
				problems.push_back(where() + "enumerated attribute "
					+ quote(std::string(attribute.name)) + " has no values");
			}
		}
	}
	return problems;
}

std::vector<std::string> DocumentProblems::Find(const WordSets& words, const Quote& quote)
{
	std::vector<std::string> problems;
	// Each word under the case rule: how it was first written, and the sets it stands in.
	struct Occurrence {
		const std::string* spelling;
		uint32_t sets;
	};
	static_assert(WordSets::kCount <= 32, "a bit for each set");
	size_t total = 0;
	for (const std::vector<std::string>& set : words.sets)
		total += set.size();
	std::vector<Occurrence> occurrences;
	FoldedIndex index(words.caseSensitive, total);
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
			bool added = false;
			size_t number = index.Add(word, &added);
			if (added)
				occurrences.push_back({&word, 0});
			occurrences[number].sets |= uint32_t(1) << set;
		}
	}
	for (const Occurrence& occurrence : occurrences) {
		// More than one bit.
		if ((occurrence.sets & (occurrence.sets - 1)) == 0)
			continue;
		std::string text = "word " + quote(*occurrence.spelling) + " is in ";
		size_t remaining = static_cast<size_t>(__builtin_popcount(occurrence.sets));
		for (size_t set = 0; set < WordSets::kCount; set++) {
			if ((occurrence.sets & (uint32_t(1) << set)) == 0)
				continue;
			text += kSetNames[set];
			remaining--;
			if (remaining > 1)
				text += ", ";
			else if (remaining == 1)
				text += " and ";
		}
		problems.push_back(text);
	}
	return problems;
}
