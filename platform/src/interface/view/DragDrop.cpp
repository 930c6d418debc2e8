/*
 * Carries a BMessage out through a Qt drag and turns a Qt drop back into one. DragMessage packs
 * the message and its header into mime data and blocks in Qt's drag loop. On the receiving side
 * handle_drag_event answers Qt's events, has record_for_drop build a message from a record, files
 * or text, and posts it to the view. Each of these messages passes through mark_dropped, which
 * leaves the token that DragSourceOf later resolves to a view.
 */
#include "interface/view/DragDrop.h"

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"
#include "interface/view/Convert.h"
#include "interface/view/ViewPrivate.h"

#include <app/AppDefs.h>
#include <app/Looper.h>
#include <app/Message.h>
#include <interface/View.h>
#include <storage/Entry.h>

#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWidget>
#include <QtEndian>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

const char* const kRecordMimeType = "application/x-vnd.quorin-dragged-record";
const char* const kDragSourceField = "be:drag_source";

namespace {

constexpr uint32 kHeaderMagic = 0x47524451; // "QDRG" as little-endian bytes
constexpr uint32 kHeaderVersion = 1;
// magic, version, process id (8), process number (8), source token, offset x, offset y
constexpr int kHeaderSize = 4 + 4 + 8 + 8 + 4 + 4 + 4;

// Drawn once; a header written by another process does not know it.
uint64 process_number()
{
	// A function-local static is initialised once, even with several threads, so each header
	// written by this process carries the same number.
	static const uint64 number = [] {
		std::random_device device;
		return (static_cast<uint64>(device()) << 32) ^ device();
	}();
	return number;
}

template <typename T>
void put(QByteArray* bytes, T value)
{
	// Little-endian whatever the host, so the bytes do not depend on the machine. The calls in
	// record_drag_bytes and those to take in record_from_bytes must keep the same order and types.
	char raw[sizeof(T)];
	qToLittleEndian(value, raw);
	bytes->append(raw, sizeof(T));
}

template <typename T>
T take(const char* data, int* at)
{
	// Reads without a bounds check and moves the cursor on; the caller has to know that enough
	// bytes are left.
	T value = qFromLittleEndian<T>(data + *at);
	*at += sizeof(T);
	return value;
}

uint32 float_bits(float value)
{
	uint32 bits;
	// Copies the bit pattern, so that an offset goes through the integer byte ordering and comes
	// back exactly: 1.0 travels as 0x3F800000.
	memcpy(&bits, &value, sizeof(bits));
	return bits;
}

float bits_float(uint32 bits)
{
	float value;
	memcpy(&value, &bits, sizeof(value));
	return value;
}

std::vector<entry_ref> local_files(const QMimeData* mime)
{
	std::vector<entry_ref> refs;
	if (!mime->hasUrls())
		return refs;
	for (const QUrl& url : mime->urls()) {
		// Remote URLs and paths that give no ref are skipped, so the result can be empty although
		// the data has URLs.
		if (!url.isLocalFile())
			continue;
		entry_ref ref;
		if (get_ref_for_path(url.toLocalFile().toUtf8().constData(), &ref) == B_OK)
			refs.push_back(ref);
	}
	return refs;
}

bool record_from_bytes(const QByteArray& bytes, BPoint screenPoint, BMessage* record)
{
	// The fixed part takes 36 bytes. This check covers all the take calls below.
	if (bytes.size() < kHeaderSize)
		return false;
	const char* data = bytes.constData();
	int at = 0;
	uint32 magic = take<uint32>(data, &at);
	uint32 version = take<uint32>(data, &at);
	if (magic != kHeaderMagic || version != kHeaderVersion)
		return false;
	int64 pid = take<int64>(data, &at);
	uint64 number = take<uint64>(data, &at);
	int32 token = take<int32>(data, &at);
	BPoint offset;
	offset.x = bits_float(take<uint32>(data, &at));
	offset.y = bits_float(take<uint32>(data, &at));
	if (record->Unflatten(data + at, bytes.size() - at) != B_OK)
		return false;
	bool ours = pid == static_cast<int64>(getpid()) && number == process_number();
	// A token means something only within the process that issued it, so it is looked up only when
	// both id and number match. The cast gives null for a handler that is not a view.
	BView* source = ours ? dynamic_cast<BView*>(platform::find_handler(token)) : nullptr;
	// Has to follow Unflatten, so that a source field carried inside the record itself is removed.
	mark_dropped(record, screenPoint, offset, source);
	return true;
}

// What a dragged outline looks like: a light veil with a dark one-pixel frame.
QPixmap outline_pixmap(BRect rect)
{
	// Edges are inclusive, hence the + 1: from 10 to 19 the width is 9 but 10 pixels are covered.
	// The minimum of 1 keeps the image from being empty.
	int width = std::max(1, static_cast<int>(std::floor(rect.Width())) + 1);
	int height = std::max(1, static_cast<int>(std::floor(rect.Height())) + 1);
	QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
	image.fill(QColor(102, 152, 203, 64));
	QPainter painter(&image);
	painter.setPen(QColor(0, 0, 0, 160));
	painter.drawRect(0, 0, width - 1, height - 1);
	painter.end();
	return QPixmap::fromImage(image);
}

} // namespace

QByteArray record_drag_bytes(const BMessage& message, const BView* source, BPoint offset,
	bool foreign)
{
	ssize_t size = message.FlattenedSize();
	if (size < 0)
		return QByteArray();
	QByteArray bytes;
	put<uint32>(&bytes, kHeaderMagic);
	put<uint32>(&bytes, kHeaderVersion);
	// A foreign writer may know our process id; it cannot know the number.
	put<int64>(&bytes, static_cast<int64>(getpid()));
	// The complement differs from the real number in every bit, so a foreign header never matches.
	put<uint64>(&bytes, foreign ? ~process_number() : process_number());
	// 0 stands for no source view.
	put<int32>(&bytes, source != nullptr ? source->_Token() : 0);
	put<uint32>(&bytes, float_bits(offset.x));
	put<uint32>(&bytes, float_bits(offset.y));
	int headerSize = bytes.size();
	bytes.resize(headerSize + static_cast<int>(size));
	if (message.Flatten(bytes.data() + headerSize, size) != B_OK)
		return QByteArray();
	return bytes;
}

QMimeData* drag_data_for(const BMessage& message, const BView* source, BPoint offset)
{
	QByteArray bytes = record_drag_bytes(message, source, offset, false);
	if (bytes.isEmpty())
		return nullptr;
	QMimeData* mime = new QMimeData;
	mime->setData(QString::fromLatin1(kRecordMimeType), bytes);
	return mime;
}

bool can_drop(const QMimeData* mime)
{
	if (mime == nullptr)
		return false;
	// Looks only at whether the record format is present. A damaged record therefore passes here
	// and is refused at the drop, where it is unpacked.
	return mime->hasFormat(QString::fromLatin1(kRecordMimeType)) || !local_files(mime).empty()
		|| mime->hasText();
}

void mark_dropped(BMessage* record, BPoint screenPoint, BPoint offset, const BView* source)
{
	// Removed even when a source is given, so that the record ends up with one token at most.
	record->RemoveName(kDragSourceField);
	if (source != nullptr)
		record->AddInt32(kDragSourceField, source->_Token());
	record->_SetDropped(screenPoint, offset);
}

bool record_for_drop(const QMimeData* mime, BPoint screenPoint, BMessage* record)
{
	if (mime == nullptr)
		return false;
	QString recordType = QString::fromLatin1(kRecordMimeType);
	// The record format decides alone: if unpacking fails, files and text in the same data are not
	// tried.
	if (mime->hasFormat(recordType))
		return record_from_bytes(mime->data(recordType), screenPoint, record);

	std::vector<entry_ref> refs = local_files(mime);
	if (!refs.empty()) {
		*record = BMessage(B_SIMPLE_DATA);
		for (const entry_ref& ref : refs)
			record->AddRef("refs", &ref);
		// Comes after the assignment above, which would overwrite the mark. Files are tried before
		// text, so data with both arrives as refs.
		mark_dropped(record, screenPoint, BPoint(), nullptr);
		return true;
	}
	if (mime->hasText()) {
		QByteArray text = mime->text().toUtf8();
		*record = BMessage(B_SIMPLE_DATA);
		record->AddData("text/plain", B_MIME_TYPE, text.constData(), text.size(), false);
		mark_dropped(record, screenPoint, BPoint(), nullptr);
		return true;
	}
	return false;
}

bool handle_drag_event(BView* view, QWidget* receiver, QEvent* event)
{
	switch (event->type()) {
		case QEvent::DragEnter:
		case QEvent::DragMove: {
			// QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
			QDragMoveEvent* move = static_cast<QDragMoveEvent*>(event);
			if (view == nullptr || !can_drop(move->mimeData())) {
				move->ignore();
				return true;
			}
			// A copy whenever the source allows it: a file manager must never take a move
			// as permission to delete what it dragged here.
			if ((move->possibleActions() & Qt::CopyAction) != 0) {
				move->setDropAction(Qt::CopyAction);
				move->accept();
			} else {
				move->acceptProposedAction();
			}
			return true;
		}
		case QEvent::DragLeave:
			event->accept();
			return true;
		case QEvent::Drop: {
			QDropEvent* drop = static_cast<QDropEvent*>(event);
			BMessage record;
			BPoint screen = from_qt(receiver->mapToGlobal(drop->position()));
			// The record is built before the drop is accepted, so the drag's source is not told of
			// success for data that cannot be read.
			if (view == nullptr || !record_for_drop(drop->mimeData(), screen, &record)) {
				drop->ignore();
				return true;
			}
			if ((drop->possibleActions() & Qt::CopyAction) != 0) {
				drop->setDropAction(Qt::CopyAction);
				drop->accept();
			} else {
				drop->acceptProposedAction();
			}
			ViewAccess::PostInput(view, &record);
			return true;
		}
		default:
			return false;
	}
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler*)
{
	if (message == nullptr || !dragRect.IsValid())
		return;
	BPoint pointer;
	GetMouse(&pointer, nullptr);
	// The pointer at (30, 25) over an outline starting at (20, 20) gives (10, 5). The same offset
	// travels in the header and, floored, becomes the hot spot, so the outline stays where it was
	// grabbed.
	BPoint offset(pointer.x - dragRect.left, pointer.y - dragRect.top);
	QMimeData* mime = drag_data_for(*message, this, offset);
	if (mime == nullptr)
		return;
	// Qt deletes the drag object once the drag is over.
	QDrag* drag = new QDrag(ViewAccess::Widget(this));
	drag->setMimeData(mime);
	drag->setPixmap(outline_pixmap(dragRect));
	drag->setHotSpot(QPoint(static_cast<int>(std::floor(offset.x)),
		static_cast<int>(std::floor(offset.y))));
	// The drag runs a nested loop. The window handles the drop (one on its own views too)
	// only after this call has returned, as callers expect of a drag.
	int32 windowToken = Looper() != nullptr ? LooperAccess::Token(Looper()) : 0;
	// The window is kept as a token, not a pointer, and looked up again after the drag, because it
	// may be gone by the time the nested loop ends. A Hold needs its Release if the window is
	// still there.
	if (BLooper* window = platform::find_looper(windowToken))
		LooperAccess::Hold(window);
	drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
	if (BLooper* window = platform::find_looper(windowToken))
		LooperAccess::Release(window);
}

BView* BView::DragSourceOf(const BMessage* drop)
{
	// The field counts only in a message marked as dropped; in any other it could be ordinary data
	// of the same name.
	if (drop == nullptr || !drop->WasDropped())
		return nullptr;
	int32 token = 0;
	if (drop->FindInt32(kDragSourceField, &token) != B_OK)
		return nullptr;
	// The token is resolved at the time of the call, so no pointer to the source view is kept in
	// the message.
	return dynamic_cast<BView*>(platform::find_handler(token));
}
