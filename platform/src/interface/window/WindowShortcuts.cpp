// Keyboard shortcuts of a window, on Qt's shortcut map: the text views let Ctrl combinations
// pass, so a shortcut works wherever the focus is in the window.
#include <interface/Window.h>

#include "interface/window/WindowPrivate.h"
#include "interface/window/WindowWidget.h"

#include <app/AppDefs.h>
#include <interface/InterfaceDefs.h>

#include <QKeySequence>
#include <QList>
#include <QShortcut>

#include <algorithm>
#include <cctype>

namespace {

// The modifiers that tell shortcuts apart; the command key is in every one.
constexpr uint32 kShortcutModifiers = B_SHIFT_KEY | B_OPTION_KEY;

// Qt's code for a key of a shortcut, 0 for a key that cannot be one.
int qt_key(uint32 key)
{
	switch (key) {
		case B_TAB: return Qt::Key_Tab;
		case B_PAGE_UP: return Qt::Key_PageUp;
		case B_PAGE_DOWN: return Qt::Key_PageDown;
		case B_HOME: return Qt::Key_Home;
		case B_END: return Qt::Key_End;
		case B_LEFT_ARROW: return Qt::Key_Left;
		case B_RIGHT_ARROW: return Qt::Key_Right;
		case B_UP_ARROW: return Qt::Key_Up;
		case B_DOWN_ARROW: return Qt::Key_Down;
		default: break;
	}
	// Qt's codes of printable ASCII keys are the characters themselves, letters upper case.
	if (key >= 0x21 && key <= 0x7e)
		return std::toupper(static_cast<int>(key));
	return 0;
}

QList<QKeySequence> key_sequences(uint32 key, uint32 modifiers)
{
	int base = Qt::CTRL;
	if ((modifiers & B_SHIFT_KEY) != 0)
		base |= Qt::SHIFT;
	if ((modifiers & B_OPTION_KEY) != 0)
		base |= Qt::ALT;
	QList<QKeySequence> sequences{QKeySequence(base | qt_key(key))};
	// With Shift held, the Tab key reaches Qt as Backtab.
	if (key == B_TAB && (modifiers & B_SHIFT_KEY) != 0)
		sequences.append(QKeySequence(base | Qt::Key_Backtab));
	return sequences;
}

uint32 normalized_key(uint32 key)
{
	return key >= 0x21 && key <= 0x7e ? static_cast<uint32>(std::tolower(static_cast<int>(key)))
		: key;
}

} // namespace

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	std::unique_ptr<BMessage> owned(message);
	if (qt_key(key) == 0 || owned == nullptr)
		return;
	key = normalized_key(key);
	modifiers &= kShortcutModifiers;

	WindowShortcut* entry = nullptr;
	for (const std::unique_ptr<WindowShortcut>& shortcut : fData->shortcuts) {
		if (shortcut->key == key && shortcut->modifiers == modifiers)
			entry = shortcut.get();
	}
	if (entry == nullptr) {
		fData->shortcuts.push_back(std::make_unique<WindowShortcut>());
		entry = fData->shortcuts.back().get();
		entry->key = key;
		entry->modifiers = modifiers;
		entry->shortcut = new QShortcut(fData->widget);
		entry->shortcut->setKeys(key_sequences(key, modifiers));
		entry->shortcut->setContext(Qt::WindowShortcut);
		// Holding the keys down runs the command once.
		entry->shortcut->setAutoRepeat(false);
		QObject::connect(entry->shortcut, &QShortcut::activated, entry->shortcut,
			[entry] { entry->target.SendMessage(entry->message.get()); });
	}
	entry->message = std::move(owned);
	entry->target = BMessenger(target, this);
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	key = normalized_key(key);
	modifiers &= kShortcutModifiers;
	std::vector<std::unique_ptr<WindowShortcut>>& shortcuts = fData->shortcuts;
	auto found = std::find_if(shortcuts.begin(), shortcuts.end(),
		[key, modifiers](const std::unique_ptr<WindowShortcut>& shortcut) {
			return shortcut->key == key && shortcut->modifiers == modifiers;
		});
	if (found == shortcuts.end())
		return;
	delete (*found)->shortcut;
	shortcuts.erase(found);
}
