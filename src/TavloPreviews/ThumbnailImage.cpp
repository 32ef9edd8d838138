// The task does not test for cancellation: once the loader answers, the image is stored and kept
// with its key, so a late answer for a key the view has moved past is cached but never shown.
#include "TavloPreviews/ThumbnailImage.h"

#include "TavloDesign/TavloCheckerboard.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloPreviews/ClipThumbnailLoader.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ZStack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

namespace {

constexpr double checkerSquareSize = 8;

struct LoadedThumbnail {
    std::string key;
    CGImageBox image;
};

using LoadedState = ui::State<std::optional<LoadedThumbnail>>;

bool hasTranslucentPixels(const RGBABitmap& bitmap)
{
    for (std::int32_t row = 0; row < bitmap.height; ++row) {
        const std::uint8_t* pixel = bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.bytesPerRow;
        for (std::int32_t column = 0; column < bitmap.width; ++column, pixel += 4) {
            if (pixel[3] != 0xff)
                return true;
        }
    }
    return false;
}

Task<void> loadThumbnail(bool needed, LoadedState loaded, std::shared_ptr<ClipPreviewCache> cache, ClipThumbnailLoader loader, ClipSummary summary,
                         ThumbnailSize size)
{
    if (!needed)
        co_return;
    const std::string key = *summary.thumbnailKey;
    const ClipPreviewCache::ThumbnailKey cacheKey{key, size};
    if (std::optional<CGImageBox> hit = cache->thumbnail(cacheKey)) {
        loaded.set(LoadedThumbnail{key, std::move(*hit)});
        co_return;
    }
    std::optional<CGImageBox> result = co_await loader.load(std::move(summary), size);
    if (!result) {
        loaded.set(std::nullopt);
        co_return;
    }
    cache->storeThumbnail(*result, cacheKey);
    loaded.set(LoadedThumbnail{key, std::move(*result)});
}

} // namespace

ui::View ThumbnailImage::body(ui::Context& context) const
{
    const std::shared_ptr<ClipPreviewCache>& cache = context.environment(previews::env::clipPreviewCache);
    const LoadedState loaded = context.state<std::optional<LoadedThumbnail>>(std::nullopt);
    std::optional<CGImageBox> image;
    if (summary.thumbnailKey) {
        if (loaded->has_value() && (*loaded)->key == *summary.thumbnailKey)
            image = (*loaded)->image;
        else
            image = cache->thumbnail({*summary.thumbnailKey, size});
    }

    // A change from or to no key is a change of the task's identity too.
    const ui::ViewID taskID(summary.thumbnailKey ? "key:" + *summary.thumbnailKey : std::string("none"));
    const bool needsLoad = !image && summary.thumbnailKey;
    ui::View content = placeholder;
    if (image) {
        std::vector<ui::View> layers;
        if (hasTranslucentPixels(*image->image))
            layers.push_back(TavloCheckerboard{checkerSquareSize});
        layers.push_back(ui::ImageView(ui::Image::fromBitmap(image->image), contentMode).accessibilityHidden());
        content = ui::ZStack(std::move(layers));
    }
    return content.task(taskID, [needsLoad, loaded, cache, loader = context.environment(previews::env::clipThumbnailLoader), summary = summary,
                                 size = size] { return loadThumbnail(needsLoad, loaded, cache, loader, summary, size); });
}

} // namespace tavlo
