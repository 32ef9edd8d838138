// The reads of a pasteboard's changes as they are announced, and the snapshots they hold until
// capture takes them.
//
// Each change notice (on the watcher's thread) asks the plan, while one is set, whether to read the change at all, and sends the read to
// the reader thread's notice queue. A change to be read is asked of its owner there and then, on the watcher's thread (`askOnNotice`):
// an owner that holds the selection for a few milliseconds is gone by the time the reader thread wakes on a busy machine, while what
// it was asked before it lost the selection it still answers, so a read that waits its turn finds the answers waiting. A read that ends
// with a snapshot of declared types, or times out after listing them, holds it under the change count it saw (a time-out marked so, with
// what it had gathered); any read that ends (read, failed, timed out, replaced) settles the changes up to the count it was meant for and
// the count it saw, so that capture waits for no read that will never come. Snapshots are kept in memory only and never logged; at most
// `heldCopyLimit` of them and `heldByteLimit` bytes are held (the newest always), the oldest giving way first. Taking, setting or clearing
// the plan drops what is no longer wanted. Every operation may be called from any thread.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "TavloSystem/AnnouncedChange.h"
#include "TavloSystem/NoticeReadPlan.h"
#include "TavloSystem/NoticedCopy.h"
#include "TavloSystem/PasteboardSource.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PasteboardReadThread;

class PasteboardNoticeReads : public std::enable_shared_from_this<PasteboardNoticeReads> {
public:
    // A burst of small copies can outrun the store for seconds (50 copies a second while each
    // ingest takes longer than 20 ms): the bytes bound what is held, the count only a runaway.
    static constexpr std::size_t heldCopyLimit = 1024;
    static constexpr std::int64_t heldByteLimit = 64 << 20;
    // How long a taker waits beyond the plan's time-out for the reads it needs.
    static constexpr Duration settleMargin = Duration::seconds(1);

    // Asks the owner of an announced change for what its read will take, without waiting for an
    // answer; called on the thread that announces the change.
    using NoticeAsker = std::function<void(const OwnerBoundRead& read)>;

    // Make with std::make_shared; reads run on `reader`, their time-outs and the takers' waits on
    // `clock`.
    PasteboardNoticeReads(std::shared_ptr<PasteboardReadThread> reader, ContinuousClock& clock, NoticeAsker askOnNotice = {});

    void setPlan(std::optional<NoticeReadPlan> plan);
    // The watcher counted the change; its read asks the owner that made it only.
    void changed(AnnouncedChange change);
    // See PasteboardAccessing::noticedCopies.
    Task<std::vector<NoticedCopy>> take(std::int64_t after, std::int64_t through);

private:
    struct Waiter;
    class SettledAwaiter;

    struct State {
        std::optional<NoticeReadPlan> plan;
        std::uint64_t planGeneration = 0;
        std::int64_t announcedThrough = 0; // the newest change the watcher announced
        std::int64_t requestedThrough = 0; // the newest change a read was sent for
        std::int64_t settledThrough = 0; // every change up to here is read, or never will be
        std::int64_t takenThrough = 0; // changes up to here are capture's; reads of them are dropped
        std::deque<NoticedCopy> held; // ascending change counts
        std::int64_t heldBytes = 0;
        std::vector<std::shared_ptr<Waiter>> waiters;
    };

    void settle(std::uint64_t generation, std::int64_t noticed, std::optional<NoticedCopy> copy);
    static void hold(State& state, NoticedCopy copy);
    // Whether every change up to the waiter's is announced and read, or never will be (always
    // without a plan).
    static bool isSettled(const State& state, const Waiter& waiter);
    // Wakes the waiters whose changes are settled.
    static std::vector<std::shared_ptr<Waiter>> readyWaiters(State& state);
    static void wake(const std::vector<std::shared_ptr<Waiter>>& waiters);

    const std::shared_ptr<PasteboardReadThread> reader_;
    ContinuousClock& clock_;
    const NoticeAsker askOnNotice_;
    Locked<State> state_;
};

} // namespace tavlo
