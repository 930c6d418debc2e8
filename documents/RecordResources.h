// Data files keep their records as flattened resources of type B_MESSAGE_TYPE; both pages read
// and write them through these two.
#ifndef QUORIN_RECORD_RESOURCES_H
#define QUORIN_RECORD_RESOURCES_H

#include <support/SupportDefs.h>

class BMessage;
class BResources;

// False when the resource is missing or is no flattened record.
bool read_record(const BResources& resources, const char* name, BMessage* record);
// Adds the record, flattened, under `id` and `name`; the set is written when it is synced.
status_t store_record(BResources* resources, int32 id, const char* name, const BMessage& record);

#endif
