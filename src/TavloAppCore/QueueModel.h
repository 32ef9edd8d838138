// The main-executor model of the paste queue, which the queue's heads-up display, the panel's queue
// items, the menu-bar item, the global hotkeys and automation read and operate the queue through.
//
// The queue itself belongs to the queue controller. The model mirrors the controller's state
// (`receive`), derives what the views show from it (phase, remaining entries, next entry), shows
// short-lived notices, keeps the order and after-paste settings in step with the preferences, and
// forwards every command to the controller as a task that starts only after the previous command
// has finished, so commands reach the controller in the order they were issued while the caller
// returns at once. Pasting belongs to the coordinator (`QueuePasting`), which also writes
// `isStepMode` and posts its own notices here.
//
// A preview model has no controller and no preferences: each command then edits `state` itself,
// as its comment says. Everything runs on the main executor; the notice timer sleeps on the
// continuous clock, holds the model weakly and is cancelled by the next notice.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/JoinableTask.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Spawn.h"
#include "TavloAppCore/LaterLink.h"
#include "TavloAppCore/QueueNotice.h"
#include "TavloAppCore/QueuePasting.h"
#include "TavloAppCore/QueuePhase.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/QueueControlling.h"
#include "TavloDomain/QueueState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace tavlo {

class Preferences;

class QueueModel final : public std::enable_shared_from_this<QueueModel> {
    struct Private { };

public:
    // The longest label of an entry made from a clip, in characters.
    static constexpr std::size_t labelLimit = 120;
    // How long after an end `undoEnd` can bring the queue back.
    static constexpr Duration undoWindow = Duration::seconds(4);

    // The pasting side, handed over at construction. The coordinator is built after the model and
    // links back to it, so the model is handed a way to find the coordinator when it pastes (the
    // application model looks it up); none leaves pasting out.
    struct Links {
        LaterLink<QueuePasting> coordinator;
    };

    // `main` and `clock` must outlive the model. Throws MissingLink without the controller.
    static std::shared_ptr<QueueModel> make(std::shared_ptr<QueueControlling> service, std::shared_ptr<Preferences> preferences,
                                            QueueState state, MainExecutor& main, ContinuousClock& clock, Links links = {});
    // Without controller and preferences.
    static std::shared_ptr<QueueModel> preview(QueueState state, MainExecutor& main, ContinuousClock& clock);
    QueueModel(Private, std::shared_ptr<QueueControlling> service, std::shared_ptr<Preferences> preferences, QueueState state,
               MainExecutor& main, ContinuousClock& clock, Links links);

    Observable<QueueState> state;
    Observable<std::optional<QueueNotice>> notice;
    // The queue is active but the program cannot paste by itself; written by the coordinator.
    Observable<bool> isStepMode{false};
    // The link of `Links`; tests replace it.
    LaterLink<QueuePasting> coordinator;

    QueuePhase phase() const;
    std::vector<QueueEntry> remainingEntries() const;
    std::optional<QueueEntry> upcomingEntry() const;
    std::int64_t remainingCount() const;
    // The "queueAfterPaste" setting, or the state's action without preferences.
    QueueState::AfterPasteAction afterPaste() const;

    // Starts collecting in the order of the "queueOrder" setting (first in, first out without
    // preferences). Preview: collecting.
    void start();
    // Ends the queue; with entries left, shows how many were not pasted. Preview: empties it.
    void stop();
    // Stops collecting; the entries stay to be pasted.
    void finishCollecting();
    // The toggle-collect hotkey: ends a ready or delivering queue, finishes collecting, or starts.
    void toggle();
    // Asks the coordinator to paste the next entry; nothing without one or while the app is locked.
    void pasteNext();
    // Drops the next entry without pasting it. Preview: nothing.
    void skip();
    // Makes the last taken entry the next one again. Preview: nothing.
    void back();
    // Queues the clips as entries labelled with their titles (or previews); a clip that is not of
    // sensitivity none gets an empty label. Preview: nothing.
    void enqueue(const std::vector<ClipSummary>& clips);
    // Hands a new copy to the controller, which queues it, labelled as `enqueue` labels it, only
    // while collecting and unless a pending entry already refers to it. Preview: nothing.
    void collect(const ClipSummary& clip);
    // Queues the texts that are not blank as text entries. Preview: nothing.
    void enqueueTexts(const std::vector<std::string>& texts);
    // Writes the setting; when the order changes, the pending entries are reversed.
    void setOrder(QueueOrder order);
    void setAfterPaste(QueueState::AfterPasteAction action);
    // Offsets count within the remaining entries; an invalid move changes nothing.
    void moveEntries(std::set<std::int64_t> offsets, std::int64_t destination);
    void removeEntry(UUID entry);
    // Removes every entry, delivered or pending, of the clips, then waits for the commands (the
    // panel model calls it for clips it deletes). Returns at once when none is queued.
    Task<void> removeEntries(std::unordered_set<ClipID> clips);
    // Clears the notice and brings back the queue ended within `undoWindow`.
    void undoEnd();
    // Pastes the pending entry out of turn; needs a controller and a coordinator.
    void pasteEntry(UUID entry);
    // A state the controller published. When the cursor moved onto the end of a queue that is not
    // collecting, the queue is ended, with the `finished` notice unless in step mode.
    void receive(QueueState next);
    // Shows the notice for the duration; a newer notice replaces it at once.
    void postNotice(QueueNotice posted, Duration duration);
    // Runs the operation after every command issued before it.
    void runCommand(Task<void> operation);
    // Returns once no command is left, including those issued meanwhile.
    Task<void> waitForCommands();

private:
    // Chains the operation; the command holds `keepAlive` (the service it calls) until it ends.
    void send(Task<void> operation, std::shared_ptr<const void> keepAlive);
    static Task<void> afterPrevious(std::optional<JoinableTask> previous, Task<void> operation, std::shared_ptr<const void> keepAlive);
    static Task<void> clearNotice(std::weak_ptr<QueueModel> weak, ContinuousClock* clock, QueueNotice posted, Duration duration);
    static Task<void> removeEach(std::shared_ptr<QueueControlling> service, std::vector<UUID> entries);
    static Task<void> takeAndPaste(std::shared_ptr<QueueControlling> service, std::shared_ptr<QueuePasting> coordinator, UUID entry);
    static Task<void> ignoringResult(Task<std::optional<QueueEntry>> operation);
    static Task<void> ignoringResult(Task<bool> operation);

    const std::shared_ptr<QueueControlling> service_;
    const std::shared_ptr<Preferences> preferences_;
    MainExecutor& main_;
    ContinuousClock& clock_;
    std::optional<JoinableTask> lastCommand_;
    TaskHandle noticeTask_;
};

} // namespace tavlo
