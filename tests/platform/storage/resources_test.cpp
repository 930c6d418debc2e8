// Resources through their public interface, on real files.
#include "tests/platform/storage/StorageTestSupport.h"

#include <storage/Entry.h>
#include <storage/File.h>
#include <storage/Resources.h>

#include <cstring>
#include <fstream>

using storage_test::AddAll;
using storage_test::Contents;
using storage_test::ReadBytes;
using storage_test::Resource;
using storage_test::SampleResources;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

const uint32 kSaveAs = B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE;

class ResourceFile : public ::testing::Test {
protected:
	std::string Save(const char* name, const std::vector<Resource>& items)
	{
		std::string path = fScratch / name;
		BFile file(path.c_str(), kSaveAs);
		BResources resources(&file);
		EXPECT_EQ(resources.InitCheck(), B_OK);
		EXPECT_EQ(AddAll(&resources, items), B_OK);
		EXPECT_EQ(resources.Sync(), B_OK);
		return path;
	}

	ScratchDir fScratch;
};

TEST_F(ResourceFile, RoundTrip)
{
	std::string path = Save("f.Tag", SampleResources());
	BFile file(path.c_str(), B_READ_ONLY);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(Contents(resources), SampleResources());

	// The path and ref forms read the same thing.
	EXPECT_EQ(Contents(BResources(path.c_str())), SampleResources());
	entry_ref ref(fScratch.Path().c_str(), "f.Tag");
	EXPECT_EQ(Contents(BResources(&ref)), SampleResources());
}

TEST_F(ResourceFile, ReadDataStaysWhileOtherResourcesChange)
{
	// Resources read from a file refer to the bytes as read; replacing, removing or adding
	// others, replacing one with its own bytes, and syncing leave every pointer handed out
	// valid and its bytes unchanged.
	std::string path = Save("f", { { 'ICON', 5, std::string("icon"), "pixels" },
		{ 'MSGG', 0, std::string("d"), "descriptor" },
		{ 'MSGG', 1, std::string("tags"), "the tags" } });
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	size_t iconSize = 0;
	const char* icon = static_cast<const char*>(resources.LoadResource('ICON', 5, &iconSize));
	size_t tagsSize = 0;
	const char* tags = static_cast<const char*>(resources.LoadResource('MSGG', "tags", &tagsSize));
	ASSERT_NE(icon, nullptr);
	ASSERT_NE(tags, nullptr);

	ASSERT_EQ(resources.AddResource('MSGG', 0, "new", 3, "d"), B_OK);
	ASSERT_EQ(resources.AddResource('MSGG', 1, tags + 4, tagsSize - 4, "tags"), B_OK);
	ASSERT_EQ(resources.AddResource('TEXT', 2, "more", 4), B_OK);
	EXPECT_EQ(std::string(icon, iconSize), "pixels");
	ASSERT_EQ(resources.Sync(), B_OK);
	EXPECT_EQ(std::string(icon, iconSize), "pixels");
	EXPECT_EQ(resources.LoadResource('ICON', 5, &iconSize), icon);

	const std::vector<Resource> expected = {
		{ 'ICON', 5, std::string("icon"), "pixels" },
		{ 'MSGG', 0, std::string("d"), "new" },
		{ 'MSGG', 1, std::string("tags"), "tags" },
		{ 'TEXT', 2, std::nullopt, "more" },
	};
	EXPECT_EQ(Contents(resources), expected);
	EXPECT_EQ(Contents(BResources(path.c_str())), expected);
}

TEST_F(ResourceFile, EmptyFileIsAnEmptySet)
{
	std::string path = fScratch / "empty";
	WriteBytes(path, "");
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_TRUE(Contents(resources).empty());
	EXPECT_FALSE(resources.GetResourceInfo(0, nullptr, nullptr, nullptr, nullptr));

	// Synced without changes it becomes a valid file with no resources.
	ASSERT_EQ(resources.Sync(), B_OK);
	EXPECT_FALSE(ReadBytes(path).empty());
	BResources again(path.c_str());
	EXPECT_EQ(again.InitCheck(), B_OK);
	EXPECT_TRUE(Contents(again).empty());
}

TEST_F(ResourceFile, ReplacingKeepsOrderAndOtherResources)
{
	// Another program's resource must survive our saves.
	std::string path = Save("f", { { 'ICON', 5, std::string("icon"), "pixels" },
		{ 'MSGG', 0, std::string("d"), "old descriptor" } });
	for (int round = 0; round < 2; round++) {
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		std::string descriptor = "descriptor " + std::to_string(round);
		ASSERT_EQ(resources.AddResource('MSGG', 0, descriptor.data(), descriptor.size(), "d"), B_OK);
		ASSERT_EQ(resources.AddResource('MSGG', 1, "tags", 4, "tags"), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
	}
	const std::vector<Resource> expected = {
		{ 'ICON', 5, std::string("icon"), "pixels" },
		{ 'MSGG', 0, std::string("d"), "descriptor 1" },
		{ 'MSGG', 1, std::string("tags"), "tags" },
	};
	EXPECT_EQ(Contents(BResources(path.c_str())), expected);
}

TEST_F(ResourceFile, AddReplaceRemoveInMemory)
{
	BResources resources;
	EXPECT_EQ(resources.InitCheck(), B_NO_INIT);
	EXPECT_EQ(resources.AddResource('MSGG', 0, "x", 1), B_NO_INIT);

	std::string path = fScratch / "f";
	BFile file(path.c_str(), kSaveAs);
	ASSERT_EQ(resources.SetTo(&file), B_OK);
	ASSERT_EQ(resources.AddResource('MSGG', 0, "first", 5, "name"), B_OK);
	ASSERT_EQ(resources.AddResource('MSGG', 1, "second", 6, "name"), B_OK);
	ASSERT_EQ(resources.AddResource('ICON', 0, "icon", 4, "name"), B_OK);
	EXPECT_EQ(resources.AddResource('ICON', 1, nullptr, 3), B_BAD_VALUE);

	// Data stays where it is while other resources come and go.
	size_t size = 0;
	const void* first = resources.LoadResource('MSGG', 0, &size);
	const char* firstName = nullptr;
	ASSERT_TRUE(resources.GetResourceInfo('MSGG', int32(0), &firstName, &size));
	for (int32 id = 100; id < 200; id++)
		ASSERT_EQ(resources.AddResource('FILL', id, "f", 1), B_OK);
	EXPECT_EQ(resources.LoadResource('MSGG', 0, &size), first);
	EXPECT_EQ(memcmp(first, "first", 5), 0);
	EXPECT_STREQ(firstName, "name");

	// Same type and id: replaced, even from its own bytes.
	ASSERT_EQ(resources.AddResource('MSGG', 1, resources.LoadResource('MSGG', 1, &size), 3,
		nullptr), B_OK);
	const void* replaced = resources.LoadResource('MSGG', 1, &size);
	ASSERT_NE(replaced, nullptr);
	EXPECT_EQ(std::string(static_cast<const char*>(replaced), size), "sec");
	const char* name = "unchanged";
	ASSERT_TRUE(resources.GetResourceInfo('MSGG', int32(1), &name, &size));
	EXPECT_EQ(name, nullptr);

	// Lookup by name is per type and takes the first match.
	int32 id = -1;
	ASSERT_TRUE(resources.GetResourceInfo('MSGG', "name", &id, &size));
	EXPECT_EQ(id, 0);
	ASSERT_TRUE(resources.GetResourceInfo('ICON', "name", &id, &size));
	EXPECT_EQ(id, 0);
	EXPECT_EQ(size, 4u);
	EXPECT_TRUE(resources.HasResource('ICON', "name"));
	EXPECT_FALSE(resources.HasResource('RAWT', "name"));
	EXPECT_FALSE(resources.HasResource('MSGG', static_cast<const char*>(nullptr)));
	EXPECT_EQ(resources.LoadResource('MSGG', "missing", &size), nullptr);

	// By type and index.
	ASSERT_TRUE(resources.GetResourceInfo('MSGG', int32(1), &id, &name, &size));
	EXPECT_EQ(id, 1);
	EXPECT_FALSE(resources.GetResourceInfo('MSGG', int32(2), &id, &name, &size));
	EXPECT_FALSE(resources.GetResourceInfo(-1, nullptr, nullptr, nullptr, nullptr));

	EXPECT_EQ(resources.RemoveResource('MSGG', 0), B_OK);
	EXPECT_FALSE(resources.HasResource('MSGG', 0));
	EXPECT_EQ(resources.RemoveResource('MSGG', 0), B_BAD_VALUE);
	// Id 1 lost its name when it was replaced, so no 'MSGG' is called that any more.
	EXPECT_FALSE(resources.GetResourceInfo('MSGG', "name", &id, &size));
}

TEST_F(ResourceFile, EmptyDataIsNotMissingData)
{
	BResources resources;
	std::string path = fScratch / "f";
	BFile file(path.c_str(), kSaveAs);
	ASSERT_EQ(resources.SetTo(&file), B_OK);
	ASSERT_EQ(resources.AddResource('RAWT', 1, nullptr, 0, ""), B_OK);
	size_t size = 99;
	EXPECT_NE(resources.LoadResource('RAWT', 1, &size), nullptr);
	EXPECT_EQ(size, 0u);
	EXPECT_NE(resources.LoadResource('RAWT', "", &size), nullptr);
	EXPECT_EQ(resources.LoadResource('RAWT', 2, &size), nullptr);
}

TEST_F(ResourceFile, ForeignFileIsRefusedAndNeverWritten)
{
	const std::string foreign = "just some text, not a resource file\n";
	std::string path = fScratch / "foreign.txt";
	WriteBytes(path, foreign);
	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	EXPECT_EQ(resources.InitCheck(), B_BAD_DATA);
	EXPECT_EQ(resources.AddResource('MSGG', 0, "x", 1, "d"), B_BAD_DATA);
	EXPECT_EQ(resources.RemoveResource('MSGG', 0), B_BAD_DATA);
	EXPECT_EQ(resources.Sync(), B_BAD_DATA);
	EXPECT_EQ(resources.LoadResource('MSGG', 0, nullptr), nullptr);
	EXPECT_EQ(ReadBytes(path), foreign);
	EXPECT_EQ(BResources(path.c_str()).InitCheck(), B_BAD_DATA);
	EXPECT_EQ(storage_test::Listing(fScratch.Path()), std::set<std::string>{ "foreign.txt" });
}

TEST_F(ResourceFile, ClobberStartsEmptyAndReplacesAtSync)
{
	std::string foreignPath = fScratch / "foreign";
	WriteBytes(foreignPath, "not resources");
	std::string validPath = Save("valid", SampleResources());
	std::string validBytes = ReadBytes(validPath);

	for (const std::string& path : { foreignPath, validPath }) {
		SCOPED_TRACE(path);
		BFile file(path.c_str(), B_READ_WRITE);
		BResources resources(&file, true);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		EXPECT_TRUE(Contents(resources).empty());
		ASSERT_EQ(resources.AddResource('MSGG', 0, "new", 3, "d"), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
		const std::vector<Resource> expected = { { 'MSGG', 0, std::string("d"), "new" } };
		EXPECT_EQ(Contents(BResources(path.c_str())), expected);
	}

	// The path form with clobber creates a missing file; without, it does not.
	std::string created = fScratch / "created";
	EXPECT_EQ(BResources(created.c_str()).InitCheck(), B_ENTRY_NOT_FOUND);
	BResources fresh(created.c_str(), true);
	ASSERT_EQ(fresh.InitCheck(), B_OK);
	ASSERT_EQ(fresh.Sync(), B_OK);
	EXPECT_EQ(BResources(created.c_str()).InitCheck(), B_OK);
}

TEST_F(ResourceFile, DestructorDropsUnsyncedChanges)
{
	std::string path = Save("f", SampleResources());
	std::string before = ReadBytes(path);
	{
		BResources resources(path.c_str());
		ASSERT_EQ(resources.AddResource('MSGG', 9, "lost", 4), B_OK);
		ASSERT_EQ(resources.RemoveResource('MSGG', 0), B_OK);
	}
	EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(ResourceFile, AccessModeOfTheFile)
{
	std::string path = Save("f", SampleResources());
	std::string before = ReadBytes(path);

	BFile readOnly(path.c_str(), B_READ_ONLY);
	BResources reading(&readOnly);
	ASSERT_EQ(reading.InitCheck(), B_OK);
	EXPECT_EQ(Contents(reading), SampleResources());
	ASSERT_EQ(reading.AddResource('MSGG', 7, "x", 1), B_OK);
	EXPECT_EQ(reading.Sync(), B_PERMISSION_DENIED);
	EXPECT_EQ(ReadBytes(path), before);

	BFile writeOnly(path.c_str(), B_WRITE_ONLY);
	EXPECT_EQ(BResources(&writeOnly).InitCheck(), B_PERMISSION_DENIED);
	BResources overwrite(&writeOnly, true);
	ASSERT_EQ(overwrite.InitCheck(), B_OK);
	ASSERT_EQ(overwrite.Sync(), B_OK);
	EXPECT_TRUE(Contents(BResources(path.c_str())).empty());

	BFile unset;
	EXPECT_EQ(BResources(&unset).InitCheck(), B_NO_INIT);
	EXPECT_EQ(BResources(static_cast<const BFile*>(nullptr)).InitCheck(), B_BAD_VALUE);
}

TEST_F(ResourceFile, ReadsFromTheStartWhateverThePosition)
{
	std::string path = Save("f", SampleResources());
	BFile file(path.c_str(), B_READ_WRITE);
	ASSERT_EQ(file.Seek(0, SEEK_END), off_t(ReadBytes(path).size()));
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	EXPECT_EQ(Contents(resources), SampleResources());
}


TEST_F(ResourceFile, ReadingStopsAtTheHeaderWhenItCannotBeAResourceFileOfThatSize)
{
	// The header is read first; only one that declares the file's real size, within the
	// ceiling, lets the rest be read. Each is refused at once and costs next to nothing.
	using storage_test::ResourceHeader;
	using storage_test::WriteSparse;
	const off_t kTwoGigabytes = off_t(2) << 30;
	const long kGrowthKilobytes = 64 * 1024;
	struct Case {
		const char* what;
		std::string path;
		status_t status;
	};
	// A sound file of 40 MiB with one byte of its data changed: its checksum fails late.
	const std::string large(40 << 20, 'w');
	const std::string damaged = Save("damaged", {{'MSGG', 1, std::string("tags"), large}});
	{
		std::fstream out(damaged, std::ios::in | std::ios::out | std::ios::binary);
		out.seekp(-100, std::ios::end);
		out.put('x');
	}
	const std::vector<Case> cases = {
		{"2 GB of zeros", WriteSparse(fScratch / "zeros", "", kTwoGigabytes), B_BAD_DATA},
		{"100 MiB behind a sound header whose checksum fails", WriteSparse(fScratch / "unsound",
			ResourceHeader(0, 0, 100 << 20), 100 << 20), B_BAD_DATA},
		{"40 MiB of data whose checksum fails", damaged, B_BAD_DATA},
		{"2 GB declared by its header", WriteSparse(fScratch / "large",
			ResourceHeader(1, 0, kTwoGigabytes), kTwoGigabytes), B_FILE_TOO_LARGE},
		{"one byte above the ceiling", WriteSparse(fScratch / "above",
			ResourceHeader(1, 0, B_RESOURCES_MAX_FILE_SIZE + 1), B_RESOURCES_MAX_FILE_SIZE + 1),
			B_FILE_TOO_LARGE},
		{"a size far above the file's", WriteSparse(fScratch / "claims",
			ResourceHeader(0, 0, uint64_t(1) << 62), 4096), B_BAD_DATA},
		{"counts far above the file's", WriteSparse(fScratch / "counts",
			ResourceHeader(0xffffffff, 0xffffffff, 4096), 4096), B_BAD_DATA},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		int code = storage_test::RunInChild([&]() {
			long before = storage_test::ProcessKilobytes("VmRSS:");
			BFile file(c.path.c_str(), B_READ_ONLY);
			BResources resources(&file);
			long growth = storage_test::ProcessKilobytes("VmHWM:") - before;
			printf("%s: grew by %ld KiB\n", c.what, growth);
			fflush(stdout);
			if (resources.InitCheck() != c.status)
				return 1;
			return growth < kGrowthKilobytes ? 0 : 2;
		}, 5);
		EXPECT_EQ(code, 0) << (code == 1 ? "another status" : code == 2 ? "grew too much"
			: "took too long");
	}

	// The same file undamaged reads.
	const std::string sound = Save("sound", {{'MSGG', 1, std::string("tags"), large}});
	BFile soundFile(sound.c_str(), B_READ_ONLY);
	BResources soundResources(&soundFile);
	ASSERT_EQ(soundResources.InitCheck(), B_OK);
	size_t soundSize = 0;
	EXPECT_NE(soundResources.LoadResource('MSGG', "tags", &soundSize), nullptr);
	EXPECT_EQ(soundSize, large.size());

	// The ceiling itself is read (and refused here for its content).
	std::string atCeiling = WriteSparse(fScratch / "ceiling",
		ResourceHeader(0, 0, B_RESOURCES_MAX_FILE_SIZE), B_RESOURCES_MAX_FILE_SIZE);
	BFile file(atCeiling.c_str(), B_READ_ONLY);
	EXPECT_EQ(BResources(&file).InitCheck(), B_BAD_DATA);
}

} // namespace
