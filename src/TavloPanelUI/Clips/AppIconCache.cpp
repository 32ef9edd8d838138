/*
 * A request runs from `load` through a detached `fetch`, which makes the picture on the background
 * executor and returns to the main one to hand the outcome to `store`. An identifier stays in the
 * loading set between the two ends, then moves to the pictures or to the missing set. Membership
 * in one of the three is what stops a second fetch.
 */
#include "TavloPanelUI/Clips/AppIconCache.h"

#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "TavloPreviews/DesktopIconMaker.h"

namespace tavlo {

std::shared_ptr<AppIconCache> AppIconCache::make(MainExecutor& main, Executor* background, ClipPreviewCache::IconMaker maker)
{
    return std::make_shared<AppIconCache>(Private{}, main, background != nullptr ? background : &ThreadPool::shared(),
                                          maker ? std::move(maker) : desktopIconMaker());
}

AppIconCache::AppIconCache(Private, MainExecutor& main, Executor* background, ClipPreviewCache::IconMaker maker)
    : main_(main), background_(background), maker_(std::move(maker))
{
}

void AppIconCache::load(const std::string& bundleID, std::int64_t pixels)
{
    const bool known = icons.read([&](const auto& stored) { return stored.contains(bundleID); });
    if (known || missing_.contains(bundleID) || loading_.contains(bundleID))
        return;
    // Marked before the spawn, so a repeated request returns early while the picture is being
    // made.
    loading_.insert(bundleID);
    spawnDetached(main_, fetch(weak_from_this(), &main_, background_, maker_, bundleID, pixels));
}

void AppIconCache::store(const std::string& bundleID, std::optional<SharedBitmap> image)
{
    loading_.erase(bundleID);
    if (!image) {
        missing_.insert(bundleID);
        return;
    }
    auto stored = icons.get();
    stored.insert_or_assign(bundleID, std::move(*image));
    icons.setNotifying(std::move(stored));
}

Task<void> AppIconCache::fetch(std::weak_ptr<AppIconCache> weak, MainExecutor* main, Executor* background,
                               ClipPreviewCache::IconMaker maker, std::string bundleID, std::int64_t pixels)
{
    co_await background->schedule();
    std::optional<SharedBitmap> image = maker(ClipPreviewCache::IconKey::app(bundleID, pixels));
    co_await main->schedule();
    // The fetch holds the cache only weakly: if it is gone by now, the picture is dropped.
    if (const std::shared_ptr<AppIconCache> cache = weak.lock())
        cache->store(bundleID, std::move(image));
}

} // namespace tavlo
