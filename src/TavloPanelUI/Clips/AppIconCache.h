// The panel's one cache of source-application icons, keyed by bundle identifier (on this desktop
// the desktop-file id, or a window class where no desktop file is known). Each identifier is
// fetched at most once for the cache's life: the pixel size of the first request decides the
// picture, later requests of other sizes reuse it, and an identifier no picture could be made for
// is remembered as missing and never asked again.
//
// Pictures come from the icon maker of the preview cache (DesktopIconMaker.h: the desktop file's
// Icon= through the icon theme down to hicolor), made on the background executor as bitmaps, never
// as Qt icons off the main thread. `load`, `store` and `icons` are main-executor only; `icons`
// notifies its observers when a picture arrives, the bookkeeping of missing and loading
// identifiers notifies nobody.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloDomain/SharedBitmap.h"
#include "TavloPreviews/ClipPreviewCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tavlo {

class Executor;
class MainExecutor;

class AppIconCache final : public std::enable_shared_from_this<AppIconCache> {
    struct Private { };

public:
    // `background` none: the shared thread pool; `maker` empty: the desktop's icons.
    static std::shared_ptr<AppIconCache> make(MainExecutor& main, Executor* background = nullptr, ClipPreviewCache::IconMaker maker = {});
    AppIconCache(Private, MainExecutor& main, Executor* background, ClipPreviewCache::IconMaker maker);

    Observable<std::unordered_map<std::string, SharedBitmap>> icons;

    // Starts a fetch unless the identifier has a picture, is missing or is being fetched.
    void load(const std::string& bundleID, std::int64_t pixels);
    // The outcome of a fetch: a picture is kept, none marks the identifier missing.
    void store(const std::string& bundleID, std::optional<SharedBitmap> image);
    bool isMissing(const std::string& bundleID) const { return missing_.contains(bundleID); }
    bool isLoading(const std::string& bundleID) const { return loading_.contains(bundleID); }

private:
    static Task<void> fetch(std::weak_ptr<AppIconCache> weak, MainExecutor* main, Executor* background, ClipPreviewCache::IconMaker maker,
                            std::string bundleID, std::int64_t pixels);

    MainExecutor& main_;
    Executor* background_;
    ClipPreviewCache::IconMaker maker_;
    std::unordered_set<std::string> missing_;
    std::unordered_set<std::string> loading_;
};

} // namespace tavlo
