/*
 * Turns a DTD, given as a file or as a public identifier, into a tag definition. Both entry points
 * wrap their input in a one-line document type declaration and parse it from memory with one or
 * more catalog lists, a later list being tried only when the parses so far reported errors. The
 * collector that comes out of the parse holds the DTD, the case folding and the errors. The shared
 * last step turns it into tags, fills in the descriptor, fits the limits and writes to the
 * caller's definition and report only on success.
 */
#include "import/DtdImporter.h"

#include "import/ColorAttributes.h"
#include "import/DtdDefinitionBuilder.h"
#include "import/DtdEventCollector.h"
#include "import/LimitFitter.h"
#include "import/OpenSPText.h"
#include "import/PublicIdentifier.h"
#include "import/SgmlCatalog.h"

#include <OpenSP/CodingSystemKit.h>
#include <OpenSP/Entity.h>
#include <OpenSP/ExtendEntityManager.h>
#include <OpenSP/LiteralStorage.h>
#include <OpenSP/ParserOptions.h>
#include <OpenSP/PosixStorage.h>
#include <OpenSP/SOEntityCatalog.h>
#include <OpenSP/SgmlParser.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

using namespace OpenSP;

namespace {

const size_t kErrorsShown = 5;
const int kMaxOpenFiles = 32;

// Parses a document that holds only a document type declaration; the collector stops the
// parse at the end of its prolog. Only files and the in-memory document can be opened.
std::unique_ptr<DtdEventCollector> ParseDoctype(const std::string& doctype,
	const std::vector<std::string>& catalogs)
{
	// The kit is reference counted: `kitPointer` holds it from here on, and the raw `kit` is only
	// used while that pointer lives.
	CodingSystemKit* kit = CodingSystemKit::make(nullptr);
	ConstPtr<InputCodingSystemKit> kitPointer(kit);
	const CodingSystem* utf8 = kit->makeCodingSystem("UTF-8", false);
	Ptr<ExtendEntityManager> entities(ExtendEntityManager::make(
		new PosixStorageManager("OSFILE", &kit->systemCharset(), utf8, kMaxOpenFiles), utf8,
		kitPointer, false));
	// Needed for the "<LITERAL>" system identifier below, whose remaining text is the document
	// itself.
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
	// The collector raises its own cancel flag at the end of the prolog, which ends this call. It
	// keeps a counted reference to the DTD, so the result stays usable after the parser is gone.
	parser.parseAll(*collector, collector->CancelFlag());
	return collector;
}

// OpenSP names the in-memory document by its whole text: name it as the user knows it.
std::string ErrorText(const DtdEventCollector& collector, const std::string& doctype,
	const std::string& source)
{
	std::string text;
	// With the source /a/x.dtd, a line that starts with "<LITERAL><!DOCTYPE dtd SYSTEM
	// "/a/x.dtd">:1:9:E:" becomes "/a/x.dtd:1:9:E:". Lines about other entities don't start with
	// this prefix and stay as they are.
	const std::string literal = "<LITERAL>" + doctype;
	size_t shown = 0;
	for (std::string line : collector.Errors()) {
		// The count is compared before it is raised, so five lines are shown and a sixth error
		// adds only the dots.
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

// An SGML literal can't hold its own delimiter, so text with a double quote goes between single
// quotes.
std::string Quoted(const std::string& text)
{
	return text.find('"') == std::string::npos ? "\"" + text + "\"" : "'" + text + "'";
}

bool IsReadableFile(const std::string& path, std::string* error)
{
	struct stat info;
	// stat() follows symbolic links: a link to a regular file passes, a directory does not.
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
	// Without a language in the public identifier the definition takes the fallback name, while
	// its doctype name stays empty.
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
	// Any collected error fails the import, even when the parser did deliver a DTD.
	if (collector.HasErrors()) {
		*error = source + ": the DTD cannot be read:\n" + ErrorText(collector, doctype, source);
		return false;
	}
	// Built in a local, so that a failure below leaves the caller's definition untouched.
	TagDefinition result;
	// Without a DTD the result has no tags and ends in the error below.
	if (collector.Dtd() != nullptr) {
		ColorAttributes colors(*collector.Dtd(), {file});
		DtdDefinitionBuilder(*collector.Dtd(), collector.FoldsNames(), colors).Build(&result);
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
	// Without a slash, npos + 1 wraps to 0 and the whole path is the name.
	return path.substr(path.find_last_of('/') + 1);
}

std::string RealFile(const std::string& path)
{
	char resolved[PATH_MAX];
	// A path that can't be resolved is used as given.
	return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

std::string BaseName(const std::string& path)
{
	std::string name = path.substr(path.find_last_of('/') + 1);
	size_t dot = name.find_last_of('.');
	// "html.4.dtd" gives "html.4"; a leading dot starts no extension, so ".dtd" stays whole.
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
	// Stops at the first catalog that lists the file. With catalogs A, B, C and the file in B, the
	// orders are {B} and then {B, A, C}.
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
		// Each catalog leads once, the others following in their own order: A, B, C gives {A, B,
		// C}, {B, A, C}, {C, A, B}.
		for (size_t i = 0; i < fCatalogs.size(); i++) {
			std::vector<std::string> order = {fCatalogs[i]};
			for (size_t k = 0; k < fCatalogs.size(); k++) {
				if (k != i)
					order.push_back(fCatalogs[k]);
			}
			orders.push_back(order);
		}
		// With no catalogs a single empty order remains, so that the loop below parses once and
		// `best` is never null.
		if (orders.empty())
			orders.emplace_back();
	}

	std::unique_ptr<DtdEventCollector> best;
	for (const std::vector<std::string>& order : orders) {
		std::unique_ptr<DtdEventCollector> collector = ParseDoctype(doctype, order);
		// Only strictly fewer errors replace the best parse, so on a tie the earlier order wins.
		// The first parse without errors ends the search.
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
		// Only the first catalog that lists the identifier leads; later ones that list it too join
		// the others.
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
	// The second parse replaces the first whatever its outcome, so the errors reported are those
	// with all catalogs.
	if (collector->HasErrors() && !others.empty()) {
		std::vector<std::string> all = listing;
		all.insert(all.end(), others.begin(), others.end());
		collector = ParseDoctype(doctype, all);
	}
	// Looked up in the leading catalog, the same one that was searched first in the parse.
	std::string file = SgmlCatalog(listing[0]).FileOf(publicId);
	return Finish(*collector, doctype, "\"" + publicId + "\"", file, publicId, publicId,
		definition, report, error);
}
