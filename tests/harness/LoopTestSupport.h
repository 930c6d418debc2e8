// Pumping the GUI loop from tests: until the loopers are idle, or until a condition holds,
// always with a bound instead of a clock.
#ifndef QUORIN_LOOP_TEST_SUPPORT_H
#define QUORIN_LOOP_TEST_SUPPORT_H

#include "app/LooperAccess.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace quorin_test {

// One round: everything Qt has queued, including the loopers' drains and paint events.
inline void PumpOnce()
{
	QCoreApplication::sendPostedEvents();
	QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Until no looper has a record it could dispatch; false when `maxRounds` did not suffice.
inline bool RunLoopersUntilIdle(int maxRounds = 1000)
{
	for (int round = 0; round < maxRounds; round++) {
		PumpOnce();
		if (platform::loopers_idle())
			return true;
	}
	return false;
}

// Until `condition()` holds; false when `maxRounds` did not suffice.
template <typename Condition>
bool RunUntil(Condition condition, int maxRounds = 1000)
{
	for (int round = 0; round < maxRounds; round++) {
		if (condition())
			return true;
		PumpOnce();
	}
	return condition();
}

} // namespace quorin_test

#endif
