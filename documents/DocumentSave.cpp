/*
 * Writes a document's resources to disk and turns a failed save into a sentence for the user. The
 * sync settles two outcomes itself, by a question or an alert, and returns the remaining statuses.
 * The reporting half takes such a status with the file, derives the folder from the file and shows
 * one alert.
 */
#include "documents/DocumentSave.h"

#include "documents/Alerts.h"
#include "documents/RFile.h"

#include <interface/Alert.h>
#include <storage/Resources.h>
#include <support/Errors.h>

namespace {

// The buttons of the question, left to right.
enum : int32 {
	kAnswerCancel = 0,
	kAnswerOverwrite = 1,
};

bool may_overwrite()
{
	BAlert* question = new BAlert(kAlertTitle, kChangedByAnotherProgramText, "Cancel",
		"Overwrite", nullptr, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	return question->Go() == kAnswerOverwrite;
}

// The folder as the user named it, without its closing slash.
std::string folder_of(const BFile* file)
{
	const RFile* document = dynamic_cast<const RFile*>(file);
	// A file that is no RFile, or has no path, gives an empty string, which selects the wordings
	// without a folder.
	if (document == nullptr || document->Path() == nullptr)
		return std::string();
	std::string folder = document->Path();
	// "/home/docs/" becomes "/home/docs", while the root "/" has size 1 and stays whole.
	if (folder.size() > 1 && folder.back() == '/')
		folder.pop_back();
	return folder;
}

} // namespace

status_t sync_document(BResources* resources)
{
	status_t status = resources->Sync();
	if (status == B_FILE_CHANGED) {
		// Cancelling yields B_CANCELED, which report_save_failure passes over without an alert.
		if (!may_overwrite())
			return B_CANCELED;
		// Asked only once: a second B_FILE_CHANGED goes back to the caller as a failure.
		status = resources->Sync(B_SYNC_OVERWRITING);
	}
	// Tested after both syncs, so an overwrite that was not flushed also counts as saved, with a
	// warning.
	if (status == B_NOT_FLUSHED) {
		error(kNotFlushedText);
		return B_OK;
	}
	return status;
}

std::string save_failure_reason(status_t status, const char* folder)
{
	// Null and "" both leave this empty; otherwise the folder is quoted, ready to stand inside a
	// sentence.
	std::string named = folder != nullptr && folder[0] != '\0'
		? std::string("\"") + folder + "\""
		: std::string();
	switch (status) {
		case B_ENTRY_NOT_FOUND:
		case B_NOT_A_DIRECTORY:
			return named.empty() ? "Its folder does not exist."
								 : "The folder " + named + " no longer exists.";
		case B_PERMISSION_DENIED:
			return named.empty() ? "You do not have permission to write there."
								 : "You do not have permission to write in " + named + ".";
		case B_DEVICE_FULL:
			return "The disk is full.";
		case B_READ_ONLY_DEVICE:
			return "The disk is read-only.";
		case B_IO_ERROR:
			return "The disk reported an error.";
		case B_ATTRIBUTES_NOT_KEPT:
			return "A new file could not be given its owner, access rights or extended "
				   "attributes, so it was left as it was.";
		case B_FILE_CHANGED:
			return "Another program replaced the file while it was being saved.";
		case B_BUSY:
			return "Another program kept the file locked.";
		case B_BAD_DATA:
			return "It is not a data file, so it was left as it was.";
		case B_NAME_TOO_LONG:
			return "Its name is too long.";
		case B_LINK_LIMIT:
			return "Its path has too many symbolic links.";
		case B_IS_A_DIRECTORY:
			return "A folder has that name.";
		case B_FILE_TOO_LARGE:
			return "It would be larger than the system allows.";
		case B_NO_INIT:
			return "No file was named.";
		case B_NO_MEMORY:
			return "There is not enough memory.";
		case B_NO_MORE_FDS:
			return "Too many files are open.";
		default:
			return "The system reported an unexpected error.";
	}
}

void report_save_failure(status_t status, const BFile* file)
{
	if (status == B_OK || status == B_CANCELED)
		return;
	std::string folder = folder_of(file);
	std::string reason = save_failure_reason(status, folder.c_str());
	error(kCouldNotSaveText, " ", reason.c_str());
}
