// The zoomable image of an image clip at a 2x scale factor, where the user waits, beside the least
// Qt can do with the same bytes:
// - decoding a 12-megapixel PNG and JPEG as the clip image loader has it decoded, by the media
//   helper (the pixel budget checked on the header first, the pixels back over its socket),
//   beside QImageReader on the same bytes;
// - one zoom step of a 4000 × 3000 picture to its painted frame (the bound zoomable image widget
//   rendered into an image), beside one QPainter::drawImage of the visible part;
// - one frame of a paste's flight: the picture placed along the curve and its window painted;
// - the growth of the peak resident memory with one such picture shown.
#include "BenchSupport.h"
#include "WidgetBenchmarking.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/UI/Windows/FlightWindow.h"
#include "Platform/UI/Windows/ZoomableImageWidget.h"
#include "TavloPanelUI/DepartAnimator.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>

#include <sys/resource.h>

namespace tavlo {
namespace {

using testing::Bytes;

const Bytes& picture(const char* suffix)
{
    static const Bytes png = testing::noisePicture(4000, 3000, ".png");
    static const Bytes jpeg = testing::noisePicture(4000, 3000, ".jpg");
    return std::string_view(suffix) == ".png" ? png : jpeg;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void report(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

std::shared_ptr<const RGBABitmap> decoded(const Bytes& bytes)
{
    std::optional<RGBABitmap> bitmap = syncWait(MediaDecoding::shared()->decodePicture(bytes));
    if (!bitmap)
        throw std::runtime_error("the picture did not decode");
    return std::make_shared<const RGBABitmap>(std::move(*bitmap));
}

void decodeClipImage(benchmark::State& state, const char* suffix)
{
    const Bytes& bytes = picture(suffix);
    decoded(bytes); // the helper started
    report(state, bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(decoded(bytes)); }));
}
BENCHMARK_CAPTURE(decodeClipImage, png, ".png")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(decodeClipImage, jpeg, ".jpg")->Unit(benchmark::kMillisecond)->Iterations(10);

void qImageReaderBaseline(benchmark::State& state, const char* suffix)
{
    const Bytes& bytes = picture(suffix);
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
               QBuffer buffer(&data);
               QImageReader reader(&buffer);
               benchmark::DoNotOptimize(reader.read());
           }));
}
BENCHMARK_CAPTURE(qImageReaderBaseline, png, ".png")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(qImageReaderBaseline, jpeg, ".jpg")->Unit(benchmark::kMillisecond)->Iterations(10);

ui::Image shownPicture()
{
    static const ui::Image image = ui::Image::fromBitmap(decoded(picture(".jpg")));
    return image;
}

void zoomStep(benchmark::State& state)
{
    bench::paintingApplication();
    const ui::Image image = shownPicture();
    const double peakBefore = peakResidentMegabytes();
    QWidget host;
    host.resize(720, 480);
    ui::ZoomableImageWidget widget(host);
    widget.resize(720, 480);
    widget.setBoundMagnification(0.1);
    widget.setImage(image);
    QImage frame(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    constexpr std::array<double, 4> steps{0.25, 0.5, 0.75, 1};
    report(state, bench::timedRuns(state, [&](std::int64_t run) {
               widget.setBoundMagnification(steps[static_cast<std::size_t>(run) % steps.size()]);
               widget.render(&frame);
           }));
    state.counters["peak_rss_growth_MB"] = peakResidentMegabytes() - peakBefore;
}
BENCHMARK(zoomStep)->Unit(benchmark::kMillisecond)->Iterations(40);

void drawVisiblePartBaseline(benchmark::State& state)
{
    bench::paintingApplication();
    const std::shared_ptr<const RGBABitmap> shown = decoded(picture(".jpg"));
    const RGBABitmap& bitmap = *shown;
    const QImage source(bitmap.pixels.data(), bitmap.width, bitmap.height, static_cast<qsizetype>(bitmap.bytesPerRow),
                        QImage::Format_RGBA8888_Premultiplied);
    QImage frame(1440, 960, QImage::Format_ARGB32_Premultiplied);
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               QPainter painter(&frame);
               painter.setRenderHint(QPainter::SmoothPixmapTransform);
               painter.drawImage(QRectF(0, 0, 1440, 960), source, QRectF(1280, 1020, 1440, 960));
           }));
}
BENCHMARK(drawVisiblePartBaseline)->Unit(benchmark::kMillisecond)->Iterations(40);

void flightFrame(benchmark::State& state)
{
    bench::paintingApplication();
    auto cell = std::make_shared<RGBABitmap>(RGBABitmap{600, 96, 2400, std::vector<std::uint8_t>(600 * 96 * 4, 200)});
    const DepartPath path{{{100, 600}, {300, 48}}, {1000, 100}, {560, 420}};
    ui::FlightWindow window(ui::Image::fromBitmap(cell), DepartAnimator::windowFrame(path), DepartAnimator::appearance(path, 0));
    QImage frame(window.widget().size() * 2, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    report(state, bench::timedRuns(state, [&](std::int64_t run) {
               window.place(DepartAnimator::appearance(path, static_cast<double>(run % 11) / 10));
               window.widget().render(&frame);
           }));
}
BENCHMARK(flightFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
