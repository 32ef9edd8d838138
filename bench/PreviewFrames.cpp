#include "PreviewFrames.h"

#include "TavloPreviews/DescriptorSamples.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/AccessibilityElement.h"

#include <benchmark/benchmark.h>

namespace tavlo::bench {

namespace {

std::shared_ptr<const RGBABitmap> solidBitmap(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{width, height, static_cast<std::size_t>(width) * 4, {}});
    for (int pixel = 0; pixel < width * height; ++pixel)
        bitmap->pixels.insert(bitmap->pixels.end(), {red, green, blue, 255});
    return bitmap;
}

// Where the caches make analyses and icons.
ManualExecutor& cacheWork()
{
    static ManualExecutor executor;
    return executor;
}

bool hasPicture(ContentKind kind)
{
    return kind == ContentKind::image || kind == ContentKind::pdf;
}

} // namespace

std::vector<ClipSummary> mixedClips(int variant)
{
    const std::vector<testing::DescriptorSample>& samples = testing::descriptorSamples();
    std::vector<ClipSummary> clips;
    for (std::size_t index = 0; index < previewCount; ++index) {
        ClipSummary summary = samples[index % samples.size()].summary;
        summary.id = testing::clip(static_cast<std::uint32_t>(index + 1));
        summary.copyCount = 1 + variant;
        if (hasPicture(summary.kind) && !summary.thumbnailKey)
            summary.thumbnailKey = "picture" + std::to_string(index);
        clips.push_back(std::move(summary));
    }
    return clips;
}

std::shared_ptr<ClipPreviewCache> preparedCache(const std::vector<ClipSummary>& clips)
{
    static const CGImageBox icon{solidBitmap(64, 64, 90, 120, 200)};
    std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &cacheWork(),
        .iconMaker = [](const ClipPreviewCache::IconKey&) { return std::optional(icon); },
    });
    TaskHandle prepared = spawn(cacheWork(), cache->prepareAnalyses(clips));
    cacheWork().runUntilIdle();
    return cache;
}

ClipThumbnailLoader readyThumbnails()
{
    static const CGImageBox picture{solidBitmap(256, 160, 46, 139, 87)};
    return ClipThumbnailLoader([](ClipSummary, ThumbnailSize) -> Task<std::optional<CGImageBox>> { co_return picture; });
}

ui::RasterImage paintFrame(ui::ViewTree& tree, PreviewPainting& painting, ui::Size size)
{
    tree.layout(ui::Proposal::exactly(size));
    while (painting.executor.runUntilIdle() + cacheWork().runUntilIdle() > 0)
        tree.layout(ui::Proposal::exactly(size));
    const ui::AccessibilityElement spoken = tree.accessibility();
    benchmark::DoNotOptimize(spoken);
    return painting.renderer.render(tree.displayList(), {{0, 0}, size}, {.scale = previewScale, .background = {1, 1, 1, 1}});
}

QColor baselineTint(std::size_t index)
{
    return QColor::fromHsv(static_cast<int>(index * 37 % 360), 90, 200);
}

} // namespace tavlo::bench
