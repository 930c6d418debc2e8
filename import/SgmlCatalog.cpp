/*
 * Parses the catalog text once, in the constructor, into two maps that the lookups then only read:
 * normalized public identifier to file, and lexically cleaned file path to normalized identifier.
 * Tokens cuts the text into views, the constructor picks out the PUBLIC entries, and a relative
 * file name is taken from the catalog's own folder. FileOf normalizes its argument the same way as
 * the constructor did, so differences in the amount of white space don't matter. Links are
 * resolved only in PublicIdOf.
 */
#include "import/SgmlCatalog.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {

const char* const kCatalogFolder = "/usr/share/xml/w3c-sgml-lib/schema/dtd/";

// A path that cannot be resolved, such as that of a missing file, comes back unchanged, so it can
// still match by its spelling.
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
	return std::filesystem::path(path).lexically_normal().string();
}

std::string_view BaseName(std::string_view path)
{
	size_t slash = path.find_last_of('/');
	return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The catalog's tokens: words and quoted literals, with comments ("-- ... --") left out. They
// point into `text`: only the few entries that are kept are copied.
std::vector<std::string_view> Tokens(std::string_view text)
{
	std::vector<std::string_view> tokens;
	size_t i = 0;
	while (i < text.size()) {
		char c = text[i];
		if (isspace(static_cast<unsigned char>(c))) {
			i++;
		} else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
			// A comment is recognised only where a token would start, so dashes inside a literal
			// or a word stay. Without a closing pair it runs to the end of the text.
			size_t end = text.find("--", i + 2);
			i = end == std::string_view::npos ? text.size() : end + 2;
		} else if (c == '"' || c == '\'') {
			size_t end = text.find(c, i + 1);
			if (end == std::string_view::npos)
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

bool IsKeyword(std::string_view token, std::string_view upperKeyword)
{
	if (token.size() != upperKeyword.size())
		return false;
	for (size_t i = 0; i < token.size(); i++) {
		if (toupper(static_cast<unsigned char>(token[i])) != upperKeyword[i])
			return false;
	}
	return true;
}

// Public identifiers compare with runs of white space as one space.
std::string Normalized(const std::string& publicId)
{
	std::string result;
	bool space = false;
	for (char c : publicId) {
		if (isspace(static_cast<unsigned char>(c))) {
			// The space is held back until another character follows: leading and trailing white
			// space vanish, and "  a   b " becomes "a b".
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
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	std::string folder = path.substr(0, path.find_last_of('/') + 1);
	// Searching the raw text is cheaper than cutting it into tokens. A catalog without the name
	// still counts as readable, with both maps empty.
	if (!fileName.empty() && text.find(fileName) == std::string::npos)
		return;

	std::vector<std::string_view> tokens = Tokens(text);
	for (size_t i = 0; i < tokens.size(); i++) {
		if (!IsKeyword(tokens[i], "PUBLIC") || i + 2 >= tokens.size())
			continue;
		std::string_view publicId = tokens[i + 1];
		std::string_view listed = tokens[i + 2];
		// Steps over the identifier and the file, so that neither is taken for a keyword.
		i += 2;
		if (!fileName.empty() && BaseName(listed) != fileName)
			continue;
		std::string file(listed);
		if (file.empty() || file[0] != '/')
			file = folder + file;
		std::string normalized = Normalized(std::string(publicId));
		// emplace keeps the first entry when an identifier or a file is listed again.
		fFiles.emplace(normalized, file);
		fPublicIds.emplace(Lexical(file), normalized);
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
	std::string_view name = BaseName(real);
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
