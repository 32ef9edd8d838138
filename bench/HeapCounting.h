// Heap bytes allocated and not yet freed while counting is on, for benchmarks that report how much
// memory a structure holds. The program that links HeapCounting.cpp replaces the global operator
// new and delete; with counting off they cost one relaxed load each.
#pragma once

#include <cstdint>

namespace tavlo::bench {

// Starts counting from zero.
void startCountingHeap();
// Stops counting; the bytes (usable sizes of the blocks) allocated since the start and still live.
std::int64_t stopCountingHeap();

} // namespace tavlo::bench
