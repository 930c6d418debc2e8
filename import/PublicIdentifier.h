// The parts of a formal public identifier that a tag data file's descriptor holds:
// "-//W3C//DTD HTML 4.01 Transitional//EN" names the language HTML, version 4.01, DTD
// Transitional.
#ifndef QUORIN_PUBLIC_IDENTIFIER_H
#define QUORIN_PUBLIC_IDENTIFIER_H

#include <string>

class PublicIdentifier {
public:
	explicit PublicIdentifier(const std::string& text);

	const std::string& Language() const { return fLanguage; }
	const std::string& Version() const { return fVersion; }
	const std::string& Variant() const { return fVariant; }

private:
	std::string fLanguage;
	std::string fVersion;
	std::string fVariant;
};

#endif
