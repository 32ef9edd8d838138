/*
 * Replaces the global new and delete with malloc and free, tracking usable block sizes in one
 * atomic total while a flag is on.
 */
#include "HeapCounting.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> countsHeap{false};
std::atomic<std::int64_t> liveHeapBytes{0};
} // namespace

void* operator new(std::size_t size)
{
    // malloc(0) may return null, which would look like exhaustion below.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    if (countsHeap.load(std::memory_order_relaxed))
        liveHeapBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    return block;
}

void operator delete(void* block) noexcept
{
    // The size has to be read before the block is freed.
    if (block && countsHeap.load(std::memory_order_relaxed))
        liveHeapBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace tavlo::bench {

void startCountingHeap()
{
    // Zeroed before the flag is set, so no counted allocation is wiped.
    liveHeapBytes = 0;
    countsHeap = true;
}

std::int64_t stopCountingHeap()
{
    countsHeap = false;
    return liveHeapBytes.load();
}

} // namespace tavlo::bench
