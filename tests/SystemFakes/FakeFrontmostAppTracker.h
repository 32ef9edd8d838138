// The front application as the test says: activate() and terminate() feed the streams the way
// the desktop's window changes would.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/FrontmostAppTracking.h"
#include "TavloSystem/StreamBroadcaster.h"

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
    AsyncStream<std::optional<AppIdentity>> changes() override { return changes_.stream(); }
    AsyncStream<AppIdentity> terminations() override { return terminations_.stream(); }

private:
    struct State {
        std::optional<RunningAppHandle> current;
        std::optional<RunningAppHandle> previous;
        std::optional<WindowClass> windowClass;
    };

    Locked<State> state_;
    StreamBroadcaster<std::optional<AppIdentity>> changes_;
    StreamBroadcaster<AppIdentity> terminations_;
};

} // namespace tavlo::testing
