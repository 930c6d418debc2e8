// Status codes. B_OK is 0 and B_ERROR -1; every other failure is a distinct negative value.
#ifndef _SUPPORT_ERRORS_H
#define _SUPPORT_ERRORS_H

#include <climits>

enum {
	B_OK = 0,
	B_NO_ERROR = 0,
	B_ERROR = -1,

	B_GENERAL_ERROR_BASE = INT_MIN,
	B_NO_MEMORY = B_GENERAL_ERROR_BASE,
	B_IO_ERROR,
	B_PERMISSION_DENIED,
	B_BAD_INDEX,
	B_BAD_TYPE,
	B_BAD_VALUE,
	B_MISMATCHED_VALUES,
	B_NAME_NOT_FOUND,
	B_NAME_IN_USE,
	B_TIMED_OUT,
	B_INTERRUPTED,
	B_WOULD_BLOCK,
	B_CANCELED,
	B_NO_INIT,
	B_BUSY,
	B_NOT_ALLOWED,
	B_BAD_DATA,
	B_DONT_DO_THAT,
	B_UNSUPPORTED,
	B_BUFFER_OVERFLOW,
	B_BAD_PORT_ID,

	B_STORAGE_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x6000,
	B_FILE_ERROR = B_STORAGE_ERROR_BASE,
	B_FILE_NOT_FOUND,
	B_FILE_EXISTS,
	B_ENTRY_NOT_FOUND,
	B_NAME_TOO_LONG,
	B_NOT_A_DIRECTORY,
	B_DIRECTORY_NOT_EMPTY,
	B_DEVICE_FULL,
	B_READ_ONLY_DEVICE,
	B_IS_A_DIRECTORY,
	B_NO_MORE_FDS,
	B_CROSS_DEVICE_LINK,
	B_LINK_LIMIT,
	B_BUSTED_PIPE,
	// Larger than the file system or the reader takes (a resource file above its ceiling).
	B_FILE_TOO_LARGE,
	// A save found the file changed, replaced or removed since it was opened or last saved.
	B_FILE_CHANGED,
	// A save could not give the new file the old one's owner, access control list or
	// extended attributes, and left the old file as it was.
	B_ATTRIBUTES_NOT_KEPT,
	// A save put the new content in place, but the directory could not be flushed to disk.
	B_NOT_FLUSHED,
	B_UNSUPPORTED_OPERATION = B_UNSUPPORTED,

	B_APP_ERROR_BASE = B_GENERAL_ERROR_BASE + 0x3000,
	B_BAD_REPLY = B_APP_ERROR_BASE,
	B_DUPLICATE_REPLY,
	B_MESSAGE_TO_SELF,
	B_BAD_HANDLER,
	B_ALREADY_RUNNING,
	B_LAUNCH_FAILED,
	B_AMBIGUOUS_APP_LAUNCH,
	B_UNKNOWN_MIME_TYPE,
	B_BAD_SCRIPT_SYNTAX,
};

#endif
