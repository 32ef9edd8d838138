// What a window manager does for the code under test, on a thread of its own, on a private X
// server (XvfbServer): maps new windows, remembers them by WM_CLASS instance, and makes a window
// active (_NET_ACTIVE_WINDOW on the root) when a client asks for it.
//
// Header-only, so that only the suites that start a desktop (and link the desktop layer, as every
// user of TavloSystem does) depend on xcb.
#pragma once

#include "Platform/Files/WakeSignal.h"
#include "Platform/Desktop/X11Connection.h"

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavlo::testing {

class MiniWindowManager {
public:
    explicit MiniWindowManager(const std::string& display) : connection_(display)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.raw(), connection_.root(), XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = connection_.atom("_NET_ACTIVE_WINDOW");
        processID_ = connection_.atom("_NET_WM_PID");
        connection_.flush();
        thread_ = std::thread([this] { run(); });
    }

    ~MiniWindowManager()
    {
        stopping_ = true;
        wake_.wake();
        thread_.join();
    }

    // The window of the client whose WM_CLASS instance is `instance`, once it was mapped.
    xcb_window_t waitForWindow(const std::string& instance)
    {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return windows_.count(instance) > 0; });
        const auto found = windows_.find(instance);
        return found == windows_.end() ? xcb_window_t{XCB_WINDOW_NONE} : found->second;
    }

    void activate(xcb_window_t window)
    {
        post([this, window] { setActive(window); });
    }

    // Names the process on its window (_NET_WM_PID), as toolkits do for their windows; test clients
    // such as xmessage do not, and the front-application tracker needs it.
    void namePID(xcb_window_t window, pid_t pid)
    {
        post([this, window, pid] {
            const auto value = static_cast<std::uint32_t>(pid);
            xcb_change_property(connection_.raw(), XCB_PROP_MODE_REPLACE, window, processID_, XCB_ATOM_CARDINAL, 32, 1, &value);
            connection_.flush();
        });
    }

private:
    void post(std::function<void()> job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.wake();
    }

    void setActive(xcb_window_t window)
    {
        xcb_change_property(connection_.raw(), XCB_PROP_MODE_REPLACE, connection_.root(), activeWindow_, XCB_ATOM_WINDOW, 32, 1, &window);
        connection_.flush();
    }

    void run()
    {
        for (;;) {
            X11Event event = connection_.nextEvent(wake_.descriptor());
            if (!event) {
                wake_.drain();
                std::vector<std::function<void()>> jobs;
                {
                    std::lock_guard lock(mutex_);
                    jobs.swap(jobs_);
                }
                for (auto& job : jobs)
                    job();
                // A wake without work is not the signal to stop: a job posted between the drain
                // and the swap above leaves its wake behind for the next turn.
                if (stopping_)
                    return;
                continue;
            }
            handle(*event);
        }
    }

    void handle(const xcb_generic_event_t& event)
    {
        switch (event.response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_map_request_event_t&>(event);
            xcb_map_window(connection_.raw(), request.window);
            connection_.flush();
            remember(request.window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto& request = reinterpret_cast<const xcb_configure_request_event_t&>(event);
            const std::uint32_t values[] = {static_cast<std::uint32_t>(request.x), static_cast<std::uint32_t>(request.y), request.width,
                                            request.height};
            xcb_configure_window(connection_.raw(), request.window,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
            connection_.flush();
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
            if (message.type == activeWindow_)
                setActive(message.window);
            break;
        }
        default:
            break;
        }
    }

    void remember(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(connection_.raw(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64);
        X11Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_.raw(), cookie, nullptr));
        if (!reply)
            return;
        const std::string text(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
        std::lock_guard lock(mutex_);
        windows_[text.substr(0, text.find('\0'))] = window;
        changed_.notify_all();
    }

    X11Connection connection_;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t processID_ = XCB_ATOM_NONE;
    WakeSignal wake_;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, xcb_window_t> windows_;
    std::vector<std::function<void()>> jobs_;
    std::thread thread_;
};

} // namespace tavlo::testing
