/*
 * Splits text into words at ASCII white space and sorts, deduplicates or searches them. Sorting
 * and searching work on the views from split_words, while the duplicate filter walks the text
 * itself because it must keep the white space too. Words that are to compare without case go
 * through folded. No state outlives a call.
 */
#include "text/WordLists.h"

#include <algorithm>
#include <unordered_set>

namespace {

inline bool is_blank(char c)
{
	return c == ' ' || (c >= '\t' && c <= '\r');
}

inline unsigned char folded(char c)
{
	unsigned char byte = static_cast<unsigned char>(c);
	return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// Compares as unsigned bytes, so bytes of 128 and above sort after all ASCII. When one word begins
// the other, the shorter comes first: "if" before "IFDEF".
bool less_folded(std::string_view a, std::string_view b)
{
	size_t common = std::min(a.size(), b.size());
	for (size_t i = 0; i < common; i++) {
		unsigned char x = folded(a[i]);
		unsigned char y = folded(b[i]);
		if (x != y)
			return x < y;
	}
	return a.size() < b.size();
}

bool equal_folded(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (folded(a[i]) != folded(b[i]))
			return false;
	}
	return true;
}

std::string folded_copy(std::string_view word)
{
	std::string copy(word);
	for (char& c : copy)
		c = static_cast<char>(folded(c));
	return copy;
}

} // namespace

std::vector<std::string_view> split_words(std::string_view text)
{
	std::vector<std::string_view> words;
	size_t position = 0;
	while (position < text.size()) {
		while (position < text.size() && is_blank(text[position]))
			position++;
		size_t start = position;
		while (position < text.size() && !is_blank(text[position]))
			position++;
		// White space at the end of the text leaves an empty run here, which is not a word.
		if (position > start)
			words.push_back(text.substr(start, position - start));
	}
	return words;
}

std::string sorted_words(std::string_view text, bool caseSensitive)
{
	std::vector<std::string_view> words = split_words(text);
	if (caseSensitive)
		std::stable_sort(words.begin(), words.end());
	else
		std::stable_sort(words.begin(), words.end(), less_folded);
	std::string result;
	// Words are at least one blank apart in the text, so one blank after each needs at most one
	// byte more than the text had.
	result.reserve(text.size() + 1);
	for (std::string_view word : words) {
		result.append(word);
		result.push_back(' ');
	}
	return result;
}

std::string without_duplicate_words(std::string_view text, bool caseSensitive)
{
	// The set owns its strings, since a folded word exists nowhere in the text to point at.
	std::unordered_set<std::string> seen;
	std::string result;
	result.reserve(text.size());
	size_t position = 0;
	while (position < text.size()) {
		size_t blanks = position;
		while (position < text.size() && is_blank(text[position]))
			position++;
		std::string_view space = text.substr(blanks, position - blanks);
		size_t start = position;
		while (position < text.size() && !is_blank(text[position]))
			position++;
		// The word is empty only for white space at the end of the text, which is kept. "a  b a"
		// followed by a line feed becomes "a  b" and the line feed.
		std::string_view word = text.substr(start, position - start);
		// A copy is never the text's first word, so the white space before it can go with it.
		if (word.empty()
			|| seen.insert(caseSensitive ? std::string(word) : folded_copy(word)).second) {
			result.append(space);
			result.append(word);
		}
	}
	return result;
}

int32 find_word(std::string_view text, std::string_view word, int32 from, bool forward,
	bool caseSensitive)
{
	if (word.empty())
		return -1;
	std::vector<int32> starts;
	std::vector<std::string_view> words = split_words(text);
	for (std::string_view candidate : words) {
		bool equal = caseSensitive ? candidate == word : equal_folded(candidate, word);
		if (equal)
			starts.push_back(static_cast<int32>(candidate.data() - text.data()));
	}
	if (starts.empty())
		return -1;
	if (forward) {
		// The starts are in ascending order because split_words follows the text, as lower_bound
		// requires. With starts 0 and 8, searching forward from 8 gives 8 and from 9 wraps round
		// to 0.
		auto next = std::lower_bound(starts.begin(), starts.end(), from);
		return next != starts.end() ? *next : starts.front();
	}
	// This finds the first start not before from, so the one ahead of it is the nearest earlier
	// word. With starts 0 and 8, from 8 gives 0 and from 0 wraps round to 8.
	auto next = std::lower_bound(starts.begin(), starts.end(), from);
	return next != starts.begin() ? *(next - 1) : starts.back();
}
