/*
 * Carries requests from waiting coroutines to a child process over a socket pair, one at a time on
 * the lane's own thread. perform wraps a request in a Job and suspends in Awaiter, which queues
 * it; run takes it out, answer starts a helper if there is none, and exchange sends one frame and
 * reads one back. The mutex guards the queue, the running job, the helper pointer and the flags,
 * and is released around blocking work. Cancellation, the deadline and close act from other
 * threads by killing the process, which breaks off the exchange and lets run go on.
 */
#include "Platform/MediaHelper/MediaHelperLane.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/OnceWoken.h"
#include "Platform/Log/Logger.h"
#include "Platform/MediaHelper/MediaHelperFailure.h"
#include "Platform/MediaProtocol/MediaChannel.h"
#include "Platform/MediaProtocol/MediaHelperExit.h"
#include "Platform/MediaProtocol/WireFormat.h"
#include "Platform/Process/ChildProcess.h"
#include "Platform/Text/UTF8.h"

#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <stop_token>

namespace tavlo {
namespace {

// How long a helper whose socket was closed, or that broke down, has to end before it is killed.
constexpr std::chrono::milliseconds endingTime{2000};

const Logger& logger()
{
    // Allocated once and never deleted, so it can still be used while static objects are destroyed
    // at exit.
    static const Logger* shared = new Logger("com.pemtar.Tavlo", "media");
    return *shared;
}

// What the helper was doing, for the log.
std::string_view activity(const MediaRequest& request)
{
    // In the order of MediaRequest's alternatives, since index() picks the entry. An alternative
    // added without words here compiles and gives an empty text. The words follow "while it" in
    // the messages of fail.
    constexpr std::array<std::string_view, std::variant_size_v<MediaRequest>> activities{
        "made thumbnails",       "made a file's thumbnails", "read a thumbnail", "decoded a picture",
        "drew a file's picture", "counted a PDF's pages",    "recognised text",  "analysed a picture",
    };
    return activities[request.index()];
}

// How an ended helper ended, in words.
std::string ending(const ChildProcess::Outcome& outcome, const MediaHelperLane::Settings& settings)
{
    // After a signal, exitCode holds the signal's number. SIGXCPU comes from a spent processor
    // time limit, SIGSYS from a system call filter.
    if (outcome.ending == ChildProcess::Outcome::Ending::signalled) {
        if (outcome.exitCode == SIGXCPU)
            return "used up its processor time (" + std::to_string(settings.processorTimePerRequest.count()) + " s)";
        if (outcome.exitCode == SIGSYS)
            return "made a system call its sandbox does not allow";
        return "ended with signal " + std::to_string(outcome.exitCode) + " (" + strsignal(outcome.exitCode) + ")";
    }
    switch (outcome.exitCode) {
    case MediaHelperExit::outOfMemory:
        return "ran out of its memory (" + std::to_string(settings.addressSpaceMiB) + " MiB)";
    case MediaHelperExit::sandboxRefused:
        return "could not enter its sandbox";
    case MediaHelperExit::malformedRequest:
        return "did not understand the request";
    default:
        return "ended with status " + std::to_string(outcome.exitCode);
    }
}

// The texts an answer must carry as UTF-8 (a code's payload need not be).
bool textsAreUTF8(const MediaAnswer& answer)
{
    if (const auto* failed = std::get_if<MediaFailed>(&answer))
        return isValidUTF8(failed->description);
    if (const auto* text = std::get_if<PictureText>(&answer))
        return isValidUTF8(text->text);
    if (const auto* layout = std::get_if<PictureLayout>(&answer)) {
        for (const auto* found : {&layout->lines, &layout->words}) {
            for (const PictureLayout::Found& each : *found) {
                if (!isValidUTF8(each.text))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

// One request, shared by the suspended coroutine and the lane. Whoever refuses it, takes it from
// the queue or has run it writes the answer or error first and then wakes it; perform reads them
// only after that, so they need no lock.
struct MediaHelperLane::Job {
    Job(MediaRequest request, FileDescriptor input) : request(std::move(request)), input(std::move(input)) { }

    MediaRequest request;
    FileDescriptor input;
    OnceWoken woken;
    std::optional<MediaAnswer> answer;
    std::exception_ptr error;
    // Guarded by the lane's mutex.
    std::uint64_t serial = 0;
    bool cancelled = false;
    // Tells fail that the lane itself ended the helper over the deadline, which the process's own
    // ending would not show.
    bool timedOut = false;
    std::optional<std::stop_callback<std::function<void()>>> onStop;
};

struct MediaHelperLane::Helper {
    FileDescriptor socket;
    ChildProcess::Serving process;
};

class MediaHelperLane::Awaiter {
public:
    Awaiter(MediaHelperLane* lane, std::shared_ptr<Job> job) : lane_(lane), job_(std::move(job)) { }

    // A closed lane is no shortcut: the job still goes through enqueue, which refuses and wakes
    // it.
    bool await_ready() const noexcept { return false; }
    template <typename Promise> bool await_suspend(std::coroutine_handle<Promise> awaiting)
    {
        return suspend(awaiting, detail::stopTokenOf(awaiting));
    }
    void await_resume() const noexcept { }

private:
    bool suspend(std::coroutine_handle<> awaiting, const std::stop_token& token)
    {
        // Must come before enqueue, because the lane's thread may finish the job and wake it
        // before enqueue has returned.
        job_->woken.suspension.prepare(awaiting);
        lane_->enqueue(job_);
        if (token.stop_possible()) {
            const std::weak_ptr<MediaHelperLane> lane = lane_->weak_from_this();
            const std::weak_ptr<Job> job = job_;
            // Registered after enqueue: if stop was already requested, the callback runs inside
            // emplace, and cancel must find the job queued or running. It holds the job weakly,
            // since the job owns the callback and a strong reference would be a cycle.
            job_->onStop.emplace(token, std::function<void()>([lane, job] {
                                     const std::shared_ptr<MediaHelperLane> alive = lane.lock();
                                     const std::shared_ptr<Job> waiting = job.lock();
                                     if (alive && waiting)
                                         alive->cancel(waiting);
                                 }));
        }
        // True leaves the coroutine suspended, false lets it go on at once.
        return job_->woken.suspension.finishSuspending();
    }

    MediaHelperLane* lane_;
    std::shared_ptr<Job> job_;
};

std::shared_ptr<MediaHelperLane> MediaHelperLane::make(Settings settings, ContinuousClock& clock)
{
    // make_shared needs a public constructor; the Private argument marks it as make's own. The
    // thread gets a plain pointer so that it does not keep the lane alive, and the destructor
    // joins it through close.
    auto lane = std::make_shared<MediaHelperLane>(Private{}, std::move(settings), clock);
    // Started once the lane is shared: its timers hold it weakly.
    lane->thread_ = std::thread([lane = lane.get()] { lane->run(); });
    return lane;
}

MediaHelperLane::MediaHelperLane(Private, Settings settings, ContinuousClock& clock) : settings_(std::move(settings)), clock_(clock)
{
}

MediaHelperLane::~MediaHelperLane()
{
    close();
}

Task<MediaAnswer> MediaHelperLane::perform(MediaRequest request, FileDescriptor input)
{
    const auto job = std::make_shared<Job>(std::move(request), std::move(input));
    co_await Awaiter(this, job);
    // Destroying the callback waits for one still running on another thread, so cancel has let go
    // of the job before its result is read.
    job->onStop.reset();
    if (job->error)
        std::rethrow_exception(job->error);
    co_return std::move(*job->answer);
}

void MediaHelperLane::enqueue(const std::shared_ptr<Job>& job)
{
    {
        std::lock_guard lock(mutex_);
        if (!closed_) {
            // Outdates an idle timer that has already fired and is waiting for the lock, which
            // cancelTimer would come too late for.
            ++generation_;
            if (idleTimer_) {
                clock_.cancelTimer(*idleTimer_);
                idleTimer_.reset();
            }
            queue_.push_back(job);
            work_.notify_one();
            return;
        }
    }
    // The job never entered the queue, so no other thread will give it a result or wake it.
    job->error = std::make_exception_ptr(MediaHelperFailure("Media work has stopped: Tavlo is quitting"));
    job->woken.wakeOnce();
}

// The lock decides between three cases. The running job is only marked and its helper killed, and
// run wakes it later; a queued job is taken out and woken here; a job found in neither place has
// its result already and is left alone.
void MediaHelperLane::cancel(const std::shared_ptr<Job>& job)
{
    {
        std::lock_guard lock(mutex_);
        if (running_ == job) {
            // Ended for the caller: its answer would come too late for anyone.
            job->cancelled = true;
            if (helper_)
                helper_->process.kill();
            return;
        }
        const auto queued = std::find(queue_.begin(), queue_.end(), job);
        if (queued == queue_.end())
            return;
        queue_.erase(queued);
    }
    job->error = std::make_exception_ptr(CancellationError());
    job->woken.wakeOnce();
}

void MediaHelperLane::close()
{
    {
        std::lock_guard lock(mutex_);
        if (closed_ && !thread_.joinable())
            return;
        closed_ = true;
        // Only a helper at work is killed, to free the lane's thread from its wait. An idle one is
        // ended by retireHelper as run finishes, and one still starting is killed by startHelper.
        if (helper_ && running_)
            helper_->process.kill();
        work_.notify_one();
    }
    if (thread_.joinable())
        thread_.join();
}

// Takes the mutex, so it must not be called with the mutex held; answer calls it after run has
// unlocked.
std::optional<pid_t> MediaHelperLane::helperProcess() const
{
    std::lock_guard lock(mutex_);
    if (!helper_)
        return std::nullopt;
    return helper_->process.pid();
}

void MediaHelperLane::run()
{
    std::unique_lock lock(mutex_);
    while (true) {
        work_.wait(lock, [this] { return !queue_.empty() || retire_ || closed_; });
        if (closed_)
            break;
        if (queue_.empty()) {
            retire_ = false;
            lock.unlock();
            retireHelper();
            lock.lock();
            continue;
        }
        // A request that arrives before a pending retirement is carried out keeps the helper.
        retire_ = false;
        const std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        running_ = job;
        job->serial = ++serial_;
        const std::weak_ptr<MediaHelperLane> weak = weak_from_this();
        // The deadline names its request by number. If the timer of request 7 fires late, while 8
        // runs, expireRequest sees that 8 is not 7 and spares the helper.
        const ContinuousClock::TimerID deadline = clock_.scheduleAt(clock_.now() + settings_.requestLimit, [weak, serial = job->serial] {
            if (const std::shared_ptr<MediaHelperLane> lane = weak.lock())
                lane->expireRequest(serial);
        });
        lock.unlock();
        answer(*job);
        clock_.cancelTimer(deadline);
        lock.lock();
        // From here a late cancel or deadline no longer finds this job, so its flags are final.
        running_.reset();
        // Replaces even an answer that arrived in time, since perform looks at the error first.
        if (job->cancelled)
            job->error = std::make_exception_ptr(CancellationError());
        if (queue_.empty() && !closed_) {
            idleTimer_ = clock_.scheduleAt(clock_.now() + settings_.idleExit, [weak, generation = generation_] {
                if (const std::shared_ptr<MediaHelperLane> lane = weak.lock())
                    lane->retireIfIdle(generation);
            });
        }
        // Unlocked, so that a caller who goes on from here can use the lane again without waiting
        // for this thread.
        lock.unlock();
        job->woken.wakeOnce();
        lock.lock();
    }
    // Emptied under the lock: a cancel that comes now finds none of these jobs, so each is woken
    // once, below.
    std::deque<std::shared_ptr<Job>> waiting = std::move(queue_);
    if (idleTimer_)
        clock_.cancelTimer(*idleTimer_);
    lock.unlock();
    for (const std::shared_ptr<Job>& job : waiting) {
        job->error = std::make_exception_ptr(MediaHelperFailure("Media work has stopped: Tavlo is quitting"));
        job->woken.wakeOnce();
    }
    retireHelper();
}

// After a failure helper_ is empty, because fail took it or startHelper never set it; that is how
// the next request comes to start another.
void MediaHelperLane::answer(Job& job)
{
    try {
        if (!helperProcess())
            startHelper();
        job.answer = exchange(job);
    } catch (const MediaHelperFailure&) {
        job.error = std::current_exception();
    }
}

void MediaHelperLane::startHelper()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw MediaHelperFailure(std::string("The media helper could not be given a socket: ") + std::strerror(errno));
    // Ours moves into the Helper. Theirs closes on return, as an end left open here would keep the
    // helper's death from showing as the end of the stream.
    FileDescriptor ours(ends[0]);
    const FileDescriptor theirs(ends[1]);
    std::vector<std::string> arguments{settings_.program.string(), "--address-space-mib", std::to_string(settings_.addressSpaceMiB),
                                       "--processor-seconds", std::to_string(settings_.processorTimePerRequest.count())};
    if (settings_.acceptsTestFaults)
        arguments.emplace_back("--accept-test-faults");
    try {
        ChildProcess::Serving process = ChildProcess::startServing(arguments, theirs.get());
        std::lock_guard lock(mutex_);
        helper_ = std::make_unique<Helper>(Helper{std::move(ours), std::move(process)});
        // Closed while it started: the request it starts for ends with it.
        if (closed_)
            helper_->process.kill();
    } catch (const ChildProcessError& error) {
        logger().error("The media helper ({}) could not be started: {}", publicValue(settings_.name), publicValue(error.what()));
        throw MediaHelperFailure(std::string("The media helper could not be started: ") + error.what());
    }
}

MediaAnswer MediaHelperLane::exchange(Job& job)
{
    const int socket = helper_->socket.get();
    // Worked out from the request before anything is received, so nothing the helper sends can
    // widen them.
    const AnswerBounds bounds = answerBounds(job.request);
    // An empty text tells fail that the helper went away, so its ending gives the reason; a text
    // means that it answered, but wrongly.
    if (!sendFrame(socket, requestKind(job.request), {encodedRequest(job.request)}, job.input.get()))
        fail(job, "");
    job.input.close();
    std::optional<Frame> frame;
    try {
        frame = receiveFrame(socket, bounds.bodyBytes);
    } catch (const MalformedMessage& malformed) {
        fail(job, malformed.what());
    }
    if (!frame)
        fail(job, "");
    try {
        MediaAnswer answer = decodedAnswer(frame->kind, std::move(frame->body), bounds, frame->attached);
        // fail throws MediaHelperFailure, which the handler below does not catch, so the helper is
        // not failed twice.
        if (!textsAreUTF8(answer))
            fail(job, "An answer's text is not UTF-8");
        return answer;
    } catch (const MalformedMessage& malformed) {
        fail(job, malformed.what());
    }
}

void MediaHelperLane::fail(Job& job, const std::string& broke)
{
    std::unique_ptr<Helper> ended;
    bool timedOut;
    bool cancelled;
    {
        std::lock_guard lock(mutex_);
        // Taken from the lane first, so that a late cancel, deadline or close cannot kill a
        // process being waited for here.
        ended = std::move(helper_);
        timedOut = job.timedOut;
        cancelled = job.cancelled || closed_;
    }
    if (!broke.empty())
        ended->process.kill();
    const ChildProcess::Outcome outcome = ended->process.waitForEnd(endingTime);
    std::string why;
    // The lane's own reasons go before the process's ending, which for a killed helper would name
    // only the signal.
    if (!broke.empty())
        why = "answered beyond its request's bounds (" + broke + ") and was stopped";
    else if (timedOut)
        why = "took longer than " + std::to_string(settings_.requestLimit.wholeSeconds()) + " s and was stopped";
    else
        why = ending(outcome, settings_);
    // A helper ended for a caller that stopped waiting, or for the application's quit, ended as
    // asked: nothing went wrong.
    if (!cancelled)
        logger().error("The media helper ({}) {} while it {}; the next request starts a new one", publicValue(settings_.name),
                       publicValue(why), publicValue(activity(job.request)));
    // Thrown for a cancelled job too; run then puts CancellationError in its place.
    throw MediaHelperFailure("The media helper " + why + " while it " + std::string(activity(job.request)));
}

void MediaHelperLane::retireHelper()
{
    // Only this thread replaces the helper: it stays the lane's until it has ended.
    if (!helper_)
        return;
    // Its socket closed, the helper reads the end of its requests and ends by itself.
    helper_->socket.close();
    // Waits without the lock, so enqueue is not held up; until the reset, helperProcess still
    // gives the ending process.
    helper_->process.waitForEnd(endingTime);
    std::lock_guard lock(mutex_);
    helper_.reset();
}

void MediaHelperLane::expireRequest(std::uint64_t serial)
{
    std::lock_guard lock(mutex_);
    if (!running_ || running_->serial != serial)
        return;
    running_->timedOut = true;
    if (helper_)
        helper_->process.kill();
}

void MediaHelperLane::retireIfIdle(std::uint64_t generation)
{
    std::lock_guard lock(mutex_);
    if (generation != generation_ || running_ || !queue_.empty())
        return;
    idleTimer_.reset();
    // Only leaves word for run, so the clock's callback does not wait for the helper to end.
    retire_ = true;
    work_.notify_one();
}

} // namespace tavlo
