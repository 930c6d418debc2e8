// A tag definition as the two records of a tag data file (the descriptor and "tags"), written
// field for field as the Tag Editor saves them, and read back from them.
#ifndef QUORIN_TAG_DATA_RECORDS_H
#define QUORIN_TAG_DATA_RECORDS_H

#include "import/TagDefinition.h"

#include <app/Message.h>

class TagDataRecords {
public:
	static const char* const kDescriptorName;
	static const char* const kContentName;

	static void MakeDescriptor(const TagDefinition& definition, BMessage* descriptor);
	static void MakeTags(const TagDefinition& definition, BMessage* tags);
	// Reads every entry of every tag field, in field order, as the editor does.
	static TagDefinition Read(const BMessage& descriptor, const BMessage& tags);
};

#endif
