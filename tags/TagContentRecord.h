// The flattened "tags" record of a tag data file, written from the tags themselves: one field
// of nested records per tag name in the order of each name's first tag, every tag with its
// position in the list. The same bytes as the record that TagEditorView::GenerateTagArchive
// builds, flattened; but a tag whose record was kept as read is written as read, and the
// size is computed once, before anything is written.
#ifndef QUORIN_TAG_CONTENT_RECORD_H
#define QUORIN_TAG_CONTENT_RECORD_H

#include <support/SupportDefs.h>

#include <vector>

class TagTemplate;

class TagContentRecord {
public:
	TagContentRecord() = default;
	TagContentRecord(const TagContentRecord&) = delete;
	TagContentRecord& operator=(const TagContentRecord&) = delete;

	// Tags go in the order of the list; `position` is the tag's place there. The tag must
	// stay as it is until the record is written.
	void AddTag(const TagTemplate* tag, int32 position);

	// The flattened size, or B_BUFFER_OVERFLOW when the record would be larger than the
	// format's 32-bit sizes allow (no such record can be flattened); B_NO_MEMORY.
	ssize_t FlattenedSize();
	// Writes exactly FlattenedSize() bytes at `buffer`.
	void Flatten(char* buffer) const;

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
	uint64 fSize = 0;
	bool fSized = false;
};

#endif
