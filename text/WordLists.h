// The words of a word-set box: runs of bytes between white space, white space as TextUtils.h
// has it (so a word may hold any UTF-8 character). Under a case rule that is not case
// sensitive, words compare with ASCII letters folded to lower case, as the rest of the toolkit
// compares them; every other byte compares unchanged.
#ifndef QUORIN_WORD_LISTS_H
#define QUORIN_WORD_LISTS_H

#include <support/SupportDefs.h>

#include <string>
#include <string_view>
#include <vector>

// Each word in the order of the text; the views point into `text`.
std::vector<std::string_view> split_words(std::string_view text);

// The words sorted by their bytes (after folding, without case sensitivity), words that
// compare equal in their order in the text, each followed by one blank.
std::string sorted_words(std::string_view text, bool caseSensitive);

// The text without the second and later copies of each word, each going with the white space
// before it; everything else stays as it was.
std::string without_duplicate_words(std::string_view text, bool caseSensitive);

// Where the next word equal to `word` starts, searching from `from` on (forward) or before
// `from` (backward) and going round the end of the text once; -1 when no word of the text is
// equal. A whole word only: "if" is not found in "elif".
int32 find_word(std::string_view text, std::string_view word, int32 from, bool forward,
	bool caseSensitive);

#endif
