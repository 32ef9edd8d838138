// The capture poll timer as a test drives it: it keeps the handler, notes every schedule and
// park, and fires only when the test says so.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloCapture/PollScheduling.h"

#include <optional>
#include <vector>

namespace tavlo::testing {

class ManualPollScheduler final : public PollScheduling {
public:
    struct Schedule {
        Duration after;
        Duration leeway;

        bool operator==(const Schedule&) const = default;
    };

    void setHandler(Handler handler) override
    {
        state_.withLock([&](State& state) { state.handler = std::move(handler); });
    }
    void schedule(Duration after, Duration leeway) override
    {
        state_.withLock([&](State& state) {
            state.schedules.push_back({after, leeway});
            state.armed = true;
        });
    }
    void suspend() override
    {
        state_.withLock([](State& state) {
            ++state.suspends;
            state.armed = false;
        });
    }

    // The handler's run, as a fire would start it, whether or not the timer is armed.
    Task<void> fire()
    {
        const Handler handler = state_.withLock([](State& state) {
            state.armed = false;
            return state.handler;
        });
        return handler();
    }

    bool isArmed() const
    {
        return state_.withLock([](const State& state) { return state.armed; });
    }
    std::vector<Schedule> schedules() const
    {
        return state_.withLock([](const State& state) { return state.schedules; });
    }
    std::optional<Schedule> lastSchedule() const
    {
        return state_.withLock(
            [](const State& state) { return state.schedules.empty() ? std::nullopt : std::optional<Schedule>(state.schedules.back()); });
    }
    int suspends() const
    {
        return state_.withLock([](const State& state) { return state.suspends; });
    }

private:
    struct State {
        Handler handler;
        std::vector<Schedule> schedules;
        int suspends = 0;
        bool armed = false;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
