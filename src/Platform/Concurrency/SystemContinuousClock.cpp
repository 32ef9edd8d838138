/*
 * Calls back at deadlines on the boot-time clock from one background thread. Scheduling and
 * cancelling change the timer queue under the mutex and re-arm a timerfd, on which the thread
 * polls. The thread takes out what is due under that lock and calls it after unlocking. stop()
 * ends the thread through an eventfd.
 */
#include "Platform/Concurrency/SystemContinuousClock.h"

#include "Platform/Concurrency/ThreadPool.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace tavlo {
namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string(what) + " failed: " + std::strerror(errno));
}

timespec toTimespec(Duration instant)
{
    // timerfd_settime rejects negative times, so these become the clock's origin.
    if (instant < Duration::zero())
        instant = Duration::zero();
    timespec value{};
    value.tv_sec = static_cast<time_t>(instant.wholeSeconds());
    // Attoseconds are cut down to whole nanoseconds: 1'500'000'000 gives 1.
    value.tv_nsec = static_cast<long>(instant.attosecondRemainder() / 1'000'000'000);
    return value;
}

} // namespace

SystemContinuousClock::SystemContinuousClock()
{
    timerDescriptor_ = FileDescriptor(timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK));
    if (!timerDescriptor_.isOpen())
        fail("timerfd_create(CLOCK_BOOTTIME)");
    wakeDescriptor_ = FileDescriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wakeDescriptor_.isOpen())
        fail("eventfd");
    // Started last, because run() reads both descriptors straight away.
    thread_ = std::thread([this] { run(); });
}

SystemContinuousClock::~SystemContinuousClock()
{
    stop();
}

void SystemContinuousClock::stop()
{
    // Declared outside the locked block, so pending callbacks are destroyed with the mutex free; a
    // destructor that called cancelTimer() under it would lock it twice.
    std::vector<Fire> dropped;
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        stopped_ = true;
        dropped = timers_.takeAll();
    }
    // run() never reads the eventfd, so it stays readable and the wake-up holds even if the thread
    // is busy firing callbacks now.
    const std::uint64_t one = 1;
    (void)!write(wakeDescriptor_.get(), &one, sizeof one);
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

SystemContinuousClock& SystemContinuousClock::shared()
{
    static SystemContinuousClock& clock = []() -> SystemContinuousClock& {
        ThreadPool::shared();
        SystemContinuousClock& made = *new SystemContinuousClock();
        // Registered once the pool is made, so it runs before the pool stops.
        std::atexit([] { shared().stop(); });
        return made;
    }();
    return clock;
}

Duration SystemContinuousClock::now() const
{
    return currentInstant();
}

Duration SystemContinuousClock::currentInstant()
{
    timespec value{};
    clock_gettime(CLOCK_BOOTTIME, &value);
    return Duration::seconds(value.tv_sec) + Duration::nanoseconds(value.tv_nsec);
}

ContinuousClock::TimerID SystemContinuousClock::scheduleAt(Duration deadline, Fire fire)
{
    std::lock_guard lock(mutex_);
    if (stopped_) {
        // Dropped: the identifier names no timer, as one that fired or was cancelled.
        const TimerID timer = timers_.add(deadline, {});
        timers_.cancel(timer);
        return timer;
    }
    const TimerID timer = timers_.add(deadline, std::move(fire));
    armLocked();
    return timer;
}

void SystemContinuousClock::cancelTimer(TimerID timer)
{
    std::lock_guard lock(mutex_);
    if (timers_.cancel(timer))
        armLocked();
}

// Points the timerfd at the earliest deadline, or disarms it when no timer is left.
void SystemContinuousClock::armLocked()
{
    itimerspec setting{};
    if (const std::optional<Duration> earliest = timers_.earliestDeadline()) {
        setting.it_value = toTimespec(*earliest);
        // A zero it_value disarms; a deadline at the origin must still fire.
        if (setting.it_value.tv_sec == 0 && setting.it_value.tv_nsec == 0)
            setting.it_value.tv_nsec = 1;
    }
    // The time is absolute, so a deadline already past expires at once.
    timerfd_settime(timerDescriptor_.get(), TFD_TIMER_ABSTIME, &setting, nullptr);
}

void SystemContinuousClock::run()
{
    pollfd descriptors[2] = {{timerDescriptor_.get(), POLLIN, 0}, {wakeDescriptor_.get(), POLLIN, 0}};
    for (;;) {
        if (poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked before the timer: when both are ready, the thread ends without firing.
        if (descriptors[1].revents != 0)
            return;
        // A re-arm between poll() and this read clears the expiry; the non-blocking descriptor
        // then makes the read fail instead of hanging the thread.
        std::uint64_t expirations = 0;
        (void)!read(timerDescriptor_.get(), &expirations, sizeof expirations);

        std::vector<Fire> due;
        {
            std::lock_guard lock(mutex_);
            // One reading serves the whole batch; a timer that falls due meanwhile is left to the
            // next round, which armLocked() sets up.
            const Duration current = now();
            while (std::optional<TimerQueue::DueTimer> timer = timers_.takeDue(current))
                due.push_back(std::move(timer->fire));
            armLocked();
        }
        // Called without the mutex, so a callback may schedule or cancel timers. Cancelling one
        // already in this batch no longer holds it back.
        for (auto& fire : due)
            fire();
    }
}

} // namespace tavlo
