// The design-time panel models: built over sample data instead of services, for the views'
// previews. Nothing in the running application builds one.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PanelModelShapes.h"
#include "Platform/Text/Calendar.h"
#include "Platform/Text/ISO8601Writer.h"
#include "Platform/Text/Locale.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {

namespace {

// Only the wall clock and the query parser reading typed dates against it; every other port stays
// empty, so nothing can reach a store.
PanelServices previewServices()
{
    const auto time = std::make_shared<SystemTimeSource>();
    return PanelServices{
        .parser = QueryParser({}, {}, {}, time, Calendar(currentTimeZoneIdentifier(), Locale::current().identifier())),
        .time = time,
    };
}

} // namespace

std::shared_ptr<PanelModel> PanelModel::preview(PreviewData data, MainExecutor& main, ContinuousClock& clock,
                                                std::shared_ptr<Preferences> preferences, Links links)
{
    auto model = std::make_shared<PanelModel>(Private{}, previewServices(), std::move(preferences), main, clock, std::move(links));
    model->previewData = std::make_shared<PreviewData>(std::move(data));
    const std::vector<ClipSummary>& clips = model->previewData->clips;
    model->results.set(clips);
    model->pasteTarget.set(model->previewData->pasteTarget);
    model->oneTimeCode.set(model->previewData->oneTimeCode);
    model->focused.set(clips.empty() ? std::nullopt : std::optional<ClipID>(clips.front().id));
    model->shapes_->syncToFocus();
    return model;
}

std::shared_ptr<PanelModel> PanelModel::preview(PreviewScenario scenario, MainExecutor& main, ContinuousClock& clock,
                                                std::shared_ptr<Preferences> preferences, Links links)
{
    PreviewData data = PreviewData::of(scenario);
    const std::vector<ClipID> selected = data.selection;
    const bool peekActive = data.peekActive;
    std::optional<SkippedCopy> ghost = data.ghost;
    std::optional<FilterCounts> counts = data.filterCounts;
    const bool limited = data.isLimitedToRecent;

    auto model = preview(std::move(data), main, clock, std::move(preferences), std::move(links));
    if (!selected.empty()) {
        model->selectionOrder.set(selected);
        model->setSelection(std::unordered_set<ClipID>(selected.begin(), selected.end()));
        model->setFocused(selected.back());
    }
    if (peekActive)
        model->phase.set(Phase::visible);
    model->ghost.set(std::move(ghost));
    model->filterCounts.set(std::move(counts));
    model->isLimitedToRecent.set(limited);
    return model;
}

} // namespace tavlo
