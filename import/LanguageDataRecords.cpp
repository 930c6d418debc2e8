/*
 * Converts word sets to and from a pair of messages, a descriptor and a content record. Each
 * stored set carries its own number, so empty sets can be omitted without shifting the others, and
 * Read puts the words back by that number rather than by position.
 */
#include "import/LanguageDataRecords.h"

const char* const LanguageDataRecords::kDescriptorName = "Quorin_language_data_file_descriptor";
const char* const LanguageDataRecords::kContentName = "wordsets";

// The Add calls append to fields already present, so the caller should pass an empty message; the
// same holds for MakeWordSets.
void LanguageDataRecords::MakeDescriptor(const WordSets& words, BMessage* descriptor)
{
	descriptor->what = 0;
	descriptor->AddString("name", words.name.c_str());
	descriptor->AddBool("case_sensitive", words.caseSensitive);
	descriptor->AddFloat("version", 1.0f);
	descriptor->AddFloat("editor_version", 1.0f);
}

void LanguageDataRecords::MakeWordSets(const WordSets& words, BMessage* content)
{
	content->what = 0;
	for (size_t set = 0; set < WordSets::kCount; set++) {
		if (words.sets[set].empty())
			continue;
		BMessage record(0);
		record.AddInt32("wordset_identification", static_cast<int32>(set));
		for (const std::string& word : words.sets[set])
			record.AddString("word", word.c_str());
		content->AddMessage("wordset", &record);
	}
}

WordSets LanguageDataRecords::Read(const BMessage& descriptor, const BMessage& content)
{
	WordSets words;
	words.name = descriptor.GetString("name", "");
	words.caseSensitive = descriptor.GetBool("case_sensitive", false);
	bool seen[WordSets::kCount] = {};
	BMessage record;
	for (int32 i = 0; content.FindMessage("wordset", i, &record) == B_OK; i++) {
		// The default of -1 makes an entry without a number fail the range check below.
		int32 set = record.GetInt32("wordset_identification", -1);
		// An entry that is skipped does not end the loop, so later valid sets are still read.
		if (set < 0 || set >= static_cast<int32>(WordSets::kCount) || seen[set])
			continue;
		seen[set] = true;
		const char* word = nullptr;
		// FindString gives a pointer into the record, which the next FindMessage overwrites;
		// push_back copies the text into a string first.
		for (int32 w = 0; record.FindString("word", w, &word) == B_OK; w++)
			words.sets[static_cast<size_t>(set)].push_back(word);
	}
	return words;
}
