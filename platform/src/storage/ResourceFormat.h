// The resource file layout (docs/file-formats.md): reading an image into items and writing
// items into an image. Pure functions over memory; the file handling is elsewhere.
#ifndef _STORAGE_PRIVATE_RESOURCE_FORMAT_H
#define _STORAGE_PRIVATE_RESOURCE_FORMAT_H

#include <support/SupportDefs.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

// A resource's bytes: a copy of its own, a range of the image it was read from, or pieces
// that stay where their owner keeps them. The resources read from one image share it, so that
// opening a file copies none of their data; the image lives as long as one of them refers to
// it. A resource given in pieces is written to the file piece by piece and gathered into one
// block only when someone asks for its bytes in one block. Either way the bytes never change:
// a resource is changed by replacing its item.
class ResourceBytes {
public:
	struct Piece {
		const void* bytes;
		size_t size;
		uint32 crc;
		bool hasCrc;
	};

	void assign(const uint8* first, const uint8* last)
	{
		size_t size = size_t(last - first);
		uint8* to = allocate(size);
		if (size > 0)
			memcpy(to, first, size);
	}
	// Room of its own for `size` bytes, left for the caller to fill: what is written there is
	// not copied again on its way to the file. Throws std::bad_alloc.
	uint8* allocate(size_t size)
	{
		release();
		fOwn.reset(size > 0 ? new uint8[size] : nullptr);
		fOwnSize = size;
		return fOwn.get();
	}
	void share(const std::shared_ptr<const std::vector<uint8>>& image, size_t offset,
		size_t size)
	{
		release();
		fImage = image;
		fOffset = offset;
		fSize = size;
	}
	// Throws std::bad_alloc.
	void refer(const Piece* pieces, size_t count)
	{
		release();
		fPieces.assign(pieces, pieces + count);
		for (size_t i = 0; i < count; i++)
			fSize += pieces[i].size;
	}
	// Lets go of the bytes, and of the image when no other resource refers to it.
	void release()
	{
		fImage.reset();
		fOwn.reset();
		fOwnSize = 0;
		fPieces.clear();
		fGathered.reset();
		fSize = 0;
	}

	// Gathers pieces into one block the first time: null when memory runs out.
	const uint8* data() const;
	size_t size() const { return fImage || !fPieces.empty() ? fSize : fOwnSize; }
	bool empty() const { return size() == 0; }
	const uint8* begin() const { return data(); }
	const uint8* end() const { return data() + size(); }
	// The bytes, shared: the image they lie in, or a copy. Throws std::bad_alloc.
	std::shared_ptr<const void> shared() const
	{
		if (fImage)
			return std::shared_ptr<const void>(fImage, fImage->data() + fOffset);
		const uint8* bytes = data();
		auto copy = std::make_shared<std::vector<uint8>>(bytes, bytes + size());
		return std::shared_ptr<const void>(copy, copy->data());
	}
	// The pieces given, if any.
	const std::vector<Piece>& given() const { return fPieces; }
	// Calls visit(bytes, size) for each piece the bytes are held in, in order: one unless
	// they were given in pieces, none when empty.
	template<typename Visit>
	void visit(Visit visit) const
	{
		if (!fPieces.empty()) {
			for (const Piece& piece : fPieces)
				visit(static_cast<const uint8*>(piece.bytes), piece.size);
		} else if (!empty()) {
			visit(data(), size());
		}
	}

private:
	std::unique_ptr<uint8[]> fOwn;
	size_t fOwnSize = 0;
	std::shared_ptr<const std::vector<uint8>> fImage;
	size_t fOffset = 0;
	size_t fSize = 0;
	std::vector<Piece> fPieces;
	mutable std::unique_ptr<uint8[]> fGathered;
};

struct ResourceItem {
	type_code type = 0;
	int32 id = 0;
	bool hasName = false;
	std::string name;
	ResourceBytes data;
};

// Items are held by pointer so that a name or data pointer handed out stays put while other
// items come and go.
typedef std::vector<std::unique_ptr<ResourceItem>> ResourceList;

enum {
	kResourceHeaderSize = 32,
	kResourceEntrySize = 32,
	kResourceFormatVersion = 1,
};

extern const uint8 kResourceMagic[8];

// B_OK and the items (in file order) for a valid image, B_BAD_DATA for anything else. An
// empty image is a valid empty set. Never reads outside [bytes, bytes + size), and checks
// every count and length before it allocates, so that no allocation is larger than the image
// (the copies of the data add up to less than size). verifyChecksums is off only for the fuzzer, so that it
// can reach the structure checks behind the checksums.
status_t parse_resource_image(const uint8* bytes, size_t size, ResourceList* items,
	bool verifyChecksums = true);
// The same over an image that the items then share instead of copying their data from it.
status_t parse_resource_image(const std::shared_ptr<const std::vector<uint8>>& image,
	ResourceList* items);

// Reads `length` bytes at `offset` into `buffer`; the count read, or an error below 0.
using ResourceReader = std::function<ssize_t(off_t offset, uint8* buffer, size_t length)>;

// The layout and every checksum of an image of `size` bytes, read through `read` a piece at a
// time, so that an image that fails is refused without being held in memory. B_OK when
// parse_resource_image would find the same layout and checksums sound.
status_t verify_resource_stream(const ResourceReader& read, uint64 size);

// The image of the items, in their order. B_BAD_VALUE when they cannot be represented
// (duplicate type and id, more than the format's 32-bit counts), B_NO_MEMORY.
status_t build_resource_image(const ResourceList& items, std::vector<uint8>* image);
// The same image without the data blocks: its header, table and names, which the items'
// data follow in their order. Checks and fails as build_resource_image does.
status_t build_resource_head(const ResourceList& items, std::vector<uint8>* head);

} // namespace BPrivate

#endif
