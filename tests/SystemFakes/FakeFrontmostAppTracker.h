// The front application as the test says: activate() and terminate() feed the streams the way
// the desktop's window changes would.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/StreamBroadcaster.h"

#include <map>

namespace tavlo::testing {

class FakeFrontmostAppTracker final : public FrontmostAppTracking {
public:
    ~FakeFrontmostAppTracker() override
    {
        changes_.finish();
        terminations_.finish();
    }

    // `app` comes to the front; unless it is this program, it becomes the previous application.
    void activate(std::optional<RunningAppHandle> app, bool isTavlo = false)
    {
        state_.withLock([&](State& state) {
            state.current = app;
            if (app && !isTavlo)
                state.previous = app;
        });
        changes_.yield(app ? std::optional<AppIdentity>(app->identity) : std::nullopt);
    }

    // The class the window in front reports from now on.
    void setWindowClass(std::optional<WindowClass> windowClass)
    {
        state_.withLock([&](State& state) { state.windowClass = std::move(windowClass); });
    }
    // The class of a window that a press names as the one in front when it came; a window never
    // named reports the front window's class.
    void setClassOfWindow(std::uint32_t window, std::optional<WindowClass> windowClass)
    {
        state_.withLock([&](State& state) { state.windowClasses[window] = std::move(windowClass); });
    }

    // The application the owner window `window` belongs to from now on (none: a window that says
    // nothing of its program); a window never named answers with the front application.
    void setOwnerApplication(std::uint32_t window, std::optional<AppIdentity> app)
    {
        state_.withLock([&](State& state) { state.owners[window] = std::move(app); });
    }

    // The window in front is out of the keystroke's reach from now on (none: it is reached).
    void setOutOfReach(std::optional<OutOfReach> outOfReach)
    {
        state_.withLock([&](State& state) { state.outOfReach = std::move(outOfReach); });
    }

    void terminate(const RunningAppHandle& app)
    {
        state_.withLock([&](State& state) {
            if (state.previous == app)
                state.previous.reset();
            if (state.current == app)
                state.current.reset();
        });
        terminations_.yield(app.identity);
    }

    Task<std::optional<AppIdentity>> current() override
    {
        const auto current = state_.withLock([](const State& state) { return state.current; });
        co_return current ? std::optional<AppIdentity>(current->identity) : std::nullopt;
    }
    Task<std::optional<RunningAppHandle>> previousNonTavlo() override
    {
        co_return state_.withLock([](const State& state) { return state.previous; });
    }
    Task<std::optional<WindowClass>> currentWindowClass() override
    {
        co_return state_.withLock([](const State& state) { return state.windowClass; });
    }
    Task<std::optional<WindowClass>> windowClassWhileActive(std::optional<std::uint32_t> activeWindow) override
    {
        co_return state_.withLock([&](const State& state) {
            const auto named = activeWindow ? state.windowClasses.find(*activeWindow) : state.windowClasses.end();
            return named != state.windowClasses.end() ? named->second : state.windowClass;
        });
    }
    Task<std::optional<AppIdentity>> applicationOwning(std::uint32_t window) override
    {
        const auto named = state_.withLock([&](const State& state) -> std::optional<std::optional<AppIdentity>> {
            const auto found = state.owners.find(window);
            if (found == state.owners.end())
                return std::nullopt;
            return found->second;
        });
        if (named)
            co_return *named;
        std::optional<AppIdentity> front = co_await current();
        co_return front;
    }
    std::optional<OutOfReach> frontOutOfReach() const override
    {
        return state_.withLock([](const State& state) { return state.outOfReach; });
    }
    AsyncStream<std::optional<AppIdentity>> changes() override { return changes_.stream(); }
    AsyncStream<AppIdentity> terminations() override { return terminations_.stream(); }

private:
    struct State {
        std::optional<RunningAppHandle> current;
        std::optional<RunningAppHandle> previous;
        std::optional<WindowClass> windowClass;
        std::map<std::uint32_t, std::optional<WindowClass>> windowClasses;
        std::map<std::uint32_t, std::optional<AppIdentity>> owners;
        std::optional<OutOfReach> outOfReach;
    };

    Locked<State> state_;
    StreamBroadcaster<std::optional<AppIdentity>> changes_;
    StreamBroadcaster<AppIdentity> terminations_;
};

} // namespace tavlo::testing
