// quorin-datafile: reads tag and language data files without the editor.
//
//   quorin-datafile dump FILE    prints the file's resources and records as JSON
//   quorin-datafile check FILE   exits 0 for a valid data file, else prints why and exits 1
//   quorin-datafile check --strict FILE   also fails on what the editor asks about at a save
#include "tools/Commands.h"
#include "tools/DataFile.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

enum {
	kExitOk = 0,
	kExitInvalid = 1,
	kExitUsage = 2,
};

void Usage(FILE* out)
{
	fputs("usage: quorin-datafile dump FILE\n"
		"       quorin-datafile check FILE\n"
		"       quorin-datafile check --strict FILE\n"
		"\n"
		"dump   prints every resource of a tag or language data file as JSON: its type, id\n"
		"       and name, and its record with every field, type and value in order.\n"
		"check  exits 0 when FILE is a valid data file of either kind; otherwise prints\n"
		"       the reason on one line and exits 1.\n"
		"       With --strict it prints nothing for a valid file without mistakes, and\n"
		"       otherwise one line for each mistake that the editor warns about before a\n"
		"       save (tags or attributes of one name, enumerated attributes without\n"
		"       values, words that hold white space, words in two sets), and exits 1.\n",
		out);
	fputc('\n', out);
	datafile::CommandsUsage(out);
}

int Dump(const char* path)
{
	datafile::DataFile file(path);
	if (!file.IsResourceFile()) {
		fprintf(stderr, "quorin-datafile: %s: %s\n", path, file.Error().c_str());
		return kExitInvalid;
	}
	// Invalid bytes in a name become U+FFFD so that the output stays valid JSON; control
	// characters are escaped so that none reaches the terminal.
	std::string text = datafile::TerminalJson(file.Dump(), 2);
	fwrite(text.data(), 1, text.size(), stdout);
	fputc('\n', stdout);
	return fflush(stdout) == 0 ? kExitOk : kExitInvalid;
}

int Check(const char* path)
{
	datafile::DataFile file(path);
	std::string reason = file.Check();
	if (!reason.empty()) {
		fprintf(stderr, "quorin-datafile: %s: %s\n", path, reason.c_str());
		return kExitInvalid;
	}
	printf("%s: valid %s\n", path, file.KindName());
	return kExitOk;
}

int CheckStrict(const char* path)
{
	datafile::DataFile file(path);
	std::string reason = file.Check();
	if (!reason.empty()) {
		fprintf(stderr, "quorin-datafile: %s: %s\n", path, reason.c_str());
		return kExitInvalid;
	}
	std::vector<std::string> problems = file.Problems();
	for (const std::string& problem : problems)
		printf("%s: %s\n", path, problem.c_str());
	if (fflush(stdout) != 0)
		return kExitInvalid;
	return problems.empty() ? kExitOk : kExitInvalid;
}

} // namespace

int Run(int argc, char** argv)
{
	if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
		Usage(stdout);
		return kExitOk;
	}
	// The conversions take their own arguments.
	static const struct {
		const char* name;
		int (*run)(int, char**);
	} kCommands[] = {
		{"build", datafile::Build},
		{"import-dtd", datafile::ImportDtd},
		{"import-html-data", datafile::ImportHtmlData},
		{"import-words", datafile::ImportWords},
		{"export", datafile::Export},
	};
	for (const auto& command : kCommands) {
		if (argc >= 2 && strcmp(argv[1], command.name) == 0)
			return command.run(argc - 2, argv + 2);
	}
	if (argc == 4 && strcmp(argv[1], "check") == 0 && strcmp(argv[2], "--strict") == 0)
		return CheckStrict(argv[3]);
	if (argc != 3) {
		Usage(stderr);
		return kExitUsage;
	}
	if (strcmp(argv[1], "dump") == 0)
		return Dump(argv[2]);
	if (strcmp(argv[1], "check") == 0)
		return Check(argv[2]);
	fprintf(stderr, "quorin-datafile: unknown command \"%s\"\n", argv[1]);
	Usage(stderr);
	return kExitUsage;
}

int main(int argc, char** argv)
{
	// Reading a hostile file must end in a message, never in an abort.
	try {
		return Run(argc, argv);
	} catch (const std::exception& exception) {
		fprintf(stderr, "quorin-datafile: %s\n", exception.what());
	}
	return kExitInvalid;
}
