// Writes flattened records made by our own code into the given folders, as seed inputs for the
// message fuzzers: usage make_message_seeds DIR...
#include <app/Message.h>
#include <storage/EntryRef.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The values v0, v1 and so on share the name "value", so a count of 3 gives one field with three
// strings, not three fields.
BMessage Attribute(const char* name, int32 type, int values)
{
	BMessage attribute;
	attribute.AddString("name", name);
	attribute.AddInt32("type", type);
	for (int i = 0; i < values; i++)
		attribute.AddString("value", ("v" + std::to_string(i)).c_str());
	return attribute;
}

BMessage Tag(const char* name, int attributes)
{
	BMessage tag;
	tag.AddString("name", name);
	tag.AddBool("pair_tag", true);
	tag.AddInt32("type", 1);
	for (int i = 0; i < attributes; i++) {
		// Types cycle through 0 to 3 and value counts through 1 to 3. With three attributes, a0
		// has type 0 and one value, a1 type 1 and two, a2 type 2 and three.
		BMessage attribute = Attribute(("a" + std::to_string(i)).c_str(), i % 4, i % 3 + 1);
		tag.AddMessage("attribute", &attribute);
	}
	return tag;
}

std::vector<std::pair<std::string, BMessage>> Seeds()
{
	std::vector<std::pair<std::string, BMessage>> seeds;
	seeds.emplace_back("empty", BMessage());
	// Only a what code and no fields, beside the record above that has neither.
	seeds.emplace_back("command", BMessage('ntag'));

	BMessage descriptor;
	descriptor.AddString("name", "Markup");
	descriptor.AddBool("case_sensitive", false);
	descriptor.AddString("doctype_name", "markup");
	descriptor.AddString("doctype_version", "-//Example//DTD Markup 1.0//EN");
	descriptor.AddString("doctype_DTD", "markup.dtd");
	descriptor.AddFloat("version", 1.0f);
	descriptor.AddFloat("editor_version", 1.0f);
	seeds.emplace_back("tag_descriptor", descriptor);

	BMessage tags;
	// The repeated "p" puts two records under one name, so the seed has four tags in three fields.
	const char* names[] = {"p", "table", "td", "p"};
	for (const char* name : names) {
		BMessage tag = Tag(name, 3);
		tags.AddMessage(name, &tag);
	}
	seeds.emplace_back("tags", tags);

	BMessage wordSets;
	for (int32 set = 0; set < 3; set++) {
		BMessage wordSet;
		wordSet.AddInt32("wordset_identification", set);
		wordSet.AddString("word", "if");
		// The last two bytes are one UTF-8 character, so the field mixes plain ASCII with a
		// multibyte word.
		wordSet.AddString("word", "caf\xc3\xa9");
		wordSets.AddMessage("wordset", &wordSet);
	}
	seeds.emplace_back("wordsets", wordSets);

	BMessage every('ever');
	every.AddString("string", "");
	every.AddBool("bool", true);
	every.AddInt8("int8", -8);
	every.AddInt16("int16", -16);
	every.AddInt32("int32", -32);
	every.AddInt64("int64", -64);
	// NaN is unequal even to itself, so a comparison with == could not confirm that this field
	// survived.
	every.AddFloat("float", std::nanf(""));
	every.AddDouble("double", -INFINITY);
	every.AddPoint("point", BPoint(1, 2));
	every.AddRect("rect", BRect(1, 2, 3, 4));
	// A fixed address keeps the seed the same from run to run.
	every.AddPointer("pointer", reinterpret_cast<const void*>(uintptr_t(0x1000)));
	entry_ref ref("/home", "file.Tag");
	entry_ref noDirectory(nullptr, "name");
	every.AddRef("ref", &ref);
	// The second value of the same field has no directory, so one field holds refs of both kinds.
	every.AddRef("ref", &noDirectory);
	// The length is given because the data starts with a zero byte; 3 also leaves out the
	// terminator that the literal adds.
	every.AddData("opaque", 'OPAQ', "\0\1\2", 3);
	BMessage nested = Tag("nested", 1);
	every.AddMessage("message", &nested);
	seeds.emplace_back("every_type", every);

	BMessage drop('SMPL');
	entry_ref dropped("/tmp", "dropped.Language");
	drop.AddRef("refs", &dropped);
	drop.AddInt32("buttons", 1);
	drop.AddPoint("where", BPoint(10, 20));
	seeds.emplace_back("drop", drop);

	BMessage many;
	// Two ways of being large: 40 names with one value each, then one name with 20 values, 41
	// fields in all.
	for (int i = 0; i < 40; i++)
		many.AddInt32(("n" + std::to_string(i)).c_str(), i);
	for (int i = 0; i < 20; i++)
		many.AddString("word", std::to_string(i).c_str());
	seeds.emplace_back("many_fields", many);

	BMessage deep;
	deep.AddInt32("depth", 0);
	// Each pass wraps the record built so far in a new one, so "depth" ends up beneath eight
	// "inner" levels. That is deeper than ReadEverything in fuzz_message_unflatten.cpp descends,
	// as it stops going further at depth 4.
	for (int level = 0; level < 8; level++) {
		BMessage outer;
		outer.AddMessage("inner", &deep);
		deep = std::move(outer);
	}
	seeds.emplace_back("deep", deep);
	return seeds;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: %s DIR...\n", argv[0]);
		return 2;
	}
	for (const auto& [name, record] : Seeds()) {
		ssize_t size = record.FlattenedSize();
		std::vector<char> bytes(static_cast<size_t>(size));
		if (size < 0 || record.Flatten(bytes.data(), size) != B_OK) {
			fprintf(stderr, "cannot flatten %s\n", name.c_str());
			return 1;
		}
		// Each record is flattened once and the same bytes go to every folder. The folders must
		// already exist, since fopen creates only the file; a failure ends the run and leaves the
		// seeds written so far.
		for (int i = 1; i < argc; i++) {
			std::string path = std::string(argv[i]) + "/seed_" + name;
			FILE* file = fopen(path.c_str(), "wb");
			if (file == nullptr || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
				fprintf(stderr, "cannot write %s\n", path.c_str());
				return 1;
			}
			fclose(file);
		}
	}
	return 0;
}
