// Thumbnail rendering and the thumbnail service, beside the least the image library can do.
//
// - Rendering the three variants of a 4000 × 3000 JPEG (one decode at 1600 pixels, two smaller
//   drawings) in this process, as the media helper does, beside one vips_thumbnail of the same
//   bytes to 1600 pixels: the median of single renderings, and the growth of the process's peak
//   resident memory over the first rendering (this benchmark runs first, so the peak is the
//   rendering's own).
// - makeThumbnail of new content through the service: the bytes to the media helper, its
//   rendering and encoding, the three HEIC files written.
// - A stored preview read through the service with its cache emptied: the file to the media
//   helper and its decoded pixels back (what a view waits for on a cache miss).
// - The first page of a US Letter PDF rendered into its variants.
// - A cache hit through the service, including the hops onto it and back.
// - A PNG header claiming 30,000 × 30,000 pixels, refused before any pixel is decoded.
#include "BenchSupport.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Imaging/ImagingLibrary.h"
#include "TavloMedia/ThumbnailService.h"
#include "TavloMediaHelper/MediaWorkError.h"
#include "TavloMediaHelper/ThumbnailRendering.h"

#include <benchmark/benchmark.h>
#include <vips/vips.h>

#include <sys/resource.h>

namespace tavlo {
namespace {

using testing::Bytes;

// The service never reads the clip a thumbnail is made for.
const ClipID anyClip{UUID()};

const Bytes& photo()
{
    static const Bytes bytes = testing::noisePicture(4000, 3000, ".jpg");
    return bytes;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void renderPhoto(benchmark::State& state)
{
    const Bytes& jpeg = photo();
    const double peakBefore = peakResidentMegabytes();
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(renderThumbnailVariants(jpeg, DeclaredContent::image)); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["peak_rss_growth_MB"] = peakResidentMegabytes() - peakBefore;
}
BENCHMARK(renderPhoto)->Unit(benchmark::kMillisecond)->Iterations(20);

void vipsThumbnailBaseline(benchmark::State& state)
{
    ImagingLibrary::prepare();
    Bytes jpeg = photo();
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        VipsImage* thumbnail = nullptr;
        if (vips_thumbnail_buffer(jpeg.data(), jpeg.size(), &thumbnail, 1600, "height", 1600, nullptr) != 0)
            throw std::runtime_error("vips_thumbnail failed");
        std::size_t size = 0;
        g_free(vips_image_write_to_memory(thumbnail, &size));
        g_object_unref(thumbnail);
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(vipsThumbnailBaseline)->Unit(benchmark::kMillisecond)->Iterations(20);

void makeThumbnailWithHEICWrites(benchmark::State& state)
{
    const bench::ScratchFolder scratch("thumbnail");
    const auto service = ThumbnailService::make(scratch.path() / "Thumbnails", ThumbnailService::standardMemoryBudget);
    const Bytes& jpeg = photo();
    const std::vector<double> milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            // New content each time: a byte after the JPEG's end changes the key, not the picture.
            Bytes content = jpeg;
            content.push_back(static_cast<std::uint8_t>(iteration));
            content.push_back(static_cast<std::uint8_t>(iteration >> 8));
            return content;
        },
        [&](Bytes content) { benchmark::DoNotOptimize(syncWait(service->makeThumbnail(anyClip, content, "public.jpeg"))); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(makeThumbnailWithHEICWrites)->Unit(benchmark::kMillisecond)->Iterations(20);

void readStoredPreview(benchmark::State& state)
{
    const bench::ScratchFolder scratch("thumbnail-read");
    const auto service = ThumbnailService::make(scratch.path() / "Thumbnails", ThumbnailService::standardMemoryBudget);
    const std::string key = syncWait(service->makeThumbnail(anyClip, photo(), "public.jpeg"));
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        syncWait(service->clearMemoryCache());
        benchmark::DoNotOptimize(syncWait(service->thumbnail(key, ThumbnailSize::preview)));
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(readStoredPreview)->Unit(benchmark::kMillisecond)->Iterations(20);

void renderPDFPage(benchmark::State& state)
{
    const Bytes pdf = testing::pdfDocument(1, 612, 792);
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(renderThumbnailVariants(pdf, DeclaredContent::pdf)); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(renderPDFPage)->Unit(benchmark::kMillisecond)->Iterations(20);

void cacheHit(benchmark::State& state)
{
    const bench::ScratchFolder scratch("thumbnail-hit");
    const auto service = ThumbnailService::make(scratch.path() / "Thumbnails", ThumbnailService::standardMemoryBudget);
    const std::string key = syncWait(service->makeThumbnail(anyClip, photo(), "public.jpeg"));
    for (auto _ : state)
        benchmark::DoNotOptimize(syncWait(service->thumbnail(key, ThumbnailSize::row)));
}
BENCHMARK(cacheHit)->Unit(benchmark::kMicrosecond);

void refuseBombHeader(benchmark::State& state)
{
    const Bytes bomb = testing::pngHeaderClaiming(30'000, 30'000);
    for (auto _ : state) {
        try {
            renderThumbnailVariants(bomb, DeclaredContent::image);
            state.SkipWithError("the bomb was decoded");
        } catch (const MediaWorkError&) {
        }
    }
}
BENCHMARK(refuseBombHeader)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
