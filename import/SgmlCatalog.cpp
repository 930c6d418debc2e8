#include "import/SgmlCatalog.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const char* const kCatalogFolder = "/usr/share/xml/w3c-sgml-lib/schema/dtd/";

std::string RealPath(const std::string& path)
{
	char resolved[PATH_MAX];
	if (realpath(path.c_str(), resolved) == nullptr)
		return path;
	return resolved;
}

// "a/./b/../c" as "a/c", without asking the file system: a catalog lists a thousand files, and
// resolving each of them would cost more than reading the catalog.
std::string Lexical(const std::string& path)
{
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		std::string part = path.substr(start, end - start);
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(part);
		}
		start = end + 1;
	}
	std::string result;
	for (const std::string& part : parts)
		result += "/" + part;
	return result.empty() ? "/" : result;
}

std::string BaseName(const std::string& path)
{
	return path.substr(path.find_last_of('/') + 1);
}

// The catalog's tokens: words and quoted literals, with comments ("-- ... --") left out.
std::vector<std::string> Tokens(const std::string& text)
{
	std::vector<std::string> tokens;
	size_t i = 0;
	while (i < text.size()) {
		char c = text[i];
		if (isspace(static_cast<unsigned char>(c))) {
			i++;
		} else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
			size_t end = text.find("--", i + 2);
			i = end == std::string::npos ? text.size() : end + 2;
		} else if (c == '"' || c == '\'') {
			size_t end = text.find(c, i + 1);
			if (end == std::string::npos)
				end = text.size();
			tokens.push_back(text.substr(i + 1, end - i - 1));
			i = end + 1;
		} else {
			size_t start = i;
			while (i < text.size() && !isspace(static_cast<unsigned char>(text[i])))
				i++;
			tokens.push_back(text.substr(start, i - start));
		}
	}
	return tokens;
}

// Public identifiers compare with runs of white space as one space.
std::string Normalized(const std::string& publicId)
{
	std::string result;
	bool space = false;
	for (char c : publicId) {
		if (isspace(static_cast<unsigned char>(c))) {
			space = !result.empty();
			continue;
		}
		if (space)
			result += ' ';
		space = false;
		result += c;
	}
	return result;
}

std::string Upper(std::string text)
{
	for (char& c : text)
		c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
	return text;
}

} // namespace

SgmlCatalog::SgmlCatalog(const std::string& path)
	: SgmlCatalog(path, std::string())
{
}

SgmlCatalog::SgmlCatalog(const std::string& path, const std::string& fileName)
	: fPath(path)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return;
	fReadable = true;
	std::stringstream text;
	text << in.rdbuf();
	std::string folder = path.substr(0, path.find_last_of('/') + 1);
	if (!fileName.empty() && text.str().find(fileName) == std::string::npos)
		return;

	std::vector<std::string> tokens = Tokens(text.str());
	for (size_t i = 0; i < tokens.size(); i++) {
		std::string keyword = Upper(tokens[i]);
		if (keyword != "PUBLIC" || i + 2 >= tokens.size())
			continue;
		std::string publicId = Normalized(tokens[i + 1]);
		std::string file = tokens[i + 2];
		i += 2;
		if (!fileName.empty() && BaseName(file) != fileName)
			continue;
		if (file.empty() || file[0] != '/')
			file = folder + file;
		fFiles.emplace(publicId, file);
		fPublicIds.emplace(Lexical(file), publicId);
	}
}

std::string SgmlCatalog::FileOf(const std::string& publicId) const
{
	auto found = fFiles.find(Normalized(publicId));
	return found != fFiles.end() ? found->second : std::string();
}

std::string SgmlCatalog::PublicIdOf(const std::string& file) const
{
	std::string real = RealPath(file);
	auto found = fPublicIds.find(Lexical(real));
	if (found != fPublicIds.end())
		return found->second;
	// A listed file reached through a link: only files of the same name are resolved.
	std::string name = BaseName(real);
	for (const auto& [listed, publicId] : fPublicIds) {
		if (BaseName(listed) == name && RealPath(listed) == real)
			return publicId;
	}
	return std::string();
}

std::vector<std::string> SgmlCatalog::DefaultCatalogs()
{
	return {std::string(kCatalogFolder) + "xml.soc", std::string(kCatalogFolder) + "sgml.soc"};
}
