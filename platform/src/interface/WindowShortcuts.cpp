// Keyboard shortcuts of a window, on Qt's shortcut map: the text views let Ctrl combinations
// pass, so a shortcut works wherever the focus is in the window.
#include <interface/Window.h>

#include "interface/WindowPrivate.h"
#include "interface/WindowWidget.h"

#include <app/AppDefs.h>

#include <QKeySequence>
#include <QShortcut>

#include <cctype>

namespace {

// The modifiers that tell shortcuts apart; the command key is in every one.
constexpr uint32 kShortcutModifiers = B_SHIFT_KEY | B_OPTION_KEY;

QKeySequence key_sequence(uint32 key, uint32 modifiers)
{
	// Qt's codes of printable ASCII keys are the characters themselves, letters upper case.
	int sequence = Qt::CTRL | std::toupper(static_cast<int>(key));
	if ((modifiers & B_SHIFT_KEY) != 0)
		sequence |= Qt::SHIFT;
	if ((modifiers & B_OPTION_KEY) != 0)
		sequence |= Qt::ALT;
	return QKeySequence(sequence);
}

} // namespace

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	std::unique_ptr<BMessage> owned(message);
	if (key < 0x21 || key > 0x7e || owned == nullptr)
		return;
	key = static_cast<uint32>(std::tolower(static_cast<int>(key)));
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
		entry->shortcut = new QShortcut(key_sequence(key, modifiers), fData->widget);
		entry->shortcut->setContext(Qt::WindowShortcut);
		// Holding the keys down runs the command once.
		entry->shortcut->setAutoRepeat(false);
		QObject::connect(entry->shortcut, &QShortcut::activated, entry->shortcut,
			[entry] { entry->target.SendMessage(entry->message.get()); });
	}
	entry->message = std::move(owned);
	entry->target = BMessenger(target, this);
}
