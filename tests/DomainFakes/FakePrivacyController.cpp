/*
 * Scripts the answers of the privacy controls and logs the control calls as text, all in one
 * locked State. Control calls go through log first and, where they can fail, throw afterwards, so
 * failed calls are in the log as well. Capture decisions take a separate path: decide and
 * wouldCapture share decisionFor, and decide records its source in decidedFor, not in the call
 * log. Pausing, resuming and incognito are only logged; the capture state changes through setState
 * alone.
 */
#include "DomainFakes/FakePrivacyController.h"

#include <algorithm>

namespace tavlo::testing {

// Changes only what checkTimedPause answers; nothing is sent to the subscribers of stateChanges.
void FakePrivacyController::setState(CaptureState state)
{
    state_.withLock([&state](State& kept) { kept.state = state; });
}

// Clears the flag without a log entry, so the log holds only skip changes made through
// setSkipsNextCopy.
void FakePrivacyController::consumeSkip()
{
    state_.withLock([](State& state) { state.skipsNextCopy = false; });
}

void FakePrivacyController::setDeletedCount(std::int64_t count)
{
    state_.withLock([count](State& state) { state.deletedCount = count; });
}

void FakePrivacyController::setDeletionFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.deletionFailure = std::move(failure); });
}

void FakePrivacyController::setRetentionFailure(std::exception_ptr failure)
{
    state_.withLock([&failure](State& state) { state.retentionFailure = std::move(failure); });
}

std::vector<std::string> FakePrivacyController::calls() const
{
    return state_.withLock([](const State& state) { return state.calls; });
}

// Compares whole entries, arguments included: "pause" does not count "pause:900".
std::size_t FakePrivacyController::callCount(const std::string& call) const
{
    const std::vector<std::string> logged = calls();
    return static_cast<std::size_t>(std::count(logged.begin(), logged.end(), call));
}

void FakePrivacyController::log(std::string call)
{
    state_.withLock([&call](State& state) { state.calls.push_back(std::move(call)); });
}

// Shared by forget, wipeAll and eraseUnprotected, so one scripted count and one failure serve all
// three. The failure wins over the count.
std::int64_t FakePrivacyController::deletion(std::string call)
{
    log(std::move(call));
    const auto [count, failure] = state_.withLock([](const State& state) { return std::pair(state.deletedCount, state.deletionFailure); });
    if (failure)
        std::rethrow_exception(failure);
    return count;
}

void FakePrivacyController::setDecision(CaptureDecision decision)
{
    state_.withLock([&decision](State& state) { state.decision = decision; });
}

// Setting the same bundle ID again replaces its earlier answer.
void FakePrivacyController::setDecision(const std::string& bundleID, CaptureDecision decision)
{
    state_.withLock([&](State& state) { state.decisions.insert_or_assign(bundleID, decision); });
}

std::vector<std::optional<AppIdentity>> FakePrivacyController::decidedFor() const
{
    return state_.withLock([](const State& state) { return state.decidedFor; });
}

Task<CaptureDecision> FakePrivacyController::decide(std::optional<AppIdentity> source, Timestamp)
{
    co_return state_.withLock([&source](State& state) {
        // Recorded in the same locked step as the answer, so the order of decidedFor matches the
        // order in which decisions were given.
        state.decidedFor.push_back(source);
        return decisionFor(state, source);
    });
}

bool FakePrivacyController::wouldCapture(const CreditedSource& source) const
{
    // The source is asked before the lock is taken, so its code may call back into this object
    // without meeting a held lock.
    const std::optional<AppIdentity> app = source();
    // A decision without a skip kind means capture. Nothing is recorded, which keeps decidedFor to
    // real decide calls.
    return state_.withLock([&app](const State& state) { return !decisionFor(state, app).skipKind(); });
}

// An application's own answer comes first; an unknown source, or one without an entry, gets the
// general decision. It takes the state as a parameter because callers already hold the lock.
CaptureDecision FakePrivacyController::decisionFor(const State& state, const std::optional<AppIdentity>& source)
{
    if (source) {
        if (const auto found = state.decisions.find(source->bundleID); found != state.decisions.end())
            return found->second;
    }
    return state.decision;
}

Task<void> FakePrivacyController::start()
{
    log("start");
    co_return;
}

Task<void> FakePrivacyController::stop()
{
    log("stop");
    co_return;
}

Task<CaptureState> FakePrivacyController::checkTimedPause()
{
    log("checkTimedPause");
    co_return state_.withLock([](const State& state) { return state.state; });
}

AsyncStream<CaptureState> FakePrivacyController::stateChanges()
{
    return changes_.subscribe();
}

Task<void> FakePrivacyController::reloadProfiles()
{
    log("reloadProfiles");
    co_return;
}

Task<void> FakePrivacyController::pause(std::optional<Duration> duration)
{
    // The duration is written in whole seconds, and "none" marks a pause without an end, so the
    // two stay distinct in the log.
    log("pause:" + (duration ? std::to_string(duration->wholeSeconds()) : std::string("none")));
    co_return;
}

Task<void> FakePrivacyController::pauseUntilAppQuits(AppIdentity app)
{
    log("pauseUntilQuit:" + app.bundleID);
    co_return;
}

Task<void> FakePrivacyController::resume()
{
    log("resume");
    co_return;
}

Task<void> FakePrivacyController::setIncognito(bool on)
{
    log(on ? "incognito:true" : "incognito:false");
    co_return;
}

Task<void> FakePrivacyController::setSkipsNextCopy(bool skips)
{
    log(skips ? "skipNext:true" : "skipNext:false");
    // Unlike the pause and incognito calls, this one also changes state, which skipsNextCopy reads
    // back until it is set again or consumeSkip clears it.
    state_.withLock([skips](State& state) { state.skipsNextCopy = skips; });
    co_return;
}

Task<bool> FakePrivacyController::skipsNextCopy()
{
    co_return state_.withLock([](const State& state) { return state.skipsNextCopy; });
}

Task<std::int64_t> FakePrivacyController::forget(Duration window)
{
    co_return deletion("forget:" + std::to_string(window.wholeSeconds()));
}

Task<std::int64_t> FakePrivacyController::wipeAll()
{
    co_return deletion("wipeAll");
}

Task<std::int64_t> FakePrivacyController::eraseUnprotected()
{
    co_return deletion("eraseUnprotected");
}

Task<void> FakePrivacyController::runRetention()
{
    // Logged ahead of the failure check, so a test can count sweeps that threw.
    log("runRetention");
    const std::exception_ptr failure = state_.withLock([](const State& state) { return state.retentionFailure; });
    if (failure)
        std::rethrow_exception(failure);
    co_return;
}

} // namespace tavlo::testing
