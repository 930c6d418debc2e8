// Shared by the import tests: finding a tag or an attribute of an imported definition, and a
// scratch folder for fixtures.
#ifndef QUORIN_IMPORT_TEST_SUPPORT_H
#define QUORIN_IMPORT_TEST_SUPPORT_H

#include "import/TagDefinition.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// Finds tags and attributes in an imported definition by exact, case-sensitive name, and gives
// tests a temporary folder that goes away with its contents at the end of the scope. The lookups
// return pointers into the caller's definition, valid only while it lives and its vectors stay
// unchanged, or null when nothing matches.
inline const DefinedTag* FindTag(const TagDefinition& definition, const std::string& name)
{
	for (const DefinedTag& tag : definition.tags) {
		if (tag.name == name)
			return &tag;
	}
	return nullptr;
}

inline const DefinedAttribute* FindAttribute(const TagDefinition& definition,
	const std::string& tag, const std::string& name)
{
	const DefinedTag* found = FindTag(definition, tag);
	// An unknown tag and an unknown attribute look the same to the caller: null.
	if (found == nullptr)
		return nullptr;
	for (const DefinedAttribute& attribute : found->attributes) {
		if (attribute.name == name)
			return &attribute;
	}
	return nullptr;
}

class ScratchFolder {
public:
	ScratchFolder()
	{
		// mkdtemp writes the chosen name over the X's, so this must be a writable array.
		char pattern[] = "/tmp/quorin-import-XXXXXX";
		if (mkdtemp(pattern) != nullptr)
			fPath = pattern;
	}
	~ScratchFolder()
	{
		std::string command = "rm -rf '" + fPath + "'";
		// fPath stays empty when mkdtemp failed; then no command is run.
		if (!fPath.empty() && system(command.c_str()) != 0)
			ADD_FAILURE() << "could not remove " << fPath;
	}

	std::string Write(const std::string& name, const std::string& content) const
	{
		std::string path = fPath + "/" + name;
		// The temporary stream is destroyed at the end of this statement, which closes the file
		// before its path is handed to an importer.
		std::ofstream(path, std::ios::binary) << content;
		return path;
	}
	std::string PathOf(const std::string& name) const { return fPath + "/" + name; }

private:
	std::string fPath;
};

#endif
