// What the media helper itself costs, beside the work it does:
// - a new helper's first answer (the program started, its libraries loaded and warmed, its files
//   opened, its sandbox entered, one page counted), the price of the first request after thirty
//   seconds without any;
// - the round trip of a warm helper over the smallest work there is (a page count), the price of
//   every request: the bytes into a sealed memory file, the request and answer over the socket,
//   the answer checked;
// - a 12-megapixel photo decoded at full size by the helper, beside the same decode in this
//   process: the price of the pixels coming back (48 MB over the socket).
#include "BenchSupport.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Imaging/ImageSource.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaHelper/MediaHelperProgram.h"
#include "Platform/MediaHelper/MediaHelpers.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"

#include <benchmark/benchmark.h>

namespace tavlo {
namespace {

using testing::Bytes;

const Bytes& onePage()
{
    static const Bytes bytes = testing::pdfDocument(1, 612, 792);
    return bytes;
}

const Bytes& photo()
{
    static const Bytes bytes = testing::noisePicture(4000, 3000, ".jpg");
    return bytes;
}

std::shared_ptr<MediaHelpers> newHelpers()
{
    return std::make_shared<MediaHelpers>(MediaHelpers::Settings{.program = MediaHelperProgram::standardPath()},
                                          SystemContinuousClock::shared());
}

void firstAnswerOfANewHelper(benchmark::State& state)
{
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        MediaDecoding decoding(newHelpers(), ThreadPool::shared());
        if (syncWait(decoding.pageCount(sealedMemoryFile(onePage()))) != 1)
            throw std::runtime_error("the helper did not count the page");
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(firstAnswerOfANewHelper)->Unit(benchmark::kMillisecond)->Iterations(10);

void roundTripOfAWarmHelper(benchmark::State& state)
{
    MediaDecoding decoding(newHelpers(), ThreadPool::shared());
    syncWait(decoding.pageCount(sealedMemoryFile(onePage())));
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(syncWait(decoding.pageCount(sealedMemoryFile(onePage())))); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(roundTripOfAWarmHelper)->Unit(benchmark::kMillisecond)->Iterations(50);

void fullSizePhotoInTheHelper(benchmark::State& state)
{
    MediaDecoding decoding(newHelpers(), ThreadPool::shared());
    syncWait(decoding.pageCount(sealedMemoryFile(onePage())));
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(syncWait(decoding.decodePicture(photo()))); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(fullSizePhotoInTheHelper)->Unit(benchmark::kMillisecond)->Iterations(10);

void fullSizePhotoInProcess(benchmark::State& state)
{
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        const std::optional<ImageSource> source = ImageSource::fromBytes(photo());
        benchmark::DoNotOptimize(source->decode());
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(fullSizePhotoInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
