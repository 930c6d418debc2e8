// import-words: a language data file from a word list of another editor. Nothing is written
// unless the whole list was read.
#include "tools/Commands.h"

#include "import/DataFileWriter.h"
#include "import/ImportReport.h"
#include "import/LanguageDataRecords.h"
#include "import/WordListImporter.h"

#include <cstdio>
#include <string>

namespace datafile {

namespace {

// Status 2 is for a wrong argument count, 1 for a list that cannot be read or a file that cannot
// be written.
enum {
	kExitOk = 0,
	kExitFailed = 1,
	kExitUsage = 2,
};

int Fail(const std::string& reason)
{
	fprintf(stderr, "quorin-datafile: %s\n", reason.c_str());
	return kExitFailed;
}

} // namespace

int ImportWords(int argc, char** argv)
{
	if (argc != 2) {
		fputs("usage: quorin-datafile import-words FILE OUT.Language\n", stderr);
		return kExitUsage;
	}
	WordSets sets;
	ImportReport report;
	std::string error;
	// A failure leaves before WriteRecords is called, so a partly filled set of words is not
	// written.
	if (!WordListImporter::ImportFile(argv[0], &sets, &report, &error))
		return Fail(error);
	BMessage descriptor;
	BMessage content;
	LanguageDataRecords::MakeDescriptor(sets, &descriptor);
	LanguageDataRecords::MakeWordSets(sets, &content);
	error = DataFileWriter::WriteRecords(argv[1], LanguageDataRecords::kDescriptorName,
		descriptor, LanguageDataRecords::kContentName, content);
	// An empty string means success; otherwise the output path is put before the reason.
	if (!error.empty())
		return Fail(std::string(argv[1]) + ": " + error);
	// The sizes of the sets are added up, so a word that stands in two sets counts twice.
	size_t words = 0;
	for (const std::vector<std::string>& set : sets.sets)
		words += set.size();
	printf("%s: %zu words\n", argv[1], words);
	if (!report.IsEmpty()) {
		printf("%s: left out, as the language data file has no place for them:\n", argv[1]);
		for (const std::string& line : report.Lines())
			printf("  %s\n", line.c_str());
	}
	return kExitOk;
}

} // namespace datafile
