/*
 * Holds one compositor connection and moves it from the constructing thread to a thread of its
 * own. The constructor's round trip fills the list of globals through the registry listener, and
 * callers bind what they need from that list until start() hands the connection to loop(). From
 * then on run() queues a job under the mutex, wakes the poll and blocks on the job's future, while
 * loop() alternates between dispatching events and running queued jobs. When the loop ends, it
 * marks the connection dead and fails the jobs still waiting.
 */
#include "Platform/Wayland/WaylandClient.h"

#include "Platform/Wayland/WaylandError.h"

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavlo {

WaylandClient::WaylandClient(const std::string& displayName)
{
    display_ = wl_display_connect(displayName.empty() ? nullptr : displayName.c_str());
    if (display_ == nullptr)
        throw WaylandError("No Wayland compositor answers at " + (displayName.empty() ? std::string("$WAYLAND_DISPLAY") : displayName));
    // The destructor does not run for a constructor that throws, so each failure from here on has
    // to release by hand what was already made.
    if (!wakeSignal_.isOpen()) {
        wl_display_disconnect(display_);
        throw WaylandError(std::string("Cannot make the Wayland thread's wake-up descriptor: ") + std::strerror(errno));
    }
    // Static because libwayland keeps the pointer to the listener instead of copying it.
    static const wl_registry_listener listener{.global = &WaylandClient::addGlobal, .global_remove = &WaylandClient::removeGlobal};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    try {
        roundTrip();
    } catch (...) {
        wl_registry_destroy(registry_);
        wl_display_disconnect(display_);
        throw;
    }
}

WaylandClient::~WaylandClient()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The loop polls without a timeout, so without this wake the join below could wait forever.
    wakeSignal_.wake();
    if (thread_.joinable())
        thread_.join();
    failJobs();
    // Objects made by users of the connection were destroyed by them; the registry is ours.
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandClient::addGlobal(void* self, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version)
{
    static_cast<WaylandClient*>(self)->globals_.push_back({name, interface, version});
}

void WaylandClient::removeGlobal(void* self, wl_registry*, std::uint32_t name)
{
    auto& globals = static_cast<WaylandClient*>(self)->globals_;
    std::erase_if(globals, [name](const Global& global) { return global.name == name; });
}

std::optional<WaylandClient::Global> WaylandClient::global(std::string_view interface) const
{
    const auto found = std::find_if(globals_.begin(), globals_.end(), [&](const Global& global) { return global.interface == interface; });
    if (found == globals_.end())
        return std::nullopt;
    return *found;
}

wl_proxy* WaylandClient::bind(const wl_interface& interface, std::uint32_t newest)
{
    const std::optional<Global> offered = global(interface.name);
    if (!offered)
        return nullptr;
    // Binding above the offered version is a protocol error, and above the interface's own version
    // the listeners would not match. With 1 offered, `newest` 2 and an interface at 2, the result
    // is 1.
    const std::uint32_t version = std::min({offered->version, newest, static_cast<std::uint32_t>(interface.version)});
    return static_cast<wl_proxy*>(wl_registry_bind(registry_, offered->name, &interface, version));
}

void WaylandClient::roundTrip()
{
    if (wl_display_roundtrip(display_) < 0)
        throw WaylandError(std::string("The Wayland compositor broke the connection: ") + std::strerror(wl_display_get_error(display_)));
}

void WaylandClient::start()
{
    // Set before the thread's first dispatch could call run() from its own listeners.
    std::lock_guard lock(mutex_);
    thread_ = std::thread([this] { loop(); });
    threadID_ = thread_.get_id();
}

void WaylandClient::run(std::function<void()> work)
{
    // Queueing from the connection's own thread would deadlock: it would wait for a job only it
    // can run.
    if (std::this_thread::get_id() == threadID_) {
        work();
        return;
    }
    std::future<void> done;
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || !isAlive())
            throw WaylandError("The connection to the Wayland compositor is lost");
        jobs_.push_back({std::move(work), {}});
        // Taken before the lock is released: afterwards the loop may swap the queue away and
        // finish the job.
        done = jobs_.back().done.get_future();
    }
    wakeSignal_.wake();
    // Rethrows here whatever the work threw on the connection's thread.
    done.get();
}

void WaylandClient::runJobs()
{
    std::deque<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the work run without the mutex, so other threads can queue more meanwhile;
        // those jobs wait for the next pass.
        jobs.swap(jobs_);
    }
    for (Job& job : jobs) {
        try {
            job.work();
            job.done.set_value();
        } catch (...) {
            job.done.set_exception(std::current_exception());
        }
    }
}

void WaylandClient::failJobs()
{
    std::deque<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (Job& job : jobs)
        job.done.set_exception(std::make_exception_ptr(WaylandError("The connection to the Wayland compositor is lost")));
}

// The usual reading loop of a client with descriptors of its own: prepare, flush, poll both the
// connection and the wake-up, read or cancel, dispatch; then the handed-over work, whose requests
// the next flush sends.
void WaylandClient::loop()
{
    {
        std::lock_guard lock(mutex_); // start() has set threadID_
    }
    const int connection = wl_display_get_fd(display_);
    while (true) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
        }
        // A nonzero result means events are already queued and must be dispatched first. Once it
        // returns 0, each path has to read or cancel exactly once.
        while (wl_display_prepare_read(display_) != 0)
            wl_display_dispatch_pending(display_);
        // EAGAIN only means the socket is full; the unsent requests stay buffered for a later
        // flush.
        if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display_);
            break;
        }
        pollfd watched[2] = {{connection, POLLIN, 0}, {wakeSignal_.descriptor(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR) {
            wl_display_cancel_read(display_);
            break;
        }
        // Errors and hang-ups also go to the read, which then reports the broken connection.
        if (watched[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            if (wl_display_read_events(display_) < 0)
                break;
        } else {
            wl_display_cancel_read(display_);
        }
        if (wl_display_dispatch_pending(display_) < 0)
            break;
        // Drained before the jobs are taken: a job queued after the swap then leaves its wake
        // standing, and the next poll returns at once.
        if (watched[1].revents & POLLIN)
            wakeSignal_.drain();
        runJobs();
        if (wl_display_get_error(display_) != 0)
            break;
    }
    // Cleared before the queue is failed. run() checks it under the mutex that failJobs() takes,
    // so a job is either queued in time to be failed or refused.
    alive_.store(false, std::memory_order_release);
    failJobs();
}

} // namespace tavlo
