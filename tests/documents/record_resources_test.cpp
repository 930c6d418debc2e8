// Where a page's record goes when it is stored: over the record of its name that a read finds,
// or under its usual id when that is free.
#include "documents/RecordResources.h"

#include "storage/ResourcesAccess.h"

#include <app/Message.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// One resource as a plain value with its own copies, so that a whole list can be compared with an
// expected one in a single check.
struct Entry {
	type_code type;
	int32 id;
	std::string name;
	std::string data;

	bool operator==(const Entry& other) const
	{
		return std::tie(type, id, name, data)
			== std::tie(other.type, other.id, other.name, other.data);
	}
};

// The test library finds this through the argument's namespace when a comparison fails. The data
// is flattened binary, so only its size is printed, and two entries that differ in bytes of equal
// length print alike.
void PrintTo(const Entry& entry, std::ostream* out)
{
	*out << "{" << entry.type << ", " << entry.id << ", \"" << entry.name << "\", "
		 << entry.data.size() << " bytes}";
}

std::vector<Entry> entries_of(const BResources& resources)
{
	std::vector<Entry> entries;
	type_code type = 0;
	int32 id = 0;
	const char* name = nullptr;
	size_t size = 0;
	// The index runs until GetResourceInfo returns false, so the entries come out in the order the
	// resources hold them, and comparing the vectors checks that order too.
	for (int32 i = 0; resources.GetResourceInfo(i, &type, &id, &name, &size); i++) {
		const void* data = resources.LoadResource(type, id, &size);
		entries.push_back({type, id, name != nullptr ? name : "",
			std::string(static_cast<const char*>(data), size)});
	}
	return entries;
}

std::string flat(const BMessage& record)
{
	// The buffer must have its full size before Flatten writes into it.
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	EXPECT_EQ(record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size())), B_OK);
	return bytes;
}

TEST(StoreRecord, ReplacesTheRecordOfItsNameThatIsReadOrTakesAFreeId)
{
	BMessage record;
	record.AddString("new", "content");
	const std::string stored = flat(record);
	const type_code kMessage = B_MESSAGE_TYPE;
	struct Case {
		const char* what;
		std::vector<Entry> before;
		std::vector<Entry> after;
	};
	// The usual id is 1 in each case. An id counts as taken only within its type: with messages at
	// 1 and 2 the record goes to 3, while an 'ICON' at 1 leaves 1 free.
	const std::vector<Case> cases = {
		{"nothing there: the usual id", {}, {{kMessage, 1, "tags", stored}}},
		{"its own record at the usual id",
			{{kMessage, 0, "d", "D"}, {kMessage, 1, "tags", "old"}},
			{{kMessage, 0, "d", "D"}, {kMessage, 1, "tags", stored}}},
		{"the first of two of its name, in file order",
			{{kMessage, 7, "tags", "read"}, {kMessage, 1, "tags", "shadowed"}},
			{{kMessage, 7, "tags", stored}, {kMessage, 1, "tags", "shadowed"}}},
		{"a foreign record at the usual id: the next free one",
			{{kMessage, 1, "other", "O"}, {kMessage, 2, "more", "M"}},
			{{kMessage, 1, "other", "O"}, {kMessage, 2, "more", "M"},
				{kMessage, 3, "tags", stored}}},
		{"another type at the usual id does not count",
			{{'ICON', 1, "tags", "I"}},
			{{'ICON', 1, "tags", "I"}, {kMessage, 1, "tags", stored}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BResources resources;
		ASSERT_EQ(BPrivate::ResourcesAccess::SetToImage(&resources, nullptr, 0), B_OK);
		for (const Entry& entry : c.before) {
			// Added in the order of `before`, which decides which of two "tags" records is the
			// first.
			ASSERT_EQ(resources.AddResource(entry.type, entry.id, entry.data.data(),
				entry.data.size(), entry.name.c_str()), B_OK);
		}
		ASSERT_EQ(store_record(&resources, 1, "tags", record), B_OK);
		// Comparing the full list also shows that the neighbours kept their data and their place.
		EXPECT_EQ(entries_of(resources), c.after);

		// What a read then finds is what was stored.
		BMessage read;
		ASSERT_TRUE(read_record(resources, "tags", &read));
		EXPECT_STREQ(read.GetString("new", ""), "content");
	}
}

} // namespace
