/*
 * Lays out one flattened message from the added tags. Prepare goes over them twice: first it
 * groups them by name and adds up the sizes, then it writes into one block, cutting it into pieces
 * wherever a kept record's fields go between. Bytes joins the pieces. Prepare must run after the
 * last AddTag, since pieces and sizes describe the entries it saw.
 */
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

// Type, name length and value count, four bytes each, stand before a field's name.
const size_t kFieldHeaderSize = 12;
// A kept record's own bytes: its length, command code and number of fields go before them,
// its position after.
const size_t kKeptFraming = 4 + tag_record::kBodyHeaderSize + tag_record::kPositionFieldSize;

} // namespace

void TagContentRecord::AddTag(const TagTemplate* tag, int32 position)
{
	// The last two members are placeholders that Prepare fills in.
	fEntries.push_back({ tag, position, 0, -1 });
}

status_t TagContentRecord::Prepare()
{
	fGroups.clear();
	fPieces.clear();
	uint64 size = tag_record::kHeaderSize + tag_record::kBodyHeaderSize;
	// What this object writes itself; the rest are the kept records.
	uint64 written = size;
	size_t keptCount = 0;
	try {
		// The keys are views of the tags' own names, not copies, and the groups keep the same
		// pointers for the second pass.
		std::unordered_map<std::string_view, int32> groupOf;
		groupOf.reserve(fEntries.size());
		for (size_t i = 0; i < fEntries.size(); i++) {
			Entry& entry = fEntries[i];
			entry.next = -1;
			const char* name = entry.tag->Name();
			if (name[0] == '\0')
				name = kUnnamedTagField;
			size_t nameLength = strlen(name);
			auto found = groupOf.emplace(std::string_view(name, nameLength),
				int32(fGroups.size()));
			Group* group = nullptr;
			if (found.second) {
				if (nameLength > UINT32_MAX)
					return B_BUFFER_OVERFLOW;
				fGroups.push_back({ name, uint32(nameLength), 0, int32(i), int32(i) });
				group = &fGroups.back();
				size += kFieldHeaderSize + nameLength;
				written += kFieldHeaderSize + nameLength;
			} else {
				group = &fGroups[size_t(found.first->second)];
				// Linked at the tail, so tags of one name keep their list order: names a, b, a
				// give group a the entries 0 and 2, and group b entry 1.
				fEntries[size_t(group->last)].next = int32(i);
				group->last = int32(i);
			}
			group->count++;
			size_t fieldsSize = 0;
			uint32 fieldCount = 0;
			uint32 crc = 0;
			size_t body = 0;
			if (entry.tag->KeptRecordFields(&fieldsSize, &fieldCount, &crc) != nullptr) {
				// kKeptFraming includes the four-byte length, which is added for both kinds of
				// record below, so it comes off here.
				body = kKeptFraming - 4 + fieldsSize;
				written += kKeptFraming;
				keptCount++;
			} else {
				body = tag_record::ModelBodySize(*entry.tag);
				written += 4 + body;
			}
			if (body > UINT32_MAX)
				return B_BUFFER_OVERFLOW;
			entry.bodySize = uint32(body);
			size += 4 + body;
		}
		// Summed in 64 bits, so a total too large for the format shows here instead of wrapping.
		if (size > UINT32_MAX)
			return B_BUFFER_OVERFLOW;
		fWritten.reset(new char[size_t(written)]);
		// Each kept record adds two pieces, the run before it and its fields, and one run ends the
		// record. Reserving them here means the push_back calls below, outside the try block, need
		// no allocation.
		fPieces.reserve(2 * keptCount + 1);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	fSize = size_t(size);

	char* run = fWritten.get();
	char* out = tag_record::WriteHeader(run, uint32(fSize));
	out = tag_record::WriteU32(out, 0);
	out = tag_record::WriteU32(out, uint32(fGroups.size()));
	for (const Group& group : fGroups) {
		out = tag_record::WriteFieldHeader(out, B_MESSAGE_TYPE, group.name, group.nameLength,
			group.count);
		for (int32 i = group.first; i >= 0; i = fEntries[size_t(i)].next) {
			const Entry& entry = fEntries[size_t(i)];
			out = tag_record::WriteU32(out, entry.bodySize);
			size_t fieldsSize = 0;
			uint32 fieldCount = 0;
			uint32 crc = 0;
			const char* fields = entry.tag->KeptRecordFields(&fieldsSize, &fieldCount, &crc);
			if (fields == nullptr) {
				out = tag_record::WriteModelBody(*entry.tag, entry.position, out);
				continue;
			}
			// One field more than kept: the position, written after them.
			out = tag_record::WriteU32(out, 0);
			out = tag_record::WriteU32(out, fieldCount + 1);
			// Closes the current run; the tag's own bytes follow as a separate piece, and the next
			// run begins with the position.
			fPieces.push_back({ run, size_t(out - run) });
			fPieces.push_back({ fields, fieldsSize, crc, true });
			run = out;
			out = tag_record::WritePosition(out, entry.position);
		}
	}
	fPieces.push_back({ run, size_t(out - run) });
	return B_OK;
}

std::string TagContentRecord::Bytes() const
{
	std::string bytes;
	bytes.reserve(fSize);
	for (const resource_piece& piece : fPieces)
		bytes.append(static_cast<const char*>(piece.data), piece.size);
	return bytes;
}
