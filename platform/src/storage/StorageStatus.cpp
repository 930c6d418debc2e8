/*
 * Translates an errno value into a status code, with some related errors sharing one code. A value
 * without a case becomes B_ERROR, so an unlisted failure is still a failure.
 */
#include "storage/StorageStatus.h"

#include <cerrno>

namespace BPrivate {

status_t status_from_errno(int error)
{
	// Takes the value as an argument, so the caller can save errno before another call overwrites
	// it.
	switch (error) {
		case 0: return B_OK;
		case ENOENT: return B_ENTRY_NOT_FOUND;
		case EACCES:
		case EPERM: return B_PERMISSION_DENIED;
		case EMFILE:
		case ENFILE: return B_NO_MORE_FDS;
		case EEXIST: return B_FILE_EXISTS;
		case ENOTDIR: return B_NOT_A_DIRECTORY;
		case EISDIR: return B_IS_A_DIRECTORY;
		case ENOSPC:
		case EDQUOT: return B_DEVICE_FULL;
		case EROFS: return B_READ_ONLY_DEVICE;
		case ENAMETOOLONG: return B_NAME_TOO_LONG;
		case ELOOP: return B_LINK_LIMIT;
		case EIO: return B_IO_ERROR;
		case ENOMEM: return B_NO_MEMORY;
		case EINVAL: return B_BAD_VALUE;
		case EXDEV: return B_CROSS_DEVICE_LINK;
		case ENOTEMPTY: return B_DIRECTORY_NOT_EMPTY;
		case EBUSY: return B_BUSY;
		case EFBIG: return B_FILE_TOO_LARGE;
		default: return B_ERROR;
	}
}

} // namespace BPrivate
