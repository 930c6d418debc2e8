// Drag and drop between Qt and the views: the drag data of a record, and what a drop on a view
// becomes.
//
// A dragged record travels as kRecordMimeType: a header (docs/file-formats.md) with the
// dragging process's id, a number drawn at random once per process, the token of the source
// view and the pointer's offset in the outline, then the flattened record. Only a header with
// this process's id and number is believed; the source it names is written into the delivered
// record as kDragSourceField, and that field is removed from every other dropped record.
#ifndef PLATFORM_DRAG_DROP_H
#define PLATFORM_DRAG_DROP_H

#include <interface/Point.h>

#include <QByteArray>

class BMessage;
class BView;
class QEvent;
class QMimeData;
class QWidget;

extern const char* const kRecordMimeType;
extern const char* const kDragSourceField;

// The drag data of `message` as dragged from `source` with the pointer at `offset` from the
// outline's top-left corner. Null when the record cannot be flattened.
QMimeData* drag_data_for(const BMessage& message, const BView* source, BPoint offset);
// The bytes of kRecordMimeType as another process (foreign) or this one would write them.
QByteArray record_drag_bytes(const BMessage& message, const BView* source, BPoint offset,
	bool foreign);

// Whether a drop of `mime` gives a view something: a record, local files or text.
bool can_drop(const QMimeData* mime);
// The record that a drop of `mime` at `screenPoint` becomes; false when there is none.
bool record_for_drop(const QMimeData* mime, BPoint screenPoint, BMessage* record);
// Marks `record` as dropped at `screenPoint`, its drag begun in `source` (null: not by a view
// of this process), as the drop machinery does.
void mark_dropped(BMessage* record, BPoint screenPoint, BPoint offset, const BView* source);

// Drag enter, move, leave and drop events that reach `receiver` on behalf of `view`: accepts
// what can be dropped and posts the record of a drop to the view. False for other events.
bool handle_drag_event(BView* view, QWidget* receiver, QEvent* event);

#endif
