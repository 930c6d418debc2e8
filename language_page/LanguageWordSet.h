// The nine word sets of a language data file. The value is also the set's identification in
// the file, so the numbers never change.
#ifndef LANGUAGE_WORD_SET_H
#define LANGUAGE_WORD_SET_H

#include <support/SupportDefs.h>

enum language_wordset {
	WORDSET_KEYWORDS = 0,
	WORDSET_CUSTOM_1,
	WORDSET_CUSTOM_2,
	WORDSET_CUSTOM_3,
	WORDSET_CUSTOM_4,
	WORDSET_CUSTOM_5,
	WORDSET_CUSTOM_6,
	WORDSET_CUSTOM_7,
	WORDSET_CUSTOM_8,
};

constexpr int32 kWordSetCount = 9;

// The label of the set's box: "Keywords", "Custom set 1" ... "Custom set 8".
inline const char* wordset_label(language_wordset set)
{
	static const char* const kLabels[kWordSetCount] = {"Keywords", "Custom set 1",
		"Custom set 2", "Custom set 3", "Custom set 4", "Custom set 5", "Custom set 6",
		"Custom set 7", "Custom set 8"};
	return kLabels[set];
}

#endif
