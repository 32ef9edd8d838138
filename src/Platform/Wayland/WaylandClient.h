// One connection to the Wayland compositor, with the globals it offers and a thread of its own
// that dispatches the connection's events.
//
// libwayland calls listeners on the thread that dispatches; every object of a connection is made,
// used and destroyed on that one thread, so nothing here needs a lock of its own. Other threads
// hand work to it through run() and wait for its result. Objects are bound in the constructor's
// `setUp`, before the thread starts. When the compositor goes away or reports a protocol error,
// the thread ends and run() fails with WaylandError from then on.
#pragma once

#include "Platform/Files/WakeSignal.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_proxy;
struct wl_registry;

namespace tavlo {

class WaylandClient {
public:
    struct Global {
        std::uint32_t name = 0;
        std::string interface;
        std::uint32_t version = 0;
    };

    // Connects to `displayName` ($WAYLAND_DISPLAY when empty; an absolute path or a socket name
    // in $XDG_RUNTIME_DIR) and reads the globals in one round trip. Throws WaylandError when no
    // compositor answers.
    explicit WaylandClient(const std::string& displayName);
    ~WaylandClient();
    WaylandClient(const WaylandClient&) = delete;
    WaylandClient& operator=(const WaylandClient&) = delete;

    const std::vector<Global>& globals() const { return globals_; }
    std::optional<Global> global(std::string_view interface) const;
    // Binds the global of `interface` at the highest version both sides know, at most `newest`;
    // none when the compositor does not offer it. Before start() only.
    wl_proxy* bind(const wl_interface& interface, std::uint32_t newest);
    // One round trip; before start() only. Throws WaylandError when the connection broke.
    void roundTrip();
    wl_display* display() const { return display_; }

    // Starts dispatching on the connection's own thread.
    void start();
    // Runs `work` on the connection's thread, then sends what it asked; fails with WaylandError
    // once the connection is lost. From the connection's thread itself it runs at once.
    void run(std::function<void()> work);
    template <typename Result> Result call(std::function<Result()> work)
    {
        std::optional<Result> result;
        run([&] { result = work(); });
        return std::move(*result);
    }
    bool isAlive() const { return alive_.load(std::memory_order_acquire); }

private:
    struct Job {
        std::function<void()> work;
        std::promise<void> done;
    };

    static void addGlobal(void* self, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    static void removeGlobal(void* self, wl_registry* registry, std::uint32_t name);
    void loop();
    void runJobs();
    void failJobs();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    std::vector<Global> globals_;
    WakeSignal wakeSignal_;
    std::mutex mutex_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::atomic<bool> alive_{true};
    std::thread::id threadID_;
    std::thread thread_;
};

} // namespace tavlo
