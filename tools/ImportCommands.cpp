// import-dtd and import-html-data: a tag data file from a DTD or from HTML custom data.
// Nothing is written unless the whole input was read.
#include "tools/Commands.h"

#include "import/DataFileWriter.h"
#include "import/DtdImporter.h"
#include "import/HtmlDataImporter.h"
#include "import/ImportReport.h"
#include "import/TagDataRecords.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace datafile {

namespace {

// Status 2 means a wrong command line; status 1 means that reading the input or writing the output
// failed.
enum {
	kExitOk = 0,
	kExitFailed = 1,
	kExitUsage = 2,
};

// Returns the status for failure, so that a caller can print the reason and leave in one
// statement.
int Fail(const std::string& reason)
{
	fprintf(stderr, "quorin-datafile: %s\n", reason.c_str());
	return kExitFailed;
}

void PrintReport(const char* out, const ImportReport& report)
{
	if (report.IsEmpty())
		return;
	printf("%s: left out, as the data file's limits require:\n", out);
	for (const std::string& line : report.Lines())
		printf("  %s\n", line.c_str());
}

// Shared last step of both imports: it turns the definition into two records, writes them in one
// call and prints the tag count only once that call has returned no error.
int WriteTags(const char* out, const TagDefinition& definition, const ImportReport& report)
{
	BMessage descriptor;
	BMessage tags;
	TagDataRecords::MakeDescriptor(definition, &descriptor);
	TagDataRecords::MakeTags(definition, &tags);
	std::string error = DataFileWriter::WriteRecords(out, TagDataRecords::kDescriptorName,
		descriptor, TagDataRecords::kContentName, tags);
	if (!error.empty())
		return Fail(std::string(out) + ": " + error);
	printf("%s: %zu tags\n", out, definition.tags.size());
	// Entries that were left out do not make the import fail: the status stays 0.
	PrintReport(out, report);
	return kExitOk;
}

} // namespace

int ImportDtd(int argc, char** argv)
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	DtdImporter importer;
	const char* out = nullptr;
	bool read = false;
	// Three arguments are accepted only with the option first; two are an input path and an output
	// path.
	if (argc == 3 && strcmp(argv[0], "--public-id") == 0) {
		out = argv[2];
		read = importer.ImportPublicId(argv[1], &definition, &report, &error);
	} else if (argc == 2) {
		out = argv[1];
		read = importer.ImportFile(argv[0], &definition, &report, &error);
	} else {
		fputs("usage: quorin-datafile import-dtd FILE.dtd OUT.Tag\n"
			"       quorin-datafile import-dtd --public-id ID OUT.Tag\n", stderr);
		return kExitUsage;
	}
	// Both branches that get here have set out. A failed read stops before WriteTags, so a partly
	// filled definition is not written.
	if (!read)
		return Fail(error);
	return WriteTags(out, definition, report);
}

int ImportHtmlData(int argc, char** argv)
{
	if (argc != 2) {
		fputs("usage: quorin-datafile import-html-data FILE.json OUT.Tag\n", stderr);
		return kExitUsage;
	}
	TagDefinition definition;
	ImportReport report;
	std::string error;
	if (!HtmlDataImporter::ImportFile(argv[0], &definition, &report, &error))
		return Fail(error);
	return WriteTags(argv[1], definition, report);
}

} // namespace datafile
