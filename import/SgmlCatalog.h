// An SGML open catalog (the .soc files of the DTD packages), read for the two lookups that
// the import needs beside OpenSP's own resolution: which file a public identifier names, and
// which public identifier names a given file.
#ifndef QUORIN_SGML_CATALOG_H
#define QUORIN_SGML_CATALOG_H

#include <map>
#include <string>
#include <vector>

class SgmlCatalog {
public:
	explicit SgmlCatalog(const std::string& path);
	// Only the entries that name a file called `fileName`: the catalogs list a thousand
	// entries, and reading them all costs as much as a small DTD.
	SgmlCatalog(const std::string& path, const std::string& fileName);

	const std::string& Path() const { return fPath; }
	bool IsReadable() const { return fReadable; }
	// The file a public identifier is mapped to, empty when the catalog does not list it.
	std::string FileOf(const std::string& publicId) const;
	// The first public identifier listed for a file (compared by its real path).
	std::string PublicIdOf(const std::string& file) const;

	// The catalogs of the XML and the SGML DTDs from Debian's w3c-sgml-lib, in that order.
	static std::vector<std::string> DefaultCatalogs();

private:
	std::string fPath;
	bool fReadable { false };
	std::map<std::string, std::string> fFiles;
	std::map<std::string, std::string> fPublicIds;
};

#endif
