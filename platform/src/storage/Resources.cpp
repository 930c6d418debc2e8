#include <storage/Resources.h>

#include <storage/EntryRef.h>
#include <storage/File.h>

#include "storage/AtomicSave.h"
#include "storage/PathUtils.h"
#include "storage/ResourceFormat.h"
#include "storage/ResourcesAccess.h"

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

namespace BPrivate {

struct ResourceSet {
	ResourceList items;
	// Each item by its type and id, so that a lookup by id costs the same however many
	// resources the file holds.
	std::unordered_map<uint64, ResourceItem*> byId;
	const BFile* file = nullptr;
	std::unique_ptr<BFile> ownedFile;
	status_t status = B_NO_INIT;
};

} // namespace BPrivate

using namespace BPrivate;

namespace {

// The data pointer of an empty resource: not null, so that it differs from a missing one.
const uint8 kNoBytes = 0;

uint64 id_key(type_code type, int32 id)
{
	return uint64(type) << 32 | uint32(id);
}

// A resource of that type, id and name, still without its bytes.
std::unique_ptr<ResourceItem> new_item(type_code type, int32 id, const char* name)
{
	std::unique_ptr<ResourceItem> item = std::make_unique<ResourceItem>();
	item->type = type;
	item->id = id;
	item->hasName = name != nullptr;
	if (name != nullptr)
		item->name = name;
	return item;
}

// Puts `fresh` where the resource of its type and id stands, so that the file keeps its
// order, or else at the end. Room is made first: when memory runs out (bad_alloc), nothing
// has changed.
void place_item(ResourceSet& set, std::unique_ptr<ResourceItem> fresh)
{
	auto indexed = set.byId.find(id_key(fresh->type, fresh->id));
	if (indexed != set.byId.end()) {
		for (auto& item : set.items) {
			if (item.get() == indexed->second) {
				indexed->second = fresh.get();
				item = std::move(fresh);
				return;
			}
		}
	}
	if (set.items.size() == set.items.capacity())
		set.items.reserve(2 * set.items.size() + 8);
	set.byId.emplace(id_key(fresh->type, fresh->id), fresh.get());
	set.items.push_back(std::move(fresh));
}

const ResourceItem* find_by_id(const ResourceSet& set, type_code type, int32 id)
{
	auto found = set.byId.find(id_key(type, id));
	return found != set.byId.end() ? found->second : nullptr;
}

// After the items were read: type and id are unique in a valid image.
status_t index_items(ResourceSet* set)
{
	try {
		set->byId.clear();
		set->byId.reserve(set->items.size());
		for (const auto& item : set->items)
			set->byId.emplace(id_key(item->type, item->id), item.get());
	} catch (const std::bad_alloc&) {
		set->items.clear();
		set->byId.clear();
		return B_NO_MEMORY;
	}
	return B_OK;
}

// Names need not be unique within a type, since AddResource compares only type and id; the first
// match in list order wins.
const ResourceItem* find_by_name(const ResourceList& items, type_code type, const char* name)
{
	if (name == nullptr)
		return nullptr;
	for (const auto& item : items) {
		if (item->type == type && item->hasName && item->name == name)
			return item.get();
	}
	return nullptr;
}

const void* data_of(const ResourceItem* item, size_t* outSize)
{
	// A missing resource leaves outSize as it was, so callers must look at the pointer first.
	if (item == nullptr)
		return nullptr;
	if (outSize != nullptr)
		*outSize = item->data.size();
	return item->data.empty() ? &kNoBytes : item->data.data();
}

void report(const ResourceItem* item, type_code* type, int32* id, const char** name,
	size_t* size)
{
	if (type != nullptr)
		*type = item->type;
	if (id != nullptr)
		*id = item->id;
	// An unnamed resource reports null, one with an empty name reports "".
	if (name != nullptr)
		*name = item->hasName ? item->name.c_str() : nullptr;
	if (size != nullptr)
		*size = item->data.size();
}

uint64 read64(const uint8* p)
{
	uint64 value = 0;
	for (int i = 7; i >= 0; i--)
		value = value << 8 | p[i];
	return value;
}

// Files up to this size are read whole before their checksums are checked.
const off_t kWholeReadLimit = 16 << 20;

// The whole content, read from offset 0 whatever the file's position. The header comes first:
// only a resource file's header that declares the file's real size, within the ceiling, lets
// the rest be read, and never more than that size (one byte more shows a file that grew).
status_t read_content(const BFile* file, std::vector<uint8>* bytes)
{
	BFile* source = const_cast<BFile*>(file);
	off_t size = 0;
	status_t status = file->GetSize(&size);
	if (status != B_OK)
		return status;
	uint8 header[kResourceHeaderSize];
	ssize_t count = source->ReadAt(0, header, sizeof(header));
	if (count < 0)
		return status_t(count);
	if (count == 0) {
		bytes->clear();
		return B_OK;
	}
	if (size_t(count) < sizeof(header)
		|| memcmp(header, kResourceMagic, sizeof(kResourceMagic)) != 0)
		return B_BAD_DATA;
	if (size > B_RESOURCES_MAX_FILE_SIZE)
		return B_FILE_TOO_LARGE;
	uint64 declared = read64(header + 20);
	if (declared != uint64(size))
		return B_BAD_DATA;
	// A large file is checked a piece at a time before it is held whole: one that fails its
	// checksums costs no more memory than a small one.
	if (size > kWholeReadLimit) {
		status = verify_resource_stream(
			[source](off_t offset, uint8* buffer, size_t length) {
				return source->ReadAt(offset, buffer, length);
			},
			uint64(size));
		if (status != B_OK)
			return status;
	}
	try {
		bytes->resize(size_t(size) + 1);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	memcpy(bytes->data(), header, sizeof(header));
	count = source->ReadAt(off_t(sizeof(header)), bytes->data() + sizeof(header),
		bytes->size() - sizeof(header));
	if (count < 0)
		return status_t(count);
	if (sizeof(header) + size_t(count) != size_t(size))
		return B_BAD_DATA;
	bytes->resize(size_t(size));
	return B_OK;
}

} // namespace

BResources::BResources()
	: fSet(new ResourceSet)
{
}

BResources::BResources(const BFile* file, bool clobber)
	: fSet(new ResourceSet)
{
	// The set must exist by now, because SetTo starts with Unset, which uses fSet unchecked.
	SetTo(file, clobber);
}

BResources::BResources(const char* path, bool clobber)
	: fSet(new ResourceSet)
{
	SetTo(path, clobber);
}

BResources::BResources(const entry_ref* ref, bool clobber)
	: fSet(new ResourceSet)
{
	SetTo(ref, clobber);
}

BResources::~BResources()
{
	delete fSet;
}

void BResources::Unset()
{
	fSet->items.clear();
	fSet->byId.clear();
	fSet->file = nullptr;
	fSet->ownedFile.reset();
	fSet->status = B_NO_INIT;
}

status_t BResources::InitCheck() const
{
	return fSet->status;
}

status_t BResources::SetTo(const BFile* file, bool clobber)
{
	Unset();
	return fSet->status = ReadFrom(file, clobber);
}

status_t BResources::SetTo(const char* path, bool clobber)
{
	Unset();
	if (path == nullptr)
		return fSet->status = B_BAD_VALUE;
	uint32 create = clobber ? B_CREATE_FILE : 0;
	auto file = std::make_unique<BFile>(path, B_READ_WRITE | create);
	status_t status = file->InitCheck();
	// A file that may not be written is still opened for reading; its resources load, and Sync
	// then refuses.
	if (status == B_PERMISSION_DENIED || status == B_READ_ONLY_DEVICE)
		status = file->SetTo(path, B_READ_ONLY);
	if (status != B_OK)
		return fSet->status = status;
	// The set takes ownership before reading, because ReadFrom stores the plain pointer on
	// success.
	fSet->ownedFile = std::move(file);
	return fSet->status = ReadFrom(fSet->ownedFile.get(), clobber);
}

status_t BResources::SetTo(const entry_ref* ref, bool clobber)
{
	Unset();
	if (ref == nullptr || ref->directory == nullptr || ref->name == nullptr)
		return fSet->status = B_BAD_VALUE;
	return SetTo(path_of_ref(ref->directory, ref->name).c_str(), clobber);
}

status_t BResources::ReadFrom(const BFile* file, bool clobber)
{
	if (file == nullptr)
		return B_BAD_VALUE;
	if (file->InitCheck() != B_OK)
		return file->InitCheck();
	if (!clobber) {
		if (!file->IsReadable())
			return B_PERMISSION_DENIED;
		// The resources keep referring to the content as read, instead of each copying its
		// part of it.
		std::shared_ptr<std::vector<uint8>> bytes;
		status_t status = B_OK;
		try {
			bytes = std::make_shared<std::vector<uint8>>();
		} catch (const std::bad_alloc&) {
			status = B_NO_MEMORY;
		}
		if (status == B_OK)
			status = read_content(file, bytes.get());
		if (status == B_OK)
			status = parse_resource_image(
				std::shared_ptr<const std::vector<uint8>>(std::move(bytes)), &fSet->items);
		if (status == B_OK)
			status = index_items(fSet);
		if (status != B_OK)
			return status;
	}
	fSet->file = file;
	return B_OK;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize) const
{
	return data_of(find_by_id(*fSet, type, id), outSize);
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize) const
{
	return data_of(find_by_name(fSet->items, type, name), outSize);
}

std::shared_ptr<const void> BResources::ShareResource(type_code type, const char* name,
	size_t* outSize) const
{
	const ResourceItem* item = find_by_name(fSet->items, type, name);
	if (item == nullptr)
		return nullptr;
	try {
		std::shared_ptr<const void> shared = item->data.shared();
		if (outSize != nullptr)
			*outSize = item->data.size();
		return shared;
	} catch (const std::bad_alloc&) {
		return nullptr;
	}
}

status_t BResources::AddResource(type_code type, int32 id, const void* data, size_t size,
	const char* name)
{
	if (fSet->status != B_OK)
		return fSet->status;
	if (data == nullptr && size > 0)
		return B_BAD_VALUE;
	std::unique_ptr<ResourceItem> fresh;
	try {
		fresh = new_item(type, id, name);
		// Copied before the old resource goes: data may point into it.
		const uint8* bytes = static_cast<const uint8*>(data);
		fresh->data.assign(bytes, bytes + size);
		place_item(*fSet, std::move(fresh));
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

status_t BResources::ReserveResource(type_code type, int32 id, size_t size, void** data,
	const char* name)
{
	if (fSet->status != B_OK)
		return fSet->status;
	if (data == nullptr)
		return B_BAD_VALUE;
	auto indexed = fSet->byId.find(id_key(type, id));
	ResourceItem* replaced = indexed != fSet->byId.end() ? indexed->second : nullptr;
	if (replaced != nullptr)
		replaced->data.release();
	try {
		std::unique_ptr<ResourceItem> fresh = new_item(type, id, name);
		uint8* bytes = fresh->data.allocate(size);
		place_item(*fSet, std::move(fresh));
		*data = bytes != nullptr ? bytes : const_cast<uint8*>(&kNoBytes);
	} catch (const std::bad_alloc&) {
		if (replaced != nullptr)
			RemoveResource(type, id);
		return B_NO_MEMORY;
	}
	return B_OK;
}

status_t BResources::AddResourcePieces(type_code type, int32 id, const resource_piece* pieces,
	size_t count, const char* name)
{
	if (fSet->status != B_OK)
		return fSet->status;
	if (pieces == nullptr && count > 0)
		return B_BAD_VALUE;
	for (size_t i = 0; i < count; i++) {
		if (pieces[i].data == nullptr && pieces[i].size > 0)
			return B_BAD_VALUE;
	}
	try {
		std::unique_ptr<ResourceItem> fresh = new_item(type, id, name);
		std::vector<ResourceBytes::Piece> given;
		given.reserve(count);
		for (size_t i = 0; i < count; i++) {
			if (pieces[i].size > 0) {
				given.push_back(
					{ pieces[i].data, pieces[i].size, pieces[i].crc, pieces[i].hasCrc });
			}
		}
		fresh->data.refer(given.data(), given.size());
		place_item(*fSet, std::move(fresh));
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

bool BResources::HasResource(type_code type, int32 id) const
{
	return find_by_id(*fSet, type, id) != nullptr;
}

bool BResources::HasResource(type_code type, const char* name) const
{
	return find_by_name(fSet->items, type, name) != nullptr;
}

// The index is the position in list order across all types. Removing a resource moves the later
// ones down by one, which matters when removing inside a loop over indices.
bool BResources::GetResourceInfo(int32 index, type_code* typeFound, int32* idFound,
	const char** nameFound, size_t* sizeFound) const
{
	if (index < 0 || size_t(index) >= fSet->items.size())
		return false;
	report(fSet->items[size_t(index)].get(), typeFound, idFound, nameFound, sizeFound);
	return true;
}

bool BResources::GetResourceInfo(type_code type, int32 index, int32* idFound,
	const char** nameFound, size_t* sizeFound) const
{
	if (index < 0)
		return false;
	for (const auto& item : fSet->items) {
		// The index counts down only on items of the right type. With types A, B, A and index 1,
		// the first A lowers it to 0, B is skipped and the second A is reported.
		if (item->type == type && index-- == 0) {
			report(item.get(), nullptr, idFound, nameFound, sizeFound);
			return true;
		}
	}
	return false;
}

bool BResources::GetResourceInfo(type_code type, int32 id, const char** nameFound,
	size_t* sizeFound) const
{
	const ResourceItem* item = find_by_id(*fSet, type, id);
	if (item == nullptr)
		return false;
	report(item, nullptr, nullptr, nameFound, sizeFound);
	return true;
}

bool BResources::GetResourceInfo(type_code type, const char* name, int32* idFound,
	size_t* sizeFound) const
{
	const ResourceItem* item = find_by_name(fSet->items, type, name);
	if (item == nullptr)
		return false;
	report(item, nullptr, idFound, nullptr, sizeFound);
	return true;
}

status_t BResources::RemoveResource(type_code type, int32 id)
{
	if (fSet->status != B_OK)
		return fSet->status;
	auto indexed = fSet->byId.find(id_key(type, id));
	if (indexed == fSet->byId.end())
		return B_BAD_VALUE;
	for (auto it = fSet->items.begin(); it != fSet->items.end(); ++it) {
		if (it->get() == indexed->second) {
			fSet->items.erase(it);
			break;
		}
	}
	fSet->byId.erase(indexed);
	return B_OK;
}

status_t BResources::Sync(resources_sync_mode mode)
{
	if (fSet->status != B_OK)
		return fSet->status;
	const BFile* file = fSet->file;
	if (file == nullptr || file->InitCheck() != B_OK)
		return B_NO_INIT;
	if (!file->IsWritable())
		return B_PERMISSION_DENIED;
	// The data go to the file from where the resources hold them, behind the table.
	std::vector<uint8> head;
	std::vector<ContentPiece> pieces;
	status_t status = build_resource_head(fSet->items, &head);
	if (status != B_OK)
		return status;
	try {
		pieces.push_back({ head.data(), head.size() });
		for (const auto& item : fSet->items) {
			item->data.visit([&pieces](const uint8* bytes, size_t size) {
				pieces.push_back({ bytes, size });
			});
		}
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	// The file's record of what it replaces changes with each save; it is the file's own,
	// not its content.
	BFile* target = const_cast<BFile*>(file);
	return replace_file_atomically(target->Descriptor(), &target->fSaved,
		mode == B_SYNC_OVERWRITING ? ChangedFile::kOverwrite : ChangedFile::kRefuse,
		pieces.data(), pieces.size());
}

namespace BPrivate {

status_t ResourcesAccess::SetToImage(BResources* resources, const void* bytes, size_t size)
{
	resources->Unset();
	status_t status = parse_resource_image(static_cast<const uint8*>(bytes), size,
		&resources->fSet->items);
	if (status == B_OK)
		status = index_items(resources->fSet);
	return resources->fSet->status = status;
}

// Refers to the live list, so it shows later changes and must not be used after the object is
// gone.
const ResourceList& ResourcesAccess::Items(const BResources& resources)
{
	return resources.fSet->items;
}

} // namespace BPrivate
