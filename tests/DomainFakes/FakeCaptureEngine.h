// Capture control as a test scripts it: the state it reports and a log of the calls that start,
// stop and nudge capture ("start", "stop", "pollNow"). It captures nothing: captureNow and
// captureText store nothing, and there are no skipped copies to keep.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/CaptureControlling.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeCaptureEngine final : public CaptureControlling {
public:
    // What state() answers from now on (running at first).
    void setState(CaptureState state);
    std::vector<std::string> calls() const;
    std::size_t callCount(const std::string& call) const;

    Task<void> start() override;
    Task<void> stop() override;
    Task<CaptureState> state() override;
    AsyncStream<CaptureState> stateChanges() override;
    Task<void> pollNow() override;
    Task<std::optional<IngestResult>> captureNow() override;
    Task<std::optional<IngestResult>> captureText(std::string text, std::optional<AppIdentity> source) override;
    AsyncStream<SkippedCopy> skippedCopies() override;
    Task<std::optional<IngestResult>> keepSkippedCopy(UUID skippedCopy) override;

private:
    struct State {
        CaptureState state{CaptureState::Running{}};
        std::vector<std::string> calls;
    };

    void log(std::string call);

    Locked<State> state_;
    Broadcaster<CaptureState> states_;
    Broadcaster<SkippedCopy> skipped_;
};

} // namespace tavlo::testing
