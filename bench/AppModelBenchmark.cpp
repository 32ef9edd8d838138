// The root application model over libraries of 100,000 and 1,000,000 clips, with the real clip,
// search, organization, snippet, profile and ledger repositories and the real search session, and
// the test fakes for the desktop side (capture, paste, queue, thumbnails, permissions).
//
// BM_Make times building the whole model, launch reads, wiring and long-lived tasks, until it is
// handed back; its baseline BM_LaunchReads, measured in the same run, makes the same store reads
// and primes a search session with the same window, directly. The resident size after the last
// build is reported beside it.
//
// BM_FanOutPerInsert times one inserted clip's way through the model's change handling (panel,
// counts, menu caches, scan window with its re-priming, known applications, media offer), from
// the change waiting in the stream to the main executor going idle. BM_BurstOfIngests ingests
// 2,000 clips back to back from another thread while the main executor runs, and times how long
// after the last ingest returned the model has handled them all.
//
// Each size works on a fresh copy of the cached text library, so runs do not drift. Run it held
// to two cores: taskset -c 0,1.
#include "BenchSupport.h"
#include "LibraryModel.h"

#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Text/Calendar.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/SubstringScanWindow.h"
#include "TavloSearch/QueryParser.h"
#include "TavloSearch/SearchSession.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/OrganizationRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/SearchRepository.h"
#include "TavloStorage/SnippetRepository.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

namespace tavlo {
namespace {

using bench::ModelRunner;
using bench::OpenLibrary;

void reportPercentiles(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void BM_Make(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    ModelRunner& runner = ModelRunner::shared();
    std::shared_ptr<AppModel> model;
    const std::int64_t before = bench::statusKilobytes("VmRSS");
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t) {
            bench::releaseLibraryModel(model, runner.main);
            return 0;
        },
        [&](int) { model = bench::makeLibraryModel(library, runner.main, runner.runtime()); });
    reportPercentiles(state, milliseconds);
    state.counters["rss_mb"] = static_cast<double>(bench::statusKilobytes("VmRSS")) / 1024.0;
    state.counters["rss_growth_mb"] = static_cast<double>(bench::statusKilobytes("VmRSS") - before) / 1024.0;
    bench::releaseLibraryModel(model, runner.main);
}

// What the launch reads of the stores and the scanner costs without the model around it.
void BM_LaunchReads(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    ModelRunner& runner = ModelRunner::shared();
    const QueryParser parser({}, {}, {}, library.time, Calendar("UTC", "en_US"));
    const auto milliseconds = bench::timedRuns(state, [&](std::int64_t) {
        const auto recent = syncWait(library.clips->recentSummaries(200));
        const auto pinboards = syncWait(library.organization->pinboards());
        const auto tags = syncWait(library.organization->tags());
        const auto counts = syncWait(library.organization->tagCounts());
        const auto snippets = syncWait(library.snippets->snippets());
        const auto profiles = syncWait(library.profiles->profiles());
        std::vector<std::shared_ptr<const ClipSummary>> window;
        for (ClipSummary& summary : syncWait(library.clips->recentSummaries(static_cast<std::int64_t>(SubstringScanWindow::capacity))))
            window.push_back(std::make_shared<const ClipSummary>(std::move(summary)));
        const auto session = SearchSession::make(library.search, parser, AppModel::searchPageSize, SearchSession::defaultRelevanceDebounce,
                                                 library.time, runner.pool, SystemContinuousClock::shared());
        syncWait(session->primeScanner(std::move(window)));
        benchmark::DoNotOptimize(recent.size() + pinboards.size() + tags.size() + counts.size() + snippets.size() + profiles.size());
    });
    reportPercentiles(state, milliseconds);
}

void BM_FanOutPerInsert(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    ModelRunner& runner = ModelRunner::shared();
    std::shared_ptr<AppModel> model = bench::makeLibraryModel(library, runner.main, runner.runtime());
    const auto milliseconds = bench::timedRuns(
        state,
        [&](std::int64_t iteration) {
            const std::string text = "fan-out " + std::to_string(iteration) + " " + bench::libraryText(iteration);
            return syncWait(library.clips->ingest(bench::capturedText(text, iteration))).summary.id;
        },
        [&](const ClipID& inserted) {
            runner.runUntil([&] {
                const auto& window = model->scanWindow->entries();
                return !window.empty() && window.front()->id == inserted;
            });
        });
    reportPercentiles(state, milliseconds);
    bench::releaseLibraryModel(model, runner.main);
}

void BM_BurstOfIngests(benchmark::State& state)
{
    constexpr std::int64_t burst = 2'000;
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    ModelRunner& runner = ModelRunner::shared();
    std::shared_ptr<AppModel> model = bench::makeLibraryModel(library, runner.main, runner.runtime());
    std::int64_t round = 0;
    for (auto _ : state) {
        std::atomic<bool> ingested = false;
        std::optional<ClipID> last;
        std::chrono::steady_clock::time_point lastReturned;
        const auto begin = std::chrono::steady_clock::now();
        std::thread ingesting([&] {
            for (std::int64_t index = 0; index < burst; ++index) {
                const std::string text = "burst " + std::to_string(round) + " " + std::to_string(index);
                last = syncWait(library.clips->ingest(bench::capturedText(text, index))).summary.id;
            }
            lastReturned = std::chrono::steady_clock::now();
            ingested = true;
        });
        runner.runUntil([&] {
            if (!ingested)
                return false;
            const auto& window = model->scanWindow->entries();
            return !window.empty() && window.front()->id == *last;
        });
        const auto drained = std::chrono::steady_clock::now();
        ingesting.join();
        ++round;
        state.counters["drain_after_last_ms"] = std::chrono::duration<double, std::milli>(drained - lastReturned).count();
        state.counters["burst_ms"] = std::chrono::duration<double, std::milli>(drained - begin).count();
    }
    bench::releaseLibraryModel(model, runner.main);
}

BENCHMARK(BM_LaunchReads)->Arg(100'000)->Arg(1'000'000)->Iterations(20)->UseRealTime();
BENCHMARK(BM_Make)->Arg(100'000)->Arg(1'000'000)->Iterations(20)->UseRealTime();
BENCHMARK(BM_FanOutPerInsert)->Arg(100'000)->Arg(1'000'000)->Iterations(200)->UseRealTime();
BENCHMARK(BM_BurstOfIngests)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->UseRealTime();

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
