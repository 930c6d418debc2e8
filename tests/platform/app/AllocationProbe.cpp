/*
 * Replaces the global operator new and delete of the program with malloc and free, and records the
 * requested bytes in shared atomics while at least one probe is alive. The first live probe zeroes
 * the counters; one made while another lives adds to the same figures. A request that malloc
 * cannot meet ends the process, in the nothrow forms as well.
 */
#include "tests/platform/app/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> sProbes{0};
std::atomic<size_t> sLargest{0};
std::atomic<size_t> sTotal{0};

void* Allocate(size_t size)
{
	if (sProbes.load(std::memory_order_relaxed) > 0) {
		sTotal.fetch_add(size, std::memory_order_relaxed);
		size_t largest = sLargest.load(std::memory_order_relaxed);
		// A failed exchange reloads largest, so the loop also ends once another thread has stored
		// a bigger size.
		while (size > largest && !sLargest.compare_exchange_weak(largest, size)) {
		}
	}
	void* memory = malloc(size != 0 ? size : 1);
	if (memory == nullptr)
		abort();
	return memory;
}

} // namespace

void* operator new(size_t size)
{
	return Allocate(size);
}

void* operator new[](size_t size)
{
	return Allocate(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void operator delete(void* memory) noexcept
{
	free(memory);
}

void operator delete[](void* memory) noexcept
{
	free(memory);
}

void operator delete(void* memory, size_t) noexcept
{
	free(memory);
}

void operator delete[](void* memory, size_t) noexcept
{
	free(memory);
}

AllocationProbe::AllocationProbe()
{
	if (sProbes.fetch_add(1) == 0) {
		sLargest = 0;
		sTotal = 0;
	}
}

AllocationProbe::~AllocationProbe()
{
	sProbes.fetch_sub(1);
}

size_t AllocationProbe::Largest() const
{
	return sLargest.load();
}

size_t AllocationProbe::Total() const
{
	return sTotal.load();
}
