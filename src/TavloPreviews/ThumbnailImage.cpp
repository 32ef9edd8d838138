// The task does not test for cancellation: once the loader answers, the image is stored and kept
// with its key, so a late answer for a key the view has moved past is cached but never shown.
#include "TavloPreviews/ThumbnailImage.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipThumbnailLoader.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/Layout/ZStack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

namespace {

constexpr double checkerSquareSize = 8;

struct LoadedThumbnail {
    std::string key;
    ClipPreviewCache::CachedThumbnail thumbnail;
};

using LoadedState = ui::State<std::optional<LoadedThumbnail>>;

// The arguments are taken by value, since a coroutine can outlive the call that made it and must
// own what it uses after a wait. `needed` may be true only when the summary has a thumbnail key,
// which is read without a test.
Task<void> loadThumbnail(bool needed, LoadedState loaded, std::shared_ptr<ClipPreviewCache> cache, ClipThumbnailLoader loader,
                         ClipSummary summary, ThumbnailSize size)
{
    if (!needed)
        co_return;
    // Copied before the summary is moved into the loader, as the key is needed again after the
    // wait.
    const std::string key = *summary.thumbnailKey;
    const ClipPreviewCache::ThumbnailKey cacheKey{key, size};
    // Asked again although the body found nothing: another view may have stored the image before
    // this task began.
    if (std::optional<ClipPreviewCache::CachedThumbnail> hit = cache->thumbnail(cacheKey)) {
        loaded.set(LoadedThumbnail{key, std::move(*hit)});
        co_return;
    }
    std::optional<SharedBitmap> result = co_await loader.load(std::move(summary), size);
    if (!result) {
        loaded.set(std::nullopt);
        co_return;
    }
    // The state keeps what the cache returns, not the bare bitmap, because the body also reads its
    // hasTranslucentPixels.
    loaded.set(LoadedThumbnail{key, cache->storeThumbnail(std::move(*result), cacheKey)});
}

} // namespace

ui::View ThumbnailImage::body(ui::Context& context) const
{
    const std::shared_ptr<ClipPreviewCache>& cache = context.environment(previews::env::clipPreviewCache);
    const LoadedState loaded = context.state<std::optional<LoadedThumbnail>>(std::nullopt);
    std::optional<ClipPreviewCache::CachedThumbnail> image;
    if (summary.thumbnailKey) {
        // The view's own image comes first, so it stays up whether or not the cache still holds
        // it.
        if (loaded->has_value() && (*loaded)->key == *summary.thumbnailKey)
            image = (*loaded)->thumbnail;
        else
            image = cache->thumbnail({*summary.thumbnailKey, size});
    }

    // A change from or to no key is a change of the task's identity too.
    const ui::ViewID taskID(summary.thumbnailKey ? "key:" + *summary.thumbnailKey : std::string("none"));
    // The task is attached in every case, so that its identity follows the key; this flag tells it
    // whether there is anything to fetch.
    const bool needsLoad = !image && summary.thumbnailKey;
    ui::View content = placeholder;
    if (image) {
        std::vector<ui::View> layers;
        // Pushed before the image, so that the squares lie under it.
        if (image->hasTranslucentPixels)
            layers.push_back(TavloCheckerboard{checkerSquareSize});
        layers.push_back(ui::ImageView(ui::Image::fromBitmap(image->image.image), contentMode).accessibilityHidden());
        content = ui::ZStack(std::move(layers));
    }
    // The closure copies the summary and the size, so it does not depend on this view object when
    // it runs.
    return content.task(taskID,
                        [needsLoad, loaded, cache, loader = context.environment(previews::env::clipThumbnailLoader), summary = summary,
                         size = size] { return loadThumbnail(needsLoad, loaded, cache, loader, summary, size); });
}

} // namespace tavlo
