// Clip actions through the panel model's dispatcher on copies of the text libraries of 100,000 and
// 1,000,000 clips, with a page of 60 selected rows; pasting and transforms are the test fakes, so
// the figures hold the model's and the repository's share of an action, not the keystroke's.
//
// Each operation is timed call by call; p50 and p95 are reported. The baselines, measured in the
// same run, make the same repository calls directly: one snapshot for a paste, 60 snapshots for a
// copy, 60 pin mutations for a pin. Deleting only hides the rows until the panel closes, so its
// baseline is the hiding's bare cost: inserting 60 identifiers into a set.
#include "BenchSupport.h"

#include "DomainFakes/FakePasteService.h"
#include "DomainFakes/FakeSearchSession.h"
#include "DomainFakes/FakeTransforming.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/SystemContinuousClock.h"
#include "Platform/Text/Calendar.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <unordered_set>

namespace tavlo {
namespace {

// Also the modulus that turns an iteration number into an index into pageIDs, so the single-row
// benchmarks rely on the library holding at least this many clips.
constexpr std::int64_t pageSize = 60;

// Returns the same instant on every call, so nothing that reads this clock varies between runs.
struct FixedTime final : TimeSource {
    Timestamp now() const override { return Timestamp(1'800'000'000'000); }
};

// A private copy of the text library: pinning writes, and the shared cache must stay as built.
struct OpenLibrary {
    explicit OpenLibrary(std::int64_t count) : scratch("panel-action")
    {
        const std::filesystem::path copy = scratch.path() / "library.sqlite";
        bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, count), copy);
        database = TavloDatabase::open(copy, false);
        clips = std::make_shared<ClipRepository>(database, BlobStore(scratch.path() / "Blobs"), *time, nullptr);
        // Read once, so every benchmark on this copy works on the same rows in the same order,
        // whatever earlier actions have written since.
        page = syncWait(clips->recentSummaries(pageSize));
        for (const ClipSummary& row : page)
            pageIDs.push_back(row.id);
    }

    // Builds the copy for a count on the first call and keeps it until the process exits, so
    // benchmarks with the same count share one database and see each other's writes. There is no
    // lock around the map: call it from one thread.
    static OpenLibrary& of(std::int64_t count)
    {
        static std::map<std::int64_t, std::unique_ptr<OpenLibrary>> libraries;
        // Taken by reference so that the assignment below fills the map's own slot. Should the
        // constructor throw, the slot stays null and the next call tries again.
        std::unique_ptr<OpenLibrary>& library = libraries[count];
        if (!library)
            library = std::make_unique<OpenLibrary>(count);
        return *library;
    }

    // Declared first and so destroyed last, after the members that use files in the folder have
    // been released.
    bench::ScratchFolder scratch;
    std::shared_ptr<const TimeSource> time = std::make_shared<FixedTime>();
    std::shared_ptr<TavloDatabase> database;
    std::shared_ptr<ClipRepository> clips;
    std::vector<ClipSummary> page;
    std::vector<ClipID> pageIDs;
};

// A visible panel over the library's newest page, every row selected.
struct Panel {
    explicit Panel(OpenLibrary& library)
    {
        PanelServices services{
            .clips = library.clips,
            .session = std::make_shared<testing::FakeSearchSession>(),
            .parser = QueryParser({}, {}, {}, library.time, Calendar("UTC", "en_US")),
            .paste = paste,
            .transforms = std::make_shared<testing::FakeTransforming>(),
            .time = library.time,
        };
        // Together with setKeepOpen below, this lets one panel serve all iterations instead of
        // closing after the first paste.
        preferences->closePanelAfterPaste.set(false);
        model = PanelModel::make(std::move(services), preferences, library.page, AppIdentity{"org.example.Editor", "Editor"}, main,
                                 SystemContinuousClock::shared());
        model->setKeepOpen(true);
        model->phase.set(PanelModel::Phase::visible);
        model->selectAll();
        // Runs what the set-up queued on the executor, so that the first timed action does not pay
        // for it.
        main.runUntilIdle();
    }

    ~Panel()
    {
        // The model goes while the executor and the fakes still exist; the run after it finishes
        // whatever the release left queued.
        model.reset();
        main.runUntilIdle();
    }

    // Starts the action as a detached task and pumps the executor on this thread until storeResult
    // has written the result. One pass may not be enough, as the queue can run empty while the
    // action waits for work done elsewhere. The loop spins without sleeping, so no wake-up delay
    // enters the figures.
    ActionResult perform(ClipAction action, std::vector<ClipID> clips)
    {
        std::optional<ActionResult> result;
        spawnDetached(main, storeResult(model->perform(std::move(action), std::move(clips)), &result));
        while (!result)
            main.runUntilIdle();
        return *result;
    }

    void undo()
    {
        bool done = false;
        spawnDetached(main, markDone(model->undo(), &done));
        while (!done)
            main.runUntilIdle();
    }

    // A static coroutine taking its arguments by value, so the task lives in the coroutine's own
    // frame. Only `out` points outside it, at a local of perform, which does not return before the
    // value is there.
    static Task<void> storeResult(Task<ActionResult> task, std::optional<ActionResult>* out)
    {
        ActionResult result = co_await std::move(task);
        *out = std::move(result);
    }

    static Task<void> markDone(Task<void> task, bool* done)
    {
        co_await std::move(task);
        *done = true;
    }

    // Precedes the model, which is built on it, and therefore outlives it.
    ManualExecutor main;
    std::shared_ptr<testing::FakePasteService> paste = std::make_shared<testing::FakePasteService>();
    std::shared_ptr<Preferences> preferences = Preferences::inMemory();
    std::shared_ptr<PanelModel> model;
};

void report(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters["p95_ms"] = bench::percentile(milliseconds, 0.95);
}

void BM_PasteOne(benchmark::State& state)
{
    // Fetched before timing starts: the first benchmark of a count copies and opens the library
    // here.
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    Panel panel(library);
    report(state, bench::timedRuns(state, [&](std::int64_t iteration) {
               // Steps through the page: iteration 0 takes the first row, 59 the last, and 60
               // would start over.
               const std::vector<ClipID> one{library.pageIDs[static_cast<std::size_t>(iteration % pageSize)]};
               benchmark::DoNotOptimize(panel.perform(ClipAction::paste(), one));
           }));
}

void BM_BarePasteOne(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    report(state, bench::timedRuns(state, [&](std::int64_t iteration) {
               // Picks rows by the same rule as BM_PasteOne, so the two figures compare like with
               // like.
               benchmark::DoNotOptimize(syncWait(library.clips->snapshot(library.pageIDs[static_cast<std::size_t>(iteration % pageSize)])));
           }));
}

void BM_DeletePage(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    Panel panel(library);
    report(state,
           bench::timedRuns(
               state,
               [&](std::int64_t iteration) {
                   // The first callable prepares each deletion by bringing back the rows the
                   // previous one hid. Iteration 0 has nothing to undo, so 60 deletions need 59
                   // undos.
                   if (iteration > 0)
                       panel.undo();
                   return iteration;
               },
               [&](std::int64_t) {
                   benchmark::DoNotOptimize(panel.perform(ClipAction::simple(ClipAction::Simple::delete_), library.pageIDs));
               }));
}

void BM_BareHidePage(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               // Built and destroyed inside the timed call, so the set's allocations count too.
               std::unordered_set<ClipID> hidden(library.pageIDs.begin(), library.pageIDs.end());
               benchmark::DoNotOptimize(hidden);
           }));
}

void BM_CopyPage(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    Panel panel(library);
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               // perform takes the identifiers by value, so copying the 60 of them is part of the
               // measured action.
               benchmark::DoNotOptimize(panel.perform(ClipAction::simple(ClipAction::Simple::copy), library.pageIDs));
           }));
}

void BM_BareSnapshotPage(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               // Waits for each snapshot before asking for the next, so the time is the sum of 60
               // separate reads.
               for (const ClipID& clip : library.pageIDs)
                   benchmark::DoNotOptimize(syncWait(library.clips->snapshot(clip)));
           }));
}

// Pinning the page and undoing it, one pair per iteration.
void BM_PinPageAndUndo(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    Panel panel(library);
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               benchmark::DoNotOptimize(panel.perform(ClipAction::simple(ClipAction::Simple::pin), library.pageIDs));
               // Timed with the pin, and needed before the next iteration, which would otherwise
               // pin rows that are already pinned.
               panel.undo();
           }));
}

void BM_BarePinPageAndUnpin(benchmark::State& state)
{
    OpenLibrary& library = OpenLibrary::of(state.range(0));
    report(state, bench::timedRuns(state, [&](std::int64_t) {
               // Pins all rows, then unpins them: 2 × 60 = 120 mutations per iteration, the
               // counterpart of a pin and its undo. Ending on false leaves the shared copy
               // unpinned for later runs.
               for (const bool pinned : {true, false}) {
                   for (const ClipID& clip : library.pageIDs)
                       benchmark::DoNotOptimize(syncWait(library.clips->apply(ClipMutation{ClipMutation::SetPinned{pinned}}, clip)));
               }
           }));
}

// Registers a run for each library size. The iteration count is fixed at 60, one per row of the
// page, and wall-clock time is used because CPU time would miss waits on other threads.
#define PANEL_ACTION_BENCHMARK(name) BENCHMARK(name)->Arg(100'000)->Arg(1'000'000)->Iterations(60)->UseRealTime()
PANEL_ACTION_BENCHMARK(BM_PasteOne);
PANEL_ACTION_BENCHMARK(BM_BarePasteOne);
PANEL_ACTION_BENCHMARK(BM_DeletePage);
PANEL_ACTION_BENCHMARK(BM_BareHidePage);
PANEL_ACTION_BENCHMARK(BM_CopyPage);
PANEL_ACTION_BENCHMARK(BM_BareSnapshotPage);
PANEL_ACTION_BENCHMARK(BM_PinPageAndUndo);
PANEL_ACTION_BENCHMARK(BM_BarePinPageAndUnpin);

} // namespace
} // namespace tavlo

// Stands outside the namespaces because it defines the program's main function.
BENCHMARK_MAIN();
