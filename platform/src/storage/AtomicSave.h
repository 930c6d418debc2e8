// Replacing a file's whole content so that the file holds the complete old or the complete
// new bytes at every instant, without ever writing into anything but the new file.
#ifndef _STORAGE_PRIVATE_ATOMIC_SAVE_H
#define _STORAGE_PRIVATE_ATOMIC_SAVE_H

#include <storage/File.h>
#include <support/SupportDefs.h>

#include <string>

namespace BPrivate {

// Finds where the file behind fd, opened under path (which may be a symbolic link), lives:
// its directory and name, resolved now and never again, so that a link swapped in later is
// not followed. Also notes the file as it is now.
void locate_saved_file(int fd, const std::string& path, SavedFileState* state);

enum class ChangedFile { kRefuse, kOverwrite };

// fd is an open, writable descriptor of the file that state locates. Under an advisory lock
// on the file it replaces (so that two savers of this kit take turns), checks that the
// located name still holds the file noted in state, unchanged: otherwise B_FILE_CHANGED,
// unless `changed` says to overwrite whatever is there now. Then writes bytes into a new file
// in that directory, flushes it, gives it the replaced file's mode, access control list and
// extended attributes (B_ATTRIBUTES_NOT_KEPT, with nothing changed, when they or its owner
// cannot be kept), renames it over the name and gives it the owner only then, when nobody
// else can swap it any more. Directory and names are used through a descriptor of the
// directory, and no link is followed. Before the rename every failure leaves the old file as
// it was; after it fd refers to the new file (same access mode and position), state notes
// it, and a failed flush of the directory gives B_NOT_FLUSHED.
status_t replace_file_atomically(int fd, SavedFileState* state, ChangedFile changed,
	const void* bytes, size_t size);

// One piece of the new content, written from where it lies.
struct ContentPiece {
	const void* bytes;
	size_t size;
};

// The same with the new content given as pieces, written one after the other, so that
// content held in several places is never gathered into one buffer first (small pieces go
// through a buffer of a fixed size, so that many of them cost few writes).
status_t replace_file_atomically(int fd, SavedFileState* state, ChangedFile changed,
	const ContentPiece* pieces, size_t count);

} // namespace BPrivate

#endif
