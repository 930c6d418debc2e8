#include "documents/RecordResources.h"

#include "documents/Alerts.h"

#include <app/Message.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <cstdio>

namespace {

// The id that a record of `name` is written under: the id of the record of that name that a
// read finds (the first), so that the save replaces what was read; for a new record the
// usual id, or the next one that no other record holds.
int32 id_to_write(const BResources& resources, int32 usualId, const char* name)
{
	int32 id = 0;
	if (resources.GetResourceInfo(B_MESSAGE_TYPE, name, &id, nullptr))
		return id;
	id = usualId;
	while (resources.HasResource(B_MESSAGE_TYPE, id) && id < INT32_MAX)
		id++;
	return id;
}

} // namespace

bool refused_as_too_large(status_t resourcesStatus)
{
	if (resourcesStatus != B_FILE_TOO_LARGE)
		return false;
	char text[128];
	snprintf(text, sizeof(text), kTooLargeFormat,
		static_cast<int>(B_RESOURCES_MAX_FILE_SIZE >> 20));
	error(text);
	return true;
}

bool read_record(const BResources& resources, const char* name, BMessage* record)
{
	size_t size = 0;
	const void* data = resources.LoadResource(B_MESSAGE_TYPE, name, &size);
	return data != nullptr
		&& record->Unflatten(static_cast<const char*>(data), static_cast<ssize_t>(size)) == B_OK;
}

status_t store_record(BResources* resources, int32 id, const char* name, const BMessage& record)
{
	ssize_t size = record.FlattenedSize();
	if (size < 0)
		return static_cast<status_t>(size);
	void* data = nullptr;
	status_t status = resources->ReserveResource(B_MESSAGE_TYPE,
		id_to_write(*resources, id, name), static_cast<size_t>(size), &data, name);
	if (status != B_OK)
		return status;
	return record.Flatten(static_cast<char*>(data), size);
}

status_t store_record_pieces(BResources* resources, int32 id, const char* name,
	const resource_piece* pieces, size_t count)
{
	return resources->AddResourcePieces(B_MESSAGE_TYPE, id_to_write(*resources, id, name),
		pieces, count, name);
}
