// Permission states as the test sets them; prompts and opened pages are recorded.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/PermissionChecking.h"

#include <vector>

namespace tavlo::testing {

class FakePermissionChecker final : public PermissionChecking {
public:
    void setStatus(PermissionStatus status) { state_.withLock([&](State& state) { state.status = status; }); }
    int accessibilityRequests() const { return state_.withLock([](const State& state) { return state.requests; }); }
    int trustSnapshotQuestions() const { return state_.withLock([](const State& state) { return state.snapshots; }); }
    std::vector<PrivacyPane> openedPanes() const
    {
        return state_.withLock([](const State& state) { return state.opened; });
    }

    Task<PermissionStatus> trustSnapshot() override
    {
        co_return state_.withLock([](State& state) {
            ++state.snapshots;
            return state.status;
        });
    }
    Task<void> requestAccessibility() override
    {
        state_.withLock([](State& state) { ++state.requests; });
        co_return;
    }
    Task<void> open(PrivacyPane pane) override
    {
        state_.withLock([&](State& state) { state.opened.push_back(pane); });
        co_return;
    }

private:
    struct State {
        PermissionStatus status{true, true, PasteboardAccessState::allowed};
        int requests = 0;
        int snapshots = 0;
        std::vector<PrivacyPane> opened;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
