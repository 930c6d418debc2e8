// HTML custom data: the real data set of @vscode/web-custom-data (kept in data/html-data),
// fixtures for the mapping and the failures, and the round trip through the export.
#include "tests/import/ImportTestSupport.h"

#include "import/DtdImporter.h"
#include "import/HtmlDataExporter.h"
#include "import/HtmlDataImporter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Checks the way from HTML custom data in JSON to a tag definition, and back through the exporter.
// The import tests use the real data set, a fixture with one case for each mapping rule, and a
// table of broken inputs with the place each error must name. The export tests turn definitions
// into JSON, import that again and compare the tags with ExpectSameTags. QUORIN_SOURCE_DIR has to
// be a string literal, as it is joined to the path by writing the two side by side.
const std::string kDataSet = QUORIN_SOURCE_DIR "/data/html-data/browsers.html-data.json";

// `succeeds` is the result the caller expects. A different result is a non-fatal failure that
// shows the importer's error, and the definition is returned all the same.
TagDefinition Import(const std::string& text, ImportReport* report, bool succeeds = true)
{
	TagDefinition definition;
	std::string error;
	EXPECT_EQ(HtmlDataImporter::ImportText(text, "fixture", &definition, report, &error),
		succeeds)
		<< error;
	return definition;
}

TEST(HtmlDataImport, TheRealDataSetGivesEveryTagWithItsOwnAttributesFirst)
{
	TagDefinition definition;
	ImportReport report;
	std::string error;
	ASSERT_TRUE(HtmlDataImporter::ImportFile(kDataSet, &definition, &report, &error)) << error;
	ASSERT_EQ(definition.tags.size(), 116u);
	EXPECT_EQ(definition.tags[0].name, "html");
	EXPECT_FALSE(definition.caseSensitive);
	for (const char* name : {"br", "img", "input", "meta", "wbr", "col"})
		EXPECT_FALSE(FindTag(definition, name)->pairTag) << name;
	for (const char* name : {"p", "table", "a", "html", "script"})
		EXPECT_TRUE(FindTag(definition, name)->pairTag) << name;

	const DefinedTag* a = FindTag(definition, "a");
	// The tag is filled up to the limit of 64. Its own href stands first, so the global attributes
	// are what the limit cuts off.
	ASSERT_EQ(a->attributes.size(), 64u);
	EXPECT_EQ(a->attributes[0].name, "href");
	EXPECT_EQ(FindAttribute(definition, "a", "accesskey")->kind, ATTRIBUTE_PLAIN_TEXT);
	const DefinedAttribute* dir = FindAttribute(definition, "p", "dir");
	ASSERT_NE(dir, nullptr);
	EXPECT_EQ(dir->kind, ATTRIBUTE_ENUMERATED);
	EXPECT_EQ(dir->values, (std::vector<std::string>{"ltr", "rtl", "auto"}));
	EXPECT_EQ(FindAttribute(definition, "input", "checked")->kind, ATTRIBUTE_BOOLEAN);
	EXPECT_EQ(FindAttribute(definition, "p", "hidden")->kind, ATTRIBUTE_BOOLEAN);

	// 150 global attributes cannot all join a tag: each tag's line names what did not fit, and
	// the 110 roles are cut to 64 once.
	size_t tagLines = 0;
	// Counts the lines that begin with "tag ". The line for the shortened value set begins with
	// "value set" and is not among them, which leaves exactly one line for each of the 116 tags.
	for (const std::string& line : report.Lines())
		tagLines += line.rfind("tag ", 0) == 0 ? 1 : 0;
	EXPECT_EQ(tagLines, 116u);
	// 109 - 45 = 64 values remain, the number checked on p below. The set is shared, so its loss
	// is reported under the set's name and not again for each tag that uses it.
	EXPECT_EQ(report.Lines()[0].rfind("value set roles: 45 of 109 values left out: ", 0), 0u)
		<< report.Lines()[0];
	EXPECT_EQ(FindAttribute(definition, "p", "role")->values.size(), 64u);
}

TEST(HtmlDataImport, AFixtureResolvesValueSetsVoidTagsGlobalsAndKinds)
{
	ImportReport report;
	// size lists its values in place and shape takes them from a named set. open refers to "v",
	// which valueSets does not define and which still makes a boolean, whereas lost refers to an
	// unknown set. id is declared both here and among the global attributes.
	TagDefinition definition = Import(R"({
  "version": 1.1,
  "tags": [
    {"name": "box", "x-quorin-kind": "Block", "attributes": [
      {"name": "size", "values": [{"name": "s"}, {"name": "m"}]},
      {"name": "shape", "valueSet": "shapes"},
      {"name": "open", "valueSet": "v"},
      {"name": "tint", "x-quorin-kind": "Color"},
      {"name": "lost", "valueSet": "nowhere"},
      {"name": "id", "valueSet": "shapes"}
    ]},
    {"name": "rule", "void": true}
  ],
  "globalAttributes": [{"name": "id"}, {"name": "lang"}],
  "valueSets": [{"name": "shapes", "values": [{"name": "round"}, {"name": "square"}]}]
})", &report);
	ASSERT_EQ(definition.tags.size(), 2u);
	const DefinedTag& box = definition.tags[0];
	EXPECT_EQ(box.kind, TAG_BLOCK);
	EXPECT_TRUE(box.pairTag);
	// Six attributes of its own and lang; the global id is not added a second time.
	ASSERT_EQ(box.attributes.size(), 7u);
	EXPECT_EQ(box.attributes[0].values, (std::vector<std::string>{"s", "m"}));
	EXPECT_EQ(box.attributes[1].kind, ATTRIBUTE_ENUMERATED);
	EXPECT_EQ(box.attributes[1].values, (std::vector<std::string>{"round", "square"}));
	EXPECT_EQ(box.attributes[2].kind, ATTRIBUTE_BOOLEAN);
	EXPECT_EQ(box.attributes[3].kind, ATTRIBUTE_COLOR);
	// An unknown value set does not fail the import: the attribute becomes plain text and the
	// report gets a line.
	EXPECT_EQ(box.attributes[4].kind, ATTRIBUTE_PLAIN_TEXT);
	// The tag's own id wins over the global one; lang joins after the own attributes.
	EXPECT_EQ(box.attributes[5].name, "id");
	// The global id has no values, so an enumerated id proves that the tag's own was kept.
	EXPECT_EQ(box.attributes[5].kind, ATTRIBUTE_ENUMERATED);
	EXPECT_EQ(box.attributes[6].name, "lang");
	const DefinedTag& rule = definition.tags[1];
	EXPECT_FALSE(rule.pairTag);
	// Without an x-quorin-kind a tag is inline.
	EXPECT_EQ(rule.kind, TAG_INLINE);
	// rule declares no attributes and gets just the two global ones, id and lang.
	ASSERT_EQ(rule.attributes.size(), 2u);
	// Only the unknown set is reported; passing over the global id loses nothing and leaves no
	// line.
	ASSERT_EQ(report.Lines().size(), 1u);
	EXPECT_NE(report.Lines()[0].find("value set nowhere"), std::string::npos);
}

// `text` is read as a C string, so a fixture cannot contain a zero byte. `name` becomes part of
// the test's name and must be unique, without spaces or hyphens.
struct BadData {
	const char* name;
	const char* text;
	const char* expected;
};

class BadHtmlData : public testing::TestWithParam<BadData> {};

TEST_P(BadHtmlData, GivesAClearErrorWithItsPlace)
{
	TagDefinition definition;
	// Shows below that a failed import leaves the caller's definition alone.
	definition.name = "untouched";
	ImportReport report;
	std::string error;
	EXPECT_FALSE(HtmlDataImporter::ImportText(GetParam().text, "in.json", &definition, &report,
		&error));
	EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
	EXPECT_EQ(definition.name, "untouched");
}

// Broken JSON is placed by line and column, both counted from 1: the second line is `  {"name":
// }]}`, and its brace in column 12 stands where a value should be. Well-formed JSON of the wrong
// shape is placed by a path whose indexes count from 0, so "/tags/0/name" is the name of the first
// tag.
INSTANTIATE_TEST_SUITE_P(Fixtures, BadHtmlData,
	testing::Values(BadData{"syntax", "{\"tags\": [\n  {\"name\": }]}", "line 2, column 12"},
		BadData{"empty", "", "line 1, column 1"},
		BadData{"no_tags", "{\"valueSets\": []}", "/tags: expected an array of tags"},
		BadData{"no_tag", "{\"tags\": []}", "/tags: no tag"},
		BadData{"nameless_tag", "{\"tags\": [{\"attributes\": []}]}",
			"/tags/0/name: expected the tag's name as a string"},
		BadData{"number_value",
			"{\"tags\": [{\"name\": \"a\", \"attributes\": [{\"name\": \"b\", "
			"\"values\": [{\"name\": 3}]}]}]}",
			"/tags/0/attributes/0/values/0/name: expected"},
		BadData{"void_text", "{\"tags\": [{\"name\": \"a\", \"void\": \"yes\"}]}",
			"/tags/0/void: expected true or false"},
		BadData{"binary", "\x89PNG\r\n\x1a\n", "in.json: "}),
	[](const testing::TestParamInfo<BadData>& info) { return std::string(info.param.name); });

// Compares tags, attributes and values in order, but not the definition's name, doctype or case
// sensitivity. The ASSERTs on the sizes keep the indexing in range; they end only this function,
// so the calling test goes on.
void ExpectSameTags(const TagDefinition& a, const TagDefinition& b)
{
	ASSERT_EQ(a.tags.size(), b.tags.size());
	for (size_t i = 0; i < a.tags.size(); i++) {
		const DefinedTag& x = a.tags[i];
		const DefinedTag& y = b.tags[i];
		EXPECT_EQ(x.name, y.name);
		EXPECT_EQ(x.pairTag, y.pairTag) << x.name;
		EXPECT_EQ(x.kind, y.kind) << x.name;
		ASSERT_EQ(x.attributes.size(), y.attributes.size()) << x.name;
		for (size_t k = 0; k < x.attributes.size(); k++) {
			EXPECT_EQ(x.attributes[k].name, y.attributes[k].name) << x.name;
			EXPECT_EQ(x.attributes[k].kind, y.attributes[k].kind) << x.attributes[k].name;
			EXPECT_EQ(x.attributes[k].values, y.attributes[k].values) << x.attributes[k].name;
		}
	}
}

TEST(HtmlDataExport, AnImportOfTheExportGivesTheSameTagsBack)
{
	std::vector<TagDefinition> sources;
	// Between them the sources cover lowered HTML names, SVG's mixed case and, further down, the
	// JSON data set.
	for (const char* publicId : {"-//W3C//DTD HTML 4.01 Transitional//EN", "-//W3C//DTD SVG 1.1//EN"}) {
		TagDefinition definition;
		ImportReport report;
		std::string error;
		ASSERT_TRUE(DtdImporter().ImportPublicId(publicId, &definition, &report, &error)) << error;
		sources.push_back(definition);
	}
	TagDefinition html5;
	ImportReport report;
	std::string error;
	ASSERT_TRUE(HtmlDataImporter::ImportFile(kDataSet, &html5, &report, &error)) << error;
	sources.push_back(html5);

	for (const TagDefinition& source : sources) {
		std::string text = HtmlDataExporter::Export(source);
		ImportReport again;
		TagDefinition back = Import(text, &again);
		ExpectSameTags(source, back);
		// The sources were already cut to the limits when they were first imported, so a second
		// import must find nothing more to leave out.
		EXPECT_TRUE(again.IsEmpty()) << again.Text(3);
	}
}

TEST(HtmlDataExport, EqualValueListsShareOneValueSet)
{
	TagDefinition definition;
	// The two tags hold four lists and one boolean. {ltr, rtl} occurs twice, under dir and way,
	// and is to be written once; {rtl, ltr} on b has the same values in another order and counts
	// as a different list.
	definition.tags.push_back(DefinedTag{"a", true, TAG_INLINE,
		{{"dir", ATTRIBUTE_ENUMERATED, {"ltr", "rtl"}}, {"v", ATTRIBUTE_ENUMERATED, {"x"}},
			{"on", ATTRIBUTE_BOOLEAN, {}}}});
	definition.tags.push_back(DefinedTag{"b", false, TAG_TABLE,
		{{"dir", ATTRIBUTE_ENUMERATED, {"rtl", "ltr"}}, {"way", ATTRIBUTE_ENUMERATED, {"ltr", "rtl"}}}});
	std::string text = HtmlDataExporter::Export(definition);
	nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
	// "v" is the format's own set of valueless attributes, so the list {x} is named "v-2".
	nlohmann::ordered_json sets = document["valueSets"];
	// A set is named after the first attribute that needs it, with a number added when the name is
	// taken: b's reversed dir becomes "dir-2".
	ASSERT_EQ(sets.size(), 3u);
	EXPECT_EQ(sets[0]["name"], "dir");
	EXPECT_EQ(sets[1]["name"], "v-2");
	EXPECT_EQ(sets[2]["name"], "dir-2");
	// The boolean refers to "v" although no set of that name is written out.
	EXPECT_EQ(document["tags"][0]["attributes"][2]["valueSet"], "v");
	// way uses the set that was named for a's dir, since the lists are equal.
	EXPECT_EQ(document["tags"][1]["attributes"][1]["valueSet"], "dir");
	EXPECT_EQ(document["tags"][1]["void"], true);
	ImportReport report;
	ExpectSameTags(definition, Import(text, &report));
}

} // namespace
