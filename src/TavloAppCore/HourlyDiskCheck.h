// The root model's hourly look at the library volume's free space, so that capture turns text-only
// before the disk fills up even when nothing else asks. The first look is taken at launch; this
// loop takes the following ones, one hour apart on the continuous clock, while the capture status
// model lives. Cancelling the task ends it at its next wait.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

#include <memory>

namespace tavlo {

class CaptureStatusModel;
class ContinuousClock;

class HourlyDiskCheck {
public:
    HourlyDiskCheck() = delete;

    static constexpr Duration interval = Duration::hours(1);

    // Runs on the main executor; `clock` must outlive the task.
    static Task<void> run(std::weak_ptr<CaptureStatusModel> capture, ContinuousClock* clock);
};

} // namespace tavlo
