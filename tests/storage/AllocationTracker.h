// Records the largest single allocation made through operator new between Start and Stop.
#ifndef QUORIN_TESTS_ALLOCATION_TRACKER_H
#define QUORIN_TESTS_ALLOCATION_TRACKER_H

#include <cstddef>

namespace storage_test {

void StartTrackingAllocations();
// The largest size asked for since Start.
size_t StopTrackingAllocations();

} // namespace storage_test

#endif
