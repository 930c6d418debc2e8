// The texts of the language page's own alerts.
#ifndef QUORIN_LANGUAGE_ALERTS_H
#define QUORIN_LANGUAGE_ALERTS_H

constexpr const char* kNotALanguageFileText
	= "This is not a valid language data file or it is corrupted.";

// What a load left out; the plural one is a printf format of the count.
constexpr const char* kOneWordSetLeftOutText
	= "1 word set was left out: its number repeats an earlier set's or lies outside 0 to 8. "
	  "Saving will drop it.";
constexpr const char* kWordSetsLeftOutFormat
	= "%d word sets were left out: their numbers repeat an earlier set's or lie outside 0 to "
	  "8. Saving will drop them.";

// Around the word-list import report's summary.
constexpr const char* kWordListLeftOutText
	= "Some of the word list has no place in a language data file and was left out:\n\n";
constexpr const char* kWordListLeftOutEndText
	= "\n\nquorin-datafile import-words names every one.";

#endif
