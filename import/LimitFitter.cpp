/*
 * Trims a definition in place, cutting lists from the end so that the earliest entries stay.
 * Attributes are cut before their values, so the report does not mention values of an attribute
 * that is itself gone. The lines have the form that ImportReport::Summary shortens.
 */
#include "import/LimitFitter.h"

#include <string>
#include <vector>

namespace {

std::string JoinNames(const std::vector<std::string>& names)
{
	std::string text;
	for (const std::string& name : names) {
		if (!text.empty())
			text += ", ";
		text += name;
	}
	return text;
}

// HtmlDataReader has already cut shared sets, but an attribute's own values, or those merged with
// a set, can still exceed the limit.
void FitValues(const DefinedTag& tag, DefinedAttribute* attribute, ImportReport* report)
{
	size_t count = attribute->values.size();
	if (count <= static_cast<size_t>(kMaxAttributeValues))
		return;
	// Copied before the resize destroys them. The early return above guarantees that the start of
	// this range lies within the list.
	std::vector<std::string> dropped(attribute->values.begin() + kMaxAttributeValues,
		attribute->values.end());
	attribute->values.resize(kMaxAttributeValues);
	report->Add("attribute " + attribute->name + " of tag " + tag.name + ": "
		+ std::to_string(dropped.size()) + " of " + std::to_string(count)
		+ " values left out: " + JoinNames(dropped));
}

} // namespace

void LimitFitter::Fit(TagDefinition* definition, ImportReport* report)
{
	for (DefinedTag& tag : definition->tags) {
		size_t count = tag.attributes.size();
		if (count > static_cast<size_t>(kMaxTagAttributes)) {
			std::vector<std::string> dropped;
			for (size_t i = kMaxTagAttributes; i < count; i++)
				dropped.push_back(tag.attributes[i].name);
			// The count taken before this cut is the total named in the report: 98 attributes give
			// "34 of 98".
			tag.attributes.resize(kMaxTagAttributes);
			report->Add("tag " + tag.name + ": " + std::to_string(dropped.size()) + " of "
				+ std::to_string(count) + " attributes left out: " + JoinNames(dropped));
		}
		for (DefinedAttribute& attribute : tag.attributes)
			FitValues(tag, &attribute, report);
	}
}
