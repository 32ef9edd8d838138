// Asking the scheduler to run a thread as soon as its wait ends.
//
// The threads on a copy's path mostly wait: for a flush to reach the disk, for the library's
// writer. On two busy cores each of their wake-ups waited behind the relevance index's indexing,
// which the scheduler lets run out its time slice (a few milliseconds) first; a copy wakes up a
// handful of times, and those waits were most of the slowest copies' time. A thread that asks for
// a short slice is let preempt the running one when it wakes. Its share of the processor stays
// what it was, so nothing else starves. Kernels without custom slices (before Linux 6.12) ignore
// the request.
#pragma once

#include <cstdint>

namespace tavlo {

class PromptWakeUps {
public:
    // The slice asked for.
    static constexpr std::uint64_t sliceNanoseconds = 100'000;

    // For the calling thread until the scope ends, when the default slice comes back: for work on
    // a shared thread.
    PromptWakeUps();
    ~PromptWakeUps();
    PromptWakeUps(const PromptWakeUps&) = delete;
    PromptWakeUps& operator=(const PromptWakeUps&) = delete;

    // For the calling thread from now on: for a thread of its own.
    static void forThisThread();

private:
    bool asked_ = false;
};

} // namespace tavlo
