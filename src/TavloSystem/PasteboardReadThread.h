// The one thread that carries out every content read of a pasteboard service.
//
// A read waits in a single pending slot until the thread takes it up; a newer read submitted
// meanwhile supersedes the waiting one. Reads of announced changes wait in a queue of their own,
// in order, which the thread serves first: the owner of such a change may be gone once the next
// copy is made, while a caller's read can always wait. Each announced change is a copy of its
// own, so a newer one does not supersede it; only past `waitingNoticeReadLimit` the oldest
// waiting one gives way. The thread is created at the first submission,
// sleeps between reads and lives until the service stops it. Stopping cancels the waiting reads;
// a read in progress runs to its end and delivers its outcome, then the thread ends.
#pragma once

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Locked.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/PasteboardSnapshot.h"
#include "TavloSystem/PasteboardMeasurement.h"
#include "TavloSystem/ReadPolicy.h"

#include <deque>
#include <functional>
#include <memory>
#include <semaphore>
#include <thread>

namespace tavlo {

class PasteboardReadJob;

class PasteboardReadThread : public std::enable_shared_from_this<PasteboardReadThread> {
public:
    // What the thread does with one job; it runs on the thread only.
    using Procedure = std::function<void(PasteboardReadJob&)>;

    static constexpr std::size_t waitingNoticeReadLimit = 64;

    // Make readers with std::make_shared: the running thread holds its reader.
    explicit PasteboardReadThread(Procedure procedure);
    ~PasteboardReadThread();
    PasteboardReadThread(const PasteboardReadThread&) = delete;
    PasteboardReadThread& operator=(const PasteboardReadThread&) = delete;

    // Reads one snapshot on the thread, time-outs timed by `clock`. Fails with PasteboardError,
    // or with CancellationError as soon as the caller's task is cancelled, even while the
    // thread is busy with another read.
    Task<PasteboardSnapshot> read(ReadPolicy policy, ContinuousClock& clock);
    // The same for a measure, which waits in the same slot as reads; the policy's caps do not
    // apply to it.
    Task<PasteboardMeasurement> measure(ReadPolicy policy, ContinuousClock& clock);

    void submit(std::shared_ptr<PasteboardReadJob> job);
    // The same for the read of an announced change, in the queue served first.
    void submitNoticeRead(std::shared_ptr<PasteboardReadJob> job);
    void stop();

private:
    struct State {
        std::shared_ptr<PasteboardReadJob> pending;
        std::deque<std::shared_ptr<PasteboardReadJob>> pendingNotices; // oldest first
        bool started = false;
        bool stopped = false;
    };

    // Keeps `job` where `keep` puts it; `keep` returns the waiting job it displaced, if any.
    void submitWith(std::shared_ptr<PasteboardReadJob> job,
                    const std::function<std::shared_ptr<PasteboardReadJob>(State&, std::shared_ptr<PasteboardReadJob>)>& keep);
    void startThread();
    void run();

    Procedure procedure_;
    Locked<State> state_;
    std::counting_semaphore<> wakeUp_{0};
    std::thread thread_;
};

} // namespace tavlo
