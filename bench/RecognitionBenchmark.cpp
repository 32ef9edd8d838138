// Text recognition of a 1920 × 1080 screenshot (twenty lines of text in a window) in the media
// helper, beside the tesseract command on the same file (with dynamic OpenMP teams, as the
// helper's engine runs: with its default teams a busy machine makes the command take tens of
// seconds):
// - cold: new helpers, so a helper starts and its engine loads its models first;
// - warm: the shared helpers, whose engine stays loaded between pictures (must not be slower
//   than the command, which loads the models every time);
// - cancel: from asking the running task to stop to its CancellationError (the helper is ended).
#include "BenchSupport.h"

#include "MediaFixtures/MediaFixtures.h"
#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/MediaHelper/MediaDecoding.h"
#include "Platform/MediaHelper/MediaHelperProgram.h"
#include "Platform/MediaHelper/MediaHelpers.h"
#include "Platform/MediaProtocol/RecognitionData.h"
#include "Platform/Process/ChildProcess.h"
#include "TavloDetection/TesseractTextRecognizer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tavlo {
namespace {

using testing::Bytes;

const Bytes& screenshot()
{
    static const Bytes bytes = [] {
        std::string text;
        for (int line = 0; line < 20; ++line) {
            text += "Line " + std::to_string(line + 1) + ": the " + bench::words[line % 16] + " of the " + bench::words[(line * 7) % 16]
                + " is due on Monday, says the " + bench::words[(line * 3) % 16] + " team\n";
        }
        return testing::textPictureOfSize(text, 28, 1920, 1080, ".png");
    }();
    return bytes;
}

void recognizeCold(benchmark::State& state)
{
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        const auto helpers = std::make_shared<MediaHelpers>(MediaHelpers::Settings{.program = MediaHelperProgram::standardPath()},
                                                            SystemContinuousClock::shared());
        TesseractTextRecognizer recognizer(std::make_shared<MediaDecoding>(helpers, ThreadPool::shared()),
                                           RecognitionData::standardFolder());
        benchmark::DoNotOptimize(syncWait(recognizer.recognizeText(screenshot(), {})));
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(recognizeCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void recognizeWarm(benchmark::State& state)
{
    TesseractTextRecognizer recognizer;
    syncWait(recognizer.recognizeText(screenshot(), {})); // loads the engine
    const std::vector<double> milliseconds =
        bench::timedRuns(state, [&](std::int64_t) { benchmark::DoNotOptimize(syncWait(recognizer.recognizeText(screenshot(), {}))); });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(recognizeWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

void tesseractCommand(benchmark::State& state)
{
    const bench::ScratchFolder scratch("recognition");
    testing::writeFile(scratch.path() / "screenshot.png", screenshot());
    setenv("OMP_DYNAMIC", "true", 1); // read by the command's OpenMP runtime, not by ours
    const std::vector<double> milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        const ChildProcess::Outcome outcome =
            ChildProcess::run({"tesseract", (scratch.path() / "screenshot.png").string(), "-", "-l", "eng+tur"},
                              ChildProcess::Options{std::chrono::seconds(60), scratch.path()});
        if (!outcome.succeeded())
            throw std::runtime_error("the tesseract command failed");
    });
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
}
BENCHMARK(tesseractCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

void cancelToCancellationError(benchmark::State& state)
{
    TesseractTextRecognizer recognizer;
    syncWait(recognizer.recognizeText(screenshot(), {}));
    std::vector<double> milliseconds;
    for (auto _ : state) {
        std::stop_source stop;
        std::chrono::steady_clock::time_point ended;
        bool cancelled = false;
        std::thread caller([&] {
            try {
                syncWait(recognizer.recognizeText(screenshot(), {}), stop.get_token());
            } catch (const CancellationError&) {
                cancelled = true;
            }
            ended = std::chrono::steady_clock::now();
        });
        // Well into recognition (decoding and layout take a few hundred milliseconds).
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        const auto asked = std::chrono::steady_clock::now();
        stop.request_stop();
        caller.join();
        if (!cancelled)
            state.SkipWithError("recognition ended before it was cancelled");
        milliseconds.push_back(std::chrono::duration<double, std::milli>(ended - asked).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["max_ms"] = milliseconds.back();
}
BENCHMARK(cancelToCancellationError)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
