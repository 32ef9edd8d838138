// Sleeping on the continuous clock.
#include "TavloPrivacy/TaskSleeper.h"

#include "Platform/Concurrency/Cancellation.h"

#include <algorithm>

namespace tavlo {

Task<void> TaskSleeper::sleep(Duration duration)
{
    // Awaited outside the condition (see rule 1 in Task.h).
    const bool slept = co_await clock_.sleep(duration);
    if (!slept)
        throw CancellationError();
}

Duration TaskSleeper::tolerance(Duration duration)
{
    return std::clamp(duration / 20, Duration::zero(), Duration::seconds(1));
}

} // namespace tavlo
