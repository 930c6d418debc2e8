// Opening damaged files through each page: every truncation and a few thousand random
// mutations of valid files. Only the page's own alerts may show, the loop must settle after
// each load, and the page is unchanged after it unless it warned that it left something out.
#include "tests/system/faults/FaultsTestSupport.h"

#include "storage/ResourceFormat.h"

#include <cstdio>
#include <map>
#include <random>

using namespace quorin_test;
using storage_test::ReadBytes;
using storage_test::ScratchDir;
using storage_test::WriteBytes;

namespace {

class LoadDamageTest : public PagesTest, public ::testing::WithParamInterface<PageKind> {
protected:
	// The valid files: an empty document and one with something in every part.
	std::vector<std::string> ValidFiles(PageKind kind)
	{
		std::vector<std::string> files;
		for (bool filled : { false, true }) {
			if (filled)
				Fill(kind, "original");
			else if (kind == PageKind::kTag)
				tagPage->Clear();
			else
				languagePage->Clear();
			EXPECT_EQ(SaveTo(kind, scratch / "valid"), B_OK);
			files.push_back(ReadBytes(scratch / "valid"));
		}
		return files;
	}

	// Loads `bytes` and counts the alerts by text; false when the loop did not settle.
	bool LoadDamaged(PageKind kind, const std::string& bytes, std::map<std::string, int>* alerts)
	{
		const std::string path = scratch / "damaged";
		WriteBytes(path, bytes);
		// A file that does not load leaves the page as it was: start from an unchanged one.
		if (kind == PageKind::kTag)
			tagPage->Clear();
		else
			languagePage->Clear();
		ScriptedAlerts answered;
		{
			BFile file(path.c_str(), B_READ_WRITE);
			EXPECT_EQ(file.InitCheck(), B_OK);
			Load(kind, &file);
		}
		bool settled = RunLoopersUntilIdle();
		bool warned = false;
		for (const AlertRecord& record : answered.records) {
			(*alerts)[record.text]++;
			warned = warned || is_left_out_warning(record.text);
		}
		// What the page shows is what the file holds, unless it said that it left some out.
		EXPECT_EQ(Changed(kind), warned);
		return settled;
	}

	void ExpectOnlyTheDefinedAlerts(PageKind kind, const std::map<std::string, int>& alerts)
	{
		const std::set<std::string> defined = { not_a_data_file(kind), kDamagedFile };
		for (const auto& [text, count] : alerts) {
			EXPECT_TRUE(defined.count(text) == 1 || is_left_out_warning(text))
				<< count << " times: " << text;
			printf("%s: %d x \"%s\"\n", page_name(kind), count, text.c_str());
		}
	}

	ScratchDir scratch;
};

TEST_P(LoadDamageTest, ValidFilesLoadWithoutAlert)
{
	for (const std::string& bytes : ValidFiles(GetParam())) {
		std::map<std::string, int> alerts;
		ASSERT_TRUE(LoadDamaged(GetParam(), bytes, &alerts));
		EXPECT_TRUE(alerts.empty());
	}
}

TEST_P(LoadDamageTest, EveryTruncation)
{
	const PageKind kind = GetParam();
	std::map<std::string, int> alerts;
	size_t loads = 0;
	for (const std::string& bytes : ValidFiles(kind)) {
		for (size_t length = 0; length < bytes.size(); length++) {
			ASSERT_TRUE(LoadDamaged(kind, bytes.substr(0, length), &alerts)) << length;
			loads++;
		}
	}
	ExpectOnlyTheDefinedAlerts(kind, alerts);
	// A cut file never reads as a whole one: the empty file is not a data file, and every
	// load of a cut file says something.
	EXPECT_GT(alerts[not_a_data_file(kind)], 0);
	int total = 0;
	for (const auto& entry : alerts)
		total += entry.second;
	EXPECT_GE(size_t(total), loads);
}

// Random edits of a few bytes: flips, new values, values on the edges of sizes and counts,
// cuts and insertions.
class Mutator {
public:
	explicit Mutator(uint32_t seed) : fRandom(seed) {}

	size_t Below(size_t bound)
	{
		return std::uniform_int_distribution<size_t>(0, bound - 1)(fRandom);
	}

	void Mutate(std::string* bytes)
	{
		static const uint32_t kEdges[] = { 0, 1, 0x7f, 0x80, 0xff, 0xffff, 0x7fffffff,
			0x80000000, 0xffffffff };
		for (size_t edits = 1 + Below(4); edits > 0 && !bytes->empty(); edits--) {
			size_t at = Below(bytes->size());
			switch (Below(5)) {
			case 0:
				(*bytes)[at] ^= char(1 << Below(8));
				break;
			case 1:
				(*bytes)[at] = char(Below(256));
				break;
			case 2: {
				uint32_t edge = kEdges[Below(std::size(kEdges))];
				for (size_t i = 0; i < 4 && at + i < bytes->size(); i++)
					(*bytes)[at + i] = char(edge >> (8 * i));
				break;
			}
			case 3:
				bytes->erase(at, 1 + Below(16));
				break;
			default:
				bytes->insert(at, std::string(1 + Below(16), char(Below(256))));
				break;
			}
		}
	}

private:
	std::mt19937 fRandom;
};

// The file with one of its records mutated and the checksums made right again, so that the
// damage gets past the file's own checks and into the records.
std::string MutateOneRecord(const std::string& file, Mutator* mutator)
{
	BPrivate::ResourceList items;
	EXPECT_EQ(BPrivate::parse_resource_image(reinterpret_cast<const uint8*>(file.data()),
				  file.size(), &items, true),
		B_OK);
	if (items.empty())
		return file;
	BPrivate::ResourceItem* item = items[mutator->Below(items.size())].get();
	std::string record(item->data.begin(), item->data.end());
	mutator->Mutate(&record);
	const uint8* bytes = reinterpret_cast<const uint8*>(record.data());
	item->data.assign(bytes, bytes + record.size());
	std::vector<uint8> image;
	EXPECT_EQ(BPrivate::build_resource_image(items, &image), B_OK);
	return std::string(image.begin(), image.end());
}

TEST_P(LoadDamageTest, RandomMutations)
{
	const PageKind kind = GetParam();
	const std::vector<std::string> valid = ValidFiles(kind);
	Mutator mutator(20261222);
	std::map<std::string, int> ofFiles;
	std::map<std::string, int> ofRecords;
	for (int trial = 0; trial < 3000; trial++) {
		std::string bytes = valid[mutator.Below(valid.size())];
		mutator.Mutate(&bytes);
		ASSERT_TRUE(LoadDamaged(kind, bytes, &ofFiles)) << "file trial " << trial;
		bytes = MutateOneRecord(valid[mutator.Below(valid.size())], &mutator);
		ASSERT_TRUE(LoadDamaged(kind, bytes, &ofRecords)) << "record trial " << trial;
	}
	ExpectOnlyTheDefinedAlerts(kind, ofFiles);
	ExpectOnlyTheDefinedAlerts(kind, ofRecords);
	// The damage is seen both by the file's checks and by the records' own.
	EXPECT_GT(ofFiles[not_a_data_file(kind)], 0);
	EXPECT_GT(ofRecords[kDamagedFile], 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, LoadDamageTest,
	::testing::Values(PageKind::kTag, PageKind::kLanguage),
	[](const ::testing::TestParamInfo<PageKind>& info) {
		return info.param == PageKind::kTag ? std::string("TagPage") : std::string("LanguagePage");
	});

} // namespace
