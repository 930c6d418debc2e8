// Debug assertions. A failed assertion is reported on standard error and the program goes on:
// the editor's own checks guard against caller errors it can survive.
#ifndef _SUPPORT_DEBUG_H
#define _SUPPORT_DEBUG_H

// Prints "file:line: assertion failed: message" and returns false.
bool _debuggerAssert(const char* file, int line, const char* message);

#define ASSERT_WITH_MESSAGE(expression, message) \
	((expression) ? true : _debuggerAssert(__FILE__, __LINE__, message))
#define ASSERT(expression) ASSERT_WITH_MESSAGE(expression, #expression)

#endif
