// The six language fields of a tag data file, as the page shows them.
#ifndef QUORIN_TAG_LANGUAGE_FIELDS_H
#define QUORIN_TAG_LANGUAGE_FIELDS_H

#include <string>

// Holds the fields as one comparable set: two sets are equal when all six members match exactly,
// so a difference in letter case counts.
struct TagLanguageFields {
	std::string name;
	bool caseSensitive = false;
	std::string doctypeName;
	std::string doctypeVersion;
	std::string doctypeDTD;
	std::string version;

	bool operator==(const TagLanguageFields& other) const
	{
		return name == other.name && caseSensitive == other.caseSensitive
			&& doctypeName == other.doctypeName && doctypeVersion == other.doctypeVersion
			&& doctypeDTD == other.doctypeDTD && version == other.version;
	}
	bool operator!=(const TagLanguageFields& other) const { return !(*this == other); }

	// Adds up capacities, not lengths, so reserved room counts too; the flag and the object's own
	// size are left out.
	size_t Bytes() const
	{
		return name.capacity() + doctypeName.capacity() + doctypeVersion.capacity()
			+ doctypeDTD.capacity() + version.capacity();
	}
};

#endif
