// The wait of a modal dialog (an alert's Go): a nested run of the GUI loop during which the
// calling looper dispatches none of its queued records, while painting and every other looper
// go on. Afterwards the caller's queue resumes in order. Keeping the user's input away from
// other windows is the dialog's business (an application-modal window).
#ifndef PLATFORM_MODAL_LOOP_H
#define PLATFORM_MODAL_LOOP_H

#include <support/SupportDefs.h>

#include <QEventLoop>

class BLooper;

class ModalLoop {
public:
	// `caller` defaults to the looper whose record is being dispatched now (none outside a
	// dispatch).
	explicit ModalLoop(BLooper* caller = nullptr);

	// Runs until Finish and returns its result; returns at once when Finish came first.
	int32 Run();
	void Finish(int32 result);
	bool IsRunning() const { return fRunning; }

private:
	ModalLoop(const ModalLoop&) = delete;
	ModalLoop& operator=(const ModalLoop&) = delete;

	int32 fCallerToken;
	QEventLoop fLoop;
	int32 fResult;
	bool fRunning;
	bool fFinished;
};

#endif
