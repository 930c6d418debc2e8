/*
 * Moves records between BMessage form and B_MESSAGE_TYPE resources: reading looks a record up by
 * name alone, storing flattens it and adds it under id and name.
 */
#include "RecordResources.h"

#include <app/Message.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <memory>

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
	// A negative size is itself the error code, so it must leave before sizing the buffer.
	if (size < 0)
		return static_cast<status_t>(size);
	std::unique_ptr<char[]> buffer(new char[size]);
	status_t status = record.Flatten(buffer.get(), size);
	if (status != B_OK)
		return status;
	return resources->AddResource(B_MESSAGE_TYPE, id, buffer.get(), static_cast<size_t>(size),
		name);
}
