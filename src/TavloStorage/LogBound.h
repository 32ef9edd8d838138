// Keeping the write-ahead log within its bound under bulk work in the background: the scrub's
// merge of the full-text index and the vacuum after deletions write in steps, each a short write
// of its own, and the log is checkpointed between them.
//
// A checkpoint cannot start the log over while a reader's snapshot still needs it, though, and at
// launch the counts of smart pinboards read for tens of seconds at a million clips: steps that went
// on writing meanwhile grew the log to a gigabyte (its bound is 16 MiB), which the scrub's closing
// checkpoint then copied for a minute in the writer's turn while capture waited. So such work waits
// here before each step: a log past the step's bound is emptied first, and while a reader keeps it
// from emptying the work pauses on its clock and tries again. For its sake the log then holds at
// most one step beyond the bound.
//
// The wait holds the library only for each attempt, so that work which must not keep the library
// open (the full-text merger's idle steps) can wait here too: once the pool is gone, it returns.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

#include <functional>
#include <memory>

namespace tavlo {

class Connection;
class ContinuousClock;
class DatabasePool;
class InterruptibleWork;

struct LogBound {
    // Half the log's bound of 16 MiB in 4 KiB frames, so that one step more (a merge step writes
    // about 1,200 frames) stays within it.
    static constexpr int framesBeforeStep = 2048;
    static constexpr Duration pauseWhileHeld = Duration::milliseconds(250);

    // Returns once the log holds at most `frames` frames. Where the pool checkpoints in the
    // background the log is first copied there, away from the writer: after a burst of large
    // copies the writer's own checkpoint flushed and copied the log for 80-400 ms while the next
    // copy waited. A log holding more is emptied through `truncate` (in the writer's turn; without
    // one, a truncating checkpoint), which throws
    // DatabaseError SQLITE_BUSY while a reader still needs the log. Returns early when `givesUp`
    // says so before or after an attempt, a pause is cut short, or the pool is gone or closed. Other database
    // errors pass on. Each attempt runs in `interruptible`, when given: work that gives way to
    // ingests has them interrupt its checkpoint too, which at the end of a burst of large copies
    // copied the log for 140 ms in the writer's turn while the next copy waited (SQLITE_INTERRUPT
    // passes on).
    static Task<void> waitBeforeStep(std::weak_ptr<DatabasePool> pool, ContinuousClock& clock, int frames = framesBeforeStep,
                                     std::function<void(Connection&)> truncate = {}, std::function<bool()> givesUp = {},
                                     InterruptibleWork* interruptible = nullptr);
};

} // namespace tavlo
