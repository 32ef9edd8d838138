/*
 * Carries pasteboard reads from awaiting coroutines to one reader thread and brings their outcomes
 * back. The awaiter attaches a continuation to a job and submits it; submission stores the job
 * under the state lock and releases a semaphore, and run() takes at most one job per wake-up. Jobs
 * that are displaced, or still waiting at a stop, are finished with an error after the lock is
 * released, because finish() can run a caller's continuation.
 */
#include "TavloSystem/PasteboardReadThread.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Suspension.h"
#include "TavloSystem/PasteboardError.h"
#include "TavloSystem/PasteboardReadJob.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <pthread.h>
#include <stop_token>

namespace tavlo {

namespace {

PasteboardReadJob::Outcome cancelled()
{
    return std::make_exception_ptr(CancellationError());
}

// Suspends the reading caller until its job has an outcome of type Result; cancelling the caller's
// task finishes the job with a cancellation error at once, even while the reader is busy.
template <typename Result> class ReadAwaiter {
public:
    ReadAwaiter(std::shared_ptr<PasteboardReadJob> job, PasteboardReadThread& reader) : job_(std::move(job)), reader_(reader) { }

    bool await_ready() const noexcept { return false; }

    template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting)
    {
        return suspend(awaiting, detail::stopTokenOf(awaiting));
    }

    Result await_resume()
    {
        // Destroying the stop callback waits for one still running on another thread, so no
        // cancellation overlaps the code below.
        onCancel_.reset();
        if (auto* error = std::get_if<std::exception_ptr>(&*outcome_))
            std::rethrow_exception(*error);
        // Result has to match the job's purpose, a snapshot for reading and a measurement for
        // measuring; otherwise std::get throws.
        return std::move(std::get<Result>(*outcome_));
    }

private:
    bool suspend(std::coroutine_handle<> awaiting, std::stop_token token)
    {
        suspension_.prepare(awaiting);
        // With a stop already requested, the callback runs inside emplace: the job is finished
        // before attach(), which then delivers the cancellation at once, and run() later skips the
        // job.
        if (token.stop_possible())
            onCancel_.emplace(std::move(token), [job = job_] { job->finish(cancelled()); });
        job_->attach([this](PasteboardReadJob::Outcome outcome) {
            outcome_ = std::move(outcome);
            suspension_.wake();
        });
        reader_.submit(job_);
        // The outcome may have arrived by now, even within attach(). Returning false from
        // await_suspend resumes the caller without suspending it.
        return suspension_.finishSuspending();
    }

    std::shared_ptr<PasteboardReadJob> job_;
    PasteboardReadThread& reader_;
    Suspension suspension_;
    std::optional<PasteboardReadJob::Outcome> outcome_;
    std::optional<std::stop_callback<std::function<void()>>> onCancel_;
};

} // namespace

PasteboardReadThread::PasteboardReadThread(Procedure procedure) : procedure_(std::move(procedure))
{
}

PasteboardReadThread::~PasteboardReadThread()
{
    if (!thread_.joinable())
        return;
    // The last reference may be the thread's own, dropped as it ends; it cannot join itself.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

Task<PasteboardSnapshot> PasteboardReadThread::read(ReadPolicy policy, ContinuousClock& clock)
{
    co_return co_await ReadAwaiter<PasteboardSnapshot>(std::make_shared<PasteboardReadJob>(std::move(policy), clock), *this);
}

Task<PasteboardMeasurement> PasteboardReadThread::measure(ReadPolicy policy, ContinuousClock& clock)
{
    // Counting holds nothing, so no size cap applies.
    policy.maxBytesPerRepresentation = INT64_MAX;
    policy.maxBytesTotal = INT64_MAX;
    co_return co_await ReadAwaiter<PasteboardMeasurement>(
        std::make_shared<PasteboardReadJob>(std::move(policy), clock, PasteboardReadJob::Purpose::measure), *this);
}

void PasteboardReadThread::submit(std::shared_ptr<PasteboardReadJob> job)
{
    // Reads and measures share this slot, so either kind displaces the other; exchange hands back
    // the displaced job, or null when the slot was empty.
    submitWith(std::move(job),
               [](State& state, std::shared_ptr<PasteboardReadJob> kept) { return std::exchange(state.pending, std::move(kept)); });
}

void PasteboardReadThread::submitNoticeRead(std::shared_ptr<PasteboardReadJob> job)
{
    submitWith(std::move(job), [](State& state, std::shared_ptr<PasteboardReadJob> kept) {
        state.pendingNotices.push_back(std::move(kept));
        std::shared_ptr<PasteboardReadJob> oldest;
        // Checked after the push: with 64 waiting, the 65th goes in and the front one comes out,
        // so the new job is always kept.
        if (state.pendingNotices.size() > waitingNoticeReadLimit) {
            oldest = std::move(state.pendingNotices.front());
            state.pendingNotices.pop_front();
        }
        return oldest;
    });
}

void PasteboardReadThread::submitWith(
    std::shared_ptr<PasteboardReadJob> job,
    const std::function<std::shared_ptr<PasteboardReadJob>(State&, std::shared_ptr<PasteboardReadJob>)>& keep)
{
    std::shared_ptr<PasteboardReadJob> superseded;
    bool wasStarted = true;
    // The stop flag is tested in the same locked step that stores the job, so a job is either
    // refused here or found by stop(); none is stranded between the two.
    const bool stopped = state_.withLock([&](State& state) {
        if (state.stopped)
            return true;
        superseded = keep(state, job);
        wasStarted = std::exchange(state.started, true);
        return false;
    });
    if (stopped) {
        job->finish(cancelled());
        return;
    }
    if (superseded)
        superseded->finish(std::make_exception_ptr(PasteboardError::superseded()));
    if (!wasStarted)
        startThread();
    // The semaphore counts, so a release before the thread first waits is not lost. Two reads
    // submitted during a long one leave one job and two wake-ups; the second finds nothing and
    // run() goes round again.
    wakeUp_.release();
}

void PasteboardReadThread::stop()
{
    std::deque<std::shared_ptr<PasteboardReadJob>> waiting = state_.withLock([](State& state) {
        state.stopped = true;
        std::deque<std::shared_ptr<PasteboardReadJob>> jobs = std::exchange(state.pendingNotices, {});
        if (state.pending)
            jobs.push_back(std::exchange(state.pending, nullptr));
        return jobs;
    });
    for (const auto& job : waiting)
        job->finish(cancelled());
    // Wakes a sleeping thread so that it sees the flag; a thread in the middle of a read sees it
    // at its next wake-up.
    wakeUp_.release();
}

void PasteboardReadThread::startThread()
{
    thread_ = std::thread([self = shared_from_this()] {
        // Linux allows thread names of at most 15 characters, which this one fills; a longer name
        // would be rejected.
        pthread_setname_np(pthread_self(), "pasteboard-read");
        self->run();
    });
}

void PasteboardReadThread::run()
{
    for (;;) {
        wakeUp_.acquire();
        // One job per wake-up, the notice queue first; a job left waiting has a wake-up of its own
        // still to come.
        auto [job, stopped] = state_.withLock([](State& state) {
            std::shared_ptr<PasteboardReadJob> next;
            if (!state.pendingNotices.empty()) {
                next = std::move(state.pendingNotices.front());
                state.pendingNotices.pop_front();
            } else {
                next = std::exchange(state.pending, nullptr);
            }
            return std::make_pair(std::move(next), state.stopped);
        });
        if (stopped) {
            if (job)
                job->finish(cancelled());
            return;
        }
        // A job cancelled while waiting stays queued and is dropped here. The procedure runs with
        // the state unlocked, so submissions and stop() do not wait for a read.
        if (job && !job->isFinished())
            procedure_(*job);
    }
}

} // namespace tavlo
