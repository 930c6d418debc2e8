// Data files keep their records as flattened resources of type B_MESSAGE_TYPE; both pages read
// and write them through these two.
#ifndef QUORIN_RECORD_RESOURCES_H
#define QUORIN_RECORD_RESOURCES_H

#include <support/SupportDefs.h>

class BMessage;
class BResources;
struct resource_piece;

// True, after an alert that says so, when the file was too large to be read as a data file
// (`resourcesStatus`, the resources' InitCheck, is B_FILE_TOO_LARGE).
bool refused_as_too_large(status_t resourcesStatus);
// False when the resource is missing or is no flattened record.
bool read_record(const BResources& resources, const char* name, BMessage* record);
// Adds the record, flattened, under `name`: in place of the record of that name that
// read_record finds, or else as a new one under `id` (the next free id when another record
// holds that one). The set is written when it is synced.
status_t store_record(BResources* resources, int32 id, const char* name, const BMessage& record);
// The same for a flattened record given in pieces that the caller keeps unchanged until the
// set is synced: they are written to the file from where they are.
status_t store_record_pieces(BResources* resources, int32 id, const char* name,
	const resource_piece* pieces, size_t count);

#endif
