#include "Commands.h"

namespace datafile {

void CommandsUsage(FILE* out)
{
	fputs("       quorin-datafile build FILE.json OUT\n"
		"       quorin-datafile import-dtd FILE.dtd OUT.Tag\n"
		"       quorin-datafile import-dtd --public-id ID OUT.Tag\n"
		"\n"
		"build       writes the data file whose dump is FILE.json, byte for byte; a mistake\n"
		"            in FILE.json is named with its place, and then nothing is written.\n"
		"import-dtd  reads an SGML or XML DTD, a file or a public identifier resolved through\n"
		"            the installed catalogs, never the network, and prints what the data\n"
		"            file's limits left out.\n",
		out);
}

} // namespace datafile
