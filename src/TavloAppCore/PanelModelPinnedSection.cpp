// The panel model's copy of the pinned clips shown as a block inside the recent list, and the
// hand-made order of the pinned clips.
#include "TavloAppCore/PanelModel.h"

#include "TavloDomain/OrganizationStore.h"

#include "Platform/Concurrency/Cancellation.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloDomain/ClipSearching.h"
#include "TavloSettings/Preferences.h"

#include <algorithm>

namespace tavlo {

namespace {

constexpr std::int64_t pinnedSectionLimit = 200;

} // namespace

PinboardSort PanelModel::pinnedSort() const
{
    return preferences_ ? preferences_->pinnedSort.get() : PinboardSort::manual;
}

void PanelModel::setPinnedSort(PinboardSort sort)
{
    if (!preferences_ || sort == pinnedSort())
        return;
    preferences_->pinnedSort.set(sort);
    if (panelScope.get() == PanelScope::pinned())
        requery();
    loadPinnedSection();
}

PinnedHistorySection PanelModel::pinnedPlacement() const
{
    return preferences_ ? preferences_->pinnedInHistory.get() : PinnedHistorySection::off;
}

void PanelModel::loadPinnedSection()
{
    pinnedSectionTask_.cancel();
    if (pinnedPlacement() != PinnedHistorySection::off) {
        SearchQuery query{.text = "",
                          .filters = {},
                          .scope = SearchScope(SearchScope::Case::pinned),
                          .limit = pinnedSectionLimit,
                          .cursor = std::nullopt,
                          .sort = SearchSort::recency,
                          .scopeSort = pinnedSort()};
        pinnedSectionTask_ = spawn(main_, loadPinnedSectionPage(weak_from_this(), services_.search, std::move(query)));
        return;
    }
    if (pinnedSectionClips_.empty() && !pinnedSectionRange.get())
        return;
    pinnedSectionClips_.clear();
    if (source_ == ResultSource::warm)
        showWarmResults();
}

Task<void> PanelModel::loadPinnedSectionPage(std::weak_ptr<PanelModel> weak, std::shared_ptr<ClipSearching> search, SearchQuery query)
{
    SearchPage page;
    try {
        page = co_await search->search(std::move(query));
    } catch (...) {
        logHandledFailure(Log::Category::app, "Loading the pinned section failed; the section stays as it was");
        co_return;
    }
    const bool cancelled = co_await isCancelled();
    auto self = weak.lock();
    if (cancelled || !self)
        co_return;
    std::vector<ClipSummary> pinned;
    for (ClipSummary& clip : page.items) {
        if (clip.sensitivity != Sensitivity::oneTimeCode)
            pinned.push_back(std::move(clip));
    }
    if (pinned == self->pinnedSectionClips_ && self->pinnedSectionRange.get())
        co_return;
    self->pinnedSectionClips_ = std::move(pinned);
    if (self->source_ == ResultSource::warm)
        self->showWarmResults();
}

std::vector<ClipSummary> PanelModel::pinnedSectionClips() const
{
    if (hiddenIDs_.empty())
        return pinnedSectionClips_;
    std::vector<ClipSummary> visible;
    for (const ClipSummary& clip : pinnedSectionClips_) {
        if (!hiddenIDs_.contains(clip.id))
            visible.push_back(clip);
    }
    return visible;
}

bool PanelModel::isPinnedSectionStale(const ClipSummary& summary) const
{
    if (pinnedPlacement() == PinnedHistorySection::off)
        return false;
    const bool listed = std::ranges::find(pinnedSectionClips_, summary.id, &ClipSummary::id) != pinnedSectionClips_.end();
    return summary.isPinned != listed;
}

Task<void> PanelModel::movePinnedClip(ClipID clip, std::int64_t index)
{
    const auto self = shared_from_this();
    if (isLocked() || !services_.organization)
        co_return;
    std::optional<UserFacingIssue> failure;
    try {
        co_await services_.organization->movePinnedClip(clip, index);
    } catch (...) {
        failure = UserFacingIssue::classify(std::current_exception());
    }
    if (failure) {
        report(*failure);
        co_return;
    }
    if (panelScope.get() == PanelScope::pinned()) {
        requery();
        loadPinnedSection();
    }
}

} // namespace tavlo
