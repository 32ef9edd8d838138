// How many allocator arenas the process keeps, and when the allocator hands freed memory back.
//
// With an arena for each of a process's few dozen threads, the memory a burst of work freed (a
// picture's recognition, thousands of tool requests, the batches of an import) stays scattered
// over the arenas, and trimming after the work cannot hand it back: the resident size stays far
// above what is in use. Two arenas keep it near what is in use; the per-thread caches still serve
// small allocations without taking a lock.
//
// The thresholds for mapping large blocks on their own and for giving back an arena's free top
// are fixed. Left to the allocator, both rise after the first large block is freed (a decoded
// picture, a large copy), and the free top of the second arena then stays resident for good:
// malloc_trim gives back free pages inside the arenas but never that top.
#pragma once

namespace tavlo {

// Call before any thread starts: a thread keeps the arena it first allocated from.
void limitAllocatorArenas();

} // namespace tavlo
