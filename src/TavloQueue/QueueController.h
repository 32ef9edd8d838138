// The paste queue: an ordered list of entries (clips or texts) with a cursor between the entries
// already delivered and those still to paste, a collecting flag, an order and the key sent after
// each paste.
//
// A serialised service: every operation hops onto the controller's serial executor and returns to
// the caller's. The saved queue is read once, by the first operation (or the first subscription);
// every operation waits for that load, so none works on the empty state while a saved queue is
// still being read. Every change is published through the state hub at once and saved behind the
// caller: one save runs at a time and writes the newest state, so a burst of changes costs one
// save in flight and one waiting, and storage never sits on an operation's path. Failed loads and
// saves are logged (the queue then starts empty, or the next change saves again); no operation
// fails. Make controllers with `make`.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Log/Logger.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/QueuePersisting.h"
#include "TavloQueue/QueueStateHub.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSupport/Timestamp.h"

#include <memory>
#include <optional>

namespace tavlo {

class QueueController final : public QueueControlling, public std::enable_shared_from_this<QueueController> {
    struct Private { };

public:
    // The serial executor and the load and save tasks run on `executor`.
    static std::shared_ptr<QueueController> make(std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time,
                                                 Executor& executor);
    // The same on the shared thread pool.
    static std::shared_ptr<QueueController> make(std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time);

    QueueController(Private, std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time, Executor& executor);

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

    // Returns once no change waits to be saved.
    Task<void> flushSaves();

    // A loaded state cleaned up: repeated identifiers dropped (the cursor moving back for each
    // repeat before it) and the cursor clamped to the entries.
    static QueueState normalizeLoaded(const QueueState& loaded);

private:
    enum class Loading { idle, loading, loaded };
    struct EndedQueue {
        QueueState state;
        Timestamp endedAt;
    };

    // Waits until the saved queue is loaded; awaited on `serial_`, it returns there. Every operation
    // hops onto `serial_` in its own body before awaiting it: a hop made inside an awaited task ends
    // with that task, as its awaiter resumes on the executor it awaited from.
    Task<void> ensureLoaded();
    static Task<void> ensureLoadedInBackground(std::shared_ptr<QueueController> self);
    static Task<void> loadSavedQueue(std::shared_ptr<QueueController> self);
    // Makes the state current, publishes it and has it saved; an equal state changes nothing.
    void commit(QueueState next);
    static Task<void> drainSaves(std::shared_ptr<QueueController> self);
    // The current state emptied (entries, cursor, the ended copy) when nothing is pending.
    QueueState freshIfDone();
    // Adds the entries that carry a clip or a payload and whose identifiers are new, by the order.
    void add(std::vector<QueueEntry> entries);

    const std::shared_ptr<QueuePersisting> persistence_;
    const std::shared_ptr<const TimeSource> time_;
    const std::shared_ptr<QueueStateHub> hub_;
    const Logger logger_;
    SerialExecutor serial_;

    // Touched only on `serial_`.
    QueueState current_{false, {}, 0, QueueOrder::fifo, QueueState::AfterPasteAction::none};
    Loading loading_ = Loading::idle;
    std::optional<JoinableTask> loadTask_;
    std::optional<EndedQueue> ended_;
    std::optional<QueueState> unsavedState_;
    std::optional<JoinableTask> saveTask_;
};

} // namespace tavlo
