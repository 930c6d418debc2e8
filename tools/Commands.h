// The subcommands that turn other formats into data files and back, each in a file of its own.
#ifndef QUORIN_DATAFILE_COMMANDS_H
#define QUORIN_DATAFILE_COMMANDS_H

#include <cstdio>

namespace datafile {

// Each takes the arguments after the subcommand's name and returns the exit status.
int ImportDtd(int argc, char** argv);
int Build(int argc, char** argv);
int ImportHtmlData(int argc, char** argv);
int ImportWords(int argc, char** argv);
int Export(int argc, char** argv);

// Writes the usage lines of these subcommands.
void CommandsUsage(FILE* out);

} // namespace datafile

#endif
