// The saved paste queue. The queue repository implements it; both operations are asynchronous and
// throw on failure.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/QueueState.h"

#include <optional>

namespace tavlo {

class QueuePersisting {
public:
    virtual ~QueuePersisting() = default;

    // The queue saved last, or none when none was saved.
    virtual Task<std::optional<QueueState>> loadQueue() = 0;
    // Replaces the saved queue with this state.
    virtual Task<void> saveQueue(QueueState state) = 0;
};

} // namespace tavlo
