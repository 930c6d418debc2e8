/*
 * Collects the lower-cased names of attributes that refer to a colour entity, working on the raw
 * text of the DTD files. The constructor joins the given paths with those of the DTD's external
 * parameter entities and scans each distinct path once. The scan tests every percent reference
 * with IsColorEntity and stores the name standing before it. The set is filled only during
 * construction, and Contains just looks names up in it.
 */
#include "import/ColorAttributes.h"

#include "import/OpenSPText.h"

#include <OpenSP/Entity.h>

#include <cctype>
#include <fstream>
#include <sstream>

using namespace OpenSP;

namespace {

std::string Lower(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return text;
}

bool IsNameChar(char c)
{
	unsigned char u = static_cast<unsigned char>(c);
	// Bytes from 0x80 up count as name characters, so a UTF-8 name is not split.
	return isalnum(u) || c == '.' || c == '-' || c == '_' || c == ':' || u >= 0x80;
}

// The name that ends right before `end`, white space skipped; empty when none does.
std::string NameBefore(const std::string& text, size_t end)
{
	while (end > 0 && isspace(static_cast<unsigned char>(text[end - 1])))
		end--;
	size_t start = end;
	while (start > 0 && IsNameChar(text[start - 1]))
		start--;
	return text.substr(start, end - start);
}

} // namespace

ColorAttributes::ColorAttributes(const Dtd& dtd, const std::vector<std::string>& files)
{
	std::vector<std::string> paths = files;
	Dtd::ConstEntityIter entities = dtd.parameterEntityIter();
	for (ConstPtr<Entity> entity = entities.next(); !entity.isNull(); entity = entities.next()) {
		const ExternalEntity* external = entity->asExternalEntity();
		if (external == nullptr)
			continue;
		// A file OpenSP found: its formal system identifier names the storage.
		std::string id = OpenSPText::ToUtf8(external->externalId().effectiveSystemId());
		const std::string file = "<OSFILE>";
		// "<OSFILE>/dtd/a.ent" yields "/dtd/a.ent"; an identifier with another prefix is skipped.
		if (id.compare(0, file.size(), file) == 0)
			paths.push_back(id.substr(file.size()));
	}
	std::set<std::string> seen;
	for (const std::string& path : paths) {
		if (seen.insert(path).second)
			ScanFile(path);
	}
}

bool ColorAttributes::Contains(const std::string& attribute) const
{
	return fNames.count(Lower(attribute)) != 0;
}

// "SVGColor.datatype" loses its suffix, then "svg", and matches as "color"; "Colors" does not
// match.
bool ColorAttributes::IsColorEntity(const std::string& name)
{
	std::string lower = Lower(name);
	const std::string suffix = ".datatype";
	if (lower.size() > suffix.size()
		&& lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
		lower.resize(lower.size() - suffix.size());
	if (lower.compare(0, 3, "svg") == 0)
		lower.erase(0, 3);
	return lower == "color";
}

// References written in the files: "bgcolor %Color; #IMPLIED" in an ATTLIST, or in a literal.
void ColorAttributes::ScanFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	// A file that cannot be opened adds no names and reports nothing.
	if (!in)
		return;
	std::stringstream buffer;
	buffer << in.rdbuf();
	const std::string text = buffer.str();
	for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
		size_t end = at + 1;
		while (end < text.size() && IsNameChar(text[end]))
			end++;
		// In "bgcolor %Color;" the percent sign is at 8 and the name ends at 14, giving "Color". A
		// declaration such as "% Color" has a space after the sign, so it is skipped here.
		if (end == at + 1 || !IsColorEntity(text.substr(at + 1, end - at - 1)))
			continue;
		std::string name = NameBefore(text, at);
		// Hyphens are name characters, so the end of a comment before the reference would
		// otherwise be stored as "--".
		if (!name.empty() && name != "--")
			fNames.insert(Lower(name));
	}
}
