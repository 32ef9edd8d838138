// Waiting for a piece of work at most so long.
//
// The media scheduler gives each job on a clip a time limit, so a decoder or recogniser that never
// answers cannot stop the work on every later clip. The job runs as a task of its own; the waiter
// goes on when it ends or when the limit passes on the continuous clock, whichever comes first.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"

namespace tavlo {

// Runs `job` on `executor` and waits for it at most `limit`: true when it ended in time. When the
// limit passes first, or the waiting task is cancelled, the job is cancelled and left to end on its
// own, so it must hold what it uses and test for cancellation before it stores anything. An error
// the job throws counts as its end, and is reported as that of a task nobody awaits (Spawn.h).
Task<bool> finishesWithin(Executor& executor, ContinuousClock& clock, Duration limit, Task<void> job);

} // namespace tavlo
