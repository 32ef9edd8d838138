/*
 * Queue commands go through one chain of tasks while views read a mirror of the controller's
 * state. With a controller, most commands leave the mirror alone: the command joins the chain, the
 * controller changes its queue, and the state it publishes comes back through `receive`, which may
 * itself issue the command that ends a finished queue. Without a controller, the collecting,
 * ordering, moving and removing commands edit a copy of the state and publish it instead. Pasting
 * joins the same chain, so a paste issued after a skip waits for that skip to finish.
 */
#include "TavloAppCore/QueueModel.h"

#include "Platform/Text/Characters.h"
#include "TavloAppCore/MissingLink.h"
#include "TavloQueue/QueueFragment.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

#include <utility>

namespace tavlo {
namespace {

// An empty label marks a clip whose text must not be shown. A title that is present wins even when
// it is empty; the preview text stands in when there is no title at all.
std::string labelOf(const ClipSummary& clip)
{
    if (clip.sensitivity != Sensitivity::none)
        return {};
    const std::string& text = clip.title ? *clip.title : clip.previewText;
    return std::string(characterPrefix(text, QueueModel::labelLimit));
}

// Each call draws a new id, so one clip queued twice gives two entries that can be moved or
// removed separately.
QueueEntry entryOf(const ClipSummary& clip)
{
    return QueueEntry{UUID::random(), clip.id, std::nullopt, labelOf(clip)};
}

} // namespace

std::shared_ptr<QueueModel> QueueModel::make(std::shared_ptr<QueueControlling> service, std::shared_ptr<Preferences> preferences,
                                             QueueState state, MainExecutor& main, ContinuousClock& clock, Links links)
{
    // After this check a null `service_` identifies a preview, which is how the commands below
    // choose their branch. Preferences are not checked and may be null beside a real controller.
    requireLink(service, "The paste queue model", "service");
    return std::make_shared<QueueModel>(Private{}, std::move(service), std::move(preferences), std::move(state), main, clock,
                                        std::move(links));
}

std::shared_ptr<QueueModel> QueueModel::preview(QueueState state, MainExecutor& main, ContinuousClock& clock)
{
    return std::make_shared<QueueModel>(Private{}, nullptr, nullptr, std::move(state), main, clock, Links{});
}

QueueModel::QueueModel(Private, std::shared_ptr<QueueControlling> service, std::shared_ptr<Preferences> preferences, QueueState state,
                       MainExecutor& main, ContinuousClock& clock, Links links)
    : state(std::move(state)), coordinator(std::move(links.coordinator)), service_(std::move(service)),
      preferences_(std::move(preferences)), main_(main), clock_(clock)
{
}

// Collecting takes precedence, even with no entries yet. Otherwise the position decides: of 5
// entries, position 0 gives ready(5), position 2 gives delivering(2, 5), and position 5 leaves
// nothing remaining and gives none, as does an empty queue.
QueuePhase QueueModel::phase() const
{
    const QueueState current = state.get();
    const auto total = static_cast<std::int64_t>(current.entries.size());
    if (current.isCollecting)
        return QueuePhase::collecting(total);
    const std::int64_t position = current.position();
    const std::int64_t remaining = total - position;
    if (remaining < 1)
        return QueuePhase::none();
    if (position > 0)
        return QueuePhase::delivering(position, position + remaining);
    return QueuePhase::ready(remaining);
}

std::vector<QueueEntry> QueueModel::remainingEntries() const
{
    const QueueState current = state.get();
    // The span looks into `current`, so that copy has to stay a named local and the entries are
    // copied out before it goes.
    const std::span<const QueueEntry> pending = current.pending();
    return {pending.begin(), pending.end()};
}

std::optional<QueueEntry> QueueModel::upcomingEntry() const
{
    const QueueState current = state.get();
    if (current.pending().empty())
        return std::nullopt;
    return current.pending().front();
}

std::int64_t QueueModel::remainingCount() const
{
    return static_cast<std::int64_t>(state.get().pending().size());
}

QueueState::AfterPasteAction QueueModel::afterPaste() const
{
    return preferences_ ? preferences_->queueAfterPaste.get() : state.get().afterPaste;
}

void QueueModel::start()
{
    if (!service_) {
        QueueState current = state.get();
        current.isCollecting = true;
        state.set(std::move(current));
        return;
    }
    // The order is read when the command is issued, so a setting changed while the command waits
    // does not affect it.
    const QueueOrder order = preferences_ ? preferences_->queueOrder.get() : QueueOrder::fifo;
    runCommand(service_->startCollecting(order));
}

void QueueModel::stop()
{
    if (!service_) {
        // Three changes, as the views of a preview see a real queue empty out.
        QueueState current = state.get();
        current.entries.clear();
        state.set(current);
        current.cursor = 0;
        state.set(current);
        current.isCollecting = false;
        state.set(current);
        return;
    }
    // The count is taken before the end command is queued, while the mirror still holds the
    // entries. An end with nothing left shows no notice but is still sent.
    if (const std::int64_t remaining = remainingCount(); remaining > 0) {
        const QueueNotice ended = QueueNotice::ended(remaining);
        postNotice(ended, ended.displayTime());
    }
    runCommand(service_->end());
}

void QueueModel::finishCollecting()
{
    if (!service_) {
        QueueState current = state.get();
        current.isCollecting = false;
        state.set(std::move(current));
        return;
    }
    runCommand(service_->stopCollecting());
}

void QueueModel::toggle()
{
    const QueuePhase current = phase();
    if (std::holds_alternative<QueuePhase::Collecting>(current.value))
        finishCollecting();
    else if (std::holds_alternative<QueuePhase::None>(current.value))
        start();
    else
        stop();
}

void QueueModel::pasteNext()
{
    const std::shared_ptr<QueuePasting> pasting = coordinator.lock();
    if (!pasting || pasting->isAppLocked())
        return;
    // The chain holds the coordinator rather than the controller here, because the operation runs
    // on the coordinator. The lock was checked at the request, not again when the task's turn
    // comes.
    send(pasting->pasteNext(), pasting);
}

void QueueModel::skip()
{
    if (service_)
        runCommand(ignoringResult(service_->advance()));
}

void QueueModel::back()
{
    if (service_)
        runCommand(ignoringResult(service_->stepBack()));
}

void QueueModel::enqueue(const std::vector<ClipSummary>& clips)
{
    std::vector<QueueEntry> entries;
    entries.reserve(clips.size());
    for (const ClipSummary& clip : clips)
        entries.push_back(entryOf(clip));
    if (service_)
        runCommand(service_->enqueueEntries(std::move(entries)));
}

void QueueModel::collect(const ClipSummary& clip)
{
    if (service_)
        runCommand(service_->collectEntries({entryOf(clip)}));
}

void QueueModel::enqueueTexts(const std::vector<std::string>& texts)
{
    std::vector<QueueEntry> entries = QueueFragment::entries(texts, SystemTimeSource());
    if (service_)
        runCommand(service_->enqueueEntries(std::move(entries)));
}

void QueueModel::setOrder(QueueOrder order)
{
    // The setting is written before the comparison, so it is stored for the next `start` even when
    // the current queue already has this order.
    if (preferences_)
        preferences_->queueOrder.set(order);
    QueueState current = state.get();
    if (current.order == order)
        return;
    if (service_) {
        runCommand(service_->setOrder(order));
        return;
    }
    current.applyOrder(order);
    state.set(std::move(current));
}

void QueueModel::setAfterPaste(QueueState::AfterPasteAction action)
{
    if (preferences_)
        preferences_->queueAfterPaste.set(action);
    // Unlike the order, the action is put in the mirror at once even with a controller, so
    // `afterPaste` gives the new value without preferences too.
    QueueState current = state.get();
    current.afterPaste = action;
    state.set(std::move(current));
    if (service_)
        runCommand(service_->setAfterPasteAction(action));
}

void QueueModel::moveEntries(std::set<std::int64_t> offsets, std::int64_t destination)
{
    if (service_) {
        runCommand(service_->moveEntries(std::move(offsets), destination));
        return;
    }
    QueueState current = state.get();
    // The edit is made on a copy and published on success, so a refused move leaves observers
    // undisturbed.
    if (current.movePending(offsets, destination))
        state.set(std::move(current));
}

void QueueModel::removeEntry(UUID entry)
{
    if (service_) {
        runCommand(ignoringResult(service_->removeEntry(entry)));
        return;
    }
    QueueState current = state.get();
    if (current.removeEntry(entry))
        state.set(std::move(current));
}

Task<void> QueueModel::removeEntries(std::unordered_set<ClipID> clips)
{
    // Holds the model across the suspensions below; the state is read after the hop to the main
    // executor.
    const auto self = shared_from_this();
    co_await main_.schedule();
    std::vector<UUID> queued;
    // Goes through all entries rather than the pending ones, so delivered ones are found too.
    // Entries without a clip are passed over.
    for (const QueueEntry& entry : state.get().entries) {
        if (entry.clip && clips.contains(*entry.clip))
            queued.push_back(entry.id);
    }
    if (queued.empty())
        co_return;
    if (service_)
        runCommand(removeEach(service_, std::move(queued)));
    co_await waitForCommands();
}

void QueueModel::undoEnd()
{
    // The timer of the cleared notice may still be running; it then finds a different value and
    // leaves it alone.
    notice.set(std::nullopt);
    if (service_)
        runCommand(ignoringResult(service_->restoreEnded(undoWindow)));
}

void QueueModel::pasteEntry(UUID entry)
{
    const std::shared_ptr<QueuePasting> pasting = coordinator.lock();
    if (!service_ || !pasting)
        return;
    // Taking and pasting form one command, so no other command of this model can run between the
    // two steps.
    runCommand(takeAndPaste(service_, pasting, entry));
}

void QueueModel::receive(QueueState next)
{
    // The old cursor must be read before the mirror is overwritten. With 3 entries, a cursor going
    // from 2 to 3 ends the queue; the same state published again does not, since the cursor has
    // not advanced.
    const std::int64_t oldCursor = state.get().cursor;
    state.set(next);
    const bool reachedEnd = oldCursor < next.cursor && next.pending().empty() && !next.isCollecting && !next.entries.empty();
    if (!reachedEnd)
        return;
    if (!isStepMode.get()) {
        const QueueNotice finished = QueueNotice::finished(static_cast<std::int64_t>(next.entries.size()));
        postNotice(finished, finished.displayTime());
    }
    if (service_)
        runCommand(service_->end());
}

void QueueModel::postNotice(QueueNotice posted, Duration duration)
{
    // Copies the notice, which the next statement moves into the timer task.
    notice.set(posted);
    // Assigning cancels the timer of the notice this one replaces.
    noticeTask_ = spawn(main_, clearNotice(weak_from_this(), &clock_, std::move(posted), duration));
}

Task<void> QueueModel::clearNotice(std::weak_ptr<QueueModel> weak, ContinuousClock* clock, QueueNotice posted, Duration duration)
{
    const bool elapsed = co_await clock->sleep(duration);
    if (!elapsed)
        co_return;
    const std::shared_ptr<QueueModel> self = weak.lock();
    // Compares before clearing, so that a notice changed or withdrawn during the sleep is not
    // wiped.
    if (self && self->notice.get() == posted)
        self->notice.set(std::nullopt);
}

void QueueModel::runCommand(Task<void> operation)
{
    send(std::move(operation), service_);
}

// `lastCommand_` is the tail of the chain: each new task takes over the previous handle and joins
// it first, so joining the tail means all earlier commands have finished.
void QueueModel::send(Task<void> operation, std::shared_ptr<const void> keepAlive)
{
    std::optional<JoinableTask> previous = std::move(lastCommand_);
    lastCommand_ = JoinableTask::start(main_, afterPrevious(std::move(previous), std::move(operation), std::move(keepAlive)));
}

// `keepAlive` is not read; as a coroutine parameter it lives in the frame, which keeps the called
// object alive while the operation is suspended.
Task<void> QueueModel::afterPrevious(std::optional<JoinableTask> previous, Task<void> operation,
                                     [[maybe_unused]] std::shared_ptr<const void> keepAlive)
{
    if (previous)
        co_await previous->join();
    co_await operation;
}

// Must not be awaited from inside a command of the chain, which would then wait for itself.
Task<void> QueueModel::waitForCommands()
{
    const auto self = shared_from_this();
    co_await main_.schedule();
    while (lastCommand_) {
        const JoinableTask waited = *lastCommand_;
        co_await waited.join();
        // A command issued during the join has replaced the tail. If B arrives while A is awaited,
        // the handles differ, B stays, and the loop joins it next.
        if (lastCommand_ == waited)
            lastCommand_.reset();
    }
}

// Removes one entry after another within a single command; an id that is already gone does not
// stop the rest.
Task<void> QueueModel::removeEach(std::shared_ptr<QueueControlling> service, std::vector<UUID> entries)
{
    for (const UUID& entry : entries)
        co_await service->removeEntry(entry);
}

Task<void> QueueModel::takeAndPaste(std::shared_ptr<QueueControlling> service, std::shared_ptr<QueuePasting> coordinator, UUID entry)
{
    const std::optional<QueueEntry> taken = co_await service->takeEntry(entry);
    if (!taken)
        co_return;
    // The entry has been taken by now, so one without a payload is used up without a paste.
    const std::optional<PasteboardPayload> payload = co_await coordinator->payload(*taken);
    if (payload)
        co_await coordinator->paste(*payload);
}

// Adapts commands that return a value to the chain, which carries tasks without a result.
Task<void> QueueModel::ignoringResult(Task<std::optional<QueueEntry>> operation)
{
    co_await operation;
}

Task<void> QueueModel::ignoringResult(Task<bool> operation)
{
    co_await operation;
}

} // namespace tavlo
