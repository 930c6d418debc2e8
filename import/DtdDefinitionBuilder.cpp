#include "import/DtdDefinitionBuilder.h"

#include "import/OpenSPText.h"

#include <OpenSP/Attribute.h>
#include <OpenSP/Entity.h>
#include <OpenSP/Location.h>

#include <algorithm>
#include <cctype>
#include <utility>

using namespace OpenSP;

namespace {

std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return text;
}

std::string Upper(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return text;
}

bool IsNameChar(char c)
{
	unsigned char u = static_cast<unsigned char>(c);
	return isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || u >= 0x80;
}

// Where a location stands in the whole DTD: the offsets from the outermost entity down to
// it, each the place of the reference to the next entity.
std::vector<Index> Position(const Location& location)
{
	std::vector<Index> offsets;
	for (Location at = location; !at.origin().isNull(); at = at.origin()->parent())
		offsets.push_back(at.index());
	return std::vector<Index>(offsets.rbegin(), offsets.rend());
}

void CollectLeaves(const ModelGroup& group, std::vector<const ElementType*>* into)
{
	for (unsigned i = 0; i < group.nMembers(); i++) {
		const ContentToken& token = group.member(i);
		if (const ModelGroup* nested = token.asModelGroup())
			CollectLeaves(*nested, into);
		else if (const LeafContentToken* leaf = token.asLeafContentToken()) {
			if (leaf->elementType() != nullptr)
				into->push_back(leaf->elementType());
		}
	}
}

} // namespace

DtdDefinitionBuilder::DtdDefinitionBuilder(const Dtd& dtd, bool foldsNames,
	const ColorAttributes& colors)
	: fDtd(dtd), fFolds(foldsNames), fColors(colors)
{
}

void DtdDefinitionBuilder::Build(TagDefinition* definition) const
{
	std::set<const ElementType*> blocks = ElementsOfEntity({"block", "Block.mix"});
	std::set<const ElementType*> tables = TableGroup();

	for (const ElementType* element : DeclaredElements()) {
		DefinedTag tag;
		tag.name = NameOf(element->name(), element->origName());
		const ElementDefinition* content = element->definition();
		tag.pairTag = content == nullptr
			|| content->declaredContent() != ElementDefinition::empty;
		if (tables.count(element) != 0)
			tag.kind = TAG_TABLE;
		else if (blocks.count(element) != 0)
			tag.kind = TAG_BLOCK;
		else
			tag.kind = TAG_INLINE;
		AddAttributes(element, &tag);
		definition->tags.push_back(std::move(tag));
	}
}

std::string DtdDefinitionBuilder::NameOf(const StringC& name, const StringC& origName) const
{
	if (fFolds)
		return Lower(OpenSPText::ToUtf8(name));
	return OpenSPText::ToUtf8(origName.size() != 0 ? origName : name);
}

// The declared elements in the order of their declarations; the elements of one
// declaration in the order the parser met their names.
std::vector<const ElementType*> DtdDefinitionBuilder::DeclaredElements() const
{
	std::vector<std::pair<std::vector<Index>, const ElementType*>> declared;
	Dtd::ConstElementTypeIter it = fDtd.elementTypeIter();
	for (const ElementType* element = it.next(); element != nullptr; element = it.next()) {
		const ElementDefinition* content = element->definition();
		if (content == nullptr || content->undefined())
			continue;
		declared.emplace_back(Position(content->location()), element);
	}
	std::sort(declared.begin(), declared.end(), [](const auto& a, const auto& b) {
		if (a.first != b.first)
			return a.first < b.first;
		return a.second->index() < b.second->index();
	});
	std::vector<const ElementType*> elements;
	for (const auto& entry : declared)
		elements.push_back(entry.second);
	return elements;
}

void DtdDefinitionBuilder::AddAttributes(const ElementType* element, DefinedTag* tag) const
{
	const AttributeDefinitionList* list = element->attributeDef().pointer();
	for (size_t i = 0; list != nullptr && i < list->size(); i++) {
		const AttributeDefinition* source = list->def(i);
		DefinedAttribute attribute;
		attribute.name = NameOf(source->name(), source->origName());
		// Only a group (of name tokens or notations) has tokens; the attribute's full
		// description, which copies them, is wanted only for a colour's name.
		if (const Vector<StringC>* tokens = source->getTokens()) {
			const Vector<StringC>* original = source->getOrigTokens();
			const Vector<StringC>& values
				= original != nullptr && original->size() == tokens->size() ? *original
																			: *tokens;
			for (size_t v = 0; v < values.size(); v++)
				attribute.values.push_back(OpenSPText::ToUtf8(values[v]));
			bool single = attribute.values.size() == 1
				&& (fFolds ? Lower(attribute.values[0]) == Lower(attribute.name)
						   : attribute.values[0] == attribute.name);
			attribute.kind = single ? ATTRIBUTE_BOOLEAN : ATTRIBUTE_ENUMERATED;
			if (single)
				attribute.values.clear();
		} else if (fColors.Contains(attribute.name)) {
			AttributeDefinitionDesc desc;
			source->getDesc(desc);
			if (desc.declaredValue == AttributeDefinitionDesc::cdata)
				attribute.kind = ATTRIBUTE_COLOR;
		}
		tag->attributes.push_back(std::move(attribute));
	}
}

const ElementType* DtdDefinitionBuilder::Element(const std::string& name) const
{
	return fDtd.lookupElementType(OpenSPText::FromUtf8(fFolds ? Upper(name) : name));
}

// The elements named in the first of these parameter entities that the DTD declares; its
// text holds the names with the entities in it already replaced.
std::set<const ElementType*> DtdDefinitionBuilder::ElementsOfEntity(
	std::initializer_list<const char*> names) const
{
	std::set<const ElementType*> elements;
	for (const char* name : names) {
		const Entity* entity = fDtd.lookupEntityTemp(true, OpenSPText::FromUtf8(name));
		const InternalEntity* internal = entity != nullptr ? entity->asInternalEntity()
														   : nullptr;
		if (internal == nullptr)
			continue;
		std::string text = OpenSPText::ToUtf8(internal->string());
		size_t i = 0;
		while (i < text.size()) {
			while (i < text.size() && !IsNameChar(text[i]) && text[i] != '#')
				i++;
			size_t start = i;
			if (i < text.size() && text[i] == '#')
				i++;
			while (i < text.size() && IsNameChar(text[i]))
				i++;
			std::string word = text.substr(start, i - start);
			if (word.empty() || word[0] == '#')
				continue;
			if (const ElementType* element = Element(word))
				elements.insert(element);
		}
		break;
	}
	return elements;
}

// HTML's DTDs have no entity for their table elements: the group is the table element
// and what its content models hold, followed through element content only (a cell or a
// caption holds text and other blocks, which are not part of the table).
std::set<const ElementType*> DtdDefinitionBuilder::TableGroup() const
{
	std::set<const ElementType*> group = ElementsOfEntity({"table", "Table.class"});
	if (group.empty()) {
		if (const ElementType* table = Element("table"))
			group.insert(table);
	}
	std::vector<const ElementType*> pending(group.begin(), group.end());
	while (!pending.empty()) {
		const ElementType* element = pending.back();
		pending.pop_back();
		const ElementDefinition* content = element->definition();
		if (content == nullptr
			|| content->declaredContent() != ElementDefinition::modelGroup
			|| content->compiledModelGroup() == nullptr
			|| content->compiledModelGroup()->containsPcdata())
			continue;
		std::vector<const ElementType*> members;
		CollectLeaves(*content->compiledModelGroup()->modelGroup(), &members);
		for (const ElementType* member : members) {
			if (group.insert(member).second)
				pending.push_back(member);
		}
	}
	return group;
}
