// The flattened "tags" record of a tag data file, made from the tags themselves: one field of
// nested records per tag name in the order of each name's first tag, every tag with its
// position in the list. The same bytes as the record that TagEditorView::GenerateTagArchive
// builds, flattened; but the record of a tag that kept it as read is not copied: the record
// is a list of pieces, the kept records where the tags hold them and the rest (headers,
// positions, the records of tags that were opened) in a block of its own, sized once.
#ifndef QUORIN_TAG_CONTENT_RECORD_H
#define QUORIN_TAG_CONTENT_RECORD_H

#include <storage/Resources.h>
#include <support/SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

class TagTemplate;

class TagContentRecord {
public:
	TagContentRecord() = default;
	TagContentRecord(const TagContentRecord&) = delete;
	TagContentRecord& operator=(const TagContentRecord&) = delete;

	// Tags go in the order of the list; `position` is the tag's place there. The tags must
	// stay as they are while the pieces are in use.
	void AddTag(const TagTemplate* tag, int32 position);

	// Lays the record out. B_BUFFER_OVERFLOW when it would be larger than the format's
	// 32-bit sizes allow (no such record can be flattened); B_NO_MEMORY.
	status_t Prepare();
	// After Prepare: the size, and the pieces, in order, that make the record.
	size_t FlattenedSize() const { return fSize; }
	const std::vector<resource_piece>& Pieces() const { return fPieces; }
	// The pieces in one block.
	std::string Bytes() const;

private:
	struct Entry {
		const TagTemplate* tag;
		int32 position;
		uint32 bodySize;
		int32 next; // the next entry of the same name, or -1
	};
	struct Group {
		const char* name;
		uint32 nameLength;
		uint32 count;
		int32 first;
		int32 last;
	};

	std::vector<Entry> fEntries;
	std::vector<Group> fGroups;
	std::unique_ptr<char[]> fWritten;
	std::vector<resource_piece> fPieces;
	size_t fSize = 0;
};

#endif
