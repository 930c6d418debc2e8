// DTD import in a build made without OpenSP (see CMakeLists.txt): every import is refused
// with the reason, as any other failed import is.
#include "import/DtdImporter.h"

#include <utility>

namespace {

bool unavailable(std::string* error)
{
	*error = "this build of the program cannot read DTDs";
	return false;
}

} // namespace

DtdImporter::DtdImporter(std::vector<std::string> catalogs)
	: fCatalogs(std::move(catalogs))
{
}

bool DtdImporter::ImportFile(const std::string&, TagDefinition*, ImportReport*,
	std::string* error) const
{
	return unavailable(error);
}

bool DtdImporter::ImportPublicId(const std::string&, TagDefinition*, ImportReport*,
	std::string* error) const
{
	return unavailable(error);
}

std::vector<std::string> DtdImporter::DefaultCatalogs()
{
	return {};
}
