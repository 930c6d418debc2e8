// export: a tag data file in a format other editors read, on standard output.
#include "tools/Commands.h"

#include "import/HtmlDataExporter.h"
#include "import/TagDataFileReader.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace datafile {

int Export(int argc, char** argv)
{
	// The count is tested first, so argv[0] to argv[2] are read only when present.
	if (argc != 3 || strcmp(argv[0], "--format") != 0) {
		fputs("usage: quorin-datafile export --format html-data FILE.Tag\n", stderr);
		return 2;
	}
	if (strcmp(argv[1], "html-data") != 0) {
		fprintf(stderr, "quorin-datafile: unknown format \"%s\" (known: html-data)\n", argv[1]);
		return 2;
	}
	TagDefinition definition;
	std::string error;
	if (!TagDataFileReader::Read(argv[2], &definition, &error)) {
		fprintf(stderr, "quorin-datafile: %s\n", error.c_str());
		return 1;
	}
	std::string text = HtmlDataExporter::Export(definition);
	fwrite(text.data(), 1, text.size(), stdout);
	// Output may still sit in the buffer of stdout, so the flush is where a write error can first
	// show; it then gives status 1.
	return fflush(stdout) == 0 ? 0 : 1;
}

} // namespace datafile
