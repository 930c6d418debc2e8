// Word sets as the two records of a language data file, written as the Language Editor saves
// them: a "wordset" entry for each set that holds a word.
#ifndef QUORIN_LANGUAGE_DATA_RECORDS_H
#define QUORIN_LANGUAGE_DATA_RECORDS_H

#include "import/WordSets.h"

#include <app/Message.h>

class LanguageDataRecords {
public:
	static const char* const kDescriptorName;
	static const char* const kContentName;

	static void MakeDescriptor(const WordSets& words, BMessage* descriptor);
	static void MakeWordSets(const WordSets& words, BMessage* content);
	// The words as the Language Editor loads them: the first set of each number 0 to 8.
	static WordSets Read(const BMessage& descriptor, const BMessage& content);
};

#endif
