// The paste queue. The queue controller, a serialised service that loads the saved queue before its
// first use, implements it; no operation throws.
#pragma once

#include "Platform/Concurrency/AsyncStream.h"
#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/QueueEntry.h"
#include "TavloDomain/QueueOrder.h"
#include "TavloDomain/QueueState.h"
#include "TavloSupport/UUID.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace tavlo {

class QueueControlling {
public:
    // How long an ended queue can be brought back by default.
    static constexpr Duration defaultRestoreWindow = Duration::seconds(4);

    virtual ~QueueControlling() = default;

    virtual Task<QueueState> state() = 0;
    // The queue whenever it changes; a new stream per call keeping only the newest value.
    // Subscribing also loads the saved queue if that has not happened yet.
    virtual AsyncStream<QueueState> stateChanges() = 0;
    // Starts collecting new copies in that order.
    virtual Task<void> startCollecting(QueueOrder order) = 0;
    virtual Task<void> stopCollecting() = 0;
    // Adds the entries that carry a clip or a payload and whose identifiers are new.
    virtual Task<void> enqueueEntries(std::vector<QueueEntry> entries) = 0;
    // The next entry to paste, moving the cursor past it; none when the queue is used up.
    virtual Task<std::optional<QueueEntry>> advance() = 0;
    // The next entry to paste, without moving the cursor.
    virtual Task<std::optional<QueueEntry>> peekNext() = 0;
    // Ends the queue, keeping it for a later restore.
    virtual Task<void> end() = 0;
    // Brings back the queue ended last, provided the current one is empty, not collecting and the
    // end is no longer ago than `within`; gives whether it did.
    virtual Task<bool> restoreEnded(Duration within) = 0;
    // Sets the order and rearranges the entries still to paste for it.
    virtual Task<void> setOrder(QueueOrder order) = 0;
    // Sets the key sent after each queue paste.
    virtual Task<void> setAfterPasteAction(QueueState::AfterPasteAction action) = 0;
    // Moves the cursor back by one and gives that entry; none at the start.
    virtual Task<std::optional<QueueEntry>> stepBack() = 0;
    // Delivers the pending entry with that identifier out of turn; none when no entry still to paste
    // has it.
    virtual Task<std::optional<QueueEntry>> takeEntry(UUID entry) = 0;
    // Removes the entry; gives whether it existed.
    virtual Task<bool> removeEntry(UUID entry) = 0;
    // Replaces the entry with the same identifier; gives whether it existed.
    virtual Task<bool> updateEntry(QueueEntry entry) = 0;
    // Moves the entries at the offsets to the destination, as a list reorder does.
    virtual Task<void> moveEntries(std::set<std::int64_t> offsets, std::int64_t destination) = 0;
    // Adds the entries as `enqueueEntries` does, but only while collecting, and leaves out those whose
    // clip a pending entry already refers to (a delivered one does not count). New copies reach the
    // queue this way, judged by the queue's state when they arrive, not by a copy that may lag.
    virtual Task<void> collectEntries(std::vector<QueueEntry> entries) = 0;

    // Restores within the default window. An implementation that overrides the operation above
    // hides this overload in its own scope; callers reach it through the port.
    Task<bool> restoreEnded() { return restoreEnded(defaultRestoreWindow); }
};

} // namespace tavlo
