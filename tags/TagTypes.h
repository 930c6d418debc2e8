// Kinds of tags and attributes, as stored in memory and in records (32-bit integers).
#ifndef QUORIN_TAG_TYPES_H
#define QUORIN_TAG_TYPES_H

#include <support/SupportDefs.h>

// The underlying type is fixed so that a kind read from a file outside the named values is
// still a valid value: kinds are kept as read.
enum tag_type : int32 {
	TAG_INLINE = 0,
	TAG_BLOCK = 1,
	TAG_TABLE = 2,
};

enum tag_attribute_type : int32 {
	ATTRIBUTE_PLAIN_TEXT = 0,
	ATTRIBUTE_ENUMERATED = 1,
	ATTRIBUTE_BOOLEAN = 2,
	ATTRIBUTE_COLOR = 3,
};

// A tag holds at most this many attributes and an attribute this many values; their arrays
// have one slot more, which stays null and ends every walk.
const int32 kMaxTagAttributes = 64;
const int32 kMaxAttributeValues = 64;

#endif
