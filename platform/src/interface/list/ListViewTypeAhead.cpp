// Type-ahead in a list, as file managers have it: letters typed in a quick run build a prefix,
// and the selection moves to the next item whose text starts with it, ignoring case; the same
// letter typed again and again steps through the items that start with it. A pause of more
// than kPause between two keys starts a new prefix. The pause is read from the key events'
// own time stamps, so that it follows the user's typing and not how busy the program was.
#include "interface/list/ListViewPrivate.h"

#include <interface/ListItem.h>
#include <interface/StringItem.h>

#include <QKeyEvent>
#include <QString>

#include <cstring>

namespace {

constexpr uint64_t kPause = 1000;

// Keys held with these are commands, never typing.
constexpr Qt::KeyboardModifiers kCommandModifiers
	= Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool is_ascii(QStringView text)
{
	for (QChar c : text) {
		if (c.unicode() >= 0x80)
			return false;
	}
	return true;
}

char ascii_lower(char c)
{
	return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `prefix` is folded already.
bool starts_with(const char* text, QStringView prefix, bool asciiPrefix)
{
	if (asciiPrefix) {
		// The common case, without decoding: an ASCII prefix against ASCII text.
		qsizetype i = 0;
		for (; i < prefix.size(); i++) {
			unsigned char c = static_cast<unsigned char>(text[i]);
			if (c == 0)
				return false;
			if (c >= 0x80)
				break;
			if (ascii_lower(static_cast<char>(c)) != prefix[i].unicode())
				return false;
		}
		if (i == prefix.size())
			return true;
	}
	// The first prefix.size() characters lie within four bytes each.
	size_t bytes = strnlen(text, static_cast<size_t>(prefix.size()) * 4);
	QString head = QString::fromUtf8(text, static_cast<qsizetype>(bytes));
	return head.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

bool BListView::Private::TypeAhead(const QKeyEvent* event)
{
	if ((event->modifiers() & kCommandModifiers) != 0)
		return false;
	QString text = event->text();
	if (text.isEmpty())
		return false;
	for (QChar c : text) {
		if (!c.isPrint())
			return false;
	}
	uint64_t at = event->timestamp();
	bool fresh = fTyped.empty() || at < fTypedAt || at - fTypedAt > kPause;
	// A blank only goes on with a prefix; alone it is the view's key.
	if (fresh && text.trimmed().isEmpty())
		return false;
	fTypedAt = at;

	QString folded = text.toCaseFolded();
	if (fresh)
		fTyped.clear();
	fTyped.append(reinterpret_cast<const char16_t*>(folded.utf16()),
		static_cast<size_t>(folded.size()));

	// One letter typed again and again steps on through the items starting with it.
	bool repeated = fTyped.size() > 1
		&& fTyped.find_first_not_of(fTyped[0]) == std::u16string::npos;
	int32 current = owner->CurrentSelection(0);
	// A new prefix, or a step, looks past the selected item; a longer prefix first tries it.
	int32 from = current < 0 ? 0 : (fresh || repeated ? current + 1 : current);
	int32 match = _NextMatch(repeated ? fTyped.substr(0, 1) : fTyped, from);
	if (match >= 0 && match != current)
		_MoveCursor(match);
	return true;
}

void BListView::Private::EndTypeAhead(const QKeyEvent* event)
{
	switch (event->key()) {
		// Held for the next letter, or composing it.
		case Qt::Key_Shift:
		case Qt::Key_Control:
		case Qt::Key_Alt:
		case Qt::Key_AltGr:
		case Qt::Key_Meta:
		case Qt::Key_Super_L:
		case Qt::Key_Super_R:
		case Qt::Key_CapsLock:
		case Qt::Key_Multi_key:
			return;
		default:
			break;
	}
	if (event->key() >= Qt::Key_Dead_Grave && event->key() <= Qt::Key_Dead_Longsolidusoverlay)
		return;
	fTyped.clear();
}

int32 BListView::Private::_NextMatch(const std::u16string& typed, int32 from) const
{
	int32 count = Count();
	if (count == 0)
		return -1;
	QStringView prefix(typed.data(), static_cast<qsizetype>(typed.size()));
	bool ascii = is_ascii(prefix);
	for (int32 step = 0; step < count; step++) {
		int32 row = (from + step) % count;
		BStringItem* item = dynamic_cast<BStringItem*>(At(row));
		if (item == nullptr || !item->IsEnabled() || item->Text() == nullptr)
			continue;
		if (starts_with(item->Text(), prefix, ascii))
			return row;
	}
	return -1;
}
