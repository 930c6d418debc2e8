/*
 * Opens the file, unflattens its two records from the resources and has TagDataRecords turn them
 * into the definition, which is assigned only once both were read, so a failure leaves it as it
 * was.
 */
#include "import/TagDataFileReader.h"

#include "import/TagDataRecords.h"

#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

namespace {

bool ReadRecord(const BResources& resources, const char* name, BMessage* record)
{
	size_t size = 0;
	// The bytes belong to `resources`; Unflatten copies them into the record, which may outlive
	// it.
	const void* bytes = resources.LoadResource(B_MESSAGE_TYPE, name, &size);
	return bytes != nullptr
		&& record->Unflatten(static_cast<const char*>(bytes), static_cast<ssize_t>(size)) == B_OK;
}

} // namespace

bool TagDataFileReader::Read(const std::string& path, TagDefinition* definition,
	std::string* error)
{
	BFile file(path.c_str(), B_READ_ONLY);
	if (file.InitCheck() != B_OK) {
		*error = path + ": cannot open";
		return false;
	}
	BResources resources;
	BMessage descriptor;
	BMessage tags;
	if (resources.SetTo(&file) != B_OK
		|| !ReadRecord(resources, TagDataRecords::kDescriptorName, &descriptor)
		|| !ReadRecord(resources, TagDataRecords::kContentName, &tags)) {
		*error = path + ": not a tag data file";
		return false;
	}
	*definition = TagDataRecords::Read(descriptor, tags);
	return true;
}
