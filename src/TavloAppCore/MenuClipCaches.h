// The clips the menu-bar menu lists besides the recent ones: up to ten per pinboard and up to ten
// pinned clips, kept ready so that opening the menu fetches nothing.
//
// A refresh is requested for every clip change, every organization change and once at launch.
// Requests coalesce: the first one starts a task that waits 0.2 s, so a burst of changes costs
// one refresh, and requests made before it stores its results are ignored (the task reads the
// newest state when it runs). Sensitive clips are never cached. A failing search leaves that
// pinboard's list empty, and the pinned list falls back to what the warm list holds.
//
// Main executor only. The task holds the caches weakly: releasing them cancels a pending refresh.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Pinboard.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tavlo {

class ClipSearching;
class ContinuousClock;
class MainExecutor;

class MenuClipCaches final : public std::enable_shared_from_this<MenuClipCaches> {
    struct Private { };

public:
    static constexpr std::int64_t listSize = 10;
    // From this many clips in the warm list on, pinned clips beyond it may exist, so a search
    // finds them rather than the warm list alone.
    static constexpr std::size_t warmListSearchThreshold = 200;
    static constexpr Duration debounce = Duration::milliseconds(200);

    // Where a refresh reads from; the two lists are read when the refresh runs.
    struct Sources {
        std::shared_ptr<ClipSearching> search;
        std::function<std::vector<Pinboard>()> pinboards;
        std::function<std::vector<ClipSummary>()> warmList; // the panel's newest clips
    };

    // Without sources (a panel without services) refreshes do nothing. `main` and `clock` must
    // outlive the caches.
    static std::shared_ptr<MenuClipCaches> make(std::optional<Sources> sources, MainExecutor& main, ContinuousClock& clock);
    MenuClipCaches(Private, std::optional<Sources> sources, MainExecutor& main, ContinuousClock& clock);

    const std::unordered_map<PinboardID, std::vector<ClipSummary>>& pinboardClips() const { return pinboardClips_; }
    const std::vector<ClipSummary>& pinnedClips() const { return pinnedClips_; }
    bool isRefreshPending() const { return refreshPending_; }

    // Schedules a refresh of both caches unless one is already pending; returns at once.
    void refresh();

    // The recent clips the menu offers: none while the application is locked, else the first
    // `count` of the newest clips that are not sensitive.
    static std::vector<ClipSummary> recentClips(bool isLocked, const std::vector<ClipSummary>& newest, std::size_t count);

private:
    static Task<void> refreshing(std::weak_ptr<MenuClipCaches> weak, ContinuousClock* clock, Sources sources);
    static Task<std::vector<ClipSummary>> pinboardClips(std::shared_ptr<ClipSearching> search, PinboardID pinboard);
    static Task<std::vector<ClipSummary>> pinnedClips(std::shared_ptr<ClipSearching> search, std::vector<ClipSummary> warm);

    std::optional<Sources> sources_;
    MainExecutor& main_;
    ContinuousClock& clock_;
    std::unordered_map<PinboardID, std::vector<ClipSummary>> pinboardClips_;
    std::vector<ClipSummary> pinnedClips_;
    bool refreshPending_ = false;
    TaskHandle refreshTask_;
};

} // namespace tavlo
