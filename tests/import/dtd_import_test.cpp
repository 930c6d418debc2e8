// DTD import on the real DTDs of w3c-sgml-lib, read through its catalogs, and on small
// fixtures for the mapping rules and the failures.
#include "tests/import/ImportTestSupport.h"

#include "import/DtdImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs DtdImporter on the installed W3C DTDs and on small DTD texts written to a scratch folder,
// then checks the tag definition, the report of what was left out and the error text. Tests that
// expect a public identifier to import go through ImportPublic; those that read files or expect a
// failure call the importer themselves. Two parameterised suites take their expectations from
// tables, one of real DTDs and one of broken ones. The last test fills an ImportReport by hand and
// checks only how it shortens its lines.
const char* const kDtdFolder = "/usr/share/xml/w3c-sgml-lib/schema/dtd/";

// Without a `report` the caller's losses go to a local one and are dropped. A failed import is a
// non-fatal failure, so the definition is returned either way and the calling test runs on.
TagDefinition ImportPublic(const std::string& publicId, ImportReport* report = nullptr)
{
	TagDefinition definition;
	ImportReport unused;
	std::string error;
	EXPECT_TRUE(DtdImporter().ImportPublicId(publicId, &definition,
		report != nullptr ? report : &unused, &error))
		<< error;
	return definition;
}

// One row of expectations. `doctypeName` is compared with both the definition's name and its
// doctype name, and `variant` with `doctypeDTD`.
struct RealDtd {
	const char* publicId;
	size_t tags;
	const char* doctypeName;
	const char* version;
	const char* variant;
	bool caseSensitive;
};

class RealDtds : public testing::TestWithParam<RealDtd> {};

TEST_P(RealDtds, ImportWithTheirElementCountAndDescriptor)
{
	const RealDtd& dtd = GetParam();
	TagDefinition definition = ImportPublic(dtd.publicId);
	EXPECT_EQ(definition.tags.size(), dtd.tags);
	EXPECT_EQ(definition.name, dtd.doctypeName);
	EXPECT_EQ(definition.doctypeName, dtd.doctypeName);
	EXPECT_EQ(definition.doctypeVersion, dtd.version);
	EXPECT_EQ(definition.doctypeDTD, dtd.variant);
	EXPECT_EQ(definition.caseSensitive, dtd.caseSensitive);
	// As authors write them: HTML's upper-cased names come back in lower case.
	EXPECT_NE(FindTag(definition, "br"), nullptr);
	// br and img are declared EMPTY and so have no end tag. HTML 4.01 lets authors omit the end
	// tag of p, but p still counts as a pair.
	EXPECT_FALSE(FindTag(definition, "br")->pairTag);
	EXPECT_FALSE(FindTag(definition, "img")->pairTag);
	EXPECT_TRUE(FindTag(definition, "p")->pairTag);
	// Cells count as TAG_TABLE just as the table itself does.
	EXPECT_EQ(FindTag(definition, "table")->kind, TAG_TABLE);
	EXPECT_EQ(FindTag(definition, "td")->kind, TAG_TABLE);
	EXPECT_EQ(FindTag(definition, "p")->kind, TAG_BLOCK);
	EXPECT_EQ(FindTag(definition, "em")->kind, TAG_INLINE);
	const DefinedAttribute* dir = FindAttribute(definition, "bdo", "dir");
	ASSERT_NE(dir, nullptr);
	EXPECT_EQ(dir->kind, ATTRIBUTE_ENUMERATED);
	EXPECT_EQ(dir->values, (std::vector<std::string>{"ltr", "rtl"}));
	// The DTD gives checked a group whose single value is its own name, and that is read as a
	// boolean, not as a list of one value.
	const DefinedAttribute* checked = FindAttribute(definition, "input", "checked");
	ASSERT_NE(checked, nullptr);
	EXPECT_EQ(checked->kind, ATTRIBUTE_BOOLEAN);
	EXPECT_EQ(FindAttribute(definition, "a", "href")->kind, ATTRIBUTE_PLAIN_TEXT);
}

// The variant is the word after the version in the public identifier: "HTML 4.01 Transitional"
// gives "Transitional", while plain "HTML 4.01" gives an empty one. The first and last rows both
// have 77 tags but differ in case sensitivity.
INSTANTIATE_TEST_SUITE_P(W3c, RealDtds,
	testing::Values(RealDtd{"-//W3C//DTD HTML 4.01//EN", 77, "HTML", "4.01", "", false},
		RealDtd{"-//W3C//DTD HTML 4.01 Transitional//EN", 89, "HTML", "4.01", "Transitional",
			false},
		RealDtd{"-//W3C//DTD HTML 4.01 Frameset//EN", 91, "HTML", "4.01", "Frameset", false},
		RealDtd{"-//W3C//DTD XHTML 1.0 Strict//EN", 77, "XHTML", "1.0", "Strict", true}));

TEST(DtdImport, TransitionalHtmlHasItsAttributesColoursAndValuesInTheSourcesCase)
{
	TagDefinition definition = ImportPublic("-//W3C//DTD HTML 4.01 Transitional//EN");
	// An attribute is counted once for each tag that has it, so the total also changes when an
	// entity shared by many tags is expanded wrongly.
	size_t attributes = 0;
	for (const DefinedTag& tag : definition.tags)
		attributes += tag.attributes.size();
	EXPECT_EQ(attributes, 1512u);
	// bgcolor, text and link come through the body colours entity, color straight from %Color;.
	for (const char* name : {"bgcolor", "text", "link", "vlink", "alink"})
		EXPECT_EQ(FindAttribute(definition, "body", name)->kind, ATTRIBUTE_COLOR) << name;
	EXPECT_EQ(FindAttribute(definition, "font", "color")->kind, ATTRIBUTE_COLOR);
	EXPECT_EQ(FindAttribute(definition, "table", "bgcolor")->kind, ATTRIBUTE_COLOR);
	EXPECT_EQ(FindAttribute(definition, "font", "size")->kind, ATTRIBUTE_PLAIN_TEXT);
	// Only names are lowered for HTML; listed values keep the capitals they have in the DTD.
	EXPECT_EQ(FindAttribute(definition, "form", "method")->values,
		(std::vector<std::string>{"GET", "POST"}));
	EXPECT_EQ(FindTag(definition, "center")->kind, TAG_BLOCK);
}

TEST(DtdImport, AFileListedInTheCatalogIsNamedByItsPublicIdentifier)
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	// The file name "loose.dtd" says nothing of a variant or a version, so the values expected
	// below can only come from the identifier under which the catalog lists this path.
	ASSERT_TRUE(DtdImporter().ImportFile(std::string(kDtdFolder)
			+ "REC-html401-19991224/loose.dtd", &definition, &report, &error))
		<< error;
	EXPECT_EQ(definition.tags.size(), 89u);
	EXPECT_EQ(definition.doctypeDTD, "Transitional");
	EXPECT_EQ(definition.doctypeVersion, "4.01");
}

TEST(DtdImport, SvgKeepsItsCaseAndReportsWhatTheLimitsLeaveOut)
{
	ImportReport report;
	TagDefinition definition = ImportPublic("-//W3C//DTD SVG 1.1//EN", &report);
	EXPECT_TRUE(definition.caseSensitive);
	// FindTag compares exactly, so this would be null if the importer had lowered the name.
	EXPECT_NE(FindTag(definition, "linearGradient"), nullptr);
	// 64 is the most attributes a tag may keep; what is beyond that has to turn up in the report
	// instead.
	for (const DefinedTag& tag : definition.tags)
		EXPECT_LE(tag.attributes.size(), 64u) << tag.name;
	ASSERT_FALSE(report.IsEmpty());
	bool svgLine = false;
	// A search with rfind from position 0 can match only at the very start, which makes this a
	// test for a prefix.
	for (const std::string& line : report.Lines())
		svgLine = svgLine || line.rfind("tag svg: ", 0) == 0;
	EXPECT_TRUE(svgLine) << report.Text();
	EXPECT_NE(report.Text().find("attributes left out: "), std::string::npos);
	EXPECT_EQ(FindAttribute(definition, "stop", "stop-color")->kind, ATTRIBUTE_COLOR);
}

TEST(DtdImport, AFixtureMapsEmptyGroupsBooleansAndColourEntitiesInLiterals)
{
	ScratchFolder folder;
	// The colors entity holds %Color; inside its literal, so ink and paper are known as colours
	// only if that reference is still noticed when the outer entity is expanded. shade uses
	// %Color; directly, and note is plain CDATA for contrast. The block entity names Para, which
	// is expected as a block below.
	std::string path = folder.Write("small.dtd",
		"<!ENTITY % Color \"CDATA\">\n"
		"<!ENTITY % colors \"ink %Color; #IMPLIED paper %Color; #IMPLIED\">\n"
		"<!ENTITY % block \"Para\">\n"
		"<!ELEMENT Doc (Para|Rule)*>\n"
		"<!ELEMENT Para (#PCDATA)>\n"
		"<!ELEMENT Rule EMPTY>\n"
		"<!ATTLIST Para %colors; Align (Left|right) #IMPLIED hidden (hidden) #IMPLIED\n"
		"  shade %Color; #IMPLIED note CDATA #IMPLIED>\n");
	TagDefinition definition;
	ImportReport report;
	std::string error;
	ASSERT_TRUE(DtdImporter().ImportFile(path, &definition, &report, &error)) << error;
	// Tags come in the order of their ELEMENT declarations: Doc, Para, Rule.
	ASSERT_EQ(definition.tags.size(), 3u);
	EXPECT_EQ(definition.tags[0].name, "Doc");
	EXPECT_EQ(definition.tags[1].name, "Para");
	EXPECT_EQ(definition.tags[1].kind, TAG_BLOCK);
	EXPECT_FALSE(definition.tags[2].pairTag);
	// With no catalog entry for the file, the name is that of "small.dtd" without its extension.
	EXPECT_EQ(definition.name, "small");
	EXPECT_TRUE(definition.caseSensitive);
	const std::vector<DefinedAttribute>& attributes = definition.tags[1].attributes;
	// In order: ink and paper from the entity, then Align, hidden, shade and note. The checks
	// below go by these positions.
	ASSERT_EQ(attributes.size(), 6u);
	EXPECT_EQ(attributes[0].kind, ATTRIBUTE_COLOR);
	EXPECT_EQ(attributes[1].kind, ATTRIBUTE_COLOR);
	EXPECT_EQ(attributes[2].name, "Align");
	EXPECT_EQ(attributes[2].values, (std::vector<std::string>{"Left", "right"}));
	// hidden (hidden) is a group of one value equal to the attribute's name, hence a boolean.
	EXPECT_EQ(attributes[3].kind, ATTRIBUTE_BOOLEAN);
	EXPECT_EQ(attributes[4].kind, ATTRIBUTE_COLOR);
	EXPECT_EQ(attributes[5].kind, ATTRIBUTE_PLAIN_TEXT);
	EXPECT_TRUE(report.IsEmpty());
}

TEST(DtdImport, MoreThanSixtyFourValuesAreLeftOutAndNamed)
{
	ScratchFolder folder;
	std::string group;
	// Builds "v0|v1|...|v69", with no bar before the first value.
	for (int i = 0; i < 70; i++)
		group += (i == 0 ? "" : "|") + std::string("v") + std::to_string(i);
	std::string path = folder.Write("many.dtd", "<!ELEMENT e EMPTY>\n<!ATTLIST e k (" + group
		+ ") #IMPLIED>\n");
	TagDefinition definition;
	ImportReport report;
	std::string error;
	ASSERT_TRUE(DtdImporter().ImportFile(path, &definition, &report, &error)) << error;
	// The first 64 values, v0 to v63, are kept. The other 70 - 64 = 6 are v64 to v69, which the
	// report must name in order.
	EXPECT_EQ(definition.tags[0].attributes[0].values.size(), 64u);
	ASSERT_EQ(report.Lines().size(), 1u);
	EXPECT_EQ(report.Lines()[0],
		"attribute k of tag e: 6 of 70 values left out: v64, v65, v66, v67, v68, v69");
}

// `name` serves as the file's name and as the end of the test's name, so it must be unique and
// made of letters, digits and underscores. `content` is a std::string because the binary row
// contains zero bytes, at which a C string would end.
struct BadDtd {
	const char* name;
	std::string content;
	const char* expected;
};

class BadDtds : public testing::TestWithParam<BadDtd> {};

TEST_P(BadDtds, GiveAClearErrorAndNoDefinition)
{
	ScratchFolder folder;
	std::string path = folder.Write(std::string(GetParam().name) + ".dtd", GetParam().content);
	TagDefinition definition;
	// A marker: if a failing import wrote to the definition before giving up, the checks at the
	// end would see it.
	definition.name = "untouched";
	ImportReport report;
	std::string error;
	EXPECT_FALSE(DtdImporter().ImportFile(path, &definition, &report, &error));
	EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
	// The message must name the file as well as the reason.
	EXPECT_NE(error.find(path), std::string::npos) << error;
	EXPECT_EQ(definition.name, "untouched");
	EXPECT_TRUE(definition.tags.empty());
}

// Since 131 is odd, the formula passes through all 256 byte values before it repeats: 7, 138, 13
// and so on. The 2048 bytes are eight such rounds, and zero bytes are among them.
std::string Binary()
{
	std::string bytes;
	for (int i = 0; i < 2048; i++)
		bytes += static_cast<char>((i * 131 + 7) % 256);
	return bytes;
}

// The second and third rows refer to an external entity that cannot be had, one through an
// unlisted identifier with a missing file and one through a web address. Both errors must name the
// reference as it is written in the DTD. The empty file fails because a definition needs at least
// one element.
INSTANTIATE_TEST_SUITE_P(Fixtures, BadDtds,
	testing::Values(BadDtd{"syntax", "<!ELEMENT p (a|>\n", "invalid"},
		BadDtd{"unresolvable",
			"<!ENTITY % missing PUBLIC \"-//Nobody//ENTITIES Nothing//EN\" \"nothing.ent\">\n"
			"%missing;\n<!ELEMENT p (#PCDATA)>\n",
			"%missing;"},
		BadDtd{"address",
			"<!ENTITY % web SYSTEM \"http://example.org/x.ent\">\n%web;\n"
			"<!ELEMENT p (#PCDATA)>\n",
			"%web;"},
		BadDtd{"empty", "", "declares no element"},
		BadDtd{"binary", Binary(), "cannot be read"}),
	[](const testing::TestParamInfo<BadDtd>& info) { return std::string(info.param.name); });

TEST(DtdImport, APublicIdentifierNoCatalogListsIsAnError)
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	// There is no file to blame here, so the message has to repeat the identifier that was asked
	// for.
	EXPECT_FALSE(DtdImporter().ImportPublicId("-//Nobody//DTD Nothing 1.0//EN", &definition,
		&report, &error));
	EXPECT_NE(error.find("-//Nobody//DTD Nothing 1.0//EN"), std::string::npos) << error;
}

TEST(DtdImport, AMissingFileIsAnError)
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	EXPECT_FALSE(DtdImporter().ImportFile("/nonexistent/x.dtd", &definition, &report, &error));
	EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

} // namespace

namespace {

TEST(ImportReport, TheSummaryLeavesOutTheNamesAndCountsTheLinesNotShown)
{
	ImportReport report;
	report.Add("tag a: 2 of 66 attributes left out: x, y");
	report.Add("value set roles: 1 of 65 values left out: z");
	report.Add("Styles: 3 styles left out, a language data file has no colours or fonts");
	// The summary cuts a line after "left out" when names follow, not at its first colon, as "tag
	// a:" shows. With three lines and a limit of two, one is counted as not shown.
	EXPECT_EQ(report.Summary(2),
		"tag a: 2 of 66 attributes left out\nvalue set roles: 1 of 65 values left out\n"
		"... and 1 more.");
	// A limit above the number of lines adds no closing count, so the text after the last line
	// break is the third line itself. It has no list of names and stays whole.
	EXPECT_EQ(report.Summary(5).substr(report.Summary(5).rfind('\n') + 1),
		"Styles: 3 styles left out, a language data file has no colours or fonts");
	// Text keeps the names that Summary drops; 3 lines less the 1 shown leaves 2.
	EXPECT_EQ(report.Text(1), "tag a: 2 of 66 attributes left out: x, y\n... and 2 more.");
}

} // namespace
