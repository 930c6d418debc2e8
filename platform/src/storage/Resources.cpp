#include <storage/Resources.h>

#include <storage/EntryRef.h>
#include <storage/File.h>

#include "AtomicSave.h"
#include "PathUtils.h"
#include "ResourceFormat.h"
#include "ResourcesAccess.h"

#include <cstring>
#include <memory>
#include <new>

namespace BPrivate {

struct ResourceSet {
	ResourceList items;
	const BFile* file = nullptr;
	std::unique_ptr<BFile> ownedFile;
	status_t status = B_NO_INIT;
};

} // namespace BPrivate

using namespace BPrivate;

namespace {

// The data pointer of an empty resource: not null, so that it differs from a missing one.
const uint8 kNoBytes = 0;

const ResourceItem* find_by_id(const ResourceList& items, type_code type, int32 id)
{
	for (const auto& item : items) {
		if (item->type == type && item->id == id)
			return item.get();
	}
	return nullptr;
}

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
	if (name != nullptr)
		*name = item->hasName ? item->name.c_str() : nullptr;
	if (size != nullptr)
		*size = item->data.size();
}

// The whole content, read from offset 0 whatever the file's position.
status_t read_content(const BFile* file, std::vector<uint8>* bytes)
{
	off_t size = 0;
	status_t status = file->GetSize(&size);
	if (status != B_OK)
		return status;
	try {
		// One byte more than the size shows the end in the same read; a file that grows
		// meanwhile is read on in steps.
		bytes->resize(size_t(size) + 1);
		size_t done = 0;
		for (;;) {
			ssize_t count = const_cast<BFile*>(file)->ReadAt(off_t(done), bytes->data() + done,
				bytes->size() - done);
			if (count < 0)
				return status_t(count);
			done += size_t(count);
			if (done < bytes->size())
				break;
			bytes->resize(bytes->size() + 65536);
		}
		bytes->resize(done);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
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
	if (status == B_PERMISSION_DENIED || status == B_READ_ONLY_DEVICE)
		status = file->SetTo(path, B_READ_ONLY);
	if (status != B_OK)
		return fSet->status = status;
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
		if (status != B_OK)
			return status;
	}
	fSet->file = file;
	return B_OK;
}

const void* BResources::LoadResource(type_code type, int32 id, size_t* outSize) const
{
	return data_of(find_by_id(fSet->items, type, id), outSize);
}

const void* BResources::LoadResource(type_code type, const char* name, size_t* outSize) const
{
	return data_of(find_by_name(fSet->items, type, name), outSize);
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
		fresh = std::make_unique<ResourceItem>();
		fresh->type = type;
		fresh->id = id;
		fresh->hasName = name != nullptr;
		if (name != nullptr)
			fresh->name = name;
		const uint8* bytes = static_cast<const uint8*>(data);
		fresh->data.assign(bytes, bytes + size);
		for (auto& item : fSet->items) {
			if (item->type == type && item->id == id) {
				// Replaced in place: the file keeps its order. The copy was made first, so
				// data may point into the old resource.
				item = std::move(fresh);
				return B_OK;
			}
		}
		fSet->items.push_back(std::move(fresh));
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	return B_OK;
}

bool BResources::HasResource(type_code type, int32 id) const
{
	return find_by_id(fSet->items, type, id) != nullptr;
}

bool BResources::HasResource(type_code type, const char* name) const
{
	return find_by_name(fSet->items, type, name) != nullptr;
}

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
	const ResourceItem* item = find_by_id(fSet->items, type, id);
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
	for (auto it = fSet->items.begin(); it != fSet->items.end(); ++it) {
		if ((*it)->type == type && (*it)->id == id) {
			fSet->items.erase(it);
			return B_OK;
		}
	}
	return B_BAD_VALUE;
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
	std::vector<uint8> image;
	status_t status = build_resource_image(fSet->items, &image);
	if (status != B_OK)
		return status;
	// The file's record of what it replaces changes with each save; it is the file's own,
	// not its content.
	BFile* target = const_cast<BFile*>(file);
	return replace_file_atomically(target->Descriptor(), &target->fSaved,
		mode == B_SYNC_OVERWRITING ? ChangedFile::kOverwrite : ChangedFile::kRefuse,
		image.data(), image.size());
}

namespace BPrivate {

status_t ResourcesAccess::SetToImage(BResources* resources, const void* bytes, size_t size)
{
	resources->Unset();
	return resources->fSet->status = parse_resource_image(static_cast<const uint8*>(bytes),
		size, &resources->fSet->items);
}

const ResourceList& ResourcesAccess::Items(const BResources& resources)
{
	return resources.fSet->items;
}

} // namespace BPrivate
