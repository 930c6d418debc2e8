// Command codes of the language page.
#ifndef LANGUAGE_MESSAGES_H
#define LANGUAGE_MESSAGES_H

#include "documents/DocumentMessages.h"

#include <support/SupportDefs.h>

// The user edited a descriptor field: the name, the case sensitive box or the version.
constexpr uint32 kMsgDescriptorEdited = 'ldsc';

#endif
