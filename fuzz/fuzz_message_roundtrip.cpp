// Unflatten, flatten, unflatten again: the two records must hold the same data, and so must a
// copy of the first after one of its fields was removed and put back.
#include <app/Message.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMessage first;
	if (first.Unflatten(reinterpret_cast<const char*>(data), ssize_t(size)) != B_OK)
		return 0;
	ssize_t flatSize = first.FlattenedSize();
	if (flatSize < 0)
		abort();
	std::vector<char> bytes(static_cast<size_t>(flatSize));
	if (first.Flatten(bytes.data(), flatSize) != B_OK)
		abort();
	BMessage second;
	if (second.Unflatten(bytes.data(), flatSize) != B_OK)
		abort();
	if (!second.HasSameData(first, false, true) || !first.HasSameData(second, false, true))
		abort();

	// Moving the first field to the end keeps the data equal when order is ignored.
	const char* name = nullptr;
	type_code type = 0;
	int32 count = 0;
	if (first.GetInfo(B_ANY_TYPE, 0, &name, &type, &count) == B_OK) {
		BMessage copy(first);
		BMessage moved(first);
		std::vector<BMessage> nested;
		std::vector<std::vector<char>> values;
		for (int32 i = 0; i < count; i++) {
			if (type == B_MESSAGE_TYPE) {
				nested.emplace_back();
				if (copy.FindMessage(name, i, &nested.back()) != B_OK)
					abort();
			} else {
				const void* value = nullptr;
				ssize_t valueSize = 0;
				if (copy.FindData(name, type, i, &value, &valueSize) != B_OK)
					abort();
				const char* start = static_cast<const char*>(value);
				values.emplace_back(start, start + valueSize);
			}
		}
		if (moved.RemoveName(name) != B_OK)
			abort();
		for (int32 i = 0; i < count; i++) {
			status_t status = type == B_MESSAGE_TYPE
				? moved.AddMessage(name, &nested[size_t(i)])
				: moved.AddData(name, type, values[size_t(i)].data(),
					ssize_t(values[size_t(i)].size()));
			if (status != B_OK)
				abort();
		}
		if (!moved.HasSameData(first, true, true))
			abort();
		if (count > 0 && first.CountNames(B_ANY_TYPE) > 1 && moved.HasSameData(first, false, true))
			abort();
	}
	return 0;
}
