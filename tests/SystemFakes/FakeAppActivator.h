// Brings nothing forward: records each activation and answers a set result.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/AppActivating.h"

#include <vector>

namespace tavlo::testing {

class FakeAppActivator final : public AppActivating {
public:
    void setSucceeds(bool succeeds)
    {
        succeeds_.withLock([&](bool& value) { value = succeeds; });
    }
    std::vector<RunningAppHandle> activations() const { return activations_.copy(); }
    // The time-out of each activation, in order.
    std::vector<Duration> timeouts() const { return timeouts_.copy(); }

    Task<bool> activate(RunningAppHandle app, Duration timeout) override
    {
        activations_.withLock([&](std::vector<RunningAppHandle>& list) { list.push_back(app); });
        timeouts_.withLock([&](std::vector<Duration>& list) { list.push_back(timeout); });
        co_return succeeds_.copy();
    }

private:
    Locked<bool> succeeds_{true};
    Locked<std::vector<RunningAppHandle>> activations_;
    Locked<std::vector<Duration>> timeouts_;
};

} // namespace tavlo::testing
