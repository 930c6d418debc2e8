// Opens arbitrary bytes as a resource file. Whatever opens must answer consistently, take one
// more resource, survive a save into a real file and read back equal. Bytes that are sound
// but for their checksums are also followed through, with the checksums made right, so that
// the structure checks behind the checksums get fuzzed too.
#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"

#include <storage/File.h>
#include <storage/Resources.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using BPrivate::ResourceList;
using BPrivate::ResourcesAccess;

namespace {

struct Item {
	type_code type;
	int32 id;
	bool hasName;
	std::string name;
	std::string data;

	bool operator==(const Item& other) const
	{
		return type == other.type && id == other.id && hasName == other.hasName
			&& name == other.name && data == other.data;
	}
};

[[noreturn]] void Fail(const char* what)
{
	fprintf(stderr, "fuzz_resources_open: %s\n", what);
	abort();
}

std::vector<Item> ItemsOf(const ResourceList& list)
{
	std::vector<Item> items;
	for (const auto& item : list) {
		items.push_back({ item->type, item->id, item->hasName, item->name,
			std::string(item->data.begin(), item->data.end()) });
	}
	return items;
}

// Every resource through the public calls, checked against each other.
std::vector<Item> Walk(const BResources& resources)
{
	std::vector<Item> items;
	type_code type;
	int32 id;
	const char* name;
	size_t size;
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &size); i++) {
		size_t loaded = 0;
		const void* data = resources.LoadResource(type, id, &loaded);
		if (data == nullptr || loaded != size || !resources.HasResource(type, id))
			Fail("LoadResource by id disagrees with GetResourceInfo");
		const char* nameById = nullptr;
		size_t sizeById = 0;
		if (!resources.GetResourceInfo(type, id, &nameById, &sizeById) || nameById != name
			|| sizeById != size)
			Fail("GetResourceInfo by id disagrees");
		if (name != nullptr) {
			// By name the first of that type and name answers.
			int32 firstId = 0;
			if (!resources.GetResourceInfo(type, name, &firstId, nullptr))
				Fail("a named resource is not found by its name");
			bool earlier = false;
			for (const Item& seen : items)
				earlier = earlier || (seen.type == type && seen.hasName && seen.name == name);
			if (!earlier && firstId != id)
				Fail("lookup by name does not take the first match");
			if (resources.LoadResource(type, name, nullptr) == nullptr)
				Fail("LoadResource by name fails");
		}
		items.push_back({ type, id, name != nullptr, name != nullptr ? name : "",
			std::string(static_cast<const char*>(data), size) });
	}
	return items;
}

// A plain buffer, not a string: the exit handler that removes the directory runs after static
// objects are gone.
char gScratchDirectory[4096];

const char* ScratchDirectory()
{
	if (gScratchDirectory[0] == '\0') {
		// Memory-backed where there is one: a save syncs, and that should cost nothing.
		const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : getenv("TMPDIR");
		snprintf(gScratchDirectory, sizeof(gScratchDirectory), "%s/fuzz-resources-XXXXXX",
			base != nullptr ? base : "/tmp");
		if (mkdtemp(gScratchDirectory) == nullptr)
			Fail("mkdtemp");
		atexit([]() { rmdir(gScratchDirectory); });
	}
	return gScratchDirectory;
}

void WriteFile(const std::string& path, const void* bytes, size_t size)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0 || (size > 0 && write(fd, bytes, size) != ssize_t(size)) || close(fd) != 0)
		Fail("cannot write the scratch file");
}

// The image as a file: it must open as the same set, take one resource and save.
void RoundTripThroughFile(const void* image, size_t size, const std::vector<Item>& expected)
{
	const std::string path = std::string(ScratchDirectory()) + "/input";
	WriteFile(path, image, size);
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	if (resources.InitCheck() != B_OK)
		Fail("a valid image does not open from a file");
	if (Walk(resources) != expected)
		Fail("the file opens as another set than the memory image");

	// One more: appended, or in place of one with the same type and id.
	const std::string extra = "one more";
	const Item added = { 'FZZR', int32(expected.size()), true, "added", extra };
	std::vector<Item> after = expected;
	bool replaced = false;
	for (Item& item : after) {
		if (item.type == added.type && item.id == added.id) {
			item = added;
			replaced = true;
		}
	}
	if (!replaced)
		after.push_back(added);
	if (resources.AddResource(added.type, added.id, extra.data(), extra.size(), "added") != B_OK)
		Fail("AddResource fails");
	if (Walk(resources) != after)
		Fail("the set after AddResource is not the expected one");
	if (resources.Sync() != B_OK)
		Fail("Sync fails");
	BResources reread(path.c_str());
	if (reread.InitCheck() != B_OK || Walk(reread) != after)
		Fail("the saved file does not read back as saved");
	unlink(path.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BResources strict;
	status_t status = ResourcesAccess::SetToImage(&strict, data, size);
	ResourceList loose;
	bool structural = BPrivate::parse_resource_image(data, size, &loose, false) == B_OK;

	if (status == B_OK) {
		if (!structural)
			Fail("an image with good checksums fails the structure checks alone");
		std::vector<Item> items = Walk(strict);
		if (items != ItemsOf(ResourcesAccess::Items(strict)))
			Fail("the public calls disagree with what was read");
		// Writing what was read gives the same bytes; only the empty file, an empty set
		// too, is written as a header.
		std::vector<uint8> again;
		if (size > 0 && (BPrivate::build_resource_image(ResourcesAccess::Items(strict), &again) != B_OK
				|| again.size() != size || memcmp(again.data(), data, size) != 0))
			Fail("writing what was read does not give the same bytes");
		RoundTripThroughFile(data, size, items);
	} else if (structural) {
		std::vector<uint8> image;
		if (BPrivate::build_resource_image(loose, &image) != B_OK)
			Fail("a structurally sound set cannot be written");
		BResources resealed;
		if (ResourcesAccess::SetToImage(&resealed, image.data(), image.size()) != B_OK)
			Fail("an image written by us does not open");
		std::vector<Item> items = Walk(resealed);
		if (items != ItemsOf(loose))
			Fail("the written image reads back as another set");
		RoundTripThroughFile(image.data(), image.size(), items);
	}
	return 0;
}
