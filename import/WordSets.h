// A language data document as plain data: its name, case flag and nine word sets (Keywords,
// then Custom set 1 to 8).
#ifndef QUORIN_WORD_SETS_H
#define QUORIN_WORD_SETS_H

#include <array>
#include <string>
#include <vector>

struct WordSets {
	static constexpr size_t kCount = 9;

	std::string name;
	bool caseSensitive { false };
	std::array<std::vector<std::string>, kCount> sets;
};

#endif
