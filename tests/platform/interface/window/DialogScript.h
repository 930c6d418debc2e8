// Driving a real alert dialog from inside Go: steps run one after the other from zero-length
// timers on the loop that Go runs, each repeated until it reports that it is done, so that a
// step can wait for the dialog to show or for something to be painted. A bounded number of
// rounds keeps a broken alert from hanging the test: the script then closes the dialog.
#ifndef QUORIN_DIALOG_SCRIPT_H
#define QUORIN_DIALOG_SCRIPT_H

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorin_test {

class DialogScript {
public:
	using Step = std::function<bool(QDialog* dialog)>;

	explicit DialogScript(std::vector<Step> steps, int maxRounds = 2000)
		: fState(std::make_shared<State>())
	{
		fState->steps = std::move(steps);
		fState->roundsLeft = maxRounds;
		Schedule(fState);
	}

	// The steps refer to the test's locals: a script that outlives its test must not run them.
	~DialogScript() { fState->cancelled = true; }

	// All steps ran, and the dialog went away after them, within the bound.
	bool Completed() const { return fState->next == fState->steps.size() && !fState->timedOut; }

private:
	struct State {
		std::vector<Step> steps;
		size_t next = 0;
		int roundsLeft = 0;
		bool timedOut = false;
		bool cancelled = false;
	};

	// After the last step the script keeps watching until the dialog is gone, so that an
	// answer the alert ignores ends in a failure instead of a wait without end.
	static void Schedule(std::shared_ptr<State> state)
	{
		QTimer::singleShot(0, [state] {
			if (state->cancelled)
				return;
			QDialog* dialog = shown_dialog();
			bool stepsDone = state->next == state->steps.size();
			if (stepsDone && dialog == nullptr)
				return;
			if (!stepsDone && dialog != nullptr && state->steps[state->next](dialog))
				state->next++;
			if (--state->roundsLeft > 0) {
				Schedule(state);
			} else if (dialog != nullptr) {
				state->timedOut = true;
				Close(dialog);
			}
		});
	}

	// An alert without a cancel answer ignores reject(); its last button always answers.
	static void Close(QDialog* dialog)
	{
		dialog->reject();
		if (!dialog->isVisible())
			return;
		QPushButton* last = nullptr;
		for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
			if (last == nullptr || button->x() > last->x())
				last = button;
		}
		if (last != nullptr)
			last->click();
	}

	// Not only the modal one: a dialog that lost its modality must still be found and closed.
	static QDialog* shown_dialog()
	{
		for (QWidget* widget : QApplication::topLevelWidgets()) {
			auto* dialog = qobject_cast<QDialog*>(widget);
			if (dialog != nullptr && dialog->isVisible())
				return dialog;
		}
		return nullptr;
	}

	std::shared_ptr<State> fState;
};

// The dialog's buttons, left to right.
inline std::vector<QPushButton*> buttons_of(QDialog* dialog)
{
	std::vector<QPushButton*> buttons;
	for (QPushButton* button : dialog->findChildren<QPushButton*>())
		buttons.push_back(button);
	std::sort(buttons.begin(), buttons.end(),
		[](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
	return buttons;
}

inline QPushButton* button_labelled(QDialog* dialog, const std::string& label)
{
	for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
		if (button->text().toStdString() == label)
			return button;
	}
	return nullptr;
}

// A key press and release, posted as the keyboard would deliver them to the focus; `text`
// is what the key types, for letters.
inline void post_key(QWidget* target, int key, const QString& text = QString())
{
	QCoreApplication::postEvent(target,
		new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
	QCoreApplication::postEvent(target,
		new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

inline QWidget* focus_of(QDialog* dialog)
{
	QWidget* focus = dialog->focusWidget();
	return focus != nullptr ? focus : dialog;
}

} // namespace quorin_test

#endif
