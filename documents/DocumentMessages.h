// Command codes of the document buttons, which both pages have; the main window sends the
// same codes to the page shown for the keyboard shortcuts.
#ifndef QUORIN_DOCUMENT_MESSAGES_H
#define QUORIN_DOCUMENT_MESSAGES_H

#include <support/SupportDefs.h>

constexpr uint32 kMsgNewFile = 'nfil';
constexpr uint32 kMsgOpenFile = 'ofil';
constexpr uint32 kMsgSaveFile = 'sfil';
constexpr uint32 kMsgSaveFileAs = 'sfia';
constexpr uint32 kMsgUndo = 'undo';
constexpr uint32 kMsgRedo = 'redo';

// To the window from a page whose document changed outside any record the window handled
// (typing into a text view goes straight to the view): the window's title follows.
constexpr uint32 kMsgDocumentChanged = 'dchg';

#endif
