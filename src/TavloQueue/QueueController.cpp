/*
 * Runs an ordered queue of entries with a cursor: the entries before it have been handed out,
 * those from it on are pending. Operations on the queue hop to one serial executor, wait for the
 * saved queue to load, edit a copy of the state and pass it to commit(), which publishes a changed
 * state and sees that it is saved. Saves run in a task of their own, one at a time, so a burst of
 * edits can be written as its newest state. A queue that was ended is remembered and can be
 * restored within a time limit.
 */
#include "TavloQueue/QueueController.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Log/ErrorDescription.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace tavlo {

namespace {

// Searches the handed-out entries too, so a caller that wants only pending ones must compare the
// index with position().
std::optional<std::size_t> indexOf(const QueueState& state, const UUID& id)
{
    const auto found = std::find_if(state.entries.begin(), state.entries.end(), [&](const QueueEntry& entry) { return entry.id == id; });
    if (found == state.entries.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - state.entries.begin());
}

} // namespace

std::shared_ptr<QueueController> QueueController::make(std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time,
                                                       Executor& executor)
{
    // The Private tag steers creation through make(), because the methods call shared_from_this()
    // and so need an object owned by a shared pointer.
    return std::make_shared<QueueController>(Private{}, std::move(persistence), std::move(time), executor);
}

std::shared_ptr<QueueController> QueueController::make(std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time)
{
    return make(std::move(persistence), std::move(time), ThreadPool::shared());
}

QueueController::QueueController(Private, std::shared_ptr<QueuePersisting> persistence, std::shared_ptr<const TimeSource> time,
                                 Executor& executor)
    : persistence_(std::move(persistence)), time_(std::move(time)), hub_(std::make_shared<QueueStateHub>()),
      logger_(Log::logger(Log::Category::queue)), serial_(executor)
{
}

Task<void> QueueController::ensureLoaded()
{
    if (loading_ == Loading::loaded)
        co_return;
    // Only the first caller starts the load; those that arrive while it runs join the same task,
    // so the store is read once.
    if (loading_ == Loading::idle) {
        loading_ = Loading::loading;
        loadTask_ = JoinableTask::start(serial_, loadSavedQueue(shared_from_this()));
    }
    const JoinableTask load = *loadTask_;
    co_await load.join();
}

Task<void> QueueController::ensureLoadedInBackground(std::shared_ptr<QueueController> self)
{
    co_await self->serial_.schedule();
    co_await self->ensureLoaded();
}

Task<void> QueueController::loadSavedQueue(std::shared_ptr<QueueController> self)
{
    try {
        const std::optional<QueueState> saved = co_await self->persistence_->loadQueue();
        if (saved)
            self->current_ = normalizeLoaded(*saved);
    } catch (...) {
        // A failed load is logged and still counts as loaded: the queue goes on with the state it
        // had, and the load is not tried again.
        self->logger_.error("Loading the saved queue failed: {}", privateValue(currentErrorDescription()));
    }
    // Set only after current_ has its loaded value. Operations wait for this, so the load cannot
    // overwrite an edit.
    self->loading_ = Loading::loaded;
    self->hub_->publish(self->current_);
}

// Keeps the first entry of each id and moves the cursor back by one for each duplicate dropped
// before it, so the same entries stay pending. Ids A, B, A, C with the cursor at 3 become A, B, C
// with the cursor at 2: C is still next.
QueueState QueueController::normalizeLoaded(const QueueState& loaded)
{
    QueueState normalized = loaded;
    normalized.entries.clear();
    std::int64_t cursor = loaded.position();
    std::unordered_set<UUID> seen;
    for (std::size_t index = 0; index < loaded.entries.size(); ++index) {
        if (seen.insert(loaded.entries[index].id).second)
            normalized.entries.push_back(loaded.entries[index]);
        else if (static_cast<std::int64_t>(index) < loaded.cursor)
            --cursor;
    }
    normalized.cursor = std::clamp<std::int64_t>(cursor, 0, static_cast<std::int64_t>(normalized.entries.size()));
    return normalized;
}

void QueueController::commit(QueueState next)
{
    if (next == current_)
        return;
    current_ = std::move(next);
    hub_->publish(current_);
    unsavedState_ = current_;
    // A running drain picks up the new unsaved state itself, so a second one is not started and
    // saves do not overlap.
    if (!saveTask_)
        saveTask_ = JoinableTask::start(serial_, drainSaves(shared_from_this()));
}

// Saves the newest unsaved state until none is left; the states committed while one save waits
// are written together, as the newest of them.
Task<void> QueueController::drainSaves(std::shared_ptr<QueueController> self)
{
    while (self->unsavedState_) {
        QueueState saving = std::move(*self->unsavedState_);
        // Emptied before the save is awaited, so a commit made meanwhile fills it again and the
        // loop takes another turn. If B and C are committed while A is being saved, C is written
        // next and B is skipped.
        self->unsavedState_.reset();
        try {
            co_await self->persistence_->saveQueue(std::move(saving));
        } catch (...) {
            // A failed save is not repeated; the next commit writes the whole state again.
            self->logger_.error("Saving the queue failed: {}", privateValue(currentErrorDescription()));
        }
    }
    // Nothing suspends between the loop's last test and this line, so no commit can slip in and
    // count on a drain that is about to end.
    self->saveTask_.reset();
}

QueueState QueueController::freshIfDone()
{
    QueueState copy = current_;
    // An empty queue counts as done too, so after end() the next startCollecting() gives up the
    // queue that restoreEnded() could have brought back.
    if (copy.pending().empty()) {
        copy.entries.clear();
        copy.cursor = 0;
        ended_.reset();
    }
    return copy;
}

Task<QueueState> QueueController::state()
{
    // Held in the coroutine, so the controller outlives the suspensions below even if the caller
    // lets go of it.
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    co_return current_;
}

AsyncStream<QueueState> QueueController::stateChanges()
{
    // Subscribed before the load is started, so the loaded state reaches this stream as well.
    AsyncStream<QueueState> stream = hub_->stream();
    spawnDetached(serial_, ensureLoadedInBackground(shared_from_this()));
    return stream;
}

Task<void> QueueController::startCollecting(QueueOrder order)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    QueueState copy = freshIfDone();
    copy.applyOrder(order);
    copy.isCollecting = true;
    commit(std::move(copy));
}

Task<void> QueueController::stopCollecting()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    // Works on current_ and not on freshIfDone(), so the entries and the cursor stay when
    // collecting stops.
    QueueState copy = current_;
    copy.isCollecting = false;
    commit(std::move(copy));
}

Task<void> QueueController::enqueueEntries(std::vector<QueueEntry> entries)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    add(std::move(entries));
}

Task<void> QueueController::collectEntries(std::vector<QueueEntry> entries)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    // Tested after loading, because the saved state may say that the queue is collecting.
    if (!current_.isCollecting)
        co_return;
    std::unordered_set<ClipID> pendingClips;
    for (const QueueEntry& entry : current_.pending()) {
        if (entry.clip)
            pendingClips.insert(*entry.clip);
    }
    // Skips clips that are already pending. A clip handed out earlier may be collected again, and
    // entries without a clip pass.
    std::erase_if(entries, [&](const QueueEntry& entry) { return entry.clip && pendingClips.contains(*entry.clip); });
    add(std::move(entries));
}

void QueueController::add(std::vector<QueueEntry> entries)
{
    QueueState copy = freshIfDone();
    std::unordered_set<UUID> ids;
    for (const QueueEntry& entry : copy.entries)
        ids.insert(entry.id);
    std::vector<QueueEntry> accepted;
    for (QueueEntry& entry : entries) {
        if (!entry.clip && !entry.payload)
            continue;
        // The set starts with the ids already in the queue, handed-out ones included, and grows
        // with each accepted entry, so a repeat within the batch is dropped too.
        if (!ids.insert(entry.id).second)
            continue;
        accepted.push_back(std::move(entry));
    }
    if (accepted.empty())
        return;
    // Last in, first out puts the batch at the cursor in reverse: adding X and Y before a pending
    // P gives Y, X, P. Otherwise they go to the end: P, X, Y.
    if (copy.order == QueueOrder::lifo)
        copy.entries.insert(copy.entries.begin() + copy.position(), accepted.rbegin(), accepted.rend());
    else
        copy.entries.insert(copy.entries.end(), accepted.begin(), accepted.end());
    commit(std::move(copy));
}

Task<std::optional<QueueEntry>> QueueController::advance()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    const std::int64_t position = current_.position();
    if (current_.pending().empty())
        co_return std::nullopt;
    QueueEntry next = current_.entries[static_cast<std::size_t>(position)];
    QueueState copy = current_;
    // Handing out an entry ends collecting. The entry stays in the list and only the cursor passes
    // it, which is what lets stepBack() return to it.
    copy.isCollecting = false;
    copy.cursor = position + 1;
    commit(std::move(copy));
    co_return next;
}

Task<std::optional<QueueEntry>> QueueController::peekNext()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    if (current_.pending().empty())
        co_return std::nullopt;
    co_return current_.pending().front();
}

Task<void> QueueController::end()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    // A second end() in a row stops here and leaves the remembered queue and its time as they
    // were.
    if (!current_.isCollecting && current_.entries.empty())
        co_return;
    if (current_.isActive())
        ended_ = EndedQueue{current_, time_->now()};
    else
        ended_.reset();
    // The order and the after-paste action outlive the queue.
    commit(QueueState{false, {}, 0, current_.order, current_.afterPaste});
}

Task<bool> QueueController::restoreEnded(Duration within)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    // A queue that has been started or filled since is not replaced.
    if (!ended_ || !current_.entries.empty() || current_.isCollecting)
        co_return false;
    const Timestamp deadline = ended_->endedAt.advancedSaturating(Duration::milliseconds(within.wholeMilliseconds()));
    // The limit itself still counts: a queue ended at 12:00:00 with 30 s allowed can be restored
    // at 12:00:30, but not after.
    if (time_->now() > deadline)
        co_return false;
    QueueState restored = std::move(ended_->state);
    ended_.reset();
    // Both settings may have been changed since the queue ended, so the current ones win over the
    // remembered ones.
    restored.applyOrder(current_.order);
    restored.afterPaste = current_.afterPaste;
    commit(std::move(restored));
    co_return true;
}

Task<void> QueueController::setOrder(QueueOrder order)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    QueueState copy = current_;
    copy.applyOrder(order);
    commit(std::move(copy));
}

Task<void> QueueController::setAfterPasteAction(QueueState::AfterPasteAction action)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    QueueState copy = current_;
    copy.afterPaste = action;
    commit(std::move(copy));
}

Task<std::optional<QueueEntry>> QueueController::stepBack()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    const std::int64_t position = current_.position();
    if (position == 0)
        co_return std::nullopt;
    QueueState copy = current_;
    // With the cursor at 2 this returns the entry at index 1, which becomes pending and is the
    // next that advance() hands out. Collecting is left as it is.
    copy.cursor = position - 1;
    QueueEntry again = copy.entries[static_cast<std::size_t>(copy.cursor)];
    commit(std::move(copy));
    co_return again;
}

Task<std::optional<QueueEntry>> QueueController::takeEntry(UUID entry)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    const std::optional<std::size_t> index = indexOf(current_, entry);
    const auto position = static_cast<std::size_t>(current_.position());
    // An entry that was already handed out cannot be taken again this way.
    if (!index || *index < position)
        co_return std::nullopt;
    // With A, B, C, D and the cursor at 1, taking D gives A, D, B, C and the cursor at 2: D counts
    // as handed out, and B and C stay pending in their order.
    QueueState copy = current_;
    // The entry moves to the cursor; the pending entries before it move one place on.
    std::rotate(copy.entries.begin() + static_cast<std::ptrdiff_t>(position), copy.entries.begin() + static_cast<std::ptrdiff_t>(*index),
                copy.entries.begin() + static_cast<std::ptrdiff_t>(*index) + 1);
    QueueEntry taken = copy.entries[position];
    copy.isCollecting = false;
    copy.cursor = static_cast<std::int64_t>(position) + 1;
    commit(std::move(copy));
    co_return taken;
}

Task<bool> QueueController::removeEntry(UUID entry)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    QueueState copy = current_;
    // Edits the copy, so when no entry was removed current_ is untouched and nothing is committed.
    if (!copy.removeEntry(entry))
        co_return false;
    commit(std::move(copy));
    co_return true;
}

Task<bool> QueueController::updateEntry(QueueEntry entry)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    const std::optional<std::size_t> index = indexOf(current_, entry.id);
    if (!index)
        co_return false;
    QueueState copy = current_;
    // Replaced in place, so the order and the cursor hold, whether the entry is pending or already
    // handed out.
    copy.entries[*index] = std::move(entry);
    commit(std::move(copy));
    co_return true;
}

Task<void> QueueController::moveEntries(std::set<std::int64_t> offsets, std::int64_t destination)
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    co_await ensureLoaded();
    QueueState copy = current_;
    if (copy.movePending(offsets, destination))
        commit(std::move(copy));
}

Task<void> QueueController::flushSaves()
{
    const auto self = shared_from_this();
    co_await serial_.schedule();
    // Tested again after each join, because a commit may have started a new drain before this
    // coroutine got its turn.
    while (saveTask_) {
        // Joined through a copy, because drainSaves() resets saveTask_ as it finishes, while this
        // call is still waiting on it.
        const JoinableTask save = *saveTask_;
        co_await save.join();
    }
}

} // namespace tavlo
