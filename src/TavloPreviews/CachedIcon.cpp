/*
 * Picks what to draw from two places, the view's own state and the shared cache, and starts a load
 * when neither has an image. The state is asked first but counts only if its key matches; the
 * cache is asked next. A finished load writes its outcome to the state together with its key, and
 * the following pass reads it from there.
 */
#include "TavloPreviews/CachedIcon.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloSourceAppBadge.h"
#include "TavloDesign/TavloSymbolKind.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"

#include <memory>
#include <optional>
#include <string>

namespace tavlo {

namespace {

// A finished load: the icon, or none when there is no icon for the key.
struct LoadedIcon {
    ClipPreviewCache::IconKey key;
    // None is an outcome as well: it tells a finished load without an icon from a load that hasn't
    // ended.
    std::optional<SharedBitmap> image;
};

using LoadedIconState = ui::State<std::optional<LoadedIcon>>;

// The parameters are taken by value so that they live in the coroutine's frame across the wait,
// even when the view that started it is gone.
Task<void> loadIcon(bool needed, LoadedIconState loaded, std::shared_ptr<ClipPreviewCache> cache, ClipPreviewCache::IconKey key)
{
    if (!needed)
        co_return;
    std::optional<SharedBitmap> image = co_await cache->icon(key);
    // The key is moved only here, after the wait, because the cache call above still uses it.
    loaded.set(LoadedIcon{std::move(key), std::move(image)});
}

} // namespace

ui::View CachedIcon::body(ui::Context& context) const
{
    const std::shared_ptr<ClipPreviewCache>& cache = context.environment(previews::env::clipPreviewCache);
    const LoadedIconState loaded = context.state<std::optional<LoadedIcon>>(std::nullopt);
    const bool loadedForKey = loaded->has_value() && (*loaded)->key == key;
    std::optional<SharedBitmap> image = loadedForKey ? (*loaded)->image : std::nullopt;
    if (!image)
        image = cache->cachedIcon(key);

    // Something transparent is drawn while an application's icon is on its way, so the view keeps
    // its square and its task.
    ui::View content = ui::Rectangle().fill(ui::Color{0, 0, 0, 0});
    if (image)
        content = ui::ImageView(ui::Image::fromBitmap(image->image), ui::ImageSizing::stretch).accessibilityHidden();
    else if (key.kind == ClipPreviewCache::IconKey::Case::fileType)
        content = ui::Symbol(std::string(TavloSymbol::symbolName(TavloSymbol::Kind::file)), symbolScale * size, ui::Font::Weight::regular)
                      .foregroundStyle(TavloColor::textTertiary().resolve(context));
    else if (loadedForKey)
        content = TavloSourceAppBadge{TavloSourceAppBadge::Source::unknown(), size, std::nullopt};

    return content.frame(ui::FixedFrame{.width = size, .height = size})
        .task(ui::ViewID(key.cacheKey()),
              [needed = !image.has_value(), loaded, cache, key = key] { return loadIcon(needed, loaded, cache, key); });
}

} // namespace tavlo
