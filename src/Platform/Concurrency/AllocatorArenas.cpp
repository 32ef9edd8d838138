#include "Platform/Concurrency/AllocatorArenas.h"

#include <malloc.h>

namespace tavlo {

namespace {

// Blocks from this size on are mapped on their own and unmapped when freed; an arena gives its
// free top back once it grows past the same size.
constexpr int largeBlockBytes = 1 << 20;

} // namespace

void limitAllocatorArenas()
{
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, largeBlockBytes);
}

} // namespace tavlo
