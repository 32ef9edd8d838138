#include "TavloAppCore/MenuClipCaches.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "TavloDomain/ClipSearching.h"

namespace tavlo {

namespace {

// The first page of the newest clips that pass the filters (sensitive ones never do).
SearchQuery newestClips(std::vector<SearchFilter> filters)
{
    filters.push_back(SearchFilter(SearchFilter::Case::excludeSensitive));
    return SearchQuery{
        .text = "",
        .filters = std::move(filters),
        .scope = SearchScope(SearchScope::Case::history),
        .limit = MenuClipCaches::listSize,
        .cursor = std::nullopt,
        .sort = SearchSort::recency,
        .scopeSort = std::nullopt,
    };
}

} // namespace

std::shared_ptr<MenuClipCaches> MenuClipCaches::make(std::optional<Sources> sources, MainExecutor& main, ContinuousClock& clock)
{
    return std::make_shared<MenuClipCaches>(Private{}, std::move(sources), main, clock);
}

MenuClipCaches::MenuClipCaches(Private, std::optional<Sources> sources, MainExecutor& main, ContinuousClock& clock)
    : sources_(std::move(sources)), main_(main), clock_(clock)
{
}

void MenuClipCaches::refresh()
{
    if (refreshPending_ || !sources_)
        return;
    refreshPending_ = true;
    refreshTask_ = spawn(main_, refreshing(weak_from_this(), &clock_, *sources_));
}

std::vector<ClipSummary> MenuClipCaches::recentClips(bool isLocked, const std::vector<ClipSummary>& newest, std::size_t count)
{
    std::vector<ClipSummary> offered;
    if (isLocked)
        return offered;
    for (const ClipSummary& clip : newest) {
        if (offered.size() == count)
            break;
        if (clip.sensitivity == Sensitivity::none)
            offered.push_back(clip);
    }
    return offered;
}

Task<void> MenuClipCaches::refreshing(std::weak_ptr<MenuClipCaches> weak, ContinuousClock* clock, Sources sources)
{
    // An interrupted wait still refreshes: only the caches' release ends the task.
    const bool elapsed = co_await clock->sleep(debounce);
    (void)elapsed;
    if (weak.expired())
        co_return;

    std::unordered_map<PinboardID, std::vector<ClipSummary>> byPinboard;
    for (const Pinboard& pinboard : sources.pinboards()) {
        auto clips = co_await pinboardClips(sources.search, pinboard.id);
        byPinboard[pinboard.id] = std::move(clips);
    }
    auto pinned = co_await pinnedClips(sources.search, sources.warmList());

    const std::shared_ptr<MenuClipCaches> self = weak.lock();
    if (!self)
        co_return;
    self->pinnedClips_ = std::move(pinned);
    self->pinboardClips_ = std::move(byPinboard);
    self->refreshPending_ = false;
}

Task<std::vector<ClipSummary>> MenuClipCaches::pinboardClips(std::shared_ptr<ClipSearching> search, PinboardID pinboard)
{
    std::vector<ClipSummary> clips; // stays empty when the search fails
    try {
        std::vector<SearchFilter> filters{SearchFilter::pinboard(pinboard)};
        auto page = co_await search->search(newestClips(std::move(filters)));
        clips = std::move(page.items);
    } catch (...) {
        ignoringFailure("the menu shows the pinboard empty until its next refresh", std::current_exception());
    }
    co_return clips;
}

Task<std::vector<ClipSummary>> MenuClipCaches::pinnedClips(std::shared_ptr<ClipSearching> search, std::vector<ClipSummary> warm)
{
    std::vector<ClipSummary> pinned;
    for (ClipSummary& clip : warm) {
        if (clip.isPinned && clip.sensitivity == Sensitivity::none)
            pinned.push_back(std::move(clip));
    }
    if (warm.size() >= warmListSearchThreshold && pinned.size() < static_cast<std::size_t>(listSize)) {
        try {
            std::vector<SearchFilter> filters{SearchFilter(SearchFilter::Case::pinnedOnly)};
            auto page = co_await search->search(newestClips(std::move(filters)));
            pinned = std::move(page.items);
        } catch (...) {
            ignoringFailure("the warm list's pinned clips are the best answer left", std::current_exception());
        }
    }
    if (pinned.size() > static_cast<std::size_t>(listSize))
        pinned.erase(pinned.begin() + listSize, pinned.end());
    co_return pinned;
}

} // namespace tavlo
