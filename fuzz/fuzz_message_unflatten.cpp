// Unflattens arbitrary bytes. A refused input must leave the record empty; an accepted one must
// flatten to FlattenedSize bytes, which (the layout having one spelling per record) are the
// input itself. Every value of an accepted record is read back once.
#include <app/Message.h>
#include <storage/EntryRef.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void ReadEverything(const BMessage& record, int depth)
{
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	for (int32 i = 0; record.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
		type_code infoType = 0;
		int32 infoCount = 0;
		if (record.GetInfo(name, &infoType, &infoCount) != B_OK || infoType != type
			|| infoCount != count || count <= 0)
			abort();
		for (int32 index = 0; index < count; index++) {
			if (type == B_MESSAGE_TYPE) {
				BMessage nested;
				if (record.FindMessage(name, index, &nested) != B_OK)
					abort();
				if (depth < 4)
					ReadEverything(nested, depth + 1);
			} else if (type == B_REF_TYPE) {
				entry_ref ref;
				if (record.FindRef(name, index, &ref) != B_OK)
					abort();
			} else {
				const void* data = nullptr;
				ssize_t size = -1;
				if (record.FindData(name, type, index, &data, &size) != B_OK || size < 0)
					abort();
				if (type == B_STRING_TYPE
					&& (size == 0 || strlen(static_cast<const char*>(data)) + 1 != size_t(size)))
					abort();
			}
		}
		if (record.FindData(name, type, count, nullptr, nullptr) == B_OK)
			abort();
	}
	if (record.CountNames(B_ANY_TYPE) < 0)
		abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage record;
	const char* bytes = reinterpret_cast<const char*>(data);
	if (record.Unflatten(bytes, ssize_t(size)) != B_OK) {
		if (!record.IsEmpty() || record.what != 0)
			abort();
		return 0;
	}
	ssize_t flatSize = record.FlattenedSize();
	if (flatSize != ssize_t(size))
		abort();
	std::vector<char> again(size);
	if (record.Flatten(again.data(), flatSize) != B_OK || memcmp(again.data(), bytes, size) != 0)
		abort();
	ReadEverything(record, 0);
	return 0;
}
