// Bringing an application to the front.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloSystem/RunningAppHandle.h"

namespace tavlo {

class AppActivating {
public:
    virtual ~AppActivating() = default;

    // Whether the application (only its pid is used) became frontmost within the time-out; a
    // cancelled wait gives false. Never fails.
    virtual Task<bool> activate(RunningAppHandle app, Duration timeout) = 0;
};

} // namespace tavlo
