// build: the data file that dump printed, from its JSON. It is dump's exact inverse: the
// resources in their order with their types, ids and names, each record field for field.
// "kind" and "size" are what dump derives from the rest; they are checked for their type
// and otherwise not needed. Nothing is written unless the whole document is sound.
#include "tools/Commands.h"
#include "tools/RecordFromJson.h"

#include "import/DataFileWriter.h"

#include <support/TypeConstants.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace datafile {

namespace {

// The place is a path into the JSON document, so a message reads like "/resources/2/id: expected a
// 32-bit integer".
std::string At(const std::string& place, const std::string& what)
{
	return place + ": " + what;
}

// Fills resource and returns an empty string, or returns the first mistake found, in which case
// resource may be half filled. Each value is tested for presence and type before it is read:
// operator[] on a const json must not be given a missing key, and get throws a type_error that
// Build does not catch.
std::string ResourceFromJson(const json& value, const std::string& place,
	DataFileWriter::Resource* resource)
{
	if (!value.is_object())
		return At(place, "expected a resource: {\"type\": ..., \"id\": ..., \"name\": ..., ...}");
	// Unknown members are refused rather than ignored, so a misspelt optional member such as
	// "recrod" cannot turn into a resource without bytes.
	for (const auto& [key, unused] : value.items()) {
		if (key != "type" && key != "id" && key != "name" && key != "size" && key != "record"
			&& key != "hex")
			return At(place + "/" + key, "unknown member of a resource");
	}
	if (!value.contains("type") || !value["type"].is_string()
		|| !TypeFromName(value["type"].get<std::string>(), &resource->type))
		return At(place + "/type", "expected a type name");
	if (!value.contains("id") || !value["id"].is_number_integer()
		|| value["id"].get<int64>() < INT32_MIN || value["id"].get<int64>() > INT32_MAX)
		return At(place + "/id", "expected a 32-bit integer");
	resource->id = static_cast<int32>(value["id"].get<int64>());
	if (!value.contains("name") || !(value["name"].is_string() || value["name"].is_null()))
		return At(place + "/name", "expected a string or null");
	// Null and "" are different names: null leaves the resource unnamed, "" gives it an empty
	// name. Dump writes them apart in the same way.
	resource->named = value["name"].is_string();
	resource->name = resource->named ? value["name"].get<std::string>() : std::string();
	// Dump reads names as zero-terminated strings, so whatever followed a NUL would be lost there.
	if (resource->name.find('\0') != std::string::npos)
		return At(place + "/name", "a name cannot hold a NUL character");
	if (value.contains("size") && !value["size"].is_number_unsigned())
		return At(place + "/size", "expected a number of bytes");

	if (value.contains("record") && value.contains("hex"))
		return At(place, "a resource holds a record or hex bytes, not both");
	// With neither member the bytes stay empty. Hex is accepted for the message type too, because
	// Dump falls back to it when the bytes of a message do not unflatten.
	if (value.contains("record")) {
		if (resource->type != B_MESSAGE_TYPE)
			return At(place + "/record", "only a resource of type message holds a record");
		BMessage record;
		std::string error = RecordFromJson(value["record"], place + "/record", &record);
		if (!error.empty())
			return error;
		// Flatten writes into a buffer it is given, so the bytes get their full size first.
		resource->bytes.assign(static_cast<size_t>(record.FlattenedSize()), '\0');
		record.Flatten(resource->bytes.data(), static_cast<ssize_t>(resource->bytes.size()));
	} else if (value.contains("hex")) {
		if (!value["hex"].is_string() || !BytesFromHex(value["hex"].get<std::string>(),
				&resource->bytes))
			return At(place + "/hex", "expected an even number of hex digits");
	}
	return std::string();
}

// Appends to list as it goes, so after an error the list may hold the resources before the faulty
// one; the caller must look at the returned string first.
std::string ResourcesFromJson(const json& document, std::vector<DataFileWriter::Resource>* list)
{
	if (!document.is_object())
		return At("/", "expected an object with \"resources\"");
	for (const auto& [key, unused] : document.items()) {
		if (key != "kind" && key != "resources")
			return At("/" + key, "unknown member");
	}
	if (document.contains("kind") && !document["kind"].is_string())
		return At("/kind", "expected a string");
	if (!document.contains("resources") || !document["resources"].is_array())
		return At("/resources", "expected an array of resources");

	// Type and id together identify a resource: the same id under two types is accepted, the same
	// pair twice is not.
	std::set<std::pair<type_code, int32>> seen;
	const json& resources = document["resources"];
	for (size_t i = 0; i < resources.size(); i++) {
		std::string place = "/resources/" + std::to_string(i);
		DataFileWriter::Resource resource;
		std::string error = ResourceFromJson(resources[i], place, &resource);
		if (!error.empty())
			return error;
		if (!seen.emplace(resource.type, resource.id).second)
			return At(place, "a second resource of type " + TypeName(resource.type) + " and id "
				+ std::to_string(resource.id));
		list->push_back(std::move(resource));
	}
	return std::string();
}

} // namespace

// Takes only the arguments after the subcommand's name, so argv[0] is the JSON file and argv[1]
// the output. Returns 2 for wrong usage, 1 for a failure and 0 on success.
int Build(int argc, char** argv)
{
	if (argc != 2) {
		fputs("usage: quorin-datafile build FILE.json OUT\n", stderr);
		return 2;
	}
	std::ifstream in(argv[0], std::ios::binary);
	if (!in) {
		fprintf(stderr, "quorin-datafile: %s: cannot open\n", argv[0]);
		return 1;
	}
	std::stringstream text;
	text << in.rdbuf();
	json document;
	try {
		document = json::parse(text.str());
	} catch (const json::parse_error& error) {
		// nlohmann's message gives the line and column.
		std::string what = error.what();
		// The message starts with a bracketed exception name, such as
		// "[json.exception.parse_error.101] "; the text after the first "] " is what the user
		// needs.
		size_t start = what.find("] ");
		fprintf(stderr, "quorin-datafile: %s: %s\n", argv[0],
			(start == std::string::npos ? what : what.substr(start + 2)).c_str());
		return 1;
	}
	std::vector<DataFileWriter::Resource> resources;
	std::string error = ResourcesFromJson(document, &resources);
	// The output path is first touched here, after the whole document has been converted without
	// an error.
	if (error.empty())
		error = DataFileWriter::Write(argv[1], resources);
	if (!error.empty()) {
		fprintf(stderr, "quorin-datafile: %s: %s\n", argv[0], error.c_str());
		return 1;
	}
	return 0;
}

} // namespace datafile
