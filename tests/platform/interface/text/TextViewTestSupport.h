// Fixtures of the text view tests: a text view that writes down what its hooks hear, and
// input sent to its Qt widget as the user's keys and drops would arrive.
#ifndef QUORIN_TEXT_VIEW_TEST_SUPPORT_H
#define QUORIN_TEXT_VIEW_TEST_SUPPORT_H

#include "tests/platform/interface/GuiTestSupport.h"
#include "tests/harness/LoopTestSupport.h"

#include "interface/control/NativeControl.h"
#include "interface/text/TextEditor.h"
#include "interface/text/TextViewPrivate.h"
#include "interface/window/WindowPrivate.h"

#include <interface/TextView.h>
#include <interface/Window.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <ostream>
#include <string>
#include <vector>

namespace quorin_test {

struct HookCall {
	bool insert;
	int32 start;
	int32 end;
	std::string text;

	bool operator==(const HookCall& other) const
	{
		return insert == other.insert && start == other.start && end == other.end
			&& text == other.text;
	}
};

inline HookCall inserted(int32 offset, const std::string& text)
{
	return HookCall{true, offset, offset + static_cast<int32>(text.size()), text};
}

inline HookCall deleted(int32 start, int32 end)
{
	return HookCall{false, start, end, ""};
}

inline std::ostream& operator<<(std::ostream& out, const HookCall& call)
{
	if (call.insert)
		return out << "InsertText(\"" << call.text << "\" at " << call.start << ")";
	return out << "DeleteText(" << call.start << ", " << call.end << ")";
}

// Writes down every hook call; passes it to the base hooks unless told not to.
class RecordingTextView : public BTextView {
public:
	RecordingTextView(BRect frame, BRect textRect, bool callBase = true)
		: BTextView(frame, "text", textRect, B_FOLLOW_NONE, B_WILL_DRAW), callBase(callBase)
	{
	}

	std::vector<HookCall> calls;
	// Whether every hook call ran with the window locked.
	bool alwaysLocked = true;
	bool callBase;
	// Hands the base a copy of the text instead of the text itself.
	bool passCopy = false;

protected:
	void InsertText(const char* text, int32 length, int32 offset,
		const text_run_array* runs) override
	{
		_Note();
		calls.push_back(HookCall{true, offset, offset + length,
			std::string(text, static_cast<size_t>(length))});
		std::string copy(text, static_cast<size_t>(length));
		if (callBase)
			BTextView::InsertText(passCopy ? copy.c_str() : text, length, offset, runs);
	}

	void DeleteText(int32 start, int32 finish) override
	{
		_Note();
		calls.push_back(HookCall{false, start, finish, ""});
		if (callBase)
			BTextView::DeleteText(start, finish);
	}

private:
	void _Note()
	{
		if (Window() != nullptr && !Window()->IsLocked())
			alwaysLocked = false;
	}
};

inline TextEditor* editor_of(BTextView* view)
{
	return static_cast<TextEditor*>(native_widget(view));
}

inline BTextView::Private* text_of(BTextView* view)
{
	return BTextView::Private::Of(view);
}

inline void press(BTextView* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
	const QString& text = QString())
{
	QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
	QApplication::sendEvent(editor_of(view), &event);
}

// One key event per character, as a keyboard types them.
inline void type(BTextView* view, const char* utf8)
{
	for (QChar character : QString::fromUtf8(utf8))
		press(view, Qt::Key_unknown, Qt::NoModifier, QString(character));
}

// A shown and active window, so that focus changes reach the widgets.
inline void show_active(BWindow* window)
{
	window->Show();
	QWidget* widget = WindowAccess::Widget(window);
	widget->activateWindow();
	RunUntil([widget] { return widget->isVisible() && QApplication::activeWindow() == widget; });
}

} // namespace quorin_test

#endif
