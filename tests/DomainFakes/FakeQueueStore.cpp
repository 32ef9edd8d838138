/*
 * Loads and saves wait at their own gates and test the failure switch only afterwards, so a test
 * can change the outcome of a held call.
 */
#include "DomainFakes/FakeQueueStore.h"

#include "TavloDomain/StorageError.h"

namespace tavlo::testing {

Task<std::optional<QueueState>> FakeQueueStore::loadQueue()
{
    ++loadCount_;
    co_await loadGate.pass();
    if (failing_)
        throw StorageError::corruptRecord("meta.queue_state");
    co_return saved_;
}

Task<void> FakeQueueStore::saveQueue(QueueState state)
{
    co_await saveGate.pass();
    if (failing_)
        throw StorageError::corruptRecord("meta.queue_state");
    saves_.push_back(state);
    saved_ = std::move(state);
}

} // namespace tavlo::testing
