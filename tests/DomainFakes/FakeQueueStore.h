// The saved paste queue in memory: counts loads, records every save, fails on request, and can
// hold loads and saves until the test lets them go, so that what arrives meanwhile can be watched.
// For tests that run every task on one executor on the test's thread.
#pragma once

#include "TavloDomain/QueuePersisting.h"
#include "TestSupport/Gate.h"

#include <optional>
#include <vector>

namespace tavlo::testing {

class FakeQueueStore final : public QueuePersisting {
public:
    void setSaved(std::optional<QueueState> state) { saved_ = std::move(state); }
    void setFailing(bool failing) { failing_ = failing; }

    int loadCount() const { return loadCount_; }
    const std::vector<QueueState>& saves() const { return saves_; }

    Gate loadGate;
    Gate saveGate;

    // Fails with StorageError when failing.
    Task<std::optional<QueueState>> loadQueue() override;
    Task<void> saveQueue(QueueState state) override;

private:
    std::optional<QueueState> saved_;
    bool failing_ = false;
    int loadCount_ = 0;
    std::vector<QueueState> saves_;
};

} // namespace tavlo::testing
