// Replaces the global operator new of the test binary. In its own file so that the compiler
// never sees it inlined next to its callers.
#include "tests/platform/storage/StorageTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> gTracking(false);
std::atomic<size_t> gLargest(0);

} // namespace

void* operator new(size_t size)
{
	if (gTracking.load(std::memory_order_relaxed)) {
		size_t largest = gLargest.load(std::memory_order_relaxed);
		while (size > largest && !gLargest.compare_exchange_weak(largest, size)) {
		}
	}
	void* memory = malloc(size > 0 ? size : 1);
	if (memory == nullptr)
		throw std::bad_alloc();
	return memory;
}

void operator delete(void* memory) noexcept
{
	free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
	free(memory);
}

namespace storage_test {

void StartTrackingAllocations()
{
	gLargest = 0;
	gTracking = true;
}

size_t StopTrackingAllocations()
{
	gTracking = false;
	return gLargest.load();
}

} // namespace storage_test
