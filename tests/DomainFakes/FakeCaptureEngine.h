// Capture control as a test scripts it: the state it reports and a log of the calls that start,
// stop and nudge capture ("start", "stop", "pollNow", "captureText <text>"). captureNow stores
// nothing, skipped and dropped copies are only announced (`skip`, `drop`) and none can be kept; captureText stores nothing either unless
// the test hands it a clip store, where it then stores the text as a new clip, or lifts the live clip that shows the same text. Texts wait
// at `textGate` before they are stored.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/CaptureControlling.h"

#include "TestSupport/Gate.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tavlo::testing {

class FakeClipStore;

class FakeCaptureEngine final : public CaptureControlling {
public:
    // What state() answers from now on (running at first).
    void setState(CaptureState state);
    std::vector<std::string> calls() const;
    std::size_t callCount(const std::string& call) const;
    void storeTextsIn(std::shared_ptr<FakeClipStore> store) { textStore_ = std::move(store); }
    // Tells every subscriber of skippedCopies of the copy.
    void skip(const SkippedCopy& copy) const { skipped_.publish(copy); }
    // Tells every subscriber of droppedSensitiveCopies of the copy.
    void drop(const DroppedSensitiveCopy& copy) const { dropped_.publish(copy); }
    Gate textGate;

    Task<void> start() override;
    Task<void> stop() override;
    Task<CaptureState> state() override;
    AsyncStream<CaptureState> stateChanges() override;
    Task<void> pollNow() override;
    Task<std::optional<IngestResult>> captureNow() override;
    Task<std::optional<IngestResult>> captureText(std::string text, std::optional<AppIdentity> source) override;
    AsyncStream<SkippedCopy> skippedCopies() override;
    Task<std::optional<IngestResult>> keepSkippedCopy(UUID skippedCopy) override;
    AsyncStream<DroppedSensitiveCopy> droppedSensitiveCopies() override;

private:
    struct State {
        CaptureState state{CaptureState::Running{}};
        std::vector<std::string> calls;
    };

    void log(std::string call);

    Locked<State> state_;
    std::shared_ptr<FakeClipStore> textStore_;
    Broadcaster<CaptureState> states_;
    Broadcaster<SkippedCopy> skipped_;
    Broadcaster<DroppedSensitiveCopy> dropped_;
};

} // namespace tavlo::testing
