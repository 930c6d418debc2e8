/*
 * Prints the synopsis lines of the subcommands and a short description of each to the stream that
 * the caller passes.
 */
#include "tools/Commands.h"

namespace datafile {

void CommandsUsage(FILE* out)
{
	// The synopsis lines begin with seven blanks, the width of "usage: ", so that they line up
	// below a first line that starts with it. Adjacent literals join into one string, so each line
	// needs its own line feed.
	fputs("       quorin-datafile build FILE.json OUT\n"
		"       quorin-datafile export --format html-data FILE.Tag\n"
		"       quorin-datafile import-dtd FILE.dtd OUT.Tag\n"
		"       quorin-datafile import-dtd --public-id ID OUT.Tag\n"
		"       quorin-datafile import-html-data FILE.json OUT.Tag\n"
		"       quorin-datafile import-words FILE OUT.Language\n"
		"\n"
		"build       writes the data file whose dump is FILE.json, byte for byte; a mistake\n"
		"            in FILE.json is named with its place, and then nothing is written.\n"
		"export      prints a tag data file as HTML custom data (JSON).\n"
		"import-dtd  reads an SGML or XML DTD, a file or a public identifier resolved through\n"
		"            the installed catalogs, never the network, and prints what the data\n"
		"            file's limits left out.\n"
		"import-html-data  reads HTML custom data (JSON), as web editors publish HTML's tags.\n"
		"import-words      reads a word list: plain text (*.txt), a user-defined-language\n"
		"            XML file (*.xml) or a Geany filetype (filetypes.*), and prints what had\n"
		"            no place in a language data file.\n",
		out);
}

} // namespace datafile
