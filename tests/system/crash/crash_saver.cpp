// Saves a large tag data file over and over, for the kill loop in kill_loop.py.
//
//   crash_saver emit A|B FILE   writes version A or B into a new FILE
//   crash_saver loop FILE       saves B, A, B, A ... into FILE until killed
//
// Each save goes the way the tag page's goes: open the file read-write, replace the descriptor
// (id 0) and the content record (id 1), Sync.
#include "tags/TagAttribute.h"
#include "tags/TagAttributeValue.h"
#include "tags/TagTemplate.h"

#include <app/Message.h>
#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTags = 1500;
constexpr int kAttributes = 16;
constexpr int kValues = 8;

std::vector<char> flattened(const BMessage& record)
{
	std::vector<char> bytes(static_cast<size_t>(record.FlattenedSize()));
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

// The two records of one version; the versions differ in every tag.
struct Version {
	std::vector<char> descriptor;
	std::vector<char> content;
};

Version make_version(char which)
{
	BMessage descriptor(0);
	descriptor.AddString("name", which == 'A' ? "Version A" : "Version B");
	descriptor.AddBool("case_sensitive", which == 'B');
	descriptor.AddString("doctype_name", "HTML");
	descriptor.AddString("doctype_version", "4.0");
	descriptor.AddString("doctype_DTD", "Transitional");
	descriptor.AddFloat("version", which == 'A' ? 1.0f : 2.0f);
	descriptor.AddFloat("editor_version", 1.0f);

	BMessage content(0);
	for (int t = 0; t < kTags; t++) {
		std::string name = std::string(1, which) + "tag" + std::to_string(t);
		TagTemplate tag(name.c_str());
		tag.SetType(static_cast<tag_type>(t % 3));
		tag.SetPairTag(t % 2 == 0);
		for (int a = 0; a < kAttributes; a++) {
			auto* attribute = new TagAttribute(("attr" + std::to_string(a)).c_str(), &tag);
			attribute->SetType(ATTRIBUTE_ENUMERATED);
			for (int v = 0; v < kValues; v++)
				attribute->AddValue(new TagAttributeValue(
					(name + "-" + std::to_string(a) + "-" + std::to_string(v)).c_str(),
					attribute));
			tag.AddAttribute(attribute);
		}
		BMessage record;
		tag.Archive(&record);
		content.AddMessage(tag.Name(), &record);
	}
	return Version{flattened(descriptor), flattened(content)};
}

bool save(const char* path, const Version& version, uint32 openMode)
{
	BFile file(path, openMode);
	if (file.InitCheck() != B_OK)
		return false;
	BResources resources(&file, false);
	if (resources.InitCheck() != B_OK)
		return false;
	resources.AddResource(B_MESSAGE_TYPE, 0, version.descriptor.data(),
		version.descriptor.size(), "Quorin_tag_data_file_descriptor");
	resources.AddResource(B_MESSAGE_TYPE, 1, version.content.data(), version.content.size(),
		"tags");
	return resources.Sync() == B_OK;
}

} // namespace

int main(int argc, char** argv)
{
	if (argc == 4 && std::strcmp(argv[1], "emit") == 0
		&& (std::strcmp(argv[2], "A") == 0 || std::strcmp(argv[2], "B") == 0)) {
		return save(argv[3], make_version(argv[2][0]), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE)
			? 0 : 1;
	}
	if (argc == 3 && std::strcmp(argv[1], "loop") == 0) {
		const Version versions[] = {make_version('B'), make_version('A')};
		// Tells the harness that the saves begin, so that kills land inside them.
		std::printf("ready\n");
		std::fflush(stdout);
		for (unsigned long i = 0;; i++) {
			if (!save(argv[2], versions[i % 2], B_READ_WRITE))
				return 1;
		}
	}
	std::fprintf(stderr, "usage: crash_saver emit A|B FILE | crash_saver loop FILE\n");
	return 2;
}
