#include "DtdImporter.h"

#include "ColorAttributes.h"
#include "DtdEventCollector.h"
#include "LimitFitter.h"
#include "OpenSPText.h"
#include "PublicIdentifier.h"
#include "SgmlCatalog.h"

#include <OpenSP/CodingSystemKit.h>
#include <OpenSP/ContentToken.h>
#include <OpenSP/Entity.h>
#include <OpenSP/ExtendEntityManager.h>
#include <OpenSP/LiteralStorage.h>
#include <OpenSP/ParserOptions.h>
#include <OpenSP/PosixStorage.h>
#include <OpenSP/SOEntityCatalog.h>
#include <OpenSP/SgmlParser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>
#include <sys/stat.h>

using namespace OpenSP;

namespace {

const size_t kErrorsShown = 5;
const int kMaxOpenFiles = 32;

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

// Parses a document that holds only a document type declaration; the collector stops the
// parse at the end of its prolog. Only files and the in-memory document can be opened.
std::unique_ptr<DtdEventCollector> ParseDoctype(const std::string& doctype,
	const std::vector<std::string>& catalogs)
{
	CodingSystemKit* kit = CodingSystemKit::make(nullptr);
	ConstPtr<InputCodingSystemKit> kitPointer(kit);
	const CodingSystem* utf8 = kit->makeCodingSystem("UTF-8", false);
	Ptr<ExtendEntityManager> entities(ExtendEntityManager::make(
		new PosixStorageManager("OSFILE", &kit->systemCharset(), utf8, kMaxOpenFiles), utf8,
		kitPointer, false));
	entities->registerStorageManager(new LiteralStorageManager("LITERAL"));
	Vector<StringC> catalogIds;
	for (const std::string& catalog : catalogs)
		catalogIds.push_back(OpenSPText::FromUtf8(catalog));
	entities->setCatalogManager(SOCatalogManager::make(catalogIds, 0, &kit->systemCharset(),
		&kit->systemCharset(), false));

	ParserOptions options;
	SgmlParser::Params params;
	params.sysid = OpenSPText::FromUtf8("<LITERAL>" + doctype);
	params.entityManager = entities.pointer();
	params.options = &options;
	SgmlParser parser(params);
	auto collector = std::make_unique<DtdEventCollector>();
	parser.parseAll(*collector, collector->CancelFlag());
	return collector;
}

// OpenSP names the in-memory document by its whole text: name it as the user knows it.
std::string ErrorText(const DtdEventCollector& collector, const std::string& doctype,
	const std::string& source)
{
	std::string text;
	const std::string literal = "<LITERAL>" + doctype;
	size_t shown = 0;
	for (std::string line : collector.Errors()) {
		if (shown++ == kErrorsShown) {
			text += "\n...";
			break;
		}
		if (line.compare(0, literal.size(), literal) == 0)
			line = source + line.substr(literal.size());
		if (!text.empty())
			text += '\n';
		text += line;
	}
	return text;
}

std::string Quoted(const std::string& text)
{
	return text.find('"') == std::string::npos ? "\"" + text + "\"" : "'" + text + "'";
}

class DefinitionBuilder {
public:
	DefinitionBuilder(const DtdEventCollector& collector, const ColorAttributes& colors)
		: fDtd(*collector.Dtd()), fFolds(collector.FoldsNames()), fColors(colors)
	{
	}

	// Inline is what is left: the inline groups need not be read.
	void Build(TagDefinition* definition)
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

private:
	std::string NameOf(const StringC& name, const StringC& origName) const
	{
		if (fFolds)
			return Lower(OpenSPText::ToUtf8(name));
		return OpenSPText::ToUtf8(origName.size() != 0 ? origName : name);
	}

	// Where a location stands in the whole DTD: the offsets from the outermost entity down to
	// it, each the place of the reference to the next entity.
	static std::vector<Index> Position(const Location& location)
	{
		std::vector<Index> offsets;
		for (Location at = location; !at.origin().isNull(); at = at.origin()->parent())
			offsets.push_back(at.index());
		return std::vector<Index>(offsets.rbegin(), offsets.rend());
	}

	// The declared elements in the order of their declarations; the elements of one
	// declaration in the order the parser met their names.
	std::vector<const ElementType*> DeclaredElements() const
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

	void AddAttributes(const ElementType* element, DefinedTag* tag) const
	{
		const AttributeDefinitionList* list = element->attributeDef().pointer();
		for (size_t i = 0; list != nullptr && i < list->size(); i++) {
			const AttributeDefinition* source = list->def(i);
			AttributeDefinitionDesc desc;
			source->getDesc(desc);
			DefinedAttribute attribute;
			attribute.name = NameOf(source->name(), source->origName());
			if (desc.declaredValue == AttributeDefinitionDesc::nameTokenGroup
				|| desc.declaredValue == AttributeDefinitionDesc::notation) {
				const Vector<StringC>& values = desc.origAllowedValues.size()
						== desc.allowedValues.size()
					? desc.origAllowedValues
					: desc.allowedValues;
				for (size_t v = 0; v < values.size(); v++)
					attribute.values.push_back(OpenSPText::ToUtf8(values[v]));
				bool single = attribute.values.size() == 1
					&& (fFolds ? Lower(attribute.values[0]) == Lower(attribute.name)
							   : attribute.values[0] == attribute.name);
				attribute.kind = single ? ATTRIBUTE_BOOLEAN : ATTRIBUTE_ENUMERATED;
				if (single)
					attribute.values.clear();
			} else if (desc.declaredValue == AttributeDefinitionDesc::cdata
				&& fColors.Contains(attribute.name)) {
				attribute.kind = ATTRIBUTE_COLOR;
			}
			tag->attributes.push_back(std::move(attribute));
		}
	}

	const ElementType* Element(const std::string& name) const
	{
		return fDtd.lookupElementType(OpenSPText::FromUtf8(fFolds ? Upper(name) : name));
	}

	// The elements named in the first of these parameter entities that the DTD declares; its
	// text holds the names with the entities in it already replaced.
	std::set<const ElementType*> ElementsOfEntity(std::initializer_list<const char*> names) const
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

	static bool IsNameChar(char c)
	{
		unsigned char u = static_cast<unsigned char>(c);
		return isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || u >= 0x80;
	}

	// HTML's DTDs have no entity for their table elements: the group is the table element
	// and what its content models hold, followed through element content only (a cell or a
	// caption holds text and other blocks, which are not part of the table).
	std::set<const ElementType*> TableGroup() const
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

	static void CollectLeaves(const ModelGroup& group, std::vector<const ElementType*>* into)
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

	const Dtd& fDtd;
	bool fFolds;
	const ColorAttributes& fColors;
};

bool IsReadableFile(const std::string& path, std::string* error)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0) {
		*error = "cannot open " + path + ": no such file";
		return false;
	}
	if (!S_ISREG(info.st_mode)) {
		*error = "cannot open " + path + ": not a regular file";
		return false;
	}
	return true;
}

void FillDescriptor(const std::string& publicId, const std::string& fallbackName,
	bool folds, TagDefinition* definition)
{
	PublicIdentifier parts(publicId);
	definition->name = parts.Language().empty() ? fallbackName : parts.Language();
	definition->doctypeName = parts.Language();
	definition->doctypeVersion = parts.Version();
	definition->doctypeDTD = parts.Variant();
	definition->caseSensitive = !folds;
}

bool Finish(const DtdEventCollector& collector, const std::string& doctype,
	const std::string& source, const std::string& file, const std::string& publicId,
	const std::string& fallbackName, TagDefinition* definition, ImportReport* report,
	std::string* error)
{
	if (collector.HasErrors()) {
		*error = source + ": the DTD cannot be read:\n" + ErrorText(collector, doctype, source);
		return false;
	}
	TagDefinition result;
	if (collector.Dtd() != nullptr) {
		ColorAttributes colors(*collector.Dtd(), {file});
		DefinitionBuilder(collector, colors).Build(&result);
	}
	if (result.tags.empty()) {
		*error = source + ": the DTD declares no element";
		return false;
	}
	FillDescriptor(publicId, fallbackName, collector.FoldsNames(), &result);
	ImportReport fitted;
	LimitFitter::Fit(&result, &fitted);
	*definition = std::move(result);
	for (const std::string& line : fitted.Lines())
		report->Add(line);
	return true;
}

std::string FileName(const std::string& path)
{
	return path.substr(path.find_last_of('/') + 1);
}

std::string RealFile(const std::string& path)
{
	char resolved[PATH_MAX];
	return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

std::string BaseName(const std::string& path)
{
	std::string name = path.substr(path.find_last_of('/') + 1);
	size_t dot = name.find_last_of('.');
	return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

DtdImporter::DtdImporter(std::vector<std::string> catalogs)
	: fCatalogs(std::move(catalogs))
{
}

std::vector<std::string> DtdImporter::DefaultCatalogs()
{
	return SgmlCatalog::DefaultCatalogs();
}

bool DtdImporter::ImportFile(const std::string& path, TagDefinition* definition,
	ImportReport* report, std::string* error) const
{
	if (!IsReadableFile(path, error))
		return false;
	if (path.find('"') != std::string::npos && path.find('\'') != std::string::npos) {
		*error = "cannot open " + path + ": the name holds both kinds of quotes";
		return false;
	}
	std::string doctype = "<!DOCTYPE dtd SYSTEM " + Quoted(path) + ">";

	// A file that a catalog lists is read with that catalog's SGML declaration first, and
	// named by its public identifier; any other is tried with each in turn.
	std::vector<std::vector<std::string>> orders;
	std::string publicId;
	for (size_t i = 0; i < fCatalogs.size() && publicId.empty(); i++) {
		publicId = SgmlCatalog(fCatalogs[i], FileName(RealFile(path))).PublicIdOf(path);
		if (!publicId.empty()) {
			// That catalog alone first (it resolves what its DTDs use, and OpenSP reads it
			// faster than all of them); all of them if that leaves something unresolved.
			orders.push_back({fCatalogs[i]});
			std::vector<std::string> order = {fCatalogs[i]};
			for (size_t k = 0; k < fCatalogs.size(); k++) {
				if (k != i)
					order.push_back(fCatalogs[k]);
			}
			if (order.size() > 1)
				orders.push_back(order);
		}
	}
	if (orders.empty()) {
		for (size_t i = 0; i < fCatalogs.size(); i++) {
			std::vector<std::string> order = {fCatalogs[i]};
			for (size_t k = 0; k < fCatalogs.size(); k++) {
				if (k != i)
					order.push_back(fCatalogs[k]);
			}
			orders.push_back(order);
		}
		if (orders.empty())
			orders.emplace_back();
	}

	std::unique_ptr<DtdEventCollector> best;
	for (const std::vector<std::string>& order : orders) {
		std::unique_ptr<DtdEventCollector> collector = ParseDoctype(doctype, order);
		bool better = best == nullptr
			|| collector->Errors().size() < best->Errors().size();
		if (better)
			best = std::move(collector);
		if (!best->HasErrors())
			break;
	}
	return Finish(*best, doctype, path, path, publicId, BaseName(path), definition, report,
		error);
}

bool DtdImporter::ImportPublicId(const std::string& publicId, TagDefinition* definition,
	ImportReport* report, std::string* error) const
{
	std::vector<std::string> listing;
	std::vector<std::string> others;
	for (const std::string& catalog : fCatalogs) {
		if (listing.empty() && !SgmlCatalog(catalog).FileOf(publicId).empty())
			listing.push_back(catalog);
		else
			others.push_back(catalog);
	}
	if (listing.empty()) {
		*error = "the public identifier \"" + publicId + "\" is not listed in the catalogs";
		return false;
	}
	std::string doctype = "<!DOCTYPE dtd PUBLIC " + Quoted(publicId) + ">";
	std::unique_ptr<DtdEventCollector> collector = ParseDoctype(doctype, listing);
	if (collector->HasErrors() && !others.empty()) {
		std::vector<std::string> all = listing;
		all.insert(all.end(), others.begin(), others.end());
		collector = ParseDoctype(doctype, all);
	}
	std::string file = SgmlCatalog(listing[0]).FileOf(publicId);
	return Finish(*collector, doctype, "\"" + publicId + "\"", file, publicId, publicId,
		definition, report, error);
}
