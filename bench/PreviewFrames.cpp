#include "PreviewFrames.h"

#include "BenchSupport.h"
#include "HeapCounting.h"
#include "OffscreenQtApplication.h"
#include "TavloPreviews/DescriptorSamples.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"

#include <QImage>
#include <QPainter>

namespace tavlo::bench {

namespace {

// Where the caches make analyses and icons; what they make runs in the frames.
ManualExecutor& cacheWork()
{
    static ManualExecutor executor;
    return executor;
}

std::shared_ptr<const RGBABitmap> solidBitmap(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    auto bitmap = std::make_shared<RGBABitmap>(RGBABitmap{width, height, static_cast<std::size_t>(width) * 4, {}});
    for (int pixel = 0; pixel < width * height; ++pixel)
        bitmap->pixels.insert(bitmap->pixels.end(), {red, green, blue, 255});
    return bitmap;
}

bool hasPicture(ContentKind kind)
{
    return kind == ContentKind::image || kind == ContentKind::pdf;
}

// A cache with the clips' analyses made, whose icons are one picture of 64 pixels.
std::shared_ptr<ClipPreviewCache> preparedCache(const std::vector<ClipSummary>& clips)
{
    static const SharedBitmap icon{solidBitmap(64, 64, 90, 120, 200)};
    std::shared_ptr<ClipPreviewCache> cache = ClipPreviewCache::make(ClipPreviewCache::Options{
        .background = &cacheWork(),
        .iconMaker = [](const ClipPreviewCache::IconKey&) { return std::optional(icon); },
    });
    TaskHandle prepared = spawn(cacheWork(), cache->prepareAnalyses(clips));
    cacheWork().runUntilIdle();
    return cache;
}

// Every thumbnail at once: a picture of 256 × 160 pixels.
ClipThumbnailLoader readyThumbnails()
{
    static const SharedBitmap picture{solidBitmap(256, 160, 46, 139, 87)};
    return ClipThumbnailLoader([](ClipSummary, ThumbnailSize) -> Task<std::optional<SharedBitmap>> { co_return picture; });
}

// The clips of both variants and a cache holding their analyses.
struct Clips {
    QGuiApplication& running = offscreenQtApplication();
    std::vector<ClipSummary> pages[2] = {mixedClips(0), mixedClips(1)};
    std::shared_ptr<ClipPreviewCache> cache = preparedCache(pages[0]);
};

ui::View pageView(const PreviewPage& page, const std::vector<ClipSummary>& clips, const Clips& shared)
{
    return page.previews(clips)
        .environment(previews::env::clipPreviewDensity, page.density)
        .environment(previews::env::clipPreviewCache, shared.cache)
        .environment(previews::env::clipThumbnailLoader, readyThumbnails())
        .environment(previews::env::clipPreviewNow, std::optional(testing::sampleNow))
        .environment(ui::env::locale, Locale("en_US"));
}

// What frames after the first share: an executor, and a measurer and renderer that keep what
// earlier frames shaped and cached. Made before the tree: the tasks its views started end on the
// executor once the tree is gone.
struct Painting {
    Painting() = default;
    Painting(const Painting&) = delete;
    Painting& operator=(const Painting&) = delete;
    ~Painting() { executor.runUntilIdle(); }

    ManualExecutor executor;
    ui::QtTextMeasurer measurer;
    ui::OffscreenRenderer renderer{measurer};
};

// One frame of the tree: the layout, the accessibility tree with the spoken labels, the display
// list, and the painting at 2x. Work the views started (thumbnails, icons) runs before it paints.
ui::RasterImage paintFrame(ui::ViewTree& tree, Painting& painting, ui::Size size)
{
    tree.layout(ui::Proposal::exactly(size));
    while (painting.executor.runUntilIdle() + cacheWork().runUntilIdle() > 0)
        tree.layout(ui::Proposal::exactly(size));
    const ui::AccessibilityElement spoken = tree.accessibility();
    benchmark::DoNotOptimize(spoken);
    return painting.renderer.render(tree.displayList(), {{0, 0}, size}, {.scale = previewScale, .background = {1, 1, 1, 1}});
}

} // namespace

ClipCardDensity densityOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? ClipCardDensity::compact : ClipCardDensity::comfortable;
}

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

void coldFirstFrames(benchmark::State& state, const PreviewPage& page)
{
    const Clips clips;
    for (auto _ : state) {
        Painting painting;
        ui::ViewTree tree(pageView(page, clips.pages[0], clips), painting.executor, painting.measurer);
        benchmark::DoNotOptimize(paintFrame(tree, painting, page.size));
    }
}

void frames(benchmark::State& state, const PreviewPage& page, const std::function<void(std::vector<ClipSummary>&, int)>& change)
{
    const Clips clips;
    Painting painting;
    std::vector<ClipSummary> changed = clips.pages[0];
    ui::ViewTree tree(pageView(page, changed, clips), painting.executor, painting.measurer);
    paintFrame(tree, painting, page.size);
    const std::vector<double> milliseconds = timedRuns(state, [&](std::int64_t iteration) {
        const int frame = static_cast<int>(iteration + 1);
        if (change)
            change(changed, frame);
        tree.setRoot(pageView(page, change ? changed : clips.pages[frame % 2], clips));
        benchmark::DoNotOptimize(paintFrame(tree, painting, page.size));
    });
    state.counters["p50_ms"] = percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = percentile(milliseconds, 0.95);
}

void pageMemory(benchmark::State& state, const PreviewPage& page, const char* counter)
{
    const Clips clips;
    {
        // Qt loads its font engines on first use and keeps them for the process: not the page's own.
        Painting warm;
        ui::ViewTree tree(pageView(page, clips.pages[0], clips), warm.executor, warm.measurer);
        paintFrame(tree, warm, page.size);
    }
    for (auto _ : state) {
        Painting painting;
        startCountingHeap();
        auto tree = std::make_unique<ui::ViewTree>(pageView(page, clips.pages[0], clips), painting.executor, painting.measurer);
        paintFrame(*tree, painting, page.size);
        const ui::DisplayList list = tree->displayList();
        state.counters[counter] = static_cast<double>(stopCountingHeap()) / 1024;
        state.counters["displayItems"] = static_cast<double>(list.items.size());
    }
}

void directPaintingFrames(benchmark::State& state, ui::Size size,
                          const std::function<void(QPainter&, const std::vector<ClipSummary>&)>& draw)
{
    const Clips clips;
    const ui::QtTextMeasurer measurer; // registers the fonts
    for (auto _ : state) {
        QImage image(static_cast<int>(size.width * previewScale), static_cast<int>(size.height * previewScale),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.scale(previewScale, previewScale);
        draw(painter, clips.pages[0]);
        painter.end();
        benchmark::DoNotOptimize(image);
    }
}

QColor baselineTint(std::size_t index)
{
    return QColor::fromHsv(static_cast<int>(index * 37 % 360), 90, 200);
}

} // namespace tavlo::bench
