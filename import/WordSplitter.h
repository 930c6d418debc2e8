// Splits text into words as the language data file counts them: runs of bytes that are not
// ASCII white space.
#ifndef QUORIN_WORD_SPLITTER_H
#define QUORIN_WORD_SPLITTER_H

#include <string>
#include <vector>

class WordSplitter {
public:
	static std::vector<std::string> Split(const std::string& text);
	static bool IsSpace(char c);
};

#endif
