// The resource file layout, and what a damaged or hostile file does: it is refused, never
// read past its end, never the cause of an allocation larger than itself.
#include "tests/platform/storage/StorageTestSupport.h"

#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"

#include <storage/File.h>

#include <algorithm>
#include <functional>
#include <zlib.h>

using BPrivate::ResourceItem;
using BPrivate::ResourceList;
using BPrivate::ResourcesAccess;
using storage_test::AddAll;
using storage_test::Contents;
using storage_test::Resource;

namespace {

void Put32(std::string* out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		*out += char(value >> (8 * i));
}

void Put64(std::string* out, uint64 value)
{
	Put32(out, uint32(value));
	Put32(out, uint32(value >> 32));
}

uint32 Get32(const std::string& image, size_t offset)
{
	uint32 value = 0;
	for (int i = 3; i >= 0; i--)
		value = value << 8 | uint8(image[offset + size_t(i)]);
	return value;
}

void Set32(std::string* image, size_t offset, uint32 value)
{
	for (int i = 0; i < 4; i++)
		(*image)[offset + size_t(i)] = char(value >> (8 * i));
}

void Set64(std::string* image, size_t offset, uint64 value)
{
	Set32(image, offset, uint32(value));
	Set32(image, offset + 4, uint32(value >> 32));
}

uint32 Crc(const std::string& bytes)
{
	return uint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Header checksum: the first 28 header bytes, then the table and the name block.
void Reseal(std::string* image)
{
	uint32 count = Get32(*image, 12);
	uint32 namesSize = Get32(*image, 16);
	std::string covered = image->substr(0, 28) + image->substr(32, 32 * size_t(count) + namesSize);
	Set32(image, 28, Crc(covered));
}

std::string ImageOf(const std::vector<Resource>& items)
{
	BResources resources;
	ResourcesAccess::SetToImage(&resources, nullptr, 0);
	EXPECT_EQ(AddAll(&resources, items), B_OK);
	std::vector<uint8> image;
	EXPECT_EQ(BPrivate::build_resource_image(ResourcesAccess::Items(resources), &image), B_OK);
	return std::string(image.begin(), image.end());
}

status_t Parse(const std::string& image, size_t length = std::string::npos)
{
	ResourceList items;
	return BPrivate::parse_resource_image(reinterpret_cast<const uint8*>(image.data()),
		std::min(length, image.size()), &items);
}

// Three resources: two named, one not, with data of 3, 0 and 5 bytes.
const std::vector<Resource> kSmall = {
	{ 'MSGG', 0, std::string("ab"), "xyz" },
	{ 'ICON', -1, std::nullopt, "" },
	{ 'MSGG', 1, std::string("c"), "hello" },
};
// Offsets in the image of kSmall.
const size_t kTable = 32;
const size_t kNames = kTable + 3 * 32;  // "ab\0c\0"
const size_t kData = kNames + 5;

TEST(ResourceFormat, LayoutIsTheDocumentedOne)
{
	std::string expected;
	expected += std::string("\x89QRS\r\n\x1a\n", 8);
	Put32(&expected, 1);  // version
	Put32(&expected, 3);  // resources
	Put32(&expected, 5);  // name block
	Put64(&expected, kData + 8);  // file size
	Put32(&expected, 0);  // header checksum, filled in below
	// type, id, name offset, data checksum, data offset, data size
	Put32(&expected, 'MSGG'); Put32(&expected, 0); Put32(&expected, 0);
	Put32(&expected, Crc("xyz")); Put64(&expected, kData); Put64(&expected, 3);
	Put32(&expected, 'ICON'); Put32(&expected, 0xffffffff); Put32(&expected, 0xffffffff);
	Put32(&expected, 0); Put64(&expected, kData + 3); Put64(&expected, 0);
	Put32(&expected, 'MSGG'); Put32(&expected, 1); Put32(&expected, 3);
	Put32(&expected, Crc("hello")); Put64(&expected, kData + 3); Put64(&expected, 5);
	expected += std::string("ab\0c\0", 5);
	expected += "xyzhello";
	Reseal(&expected);
	ASSERT_EQ(expected.size(), kData + 8);
	EXPECT_EQ(ImageOf(kSmall), expected);

	BResources resources;
	ASSERT_EQ(ResourcesAccess::SetToImage(&resources, expected.data(), expected.size()), B_OK);
	EXPECT_EQ(Contents(resources), kSmall);
}

TEST(ResourceFormat, EveryTruncationFails)
{
	std::string image = ImageOf(storage_test::SampleResources());
	ASSERT_EQ(Parse(image), B_OK);
	for (size_t length = 1; length < image.size(); length++)
		ASSERT_EQ(Parse(image, length), B_BAD_DATA) << "length " << length;

	// Also when the header is made to agree with the shorter size, so that the table and
	// data checks must catch it.
	std::vector<Resource> sample = storage_test::SampleResources();
	sample.pop_back();  // the large one, which only makes this slow
	const std::string small = ImageOf(sample);
	const size_t tableEnd = 32 + 32 * size_t(Get32(small, 12)) + Get32(small, 16);
	for (size_t length = 32; length < small.size(); length++) {
		std::string cut = small.substr(0, length);
		Set64(&cut, 20, length);
		if (length >= tableEnd)
			Reseal(&cut);
		ASSERT_EQ(Parse(cut), B_BAD_DATA) << "length " << length;
	}

	// The same through a file.
	storage_test::ScratchDir scratch;
	std::string path = scratch / "cut";
	for (size_t length : { size_t(1), size_t(31), size_t(32), kNames, image.size() - 1 }) {
		storage_test::WriteBytes(path, image.substr(0, length));
		EXPECT_EQ(BResources(path.c_str()).InitCheck(), B_BAD_DATA) << "length " << length;
	}
}

TEST(ResourceFormat, EveryChangedByteFails)
{
	// Every byte is covered by a checksum, so any change is caught, not just most.
	std::string image = ImageOf(kSmall);
	for (size_t i = 0; i < image.size(); i++) {
		for (uint8 mask : { 0x01, 0x80, 0xff }) {
			std::string changed = image;
			changed[i] = char(changed[i] ^ mask);
			ASSERT_EQ(Parse(changed), B_BAD_DATA) << "byte " << i << " mask " << int(mask);
		}
	}
}

struct Damage {
	const char* what;
	std::function<void(std::string*)> apply;
	bool reseal;  // recompute the header checksum so that the structure check must catch it
};

TEST(ResourceFormat, InconsistenciesFailEvenWithValidChecksums)
{
	const size_t entry1 = kTable + 32;
	const size_t entry2 = kTable + 64;
	const Damage cases[] = {
		{ "magic", [](std::string* s) { (*s)[1] = 'X'; }, true },
		{ "version", [](std::string* s) { Set32(s, 8, 2); }, true },
		{ "file size larger", [](std::string* s) { Set64(s, 20, s->size() + 1); }, true },
		{ "file size smaller", [](std::string* s) { Set64(s, 20, s->size() - 1); }, true },
		{ "trailing byte", [](std::string* s) { *s += 'x'; Set64(s, 20, s->size()); }, true },
		{ "one resource fewer", [](std::string* s) { Set32(s, 12, 2); }, true },
		{ "name block shorter", [](std::string* s) { Set32(s, 16, 4); }, true },
		{ "duplicate type and id",
			[=](std::string* s) { Set32(s, entry2, 'MSGG'); Set32(s, entry2 + 4, 0); }, true },
		{ "unterminated name", [](std::string* s) { (*s)[kNames + 4] = 'x'; }, true },
		{ "name offset out of order", [=](std::string* s) { Set32(s, entry2 + 8, 0); }, true },
		{ "name offset past the block", [=](std::string* s) { Set32(s, entry2 + 8, 5); }, true },
		{ "overlapping data", [=](std::string* s) { Set64(s, entry2 + 16, kData + 2); }, true },
		{ "gap before data", [=](std::string* s) { Set64(s, entry1 + 16, kData + 4); }, true },
		{ "data past the end", [=](std::string* s) { Set64(s, entry2 + 24, 6); }, true },
		{ "data size wraps", [=](std::string* s) { Set64(s, entry2 + 24, ~uint64(0)); }, true },
		{ "data offset wraps", [=](std::string* s) { Set64(s, entry1 + 16, ~uint64(0) - 2); },
			true },
		{ "data checksum", [](std::string* s) { (*s)[kData] = 'X'; }, true },
		{ "huge resource count", [](std::string* s) { Set32(s, 12, 0xffffffff); }, false },
		{ "huge name block", [](std::string* s) { Set32(s, 16, 0xfffffff0); }, false },
		{ "huge file size", [](std::string* s) { Set64(s, 20, ~uint64(0)); }, false },
	};
	const std::string image = ImageOf(kSmall);
	ASSERT_EQ(Parse(image), B_OK);
	for (const Damage& c : cases) {
		SCOPED_TRACE(c.what);
		std::string damaged = image;
		c.apply(&damaged);
		if (c.reseal)
			Reseal(&damaged);
		ASSERT_NE(damaged, image);
		storage_test::StartTrackingAllocations();
		status_t status = Parse(damaged);
		size_t largest = storage_test::StopTrackingAllocations();
		EXPECT_EQ(status, B_BAD_DATA);
		EXPECT_LE(largest, damaged.size());
	}
}

TEST(ResourceFormat, ParsingAllocatesNoMoreThanTheImageHolds)
{
	// Many tiny resources: the tables and copies stay in proportion to the input.
	std::vector<Resource> many;
	for (int32 id = 0; id < 2000; id++)
		many.push_back({ 'RAWT', id, std::nullopt, "" });
	std::string image = ImageOf(many);
	storage_test::StartTrackingAllocations();
	status_t status = Parse(image);
	size_t largest = storage_test::StopTrackingAllocations();
	EXPECT_EQ(status, B_OK);
	EXPECT_LE(largest, image.size());
	EXPECT_GT(largest, 0u);
}

TEST(ResourceFormat, WritingIsCanonical)
{
	// Reading and writing again gives the same bytes: no field is left to chance.
	std::string image = ImageOf(storage_test::SampleResources());
	BResources resources;
	ASSERT_EQ(ResourcesAccess::SetToImage(&resources, image.data(), image.size()), B_OK);
	std::vector<uint8> again;
	ASSERT_EQ(BPrivate::build_resource_image(ResourcesAccess::Items(resources), &again), B_OK);
	EXPECT_EQ(std::string(again.begin(), again.end()), image);
	EXPECT_EQ(ImageOf({}).size(), 32u);
}

} // namespace
