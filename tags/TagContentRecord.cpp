#include "tags/TagContentRecord.h"

#include "tags/TagRecordLayout.h"
#include "tags/TagTemplate.h"

#include <support/TypeConstants.h>

#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>

namespace {

// A record field needs a name: a tag without one goes under this field, and reading takes
// its name from its own record.
const char* const kUnnamedTagField = "unnamed";

const size_t kFieldHeaderSize = 12;

} // namespace

void TagContentRecord::AddTag(const TagTemplate* tag, int32 position)
{
	fEntries.push_back({ tag, position, 0, -1 });
	fSized = false;
}

ssize_t TagContentRecord::FlattenedSize()
{
	if (fSized)
		return fSize > UINT32_MAX ? ssize_t(B_BUFFER_OVERFLOW) : ssize_t(fSize);
	fGroups.clear();
	uint64 size = tag_record::kHeaderSize + tag_record::kBodyHeaderSize;
	try {
		std::unordered_map<std::string_view, int32> groupOf;
		groupOf.reserve(fEntries.size());
		for (size_t i = 0; i < fEntries.size(); i++) {
			Entry& entry = fEntries[i];
			const char* name = entry.tag->Name();
			if (name[0] == '\0')
				name = kUnnamedTagField;
			size_t nameLength = strlen(name);
			auto found = groupOf.emplace(std::string_view(name, nameLength),
				int32(fGroups.size()));
			if (found.second) {
				if (nameLength > UINT32_MAX)
					return B_BUFFER_OVERFLOW;
				fGroups.push_back({ name, uint32(nameLength), 0, int32(i), int32(i) });
				size += kFieldHeaderSize + nameLength;
			} else {
				fEntries[size_t(fGroups[size_t(found.first->second)].last)].next = int32(i);
				fGroups[size_t(found.first->second)].last = int32(i);
			}
			fGroups[size_t(found.first->second)].count++;
			size_t body = entry.tag->RecordBodySize();
			if (body > UINT32_MAX)
				return B_BUFFER_OVERFLOW;
			entry.bodySize = uint32(body);
			size += 4 + body;
		}
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	fSize = size;
	fSized = true;
	return fSize > UINT32_MAX ? ssize_t(B_BUFFER_OVERFLOW) : ssize_t(fSize);
}

void TagContentRecord::Flatten(char* buffer) const
{
	char* out = tag_record::WriteHeader(buffer, uint32(fSize));
	out = tag_record::WriteU32(out, 0);
	out = tag_record::WriteU32(out, uint32(fGroups.size()));
	for (const Group& group : fGroups) {
		out = tag_record::WriteFieldHeader(out, B_MESSAGE_TYPE, group.name, group.nameLength,
			group.count);
		for (int32 i = group.first; i >= 0; i = fEntries[size_t(i)].next) {
			const Entry& entry = fEntries[size_t(i)];
			out = tag_record::WriteU32(out, entry.bodySize);
			out = entry.tag->WriteRecordBody(out, entry.position);
		}
	}
}
