// Replacing a file's whole content so that the file holds the complete old or the complete
// new bytes at every instant.
#ifndef _STORAGE_PRIVATE_ATOMIC_SAVE_H
#define _STORAGE_PRIVATE_ATOMIC_SAVE_H

#include <support/SupportDefs.h>

#include <string>

namespace BPrivate {

// fd is an open, writable descriptor of the file that path names (path may be a symbolic
// link: its final target is replaced). Writes bytes into a new file in the target's directory,
// flushes it, gives it the old file's permission bits (and owner and group when permitted),
// checks that path still names the file behind fd (B_ERROR if not), renames it over the
// target, flushes the directory and makes fd refer to the new file (same access mode, same
// position). Before the rename any failure removes the new file and leaves the old one as it
// was; after it (the commit point) a failure is still reported, with the new content in place.
status_t replace_file_atomically(int fd, const std::string& path, const void* bytes,
	size_t size);

} // namespace BPrivate

#endif
