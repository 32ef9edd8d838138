// A queue controller that records the commands it receives, in order, as short texts
// ("startCollecting lifo", "advance", "removeEntry <uuid>"), and answers without changing any queue.
// Every command passes `gate` after it is recorded, so a test can hold a command as long as it likes
// and see whether the next one reaches the controller meanwhile.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/QueueControlling.h"
#include "TestSupport/Gate.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeQueueController final : public QueueControlling {
public:
    Gate gate;
    // What `takeEntry` hands out; none by default.
    std::optional<QueueEntry> takenEntry;

    std::vector<std::string> commands() const;
    // The entries of every `enqueueEntries` and `collectEntries`, in order.
    std::vector<QueueEntry> enqueued() const;

    Task<QueueState> state() override;
    AsyncStream<QueueState> stateChanges() override;
    Task<void> startCollecting(QueueOrder order) override;
    Task<void> stopCollecting() override;
    Task<void> enqueueEntries(std::vector<QueueEntry> entries) override;
    Task<std::optional<QueueEntry>> advance() override;
    Task<std::optional<QueueEntry>> peekNext() override;
    Task<void> end() override;
    Task<bool> restoreEnded(Duration within) override;
    using QueueControlling::restoreEnded;
    Task<void> setOrder(QueueOrder order) override;
    Task<void> setAfterPasteAction(QueueState::AfterPasteAction action) override;
    Task<std::optional<QueueEntry>> stepBack() override;
    Task<std::optional<QueueEntry>> takeEntry(UUID entry) override;
    Task<bool> removeEntry(UUID entry) override;
    Task<bool> updateEntry(QueueEntry entry) override;
    Task<void> moveEntries(std::set<std::int64_t> offsets, std::int64_t destination) override;
    Task<void> collectEntries(std::vector<QueueEntry> entries) override;

private:
    // Records the command, then waits at the gate.
    Task<void> receive(std::string command);

    struct Record {
        std::vector<std::string> commands;
        std::vector<QueueEntry> enqueued;
    };
    Locked<Record> record_;
};

} // namespace tavlo::testing
