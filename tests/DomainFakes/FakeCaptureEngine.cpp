/*
 * Stands in for the capture engine by logging calls as strings and answering from state the test
 * sets. The call log and the capture state share one lock in state_. captureText() is the one
 * capture that can store something: it passes a gate the test can reach, then looks up or adds the
 * clip in the attached FakeClipStore.
 */
#include "DomainFakes/FakeCaptureEngine.h"

#include "DomainFakes/FakeClipStore.h"

#include <algorithm>

namespace tavlo::testing {

void FakeCaptureEngine::setState(CaptureState state)
{
    // Changes only what state() answers; nothing is sent to the subscribers of stateChanges().
    state_.withLock([&state](State& kept) { kept.state = state; });
}

std::vector<std::string> FakeCaptureEngine::calls() const
{
    return state_.withLock([](const State& state) { return state.calls; });
}

std::size_t FakeCaptureEngine::callCount(const std::string& call) const
{
    const std::vector<std::string> logged = calls();
    // Entries must match in full: captureText("a") is logged as "captureText a", so counting
    // "captureText" does not find it.
    return static_cast<std::size_t>(std::count(logged.begin(), logged.end(), call));
}

void FakeCaptureEngine::log(std::string call)
{
    state_.withLock([&call](State& state) { state.calls.push_back(std::move(call)); });
}

Task<void> FakeCaptureEngine::start()
{
    log("start");
    co_return;
}

Task<void> FakeCaptureEngine::stop()
{
    log("stop");
    co_return;
}

Task<CaptureState> FakeCaptureEngine::state()
{
    co_return state_.withLock([](const State& state) { return state.state; });
}

AsyncStream<CaptureState> FakeCaptureEngine::stateChanges()
{
    return states_.subscribe();
}

Task<void> FakeCaptureEngine::pollNow()
{
    log("pollNow");
    co_return;
}

Task<std::optional<IngestResult>> FakeCaptureEngine::captureNow()
{
    // Leaves no entry in calls(), unlike pollNow().
    co_return std::nullopt;
}

Task<std::optional<IngestResult>> FakeCaptureEngine::captureText(std::string text, std::optional<AppIdentity>)
{
    // Logged before the gate, so a call still held there already shows in calls().
    log("captureText " + text);
    co_await textGate.pass();
    if (!textStore_)
        co_return std::nullopt;
    // Read after the gate, so a clip added during the wait counts as a duplicate. The match comes
    // back as lifted, with its copyCount and lastUsedAt as they were.
    const std::vector<ClipSummary> live = textStore_->live();
    const auto same = std::find_if(live.begin(), live.end(), [&text](const ClipSummary& clip) { return clip.previewText == text; });
    if (same != live.end())
        co_return IngestResult::lifted(*same);
    // Each new clip gets a random id but the same zero times, so clips stored here cannot be told
    // apart by age.
    const ClipSummary stored{
        .id = ClipID(UUID::random()),
        .kind = ContentKind::text,
        .title = std::nullopt,
        .previewText = text,
        .primaryFacet = std::nullopt,
        .sourceApp = std::nullopt,
        .createdAt = Timestamp(0),
        .lastUsedAt = Timestamp(0),
        .copyCount = 1,
        .isPinned = false,
        .sensitivity = Sensitivity::none,
        .byteSize = static_cast<std::int64_t>(text.size()),
        .thumbnailKey = std::nullopt,
        .expiresAt = std::nullopt,
        .hasRecognizedText = false,
        .isLocked = false,
        .isEdited = false,
    };
    textStore_->add(stored);
    co_return IngestResult::inserted(stored);
}

AsyncStream<SkippedCopy> FakeCaptureEngine::skippedCopies()
{
    return skipped_.subscribe();
}

AsyncStream<DroppedSensitiveCopy> FakeCaptureEngine::droppedSensitiveCopies()
{
    return dropped_.subscribe();
}

Task<std::optional<IngestResult>> FakeCaptureEngine::keepSkippedCopy(UUID)
{
    co_return std::nullopt;
}

} // namespace tavlo::testing
