// The privacy controls as a test scripts them: the state `checkTimedPause` answers, whether a skip
// of the next copy is pending, the counts deletions give or the error they throw, a failing
// retention sweep; every call is written to a log in order ("start", "pause:900", "pause:none",
// "resume", "incognito:true", "skipNext:true", "forget:300", "wipeAll", "eraseUnprotected",
// "runRetention", "checkTimedPause", "stop", ...). As the capture policy it answers what the test
// scripted, per application or for all (capture unless told otherwise), and keeps who it was asked
// about.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/PrivacyControlling.h"

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakePrivacyController final : public PrivacyControlling {
public:
    // What checkTimedPause answers from now on (running at first).
    void setState(CaptureState state);
    // A skipped copy used up the pending skip.
    void consumeSkip();
    // The count forget, wipeAll and eraseUnprotected give.
    void setDeletedCount(std::int64_t count);
    // Deletions throw this from now on (none: they succeed again).
    void setDeletionFailure(std::exception_ptr failure);
    void setRetentionFailure(std::exception_ptr failure);

    // What decide answers for copies from any application without an answer of its own.
    void setDecision(CaptureDecision decision);
    // What decide answers for copies from this application.
    void setDecision(const std::string& bundleID, CaptureDecision decision);
    // The application of every decide call, in order (none when none was given).
    std::vector<std::optional<AppIdentity>> decidedFor() const;

    std::vector<std::string> calls() const;
    std::size_t callCount(const std::string& call) const;

    Task<CaptureDecision> decide(std::optional<AppIdentity> source, Timestamp at) override;
    // Whether decide would answer capture, without being counted as asked.
    bool wouldCapture(const CreditedSource& source) const override;
    Task<void> start() override;
    Task<void> stop() override;
    Task<CaptureState> checkTimedPause() override;
    AsyncStream<CaptureState> stateChanges() override;
    Task<void> reloadProfiles() override;
    Task<void> pause(std::optional<Duration> duration) override;
    Task<void> pauseUntilAppQuits(AppIdentity app) override;
    Task<void> resume() override;
    Task<void> setIncognito(bool on) override;
    Task<void> setSkipsNextCopy(bool skips) override;
    Task<bool> skipsNextCopy() override;
    Task<std::int64_t> forget(Duration window) override;
    Task<std::int64_t> wipeAll() override;
    Task<std::int64_t> eraseUnprotected() override;
    Task<void> runRetention() override;

private:
    struct State {
        CaptureState state{CaptureState::Running{}};
        bool skipsNextCopy = false;
        std::int64_t deletedCount = 0;
        std::exception_ptr deletionFailure;
        std::exception_ptr retentionFailure;
        std::vector<std::string> calls;
        CaptureDecision decision = CaptureDecision::capture();
        std::map<std::string, CaptureDecision> decisions;
        std::vector<std::optional<AppIdentity>> decidedFor;
    };

    void log(std::string call);
    static CaptureDecision decisionFor(const State& state, const std::optional<AppIdentity>& source);
    // Logs the deletion and gives its count, or throws the scripted failure.
    std::int64_t deletion(std::string call);

    Locked<State> state_;
    Broadcaster<CaptureState> changes_;
};

} // namespace tavlo::testing
