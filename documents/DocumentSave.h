// The end of a page's save: writing its resources, the question when another program changed
// the file meanwhile, and the alert that says why a save failed.
#ifndef QUORIN_DOCUMENT_SAVE_H
#define QUORIN_DOCUMENT_SAVE_H

#include <support/SupportDefs.h>

#include <string>

class BFile;
class BResources;

// Syncs the resources. When the file is no longer the one that was opened or last saved,
// asks whether to overwrite it: B_CANCELED when the user would not. A save whose content is
// in place but not yet flushed to the disk is said so, and counts as done.
status_t sync_document(BResources* resources);

// "Could not save the file." and why, for a save of `file` that ended with `status`; nothing
// for B_OK and B_CANCELED.
void report_save_failure(status_t status, const BFile* file);

// The reason alone: one or two sentences. `folder` (may be null) is where the file lives.
std::string save_failure_reason(status_t status, const char* folder);

#endif
