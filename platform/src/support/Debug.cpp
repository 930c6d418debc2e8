/*
 * Reports a failed assertion on stderr, flushes it and returns false to the caller.
 */
#include <support/Debug.h>

#include <cstdio>

bool _debuggerAssert(const char* file, int line, const char* message)
{
	fprintf(stderr, "%s:%d: assertion failed: %s\n", file != nullptr ? file : "?", line,
		message != nullptr ? message : "");
	fflush(stderr);
	return false;
}
