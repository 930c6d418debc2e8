// Command codes of the language page.
#ifndef LANGUAGE_MESSAGES_H
#define LANGUAGE_MESSAGES_H

#include "documents/DocumentMessages.h"

#include <support/SupportDefs.h>

// The user edited a descriptor field: the name, the case sensitive box or the version.
constexpr uint32 kMsgDescriptorEdited = 'ldsc';
// A word-set box was edited; the page's changed state may have moved.
constexpr uint32 kMsgWordSetEdited = 'lwse';
// The word tools of a word-set box.
constexpr uint32 kMsgSortWords = 'lsrt';
constexpr uint32 kMsgRemoveDuplicateWords = 'ldup';

#endif
