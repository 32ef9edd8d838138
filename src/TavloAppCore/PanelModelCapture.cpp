// What the panel takes from capture and search rather than from a chosen clip: capturing the
// clipboard on demand, the counts of the filter tray, and the ghost of the last skipped copy, shown
// for ten seconds with the offer to store it after all.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/CaptureControlling.h"
#include "TavloDomain/ClipSearching.h"

namespace tavlo {

namespace {

constexpr Duration ghostLifetime = Duration::seconds(10);

} // namespace

Task<ActionResult> PanelModel::captureNow()
{
    const auto self = shared_from_this();
    const std::shared_ptr<CaptureControlling> capture = services_.capture;
    if (!capture)
        co_return ActionResult::done();
    const std::optional<IngestResult> stored = co_await capture->captureNow();
    if (stored)
        co_return ActionResult::done();
    UserFacingIssue nothing{UserFacingIssue::Code::clipUnavailable, std::nullopt};
    report(nothing);
    co_return ActionResult::failed(std::move(nothing));
}

Task<void> PanelModel::refreshFilterCounts()
{
    const auto self = shared_from_this();
    const std::shared_ptr<ClipSearching> search = services_.search;
    if (!search)
        co_return;
    const SearchScope current = scope.get();
    std::optional<UserFacingIssue> failure;
    try {
        FilterCounts counts = co_await search->filterCounts(current);
        filterCounts.set(std::move(counts));
    } catch (...) {
        failure = UserFacingIssue::classify(std::current_exception());
    }
    if (failure)
        report(*failure);
}

void PanelModel::showSkippedCopy(SkippedCopy copy)
{
    ghost.set(copy);
    spawnDetached(main_, expireGhostLater(weak_from_this(), &clock_, copy.id));
}

Task<void> PanelModel::expireGhostLater(std::weak_ptr<PanelModel> weak, ContinuousClock* clock, UUID copy)
{
    try {
        co_await clock->sleep(ghostLifetime);
    } catch (...) {
        // A wait cut short still ends the ghost: it must not stay on screen for good.
        logHandledFailure(Log::Category::app, "Waiting out the skipped copy's ghost failed; the ghost ends now");
    }
    const auto self = weak.lock();
    if (!self)
        co_return;
    if (const std::optional<SkippedCopy> shown = self->ghost.get(); shown && shown->id == copy)
        self->ghost.set(std::nullopt);
}

Task<ActionResult> PanelModel::keepSkippedCopy()
{
    const auto self = shared_from_this();
    const std::optional<SkippedCopy> copy = ghost.get();
    const std::shared_ptr<CaptureControlling> capture = services_.capture;
    if (!copy || !capture)
        co_return ActionResult::done();
    // Gone from the panel before the engine answers, whatever it answers.
    ghost.set(std::nullopt);
    const std::optional<IngestResult> stored = co_await capture->keepSkippedCopy(copy->id);
    if (stored)
        co_return ActionResult::done();
    UserFacingIssue unavailable{UserFacingIssue::Code::clipUnavailable, std::nullopt};
    report(unavailable);
    co_return ActionResult::failed(std::move(unavailable));
}

} // namespace tavlo
