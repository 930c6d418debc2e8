// The texts of the tag page's own alerts.
#ifndef QUORIN_TAG_ALERTS_H
#define QUORIN_TAG_ALERTS_H

constexpr const char* kNotATagFileText = "This is not a valid tag data file or it is corrupted.";

// Before and after what a load left out of the tags ("3 attributes and 1 value").
constexpr const char* kOmittedOnLoadText
	= "This file holds more than a tag keeps (at most 64 attributes, each with at most 64 "
	  "values). Left out: ";
constexpr const char* kOmittedOnLoadEndText = ". Saving writes the file without them.";

// Around the definition import report's summary.
constexpr const char* kDefinitionLeftOutText
	= "Some of the definition does not fit a tag data file (64 attributes a tag, 64 values an "
	  "attribute) and was left out:\n\n";
constexpr const char* kDefinitionLeftOutEndText
	= "\n\nquorin-datafile import-dtd and import-html-data name every one.";

constexpr const char* kAttributeExistsText = "This tag already has an attribute of that name.";
constexpr const char* kTooManyAttributesText = "A tag holds at most 64 attributes.";
constexpr const char* kValueExistsText = "This attribute already has that value.";
constexpr const char* kTooManyValuesText = "An attribute holds at most 64 values.";

#endif
