// The command codes of the tag editor page: what its controls, lists and menu items send, and
// the record its lists drag.
#ifndef QUORIN_TAG_MESSAGES_H
#define QUORIN_TAG_MESSAGES_H

#include "documents/DocumentMessages.h"

#include <support/SupportDefs.h>

// Lists: selection and invocation.
const uint32 kMsgTagSelected = 'tsel';
const uint32 kMsgTagInvoked = 'tinv';
const uint32 kMsgAttributeSelected = 'asel';
const uint32 kMsgAttributeInvoked = 'ainv';
const uint32 kMsgValueSelected = 'vsel';
const uint32 kMsgValueInvoked = 'vinv';

// Tags.
const uint32 kMsgAddTag = 'ntag';
const uint32 kMsgRenameTag = 'rntg';
const uint32 kMsgCloneTag = 'cltg';
const uint32 kMsgRemoveTag = 'rtag';
const uint32 kMsgPairTag = 'pair';
const uint32 kMsgTagInline = 'ttin';
const uint32 kMsgTagBlock = 'ttbl';
const uint32 kMsgTagTable = 'tttb';

// Attributes.
const uint32 kMsgAddAttribute = 'natr';
const uint32 kMsgRenameAttribute = 'rnat';
const uint32 kMsgRemoveAttribute = 'ratr';
const uint32 kMsgAttributePlainText = 'attx';
const uint32 kMsgAttributeEnumerated = 'aten';
const uint32 kMsgAttributeBoolean = 'atbl';
const uint32 kMsgAttributeColor = 'atcl';

// Values.
const uint32 kMsgAddValue = 'nval';
const uint32 kMsgChangeValue = 'rnvl';
const uint32 kMsgRemoveValue = 'rval';

// The attribute and value entry fields, on each edit the user makes.
const uint32 kMsgAttributeTyped = 'atyp';
const uint32 kMsgValueTyped = 'vtyp';

// The language fields and the case sensitive box, when the user commits an edit.
const uint32 kMsgLanguageFieldEdited = 'lfed';

// A drag inside one of the page's lists; "index" names the dragged item.
const uint32 kMsgListDrag = 'ldrg';
// From a list to the page after a drop in it: "from" and "to" as BListView::MoveItem takes
// them.
const uint32 kMsgTagMoved = 'tmov';
const uint32 kMsgAttributeMoved = 'amov';
const uint32 kMsgValueMoved = 'vmov';

#endif
