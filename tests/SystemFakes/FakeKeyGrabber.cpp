/*
 * Keeps grabs, refusals and the listener in one locked state and turns simulated strokes into
 * listener calls. `grab` answers a refusal or stores the grab under a new handle; `press`,
 * `release` and `lose` then find that handle by key code and modifiers. The listener is copied out
 * under the lock and called after it is released, so a callback can itself grab or ungrab. Strokes
 * made before a listener is set reach nobody.
 */
#include "SystemFakes/FakeKeyGrabber.h"

#include <tuple>

namespace tavlo::testing {

void FakeKeyGrabber::refuse(std::uint32_t keyCode, std::uint32_t modifiers, Outcome outcome)
{
    // Affects later grabs only: a grab already held stays and still reports its strokes.
    state_.withLock([&](State& state) { state.refusals[{keyCode, modifiers}] = outcome; });
}

void FakeKeyGrabber::allow(std::uint32_t keyCode, std::uint32_t modifiers)
{
    state_.withLock([&](State& state) { state.refusals.erase({keyCode, modifiers}); });
}

void FakeKeyGrabber::setFrontWindow(std::optional<std::uint32_t> window)
{
    state_.withLock([&](State& state) { state.frontWindow = window; });
}

bool FakeKeyGrabber::press(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return report(keyCode, modifiers, true);
}

bool FakeKeyGrabber::release(std::uint32_t keyCode, std::uint32_t modifiers)
{
    return report(keyCode, modifiers, false);
}

void FakeKeyGrabber::lose(std::uint32_t keyCode, std::uint32_t modifiers, Outcome outcome)
{
    // Only the listener hears of the loss. The entry stays in `grabs`, and so in `grabbed`, until
    // `ungrab` is called with its handle.
    const std::optional<Handle> handle = handleOf(keyCode, modifiers);
    const Listener listener = state_.withLock([](const State& state) { return state.listener; });
    if (handle && listener.onLost)
        listener.onLost(*handle, outcome);
}

std::vector<FakeKeyGrabber::Grab> FakeKeyGrabber::grabbed() const
{
    return state_.withLock([](const State& state) {
        std::vector<Grab> grabs;
        for (const auto& [handle, grab] : state.grabs)
            grabs.push_back(grab);
        return grabs;
    });
}

std::size_t FakeKeyGrabber::grabCalls() const
{
    return state_.withLock([](const State& state) { return state.grabCalls; });
}

std::size_t FakeKeyGrabber::ungrabCalls() const
{
    return state_.withLock([](const State& state) { return state.ungrabCalls; });
}

void FakeKeyGrabber::setListener(Listener listener)
{
    state_.withLock([&](State& state) { state.listener = std::move(listener); });
}

KeyGrabbing::Result FakeKeyGrabber::grab(std::uint32_t keyCode, std::uint32_t modifiers, Mode mode)
{
    return state_.withLock([&](State& state) -> Result {
        // Counted before the refusal check, so refused attempts are included.
        ++state.grabCalls;
        if (const auto refusal = state.refusals.find({keyCode, modifiers}); refusal != state.refusals.end())
            return {refusal->second};
        // Handles start at 1 and are not reused after an ungrab; a refusal uses none up.
        const Handle handle = ++state.lastHandle;
        state.grabs.emplace(handle, Grab{keyCode, modifiers, mode});
        return {Outcome::granted, handle};
    });
}

void FakeKeyGrabber::ungrab(Handle grab)
{
    state_.withLock([&](State& state) {
        ++state.ungrabCalls;
        // An unknown handle erases nothing, yet the call is counted.
        state.grabs.erase(grab);
    });
}

std::optional<KeyGrabbing::Handle> FakeKeyGrabber::handleOf(std::uint32_t keyCode, std::uint32_t modifiers) const
{
    return state_.withLock([&](const State& state) -> std::optional<Handle> {
        // The map is ordered by handle, so when one combination was granted twice the older grab
        // is found.
        for (const auto& [handle, grab] : state.grabs) {
            if (grab.keyCode == keyCode && grab.modifiers == modifiers)
                return handle;
        }
        return std::nullopt;
    });
}

bool FakeKeyGrabber::report(std::uint32_t keyCode, std::uint32_t modifiers, bool isPress)
{
    const std::optional<Handle> handle = handleOf(keyCode, modifiers);
    // The handle was looked up under an earlier lock, so the grab may be gone by now; shortcut
    // mode then stands in and no window is named.
    const auto [listener, frontWindow, mode] = state_.withLock([&](const State& state) {
        const auto grab = handle ? state.grabs.find(*handle) : state.grabs.end();
        return std::tuple(state.listener, state.frontWindow, grab != state.grabs.end() ? grab->second.mode : Mode::shortcut);
    });
    if (!handle || !listener.onStroke)
        return false;
    const bool namesWindow = isPress && mode == Mode::interception;
    listener.onStroke({*handle, isPress, keyCode, modifiers, namesWindow ? frontWindow : std::nullopt});
    return true;
}

} // namespace tavlo::testing
