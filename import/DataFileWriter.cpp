/*
 * Writes messages or raw bytes as the resources of one file and reports failure as readable text.
 * WriteRecords flattens its two messages and hands them to Write, which fills a resource set and
 * syncs it to the file. A single status runs through these steps, so the first failure skips the
 * rest and decides the text returned.
 */
#include "import/DataFileWriter.h"

#include <storage/File.h>
#include <storage/Resources.h>
#include <support/TypeConstants.h>

#include <unistd.h>

namespace {

std::string Flattened(const BMessage& record)
{
	std::string bytes(static_cast<size_t>(record.FlattenedSize()), '\0');
	record.Flatten(bytes.data(), static_cast<ssize_t>(bytes.size()));
	return bytes;
}

const char* StatusText(status_t status)
{
	switch (status) {
		case B_ENTRY_NOT_FOUND: return "no such folder";
		case B_PERMISSION_DENIED: return "permission denied";
		case B_IS_A_DIRECTORY: return "is a folder";
		case B_NOT_A_DIRECTORY: return "a part of the path is not a folder";
		case B_DEVICE_FULL: return "the disk is full";
		case B_READ_ONLY_DEVICE: return "the disk is read-only";
		case B_NAME_TOO_LONG: return "name too long";
		case B_BAD_DATA: return "a resource is refused";
		case B_NO_MEMORY: return "out of memory";
		default: return "input/output error";
	}
}

} // namespace

std::string DataFileWriter::Write(const char* path, const std::vector<Resource>& resources)
{
	// This has to be asked before the BFile below creates the file; afterwards the path would
	// exist either way and the cleanup could not tell a new file from an old one.
	bool existed = access(path, F_OK) == 0;
	BFile file(path, B_READ_WRITE | B_CREATE_FILE);
	if (file.InitCheck() != B_OK)
		return std::string("cannot create the file: ") + StatusText(file.InitCheck());

	BResources set;
	// Passing true starts an empty set instead of keeping the resources already in the file.
	status_t status = set.SetTo(&file, true);
	for (const Resource& resource : resources) {
		if (status != B_OK)
			break;
		// An unnamed resource passes a null name, not an empty one.
		status = set.AddResource(resource.type, resource.id, resource.bytes.data(),
			resource.bytes.size(), resource.named ? resource.name.c_str() : nullptr);
	}
	// The additions are held in memory until Sync writes them out.
	if (status == B_OK)
		status = set.Sync();
	if (status == B_OK)
		return std::string();
	if (!existed)
		unlink(path);
	return std::string("cannot write the file: ") + StatusText(status);
}

std::string DataFileWriter::WriteRecords(const char* path, const char* descriptorName,
	const BMessage& descriptor, const char* contentName, const BMessage& content)
{
	std::vector<Resource> resources = {
		{B_MESSAGE_TYPE, 0, true, descriptorName, Flattened(descriptor)},
		{B_MESSAGE_TYPE, 1, true, contentName, Flattened(content)},
	};
	return Write(path, resources);
}
