// The import subcommands: a data file only from an input that was read whole, and what was
// left out printed.
#include "tests/tools/ToolRunner.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::ordered_json;

// Results are judged through the tool's own `dump`, so what is compared is the written file as a
// later command reads it.
class ImportCommands : public ToolRunner {
public:
	// The content record's fields, one per tag name.
	json TagFields(const std::string& name)
	{
		// EXPECT and not ASSERT, because ASSERT needs a function returning void; a failed dump is
		// reported with its error text.
		Result dump = Run({"dump", PathOf(name)});
		EXPECT_EQ(dump.exitCode, 0) << dump.err;
		// ordered_json keeps the keys in printed order, and comparing two such values takes that
		// order into account.
		return json::parse(dump.out)["resources"][1]["record"]["fields"];
	}
};

TEST_F(ImportCommands, ImportDtdByPublicIdentifierWritesAValidTagDataFile)
{
	Result result = Run({"import-dtd", "--public-id", "-//W3C//DTD HTML 4.01 Transitional//EN",
		PathOf("html.Tag")});
	ASSERT_EQ(result.exitCode, 0) << result.err;
	EXPECT_NE(result.out.find("89 tags"), std::string::npos) << result.out;
	EXPECT_EQ(Run({"check", PathOf("html.Tag")}).exitCode, 0);
	json fields = TagFields("html.Tag");
	// The count is checked in the printed message and again in the record, so a tag counted but
	// missing from the file would show here.
	ASSERT_EQ(fields.size(), 89u);
	EXPECT_EQ(fields[0]["name"], "tt");
}

TEST_F(ImportCommands, ImportDtdPrintsWhatTheLimitsLeftOut)
{
	Result result = Run({"import-dtd", "--public-id", "-//W3C//DTD SVG 1.1//EN",
		PathOf("svg.Tag")});
	ASSERT_EQ(result.exitCode, 0) << result.err;
	// Exit 0 together with this line: leaving something out is reported but does not fail the
	// import.
	EXPECT_NE(result.out.find("tag svg: "), std::string::npos) << result.out;
	EXPECT_EQ(Run({"check", PathOf("svg.Tag")}).exitCode, 0);
}

TEST_F(ImportCommands, AFailedImportWritesNoFile)
{
	std::string dtd = Write("bad.dtd", "<!ELEMENT p (a|>\n");
	Result result = Run({"import-dtd", dtd, PathOf("out.Tag")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.err.find("bad.dtd:1:"), std::string::npos) << result.err;
	EXPECT_FALSE(Exists("out.Tag"));

	// An unknown identifier fails as a broken file does, and the same output path must still be
	// free after both attempts.
	result = Run({"import-dtd", "--public-id", "-//Nobody//DTD None//EN", PathOf("out.Tag")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_FALSE(Exists("out.Tag"));
}

TEST_F(ImportCommands, ImportDtdWithTheWrongArgumentsIsAUsageError)
{
	// Exit 2 marks a wrong command line, apart from 1 for an input that could not be imported.
	EXPECT_EQ(Run({"import-dtd", "only-one"}).exitCode, 2);
	EXPECT_EQ(Run({"import-dtd", "--public-id", "x", "y", "z"}).exitCode, 2);
}

TEST_F(ImportCommands, ImportHtmlDataReadsTheRealDataSet)
{
	// The macro has to expand to a string literal, since the path is joined to it by adjacency.
	Result result = Run({"import-html-data",
		QUORIN_SOURCE_DIR "/data/html-data/browsers.html-data.json", PathOf("html5.Tag")});
	ASSERT_EQ(result.exitCode, 0) << result.err;
	EXPECT_NE(result.out.find("116 tags"), std::string::npos);
	EXPECT_NE(result.out.find("value set roles: "), std::string::npos);
	EXPECT_EQ(Run({"check", PathOf("html5.Tag")}).exitCode, 0);
	EXPECT_EQ(TagFields("html5.Tag").size(), 116u);

	// Well-formed JSON of the wrong shape: the message names the place by its path, `/tags`,
	// instead of a line.
	result = Run({"import-html-data", Write("bad.json", "{\"tags\": 3}"), PathOf("bad.Tag")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.err.find("/tags: expected an array"), std::string::npos) << result.err;
	EXPECT_FALSE(Exists("bad.Tag"));
}

TEST_F(ImportCommands, AnExportImportedAgainGivesTheSameTagsRecord)
{
	// Each step feeds the next (DTD to html.Tag, to exported JSON, to again.Tag), so a failed one
	// ends the test at once.
	ASSERT_EQ(Run({"import-dtd", "--public-id", "-//W3C//DTD HTML 4.01 Transitional//EN",
		PathOf("html.Tag")}).exitCode, 0);
	Result exported = Run({"export", "--format", "html-data", PathOf("html.Tag")});
	ASSERT_EQ(exported.exitCode, 0) << exported.err;
	json data = json::parse(exported.out);
	EXPECT_EQ(data["tags"].size(), 89u);
	Result imported = Run({"import-html-data", Write("html.json", exported.out),
		PathOf("again.Tag")});
	ASSERT_EQ(imported.exitCode, 0) << imported.err;
	EXPECT_EQ(TagFields("again.Tag"), TagFields("html.Tag"));
}

TEST_F(ImportCommands, ExportRefusesWhatIsNoTagDataFileAndUnknownFormats)
{
	Result result = Run({"export", "--format", "html-data", Write("x.Tag", "not a data file")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.err.find("not a tag data file"), std::string::npos) << result.err;
	// x.Tag, written above, is no tag data file and gives 1 with a known format; 2 shows that the
	// format is refused first.
	EXPECT_EQ(Run({"export", "--format", "xml", PathOf("x.Tag")}).exitCode, 2);
	EXPECT_EQ(Run({"export", PathOf("x.Tag")}).exitCode, 2);
}

TEST_F(ImportCommands, ImportWordsWritesAValidLanguageDataFile)
{
	// Reads a file installed with Geany, so the test needs that installation on the machine.
	Result result = Run({"import-words", "/usr/share/geany/filedefs/filetypes.html",
		PathOf("html.Language")});
	ASSERT_EQ(result.exitCode, 0) << result.err;
	EXPECT_EQ(Run({"check", PathOf("html.Language")}).exitCode, 0);
	Result dump = Run({"dump", PathOf("html.Language")});
	// The word sets are the values of the record's first field; below, index 5 is the last of the
	// six.
	json sets = json::parse(dump.out)["resources"][1]["record"]["fields"][0]["values"];
	ASSERT_EQ(sets.size(), 6u);
	EXPECT_EQ(sets[5]["fields"][1]["values"][0], "ELEMENT");

	// An input without words is a failure, not an empty data file.
	result = Run({"import-words", Write("empty.txt", ""), PathOf("empty.Language")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.err.find("no word"), std::string::npos) << result.err;
	EXPECT_FALSE(Exists("empty.Language"));
}

} // namespace
