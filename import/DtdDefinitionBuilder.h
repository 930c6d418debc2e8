// Builds the tags of a parsed DTD by the mapping of docs/importing.md: elements in declaration
// order, their kinds from the DTD's own groups, their attributes with kinds and values.
#ifndef QUORIN_DTD_DEFINITION_BUILDER_H
#define QUORIN_DTD_DEFINITION_BUILDER_H

#include "import/ColorAttributes.h"
#include "import/TagDefinition.h"

#include <OpenSP/config.h>
#include <OpenSP/ContentToken.h>
#include <OpenSP/Dtd.h>
#include <OpenSP/ElementType.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

class DtdDefinitionBuilder {
public:
	// `foldsNames`: the SGML declaration upper-cases names, which are then given in lower case.
	DtdDefinitionBuilder(const OpenSP::Dtd& dtd, bool foldsNames, const ColorAttributes& colors);

	// Appends a tag for each declared element.
	void Build(TagDefinition* definition) const;

private:
	std::string NameOf(const OpenSP::StringC& name, const OpenSP::StringC& origName) const;
	std::vector<const OpenSP::ElementType*> DeclaredElements() const;
	void AddAttributes(const OpenSP::ElementType* element, DefinedTag* tag) const;
	const OpenSP::ElementType* Element(const std::string& name) const;
	std::set<const OpenSP::ElementType*> ElementsOfEntity(
		std::initializer_list<const char*> names) const;
	std::set<const OpenSP::ElementType*> TableGroup() const;

	const OpenSP::Dtd& fDtd;
	bool fFolds;
	const ColorAttributes& fColors;
};

#endif
