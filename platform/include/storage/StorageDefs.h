// Open modes, name lengths and node flavours of the storage kit.
#ifndef _STORAGE_DEFS_H
#define _STORAGE_DEFS_H

#include <support/SupportDefs.h>

// Open modes of BFile. The access part (the low two bits) is one of the first three; the
// others are flags added to it.
enum {
	B_READ_ONLY = 0,
	B_WRITE_ONLY = 1,
	B_READ_WRITE = 2,
	B_CREATE_FILE = 0x200,
	B_ERASE_FILE = 0x400,
	B_FAIL_IF_EXISTS = 0x800,
	B_OPEN_AT_END = 0x1000,

	B_ACCESS_MODE_MASK = 0x3,
};

// Buffer sizes for a name (with its terminating zero) and for a path.
enum {
	B_FILE_NAME_LENGTH = 256,
	B_PATH_NAME_LENGTH = 1024,
};

// Node flavours, for BDirectory::Contains and the file panels.
enum node_flavor {
	B_FILE_NODE = 0x01,
	B_SYMLINK_NODE = 0x02,
	B_DIRECTORY_NODE = 0x04,
	B_ANY_NODE = 0x07,
};

#endif
