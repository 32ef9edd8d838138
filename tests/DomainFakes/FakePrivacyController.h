// The privacy controls as a test scripts them: the state `checkTimedPause` answers, whether a skip
// of the next copy is pending, the counts deletions give or the error they throw, a failing
// retention sweep; every call is written to a log in order ("start", "pause:900", "pause:none",
// "resume", "incognito:true", "skipNext:true", "forget:300", "wipeAll", "eraseUnprotected",
// "runRetention", "checkTimedPause", "stop", ...). It decides nothing itself: every copy is captured.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/PrivacyControlling.h"

#include <cstddef>
#include <exception>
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

    std::vector<std::string> calls() const;
    std::size_t callCount(const std::string& call) const;

    Task<CaptureDecision> decide(std::optional<AppIdentity> source, Timestamp at) override;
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
    };

    void log(std::string call);
    // Logs the deletion and gives its count, or throws the scripted failure.
    std::int64_t deletion(std::string call);

    Locked<State> state_;
    Broadcaster<CaptureState> changes_;
};

} // namespace tavlo::testing
