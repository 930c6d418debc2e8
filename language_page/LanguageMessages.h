// Command codes of the language page.
#ifndef LANGUAGE_MESSAGES_H
#define LANGUAGE_MESSAGES_H

#include <support/SupportDefs.h>

// The document buttons.
constexpr uint32 kMsgNewFile = 'nfil';
constexpr uint32 kMsgOpenFile = 'ofil';
constexpr uint32 kMsgSaveFile = 'sfil';
constexpr uint32 kMsgSaveFileAs = 'sfia';

// The user edited a descriptor field: the name, the case sensitive box or the version.
constexpr uint32 kMsgDescriptorEdited = 'ldsc';

#endif
