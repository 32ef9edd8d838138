// Permission states as the test sets them; prompts and opened pages are recorded.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloSystem/PermissionChecking.h"

#include <algorithm>
#include <vector>

namespace tavlo::testing {

// Setters, recorders and the overridden questions all meet in one State behind a lock. Each access
// holds it for a single lambda, so a test can change a state while the code under test asks from
// another thread. Counters and the list of opened panes only grow; a test that needs a fresh count
// takes the difference or a new fake.
class FakePermissionChecker final : public PermissionChecking {
public:
    // The panes `canOpen` answers yes for; none at first.
    void setOpenablePanes(std::vector<PrivacyPane> panes)
    {
        state_.withLock([&](State& state) { state.openable = std::move(panes); });
    }
    void setStatus(PermissionStatus status)
    {
        state_.withLock([&](State& state) { state.status = status; });
    }
    void setDesktopBackend(DesktopBackend backend)
    {
        state_.withLock([&](State& state) { state.backend = std::move(backend); });
    }
    // What typing into Wayland windows is now, and what the desktop's dialog answers.
    void setWaylandTyping(WaylandTyping now, WaylandTyping answer)
    {
        // Both values change under one lock, so a concurrent allowWaylandTyping() cannot pair the
        // new state with the old answer.
        state_.withLock([&](State& state) {
            state.waylandTyping = now;
            state.waylandTypingAnswer = answer;
        });
    }
    int waylandTypingDialogs() const
    {
        return state_.withLock([](const State& state) { return state.waylandTypingDialogs; });
    }
    int accessibilityRequests() const
    {
        return state_.withLock([](const State& state) { return state.requests; });
    }
    int trustSnapshotQuestions() const
    {
        return state_.withLock([](const State& state) { return state.snapshots; });
    }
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
    // Only counts the request: the status stays as it was, so a test that wants a grant to follow
    // calls setStatus() itself.
    Task<void> requestAccessibility() override
    {
        state_.withLock([](State& state) { ++state.requests; });
        co_return;
    }
    // Records the pane without consulting canOpen(), so a pane that was never set as openable is
    // listed too, and one opened twice is listed twice.
    Task<void> open(PrivacyPane pane) override
    {
        state_.withLock([&](State& state) { state.opened.push_back(pane); });
        co_return;
    }

    DesktopBackend desktopBackend() const override
    {
        return state_.withLock([](const State& state) { return state.backend; });
    }

    WaylandTyping waylandTyping() const override
    {
        return state_.withLock([](const State& state) { return state.waylandTyping; });
    }
    Task<WaylandTyping> allowWaylandTyping() override
    {
        co_return state_.withLock([](State& state) {
            ++state.waylandTypingDialogs;
            // The answer becomes the current state, so waylandTyping() reports it from then on.
            // After setWaylandTyping(now, answer), the first dialog moves the state from now to
            // answer, and a second one only raises the count.
            state.waylandTyping = state.waylandTypingAnswer;
            return state.waylandTyping;
        });
    }

    bool canOpen(PrivacyPane pane) const override
    {
        return state_.withLock([pane](const State& state) { return std::ranges::find(state.openable, pane) != state.openable.end(); });
    }

private:
    struct State {
        // A new fake starts with both flags true and the pasteboard allowed, so tests of a refusal
        // must set it first.
        PermissionStatus status{true, true, PasteboardAccessState::allowed};
        int requests = 0;
        int snapshots = 0;
        std::vector<PrivacyPane> opened;
        std::vector<PrivacyPane> openable;
        DesktopBackend backend;
        WaylandTyping waylandTyping = WaylandTyping::notNeeded;
        WaylandTyping waylandTypingAnswer = WaylandTyping::notNeeded;
        int waylandTypingDialogs = 0;
    };

    Locked<State> state_;
};

} // namespace tavlo::testing
