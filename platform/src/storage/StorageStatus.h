// errno to status code, in one place for the whole storage kit.
#ifndef _STORAGE_PRIVATE_STATUS_H
#define _STORAGE_PRIVATE_STATUS_H

#include <support/SupportDefs.h>

namespace BPrivate {

status_t status_from_errno(int error);

} // namespace BPrivate

#endif
