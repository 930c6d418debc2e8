// build is dump's exact inverse: dump then build gives the same bytes, build then dump the same
// JSON; a mistake is named with its place and leaves no file.
#include "tests/tools/ToolRunner.h"

#include <nlohmann/json.hpp>

#include <app/Message.h>
#include <storage/EntryRef.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Adds to the scratch folder what the build tests need: resource files written through the
// library, flattened messages to put in them, and a round trip through dump and build. The tests
// feed the tool either such files or JSON text, then compare bytes, JSON or error messages.
class BuildCommand : public ToolRunner {
public:
	// Each tuple holds type, id, name and bytes, and the resources are added in list order. The
	// name may be null, which is kept apart from an empty one. Nothing is sure to be on disk
	// before Sync, and the file closes on return, so the tool can then open the path.
	std::string WriteResources(const std::string& name,
		const std::vector<std::tuple<type_code, int32, const char*, std::string>>& resources)
	{
		std::string path = PathOf(name);
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		EXPECT_EQ(file.InitCheck(), B_OK);
		BResources set(&file, true);
		for (const auto& [type, id, resourceName, bytes] : resources)
			EXPECT_EQ(set.AddResource(type, id, bytes.data(), bytes.size(), resourceName), B_OK);
		EXPECT_EQ(set.Sync(), B_OK);
		return path;
	}

	static std::string Flat(const BMessage& record)
	{
		// Flatten needs a buffer of at least FlattenedSize bytes, so the string is sized before it
		// is filled.
		std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
		EXPECT_EQ(record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())), B_OK);
		return bytes;
	}

	// dump, build from that, and compare both the bytes and a second dump.
	void ExpectRoundTrip(const std::string& path)
	{
		Result dump = Run({"dump", path});
		// A failed ASSERT leaves only this helper; the calling test carries on with its next
		// statement.
		ASSERT_EQ(dump.exitCode, 0) << dump.err;
		std::string json = Write("dump.json", dump.out);
		Result build = Run({"build", json, PathOf("built")});
		ASSERT_EQ(build.exitCode, 0) << build.err;
		// Comparing whole files also catches differences in layout or order that a second dump
		// might not show.
		EXPECT_EQ(ReadAll(PathOf("built")), ReadAll(path));
		Result again = Run({"dump", PathOf("built")});
		EXPECT_EQ(again.out, dump.out);
	}
};

// Builds one message that holds the values most easily lost on the way through JSON: the ends of
// the integer ranges, special floating-point values, empty items and nested messages. Some names
// are added twice or more, so that fields with several values are covered too.
BMessage EveryType()
{
	BMessage record('ever');
	record.AddString("string", "text with \"quotes\", \\ and \xc3\xa9");
	record.AddString("string", "");
	record.AddBool("bool", true);
	record.AddBool("bool", false);
	record.AddInt8("int8", -128);
	// The unsigned values go in as raw bytes with an explicit type code and size, each at its
	// maximum, so reading one as signed would turn it into -1.
	uint8 u8 = 255;
	record.AddData("uint8", B_UINT8_TYPE, &u8, 1);
	record.AddInt16("int16", -32768);
	uint16 u16 = 65535;
	record.AddData("uint16", B_UINT16_TYPE, &u16, 2);
	record.AddInt32("int32", INT32_MIN);
	uint32 u32 = UINT32_MAX;
	record.AddData("uint32", B_UINT32_TYPE, &u32, 4);
	record.AddInt64("int64", INT64_MIN);
	uint64 u64 = UINT64_MAX;
	record.AddData("uint64", B_UINT64_TYPE, &u64, 8);
	// JSON has no number for infinity or NaN, a careless writer drops the sign of -0.0, and the
	// smallest denormal needs its full exponent. Each must still come back with the same bits.
	for (float value : {1.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
			std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
			std::numeric_limits<float>::quiet_NaN()})
		record.AddFloat("float", value);
	for (double value : {0.1, -0.0, std::numeric_limits<double>::denorm_min(),
			-std::numeric_limits<double>::infinity()})
		record.AddDouble("double", value);
	record.AddPoint("point", BPoint(1.5f, -2.25f));
	record.AddRect("rect", BRect(0, 1, 2.5f, 3));
	entry_ref ref("/some/folder", "name");
	record.AddRef("ref", &ref);
	// A reference with a leaf name but no folder, so the missing part must survive as missing.
	entry_ref halfRef(nullptr, "leaf");
	record.AddRef("ref", &halfRef);
	// The stored address differs from run to run, which does no harm: the round trip compares
	// against the file written in this run.
	int value = 0;
	record.AddPointer("pointer", &value);
	// The length is given because the data starts with a zero byte. The final false marks the
	// items as not of fixed size, and the next field uses that for an item of no bytes at all.
	record.AddData("raw", B_RAW_TYPE, "\x00\x01\xff", 3, false);
	record.AddData("custom", 'abcd', "", 0, false);
	record.AddData("color", B_RGB_COLOR_TYPE, "\x10\x20\x30\xff", 4);
	// Filled from the inside out, since AddMessage takes the contents as they are at the time of
	// the call.
	BMessage inner(0);
	inner.AddInt32("depth", 2);
	BMessage middle(7);
	middle.AddMessage("inner", &inner);
	record.AddMessage("nested", &middle);
	return record;
}

TEST_F(BuildCommand, DumpThenBuildGivesTheSameBytesForEveryKindOfContent)
{
	// The list covers a negative id, a null and an empty name, and a resource without bytes. The
	// explicit 10 keeps the zero byte inside the icon data, which would otherwise end the string.
	// The last entry has the message type but is no flattened message, so dump needs a form for it
	// that build can turn back into the same bytes.
	std::string path = WriteResources("every", {
		{B_MESSAGE_TYPE, 0, "every type", Flat(EveryType())},
		{B_MESSAGE_TYPE, -5, nullptr, Flat(BMessage(0))},
		{'ICON', 3, "", std::string("\x89PNG\r\n\x1a\n\0\x01", 10)},
		{B_STRING_TYPE, 9, "empty", std::string()},
		{B_MESSAGE_TYPE, 4, "not a record", "QREC but not really"},
	});
	ExpectRoundTrip(path);
}

TEST_F(BuildCommand, DumpThenBuildGivesTheSameBytesForImportedDataFiles)
{
	// This file comes from the tool's own import of a DTD rather than from the helper, so the
	// round trip also covers a large record of real content.
	ASSERT_EQ(Run({"import-dtd", "--public-id", "-//W3C//DTD HTML 4.01 Transitional//EN",
		PathOf("html.Tag")}).exitCode, 0);
	ExpectRoundTrip(PathOf("html.Tag"));
	// A file with no resources at all must round-trip as well.
	ExpectRoundTrip(WriteResources("empty", {}));
}

TEST_F(BuildCommand, BuildThenDumpGivesTheSameJson)
{
	// As dump writes it, less "size", which dump derives from the bytes.
	std::string text = R"({
  "kind": "language data file",
  "resources": [
    {
      "type": "message",
      "id": 0,
      "name": "Quorin_language_data_file_descriptor",
      "record": {
        "what": 0,
        "fields": [
          {"name": "name", "type": "string", "values": ["Words"]},
          {"name": "case_sensitive", "type": "bool", "values": [true]},
          {"name": "version", "type": "float", "values": [1.1]},
          {"name": "editor_version", "type": "float", "values": [1.0]}
        ]
      }
    },
    {
      "type": "message",
      "id": 1,
      "name": "wordsets",
      "record": {
        "what": "wset",
        "fields": [
          {"name": "wordset", "type": "message", "values": [{"what": 0, "fields": [
            {"name": "wordset_identification", "type": "int32", "values": [0]},
            {"name": "word", "type": "string", "values": ["if", "else"]}
          ]}]}
        ]
      }
    }
  ]
})";
	Result build = Run({"build", Write("in.json", text), PathOf("out.Language")});
	ASSERT_EQ(build.exitCode, 0) << build.err;
	// The built file must also pass check, which shows that the JSON yields a data file and not
	// merely a container.
	EXPECT_EQ(Run({"check", PathOf("out.Language")}).exitCode, 0);
	Result dump = Run({"dump", PathOf("out.Language")});
	// ordered_json keeps members in the order written and compares them in that order, so a dump
	// that reorders members fails the last comparison.
	nlohmann::ordered_json got = nlohmann::ordered_json::parse(dump.out);
	for (nlohmann::ordered_json& resource : got["resources"]) {
		EXPECT_TRUE(resource["size"].is_number_unsigned());
		// Removed only after its type is checked, because the input text has no such member and
		// the comparison would otherwise fail.
		resource.erase("size");
	}
	EXPECT_EQ(got, nlohmann::ordered_json::parse(text));
}

// One faulty input. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores; expected is a part of the error message, not the whole of it.
struct BadInput {
	const char* name;
	const char* json;
	const char* expected;
};

class BuildErrors : public BuildCommand, public testing::WithParamInterface<BadInput> {};

// Exit code 1 alone would not show which fault was found, so the message must contain the expected
// place as well. The output path starts out absent, so a file there afterwards could only come
// from the failed build.
TEST_P(BuildErrors, NameThePlaceAndWriteNothing)
{
	std::string input = Write("in.json", GetParam().json);
	Result result = Run({"build", input, PathOf("out.Tag")});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_NE(result.err.find(GetParam().expected), std::string::npos) << result.err;
	EXPECT_FALSE(Exists("out.Tag"));
}

// Joins string literals at compile time, so the argument must itself be one or more literals. It
// lands in the field list of the single resource, which is why the expected places begin with
// /resources/0/record/fields.
#define RESOURCE(fields) \
	"{\"resources\": [{\"type\": \"message\", \"id\": 0, \"name\": \"d\", \"record\": " \
	"{\"what\": 0, \"fields\": [" fields "]}}]}"

INSTANTIATE_TEST_SUITE_P(Inputs, BuildErrors,
	testing::Values(
		BadInput{"syntax", "{\"resources\": [\n  {\"type\": }\n]}", "line 2, column 12"},
		BadInput{"truncated", "{\"resources\": [", "line 1, column 16"},
		BadInput{"not_an_object", "[]", "/: expected an object"},
		BadInput{"wrong_value_type", RESOURCE("{\"name\": \"n\", \"type\": \"string\", \"values\": [5]}"),
			"/resources/0/record/fields/0/values/0: expected a string"},
		BadInput{"out_of_range", RESOURCE("{\"name\": \"n\", \"type\": \"int8\", \"values\": [1, 300]}"),
			"/resources/0/record/fields/0/values/1: expected an integer from -128 to 127"},
		BadInput{"unknown_type", RESOURCE("{\"name\": \"n\", \"type\": \"text\", \"values\": [\"a\"]}"),
			"/resources/0/record/fields/0/type: not a type name"},
		BadInput{"no_values", RESOURCE("{\"name\": \"n\", \"type\": \"bool\", \"values\": []}"),
			"/resources/0/record/fields/0/values: expected an array of at least one value"},
		BadInput{"second_field", RESOURCE("{\"name\": \"n\", \"type\": \"bool\", \"values\": [true]},"
			"{\"name\": \"n\", \"type\": \"bool\", \"values\": [true]}"),
			"/resources/0/record/fields/1/name: a second field named \"n\""},
		BadInput{"bad_hex", "{\"resources\": [{\"type\": \"raw\", \"id\": 0, \"name\": null, "
			"\"hex\": \"abc\"}]}", "/resources/0/hex: expected an even number of hex digits"},
		BadInput{"second_resource", "{\"resources\": [{\"type\": \"raw\", \"id\": 0, \"name\": null},"
			"{\"type\": \"raw\", \"id\": 0, \"name\": \"x\"}]}",
			"/resources/1: a second resource of type raw and id 0"},
		BadInput{"id_too_large", "{\"resources\": [{\"type\": \"raw\", \"id\": 4294967296, "
			"\"name\": null}]}", "/resources/0/id: expected a 32-bit integer"},
		BadInput{"unknown_member", "{\"resources\": [], \"extra\": 1}", "/extra: unknown member"}),
	[](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

// The input is valid JSON of the wrong shape. A build that emptied the target before it had
// checked the input would lose the old content here.
TEST_F(BuildCommand, AFailedBuildLeavesAnExistingFileAsItWas)
{
	std::string existing = Write("out.Tag", "old content");
	Result result = Run({"build", Write("in.json", "{\"resources\": 3}"), existing});
	EXPECT_EQ(result.exitCode, 1);
	EXPECT_EQ(ReadAll(existing), "old content");
}

} // namespace
