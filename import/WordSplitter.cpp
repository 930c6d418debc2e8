/*
 * Cuts text by alternately skipping white space and measuring a run of other bytes; white space at
 * the end leaves an empty run, which adds no word.
 */
#include "import/WordSplitter.h"

bool WordSplitter::IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<std::string> WordSplitter::Split(const std::string& text)
{
	std::vector<std::string> words;
	size_t i = 0;
	while (i < text.size()) {
		while (i < text.size() && IsSpace(text[i]))
			i++;
		size_t start = i;
		while (i < text.size() && !IsSpace(text[i]))
			i++;
		if (i > start)
			words.push_back(text.substr(start, i - start));
	}
	return words;
}
