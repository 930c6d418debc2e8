// The import subcommands: a data file only from an input that was read whole, and what was
// left out printed.
#include "ToolRunner.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::ordered_json;

class ImportCommands : public ToolRunner {
public:
	// The content record's fields, one per tag name.
	json TagFields(const std::string& name)
	{
		Result dump = Run({"dump", PathOf(name)});
		EXPECT_EQ(dump.exitCode, 0) << dump.err;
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
	ASSERT_EQ(fields.size(), 89u);
	EXPECT_EQ(fields[0]["name"], "tt");
}

TEST_F(ImportCommands, ImportDtdPrintsWhatTheLimitsLeftOut)
{
	Result result = Run({"import-dtd", "--public-id", "-//W3C//DTD SVG 1.1//EN",
		PathOf("svg.Tag")});
	ASSERT_EQ(result.exitCode, 0) << result.err;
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

	result = Run({"import-dtd", "--public-id", "-//Nobody//DTD None//EN", PathOf("out.Tag")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_FALSE(Exists("out.Tag"));
}

TEST_F(ImportCommands, ImportDtdWithTheWrongArgumentsIsAUsageError)
{
	EXPECT_EQ(Run({"import-dtd", "only-one"}).exitCode, 2);
	EXPECT_EQ(Run({"import-dtd", "--public-id", "x", "y", "z"}).exitCode, 2);
}

} // namespace
