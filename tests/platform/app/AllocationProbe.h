// Watches the global allocator while a probe is alive: the largest single request and the
// total requested. Used to show that hostile sizes in flattened bytes are refused before any
// memory is reserved for them.
#ifndef TESTS_MESSAGE_ALLOCATION_PROBE_H
#define TESTS_MESSAGE_ALLOCATION_PROBE_H

#include <cstddef>

class AllocationProbe {
public:
	AllocationProbe();
	~AllocationProbe();

	size_t Largest() const;
	size_t Total() const;
};

#endif
