/*
 * Blocks in a nested Qt event loop until Finish stores a result, with the calling looper held for
 * as long as that loop runs.
 */
#include "interface/window/ModalLoop.h"

#include "app/HandlerRegistry.h"
#include "app/LooperAccess.h"

#include <app/Looper.h>

ModalLoop::ModalLoop(BLooper* caller)
	: fCallerToken(0), fResult(0), fRunning(false), fFinished(false)
{
	if (caller == nullptr)
		caller = BLooper::_CurrentLooper();
	if (caller != nullptr)
		fCallerToken = LooperAccess::Token(caller);
}

int32 ModalLoop::Run()
{
	// fFinished is never cleared, so each object serves one wait; later calls return the stored
	// result.
	if (fFinished)
		return fResult;
	// By token: the caller may be gone by the time the wait ends.
	if (BLooper* caller = platform::find_looper(fCallerToken))
		LooperAccess::Hold(caller);
	fRunning = true;
	fLoop.exec(QEventLoop::AllEvents);
	fRunning = false;
	if (BLooper* caller = platform::find_looper(fCallerToken))
		LooperAccess::Release(caller);
	return fResult;
}

void ModalLoop::Finish(int32 result)
{
	fResult = result;
	fFinished = true;
	fLoop.exit(0);
}
