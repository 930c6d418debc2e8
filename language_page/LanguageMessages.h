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
// The find prompt asks the page for the word in "word"; the page answers that the box holds
// no such word ("word", and the box's label in "set").
constexpr uint32 kMsgFindWord = 'lfnd';
constexpr uint32 kMsgWordNotFound = 'lnfd';

#endif
