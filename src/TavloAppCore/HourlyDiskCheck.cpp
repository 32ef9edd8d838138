#include "TavloAppCore/HourlyDiskCheck.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "TavloAppCore/CaptureStatusModel.h"

namespace tavlo {

Task<void> HourlyDiskCheck::run(std::weak_ptr<CaptureStatusModel> capture, ContinuousClock* clock)
{
    for (;;) {
        // A sleep cut short by cancellation is no error; the check after it ends the loop.
        const bool elapsed = co_await clock->sleep(interval);
        (void)elapsed;
        const bool cancelled = co_await isCancelled();
        if (cancelled)
            co_return;
        const std::shared_ptr<CaptureStatusModel> model = capture.lock();
        if (!model)
            co_return;
        co_await model->refreshDiskSpace();
    }
}

} // namespace tavlo
