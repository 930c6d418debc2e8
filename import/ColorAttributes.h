// The attributes that a DTD declares with its colour entity (%Color; in HTML, %Color.datatype;
// and %SVGColor.datatype; in SVG): a name followed by a reference to that entity in the text of
// the DTD's files, in an ATTLIST or in a parameter literal (OpenSP replaces the references of a
// literal when it is declared, so the parsed DTD no longer shows them).
#ifndef QUORIN_COLOR_ATTRIBUTES_H
#define QUORIN_COLOR_ATTRIBUTES_H

#include <OpenSP/config.h>
#include <OpenSP/Dtd.h>

#include <set>
#include <string>
#include <vector>

class ColorAttributes {
public:
	// `files`: the DTD's file and those of the external parameter entities it declares are
	// read from the DTD; these are added.
	ColorAttributes(const OpenSP::Dtd& dtd, const std::vector<std::string>& files);

	// Names compare in lower case.
	bool Contains(const std::string& attribute) const;

	static bool IsColorEntity(const std::string& name);

private:
	void ScanFile(const std::string& path);

	std::set<std::string> fNames;
};

#endif
