/*
 * Converts between resource items and a file image made of a 32-byte header, one 32-byte entry per
 * item, the zero-terminated names and then the data blocks. Reading runs through parse, whose
 * guard empties the list on failure; verify_resource_stream repeats the layout and checksum tests
 * with a small buffer instead of the whole image. Writing starts with build_resource_head, which
 * fixes all offsets and checksums, and build_resource_image appends the data. The readers and the
 * writer use the same field offsets, so a layout change has to reach all of them.
 */
#include "storage/ResourceFormat.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <utility>
#include <zlib.h>

namespace BPrivate {

const uint8 kResourceMagic[8] = { 0x89, 'Q', 'R', 'S', '\r', '\n', 0x1a, '\n' };

namespace {

// Stands in the name offset field of an item without a name. An empty name is different: it has a
// real offset and takes one zero byte.
const uint32 kNoName = 0xffffffff;

// Builds the value from single bytes, lowest first, so neither the host's byte order nor the
// alignment of p matters.
uint32 read32(const uint8* p)
{
	return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}

uint64 read64(const uint8* p)
{
	return uint64(read32(p)) | uint64(read32(p + 4)) << 32;
}

void write32(uint8* p, uint32 value)
{
	for (int i = 0; i < 4; i++)
		p[i] = uint8(value >> (8 * i));
}

void write64(uint8* p, uint64 value)
{
	write32(p, uint32(value));
	write32(p + 4, uint32(value >> 32));
}

// Pass 0 to start and the previous result to continue over further bytes. crc32_z takes a size_t
// length, so large blocks need no splitting.
uint32 crc_of(uint32 crc, const uint8* bytes, size_t size)
{
	return uint32(crc32_z(crc, bytes, size));
}

// Covers the first 28 header bytes and then the table and names. The four bytes left out hold this
// checksum itself.
uint32 table_crc(const uint8* image, size_t tableAndNamesSize)
{
	uint32 crc = crc_of(0, image, kResourceHeaderSize - 4);
	return crc_of(crc, image + kResourceHeaderSize, tableAndNamesSize);
}

// With `shared`, the image that `bytes` is the content of: the items refer to it.
status_t parse(const uint8* bytes, size_t size, ResourceList* items, bool verifyChecksums,
	const std::shared_ptr<const std::vector<uint8>>* shared)
{
	items->clear();
	if (size == 0)
		return B_OK;
	if (size < kResourceHeaderSize || memcmp(bytes, kResourceMagic, sizeof(kResourceMagic)) != 0)
		return B_BAD_DATA;
	if (read32(bytes + 8) != kResourceFormatVersion)
		return B_BAD_DATA;
	uint64 count = read32(bytes + 12);
	uint64 namesSize = read32(bytes + 16);
	uint64 total = read64(bytes + 20);
	uint64 available = size - kResourceHeaderSize;
	// Dividing bounds count before it is used for any size. An image of 100 bytes has 68 after its
	// header, room for 2 entries, so a count of 3 is refused; with 2 entries, 4 bytes remain for
	// names.
	if (total != size || count > available / kResourceEntrySize)
		return B_BAD_DATA;
	uint64 tableSize = count * kResourceEntrySize;
	if (namesSize > available - tableSize)
		return B_BAD_DATA;
	if (verifyChecksums && table_crc(bytes, size_t(tableSize + namesSize)) != read32(bytes + 28))
		return B_BAD_DATA;

	const uint8* table = bytes + kResourceHeaderSize;
	const uint8* names = table + tableSize;
	uint64 nameCursor = 0;
	uint64 dataCursor = kResourceHeaderSize + tableSize + namesSize;
	std::set<std::pair<uint32, int32>> seen;
	// Bounded by the file: count entries of 32 bytes each fit in it.
	items->reserve(size_t(count));
	for (uint64 i = 0; i < count; i++) {
		const uint8* entry = table + i * kResourceEntrySize;
		auto item = std::make_unique<ResourceItem>();
		item->type = read32(entry);
		item->id = int32(read32(entry + 4));
		uint32 nameOffset = read32(entry + 8);
		uint32 dataCrc = read32(entry + 12);
		uint64 dataOffset = read64(entry + 16);
		uint64 dataSize = read64(entry + 24);

		// The index kept by type and id relies on each pair occurring once.
		if (!seen.insert(std::make_pair(item->type, item->id)).second)
			return B_BAD_DATA;
		if (nameOffset != kNoName) {
			// Names follow each other in table order, each with its zero.
			if (nameOffset != nameCursor)
				return B_BAD_DATA;
			// The search stops at the end of the names block, so a name lacking its zero there is
			// refused instead of running on into the data.
			const void* end = memchr(names + nameCursor, 0, size_t(namesSize - nameCursor));
			if (end == nullptr)
				return B_BAD_DATA;
			size_t length = size_t(static_cast<const uint8*>(end) - (names + nameCursor));
			item->hasName = true;
			item->name.assign(reinterpret_cast<const char*>(names + nameCursor), length);
			nameCursor += length + 1;
		}
		// Data blocks follow each other in table order up to the end of the file: no gap,
		// no overlap, nothing after the last one.
		if (dataOffset != dataCursor || dataSize > size - dataCursor)
			return B_BAD_DATA;
		// dataCursor is at most size here, and the check above has shown that dataSize bytes
		// remain from it.
		const uint8* data = bytes + dataCursor;
		if (verifyChecksums && crc_of(0, data, size_t(dataSize)) != dataCrc)
			return B_BAD_DATA;
		if (shared != nullptr)
			item->data.share(*shared, size_t(dataCursor), size_t(dataSize));
		else
			item->data.assign(data, data + dataSize);
		dataCursor += dataSize;
		items->push_back(std::move(item));
	}
	// Catches name bytes that no entry claimed and data bytes left after the last block.
	if (nameCursor != namesSize || dataCursor != size)
		return B_BAD_DATA;
	return B_OK;
}

} // namespace

namespace {

status_t parse_guarded(const uint8* bytes, size_t size, ResourceList* items,
	bool verifyChecksums, const std::shared_ptr<const std::vector<uint8>>* shared)
{
	// parse may stop with some items already added, so both failure paths empty the list and
	// callers never see a partial one.
	try {
		status_t status = parse(bytes, size, items, verifyChecksums, shared);
		if (status != B_OK)
			items->clear();
		return status;
	} catch (const std::bad_alloc&) {
		items->clear();
		return B_NO_MEMORY;
	}
}

} // namespace

status_t verify_resource_stream(const ResourceReader& read, uint64 size)
{
	const size_t kPiece = 1 << 20;
	std::vector<uint8> piece;
	try {
		piece.resize(kPiece);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	// The CRC of [offset, offset + length), read a piece at a time.
	auto crc_over = [&](uint32 crc, uint64 offset, uint64 length, uint32* result) {
		// A length of 0 reads nothing and returns the starting value, which is 0 for an empty data
		// block. A length of 2.5 pieces takes three reads, the last of half a piece.
		while (length > 0) {
			size_t wanted = size_t(std::min<uint64>(length, kPiece));
			ssize_t count = read(off_t(offset), piece.data(), wanted);
			// A negative count is already an error status and is passed on; a short read means
			// that the image ends before its declared size.
			if (count < 0)
				return status_t(count);
			if (size_t(count) != wanted)
				return status_t(B_BAD_DATA);
			crc = crc_of(crc, piece.data(), wanted);
			offset += wanted;
			length -= wanted;
		}
		*result = crc;
		return status_t(B_OK);
	};

	if (size == 0)
		return B_OK;
	uint8 header[kResourceHeaderSize];
	if (size < kResourceHeaderSize || read(0, header, sizeof(header)) != ssize_t(sizeof(header)))
		return B_BAD_DATA;
	if (memcmp(header, kResourceMagic, sizeof(kResourceMagic)) != 0
		|| read32(header + 8) != kResourceFormatVersion || read64(header + 20) != size)
		return B_BAD_DATA;
	uint64 count = read32(header + 12);
	uint64 namesSize = read32(header + 16);
	uint64 available = size - kResourceHeaderSize;
	if (count > available / kResourceEntrySize)
		return B_BAD_DATA;
	uint64 tableSize = count * kResourceEntrySize;
	if (namesSize > available - tableSize)
		return B_BAD_DATA;
	uint32 crc = 0;
	// The header bytes are already in memory and seed the checksum; the table and names continue
	// it from the reader, giving the same value as table_crc.
	status_t status = crc_over(crc_of(0, header, kResourceHeaderSize - 4), kResourceHeaderSize,
		tableSize + namesSize, &crc);
	if (status != B_OK)
		return status;
	if (crc != read32(header + 28))
		return B_BAD_DATA;

	// The data blocks follow each other in table order up to the end of the image.
	uint64 dataCursor = kResourceHeaderSize + tableSize + namesSize;
	// Entries are read one by one, so memory use does not grow with count. Name offsets and
	// repeated type and id pairs are left to parse.
	for (uint64 i = 0; i < count; i++) {
		uint8 entry[kResourceEntrySize];
		if (read(off_t(kResourceHeaderSize + i * kResourceEntrySize), entry, sizeof(entry))
			!= ssize_t(sizeof(entry)))
			return B_BAD_DATA;
		uint64 dataOffset = read64(entry + 16);
		uint64 dataSize = read64(entry + 24);
		// Comparing with what remains, instead of adding dataSize to the cursor, keeps a huge size
		// from wrapping around.
		if (dataOffset != dataCursor || dataSize > size - dataCursor)
			return B_BAD_DATA;
		status = crc_over(0, dataCursor, dataSize, &crc);
		if (status != B_OK)
			return status;
		if (crc != read32(entry + 12))
			return B_BAD_DATA;
		dataCursor += dataSize;
	}
	return dataCursor == size ? B_OK : B_BAD_DATA;
}

status_t parse_resource_image(const uint8* bytes, size_t size, ResourceList* items,
	bool verifyChecksums)
{
	if (items == nullptr || (bytes == nullptr && size > 0))
		return B_BAD_VALUE;
	return parse_guarded(bytes, size, items, verifyChecksums, nullptr);
}

// The items keep references to the image, so its bytes must stay unchanged while they live.
// Checksums are always verified in this form.
status_t parse_resource_image(const std::shared_ptr<const std::vector<uint8>>& image,
	ResourceList* items)
{
	if (items == nullptr || image == nullptr)
		return B_BAD_VALUE;
	return parse_guarded(image->data(), image->size(), items, true, &image);
}

// Shared bytes are returned in place and owned bytes from their block. Pieces are copied together
// on the first call and kept in fGathered, so later calls return the same pointer until release.
// Null means either no bytes or no memory; size() tells which.
const uint8* ResourceBytes::data() const
{
	if (fImage)
		return fImage->data() + fOffset;
	if (fPieces.empty())
		return fOwn.get();
	if (fGathered == nullptr && fSize > 0) {
		fGathered.reset(new (std::nothrow) uint8[fSize]);
		if (fGathered == nullptr)
			return nullptr;
		uint8* at = fGathered.get();
		for (const Piece& piece : fPieces) {
			memcpy(at, piece.bytes, piece.size);
			at += piece.size;
		}
	}
	return fGathered.get();
}

status_t build_resource_head(const ResourceList& items, std::vector<uint8>* head)
{
	if (head == nullptr)
		return B_BAD_VALUE;
	uint64 count = items.size();
	uint64 namesSize = 0;
	uint64 dataSize = 0;
	std::set<std::pair<uint32, int32>> seen;
	try {
		for (const auto& item : items) {
			if (!seen.insert(std::make_pair(item->type, item->id)).second)
				return B_BAD_VALUE;
			if (item->hasName) {
				// A zero inside a name would end it early when read back.
				if (item->name.find('\0') != std::string::npos)
					return B_BAD_VALUE;
				namesSize += item->name.size() + 1;
			}
			dataSize += item->data.size();
		}
		// Keeping the names block shorter than kNoName ensures that no real offset equals the
		// marker.
		if (count > 0xffffffffu || namesSize >= kNoName)
			return B_BAD_VALUE;
		head->assign(size_t(kResourceHeaderSize + count * kResourceEntrySize + namesSize), 0);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}

	uint8* out = head->data();
	memcpy(out, kResourceMagic, sizeof(kResourceMagic));
	write32(out + 8, kResourceFormatVersion);
	write32(out + 12, uint32(count));
	write32(out + 16, uint32(namesSize));
	// The total counts the data that will follow. One item named "ab" with 10 data bytes has a
	// head of 32 + 32 + 3 = 67 bytes, so its data offset is 67 and the total is 77.
	write64(out + 20, head->size() + dataSize);

	uint8* table = out + kResourceHeaderSize;
	uint8* names = table + count * kResourceEntrySize;
	uint64 nameCursor = 0;
	uint64 dataCursor = head->size();
	for (size_t i = 0; i < items.size(); i++) {
		const ResourceItem& item = *items[i];
		uint8* entry = table + i * kResourceEntrySize;
		write32(entry, item.type);
		write32(entry + 4, uint32(item.id));
		if (item.hasName) {
			write32(entry + 8, uint32(nameCursor));
			// The extra byte copies the terminating zero that parse looks for.
			memcpy(names + nameCursor, item.name.c_str(), item.name.size() + 1);
			nameCursor += item.name.size() + 1;
		} else {
			write32(entry + 8, kNoName);
		}
		uint32 crc = 0;
		if (item.data.given().empty()) {
			crc = crc_of(0, item.data.data(), item.data.size());
		} else {
			// A piece whose checksum is known is not read again.
			for (const ResourceBytes::Piece& piece : item.data.given()) {
				// crc32_combine derives the checksum of two joined blocks from their separate
				// checksums and the second one's length. A supplied piece.crc must therefore be
				// the CRC-32 of that piece alone, started from 0.
				crc = piece.hasCrc
					? uint32(crc32_combine(crc, piece.crc, z_off_t(piece.size)))
					: crc_of(crc, static_cast<const uint8*>(piece.bytes), piece.size);
			}
		}
		write32(entry + 12, crc);
		write64(entry + 16, dataCursor);
		write64(entry + 24, item.data.size());
		dataCursor += item.data.size();
	}
	// Comes last because it covers the header fields and every entry written above.
	write32(out + 28, table_crc(out, size_t(count * kResourceEntrySize + namesSize)));
	return B_OK;
}

status_t build_resource_image(const ResourceList& items, std::vector<uint8>* image)
{
	if (image == nullptr)
		return B_BAD_VALUE;
	status_t status = build_resource_head(items, image);
	if (status != B_OK)
		return status;
	size_t total = image->size();
	for (const auto& item : items)
		total += item->data.size();
	try {
		// Reserving the full size first means the inserts below never reallocate, which matters
		// because they run outside the try block.
		image->reserve(total);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	for (const auto& item : items) {
		// visit passes pieces one after another, so data given in pieces is not gathered into an
		// extra block first.
		item->data.visit([image](const uint8* bytes, size_t size) {
			image->insert(image->end(), bytes, bytes + size);
		});
	}
	return B_OK;
}

} // namespace BPrivate
