// What capture costs under a private X server, on the selection SECONDARY, set up as the end-to-end
// tests set it up (a real library with its repositories, the real privacy controller, the
// pasteboard's change notices waking the poll timer) with a classifier that answers from a table
// and the real activity monitor, whose X idle time an `xdotool mousemove` every 5 s keeps under
// 10 s, so the engine polls at its active cadence.
//
// Latency: 200 distinct xclip text copies, 300 to 700 ms apart, into an empty library and into a
// copy of the 1M-clip bench library. Each copy is timed from the owner change (seen by an XFixes
// watcher of its own) to the clip store's notice of the committed row, and from xclip's start to
// that owner change (the copier's own cost). The baseline in the same run is the same copies with
// the wake off: the cadence alone. The same copies with the user away: an activity monitor that
// reports three minutes without input, so the engine polls at its idle cadence of 3 s.
//
// Idle cost: the started engine, no copies, 60 s: the process's CPU time (getrusage) and the
// passes, at the active cadences 0.25, 0.75 and 3 s; the baseline is a loop that reads the change
// count on the same clock every 0.25 s.
//
// Bursts: copies made a few milliseconds apart, each by an xclip process of its own that owns the
// selection only until the next one takes it over (200 copies 5 ms apart, 1,000 copies 20 ms
// apart): how many of them became clips. Run it beside two busy loops on the same cores for the
// figures of a busy machine (taskset -c 12,13 sh -c 'while :; do :; done', twice).
#include "BenchSupport.h"

#include "DomainFakes/FakeClassifier.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Concurrency/ThreadPool.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/Desktop/X11SelectionWatcher.h"
#include "SystemFakes/FakeFrontmostAppTracker.h"
#include "SystemFakes/FakeSystemActivityMonitor.h"
#include "SystemFakes/FakeWindowContextProvider.h"
#include "TavloCapture/CaptureEngine.h"
#include "TavloCapture/DispatchPollScheduler.h"
#include "TavloPrivacy/PrivacyController.h"
#include "TavloPrivacy/TaskSleeper.h"
#include "TavloStorage/ClipRepository.h"
#include "TavloStorage/ClipSealer.h"
#include "TavloStorage/LedgerRepository.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TavloStorage/ProfileRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"
#include "TavloSystem/SystemActivityMonitor.h"
#include "TavloSystem/SystemPasteboard.h"
#include "TestSupport/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace tavlo {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int copiesPerRun = 200;
constexpr auto idleSpan = 60s;
const AppIdentity editor{"org.example.Editor", "Editor"};

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The process's CPU time, user and system, of every thread.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The pasteboard, counting the reads of its change count: one per pass of the poll.
class CountingPasteboard final : public PasteboardAccessing {
public:
    explicit CountingPasteboard(std::shared_ptr<SystemPasteboard> board) : board_(std::move(board)) { }

    std::int64_t countReads() const { return countReads_.load(); }

    Task<std::int64_t> changeCount() override
    {
        ++countReads_;
        return board_->changeCount();
    }
    Task<PasteboardAccessState> accessState() override { return board_->accessState(); }
    Task<std::vector<std::vector<std::string>>> declaredTypes() override { return board_->declaredTypes(); }
    Task<PasteboardSnapshot> read(ReadPolicy policy) override { return board_->read(std::move(policy)); }
    Task<PasteboardMeasurement> measure(ReadPolicy policy) override { return board_->measure(std::move(policy)); }
    Task<std::int64_t> write(PasteboardPayload payload, OwnWriteMarker marker) override
    {
        return board_->write(std::move(payload), std::move(marker));
    }
    Task<DetectedPatterns> detectedPatterns() override { return board_->detectedPatterns(); }

private:
    std::shared_ptr<SystemPasteboard> board_;
    std::atomic<std::int64_t> countReads_ = 0;
};

// Moves the pointer every 5 s, so the X server's idle time stays under 10 s.
class PointerMover {
public:
    explicit PointerMover(const testing::XvfbServer& server) : thread_([this, &server] { run(server); }) { }
    ~PointerMover()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    void run(const testing::XvfbServer& server)
    {
        std::unique_lock lock(mutex_);
        for (int move = 0; !stopping_; ++move) {
            lock.unlock();
            server.runClient({"xdotool", "mousemove", std::to_string(10 + move % 2), "10"});
            lock.lock();
            wake_.wait_for(lock, 5s, [this] { return stopping_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

// When each owner change of the selection was seen, by count.
class OwnerChangeClock {
public:
    explicit OwnerChangeClock(const std::string& displayName) : watcher_(displayName, "SECONDARY")
    {
        watcher_.setChangeObserver([this](const X11SelectionChange&, std::int64_t countAfter) {
            std::lock_guard lock(mutex_);
            seen_[countAfter] = Clock::now();
            changed_.notify_all();
        });
    }
    ~OwnerChangeClock() { watcher_.setChangeObserver({}); }

    std::int64_t count() const { return watcher_.changeCount(); }
    // When the first change after `count` was seen.
    Clock::time_point changeAfter(std::int64_t count)
    {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, 10s, [&] { return seen_.upper_bound(count) != seen_.end(); }))
            throw std::runtime_error("The copy's owner change was not seen");
        return seen_.upper_bound(count)->second;
    }

private:
    X11SelectionWatcher watcher_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::int64_t, Clock::time_point> seen_;
};

// When the clip store announced each inserted clip, by its text.
class CommitClock {
public:
    explicit CommitClock(AsyncStream<ClipChange> changes)
        : state_(std::make_shared<State>()), reading_(spawn(ThreadPool::shared(), read(std::move(changes), state_)))
    {
    }

    Clock::time_point committed(const std::string& text)
    {
        std::unique_lock lock(state_->mutex);
        if (!state_->changed.wait_for(lock, 10s, [&] { return state_->seen.contains(text); }))
            throw std::runtime_error("The copy was not stored");
        return state_->seen[text];
    }

    std::size_t count() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->seen.size();
    }
    bool holds(const std::string& text) const
    {
        std::lock_guard lock(state_->mutex);
        return state_->seen.contains(text);
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<std::string, Clock::time_point> seen;
    };

    static Task<void> read(AsyncStream<ClipChange> changes, std::shared_ptr<State> state)
    {
        while (auto change = co_await changes.next()) {
            const auto* inserted = std::get_if<ClipChange::Inserted>(&change->change);
            if (!inserted)
                continue;
            std::lock_guard lock(state->mutex);
            state->seen[inserted->summary.previewText] = Clock::now();
            state->changed.notify_all();
        }
    }

    std::shared_ptr<State> state_;
    TaskHandle reading_;
};

// A private X server, a library of `libraryClips` text clips and a capture engine over both.
struct CaptureDesk {
    CaptureDesk(std::int64_t libraryClips, bool wakes, Duration activeInterval, bool userAway = false)
    {
        if (userAway) {
            auto away = std::make_shared<testing::FakeSystemActivityMonitor>();
            away->setReadings({.idleSeconds = 180});
            activity = std::move(away);
        } else {
            activity = std::make_shared<SystemActivityMonitor>(SystemActivityMonitor::Sources{.displayName = server.displayName()});
        }
        std::filesystem::create_directories(scratch.path() / "Blobs");
        if (libraryClips > 0)
            bench::copyLibrary(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, libraryClips), scratch.path() / "Tavlo.sqlite");
        database = TavloDatabase::open(scratch.path() / "Tavlo.sqlite", false);
        clips = std::make_shared<ClipRepository>(database, BlobStore(scratch.path() / "Blobs"), *time,
                                                 std::make_shared<ClipSealer>(std::make_shared<bench::MemoryKeyStore>()));
        ledger = std::make_shared<LedgerRepository>(database);
        profiles = std::make_shared<ProfileRepository>(database, *time);
        frontmost->activate(RunningAppHandle{101, editor});
        privacy = PrivacyController::make(
            PrivacyController::Services{
                .store = clips,
                .maintenance = std::make_shared<MaintenanceRepository>(database, BlobStore(scratch.path() / "Blobs"), *time),
                .ledger = ledger,
                .profiles = profiles,
                .frontmost = frontmost,
                .retention = [] { return ready(RetentionPolicy{}); },
                .time = time,
                .thumbnails = nullptr,
                .ledgerRetention = [] { return ready(std::optional<Duration>()); },
                .sleeper = std::make_shared<TaskSleeper>(sleepClock),
            },
            ThreadPool::shared());
        if (wakes) {
            board->setChangeObserver([weak = std::weak_ptr<DispatchPollScheduler>(scheduler)] {
                if (const std::shared_ptr<DispatchPollScheduler> alive = weak.lock())
                    alive->wake();
            });
        }
        CaptureConfiguration configuration(PollCadence::default_, ReadPolicy{10 << 20, 50 << 20, {}, Duration::seconds(2)}, true, true,
                                           true, Duration::zero(), false, false);
        configuration.cadence.active = activeInterval;
        engine = CaptureEngine::make(
            CaptureEngine::Services{
                .pasteboard = pasteboard,
                .frontmost = frontmost,
                .windowContext = std::make_shared<testing::FakeWindowContextProvider>(),
                .activity = activity,
                .classifier = std::make_shared<testing::FakeClassifier>(),
                .store = clips,
                .policy = privacy,
                .ledger = ledger,
                .ownWrites = std::make_shared<OwnWriteRegistry>(),
                .time = time,
                .profiles = profiles,
            },
            std::move(configuration), ThreadPool::shared(), CaptureEngine::Options{.scheduler = scheduler});
        syncWait(engine->start());
    }

    ~CaptureDesk()
    {
        syncWait(engine->stop());
        board->setChangeObserver({});
    }

    template <typename T> static Task<T> ready(T value) { co_return value; }

    bench::ScratchFolder scratch{"capture"};
    testing::XvfbServer server;
    PointerMover pointer{server};
    std::shared_ptr<const SystemTimeSource> time = std::make_shared<SystemTimeSource>();
    VirtualClock sleepClock;
    std::shared_ptr<TavloDatabase> database;
    std::shared_ptr<ClipRepository> clips;
    std::shared_ptr<LedgerRepository> ledger;
    std::shared_ptr<ProfileRepository> profiles;
    std::shared_ptr<testing::FakeFrontmostAppTracker> frontmost = std::make_shared<testing::FakeFrontmostAppTracker>();
    std::shared_ptr<PrivacyController> privacy;
    std::shared_ptr<SystemPasteboard> board = std::make_shared<SystemPasteboard>("SECONDARY", server.displayName());
    std::shared_ptr<CountingPasteboard> pasteboard = std::make_shared<CountingPasteboard>(board);
    std::shared_ptr<DispatchPollScheduler> scheduler = std::make_shared<DispatchPollScheduler>();
    std::shared_ptr<SystemActivityMonitoring> activity;
    std::shared_ptr<CaptureEngine> engine;
};

void reportPercentiles(benchmark::State& state, const std::string& prefix, std::vector<double> milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters[prefix + "p50_ms"] = bench::percentile(milliseconds, 0.50);
    state.counters[prefix + "p95_ms"] = bench::percentile(milliseconds, 0.95);
    state.counters[prefix + "p99_ms"] = bench::percentile(milliseconds, 0.99);
    state.counters[prefix + "max_ms"] = milliseconds.back();
}

// Arguments: clips in the library, whether the pasteboard's notices wake the poll, whether the
// user is away (the idle cadence).
void BM_CopyToCommittedRow(benchmark::State& state)
{
    CaptureDesk desk(state.range(0), state.range(1) != 0, PollCadence::default_.active, state.range(2) != 0);
    OwnerChangeClock ownerChanges(desk.server.displayName());
    CommitClock commits(desk.clips->changes());
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> pause(300, 700);

    std::vector<double> toRow;
    std::vector<double> copier;
    for (auto _ : state) {
        for (int copy = 0; copy < copiesPerRun; ++copy) {
            const std::string text = "benchmark copy " + std::to_string(copy) + " of " + std::to_string(random());
            const std::int64_t before = ownerChanges.count();
            const Clock::time_point started = Clock::now();
            if (desk.server.runClient({"xclip", "-selection", "secondary", "-i"}, text).exitCode != 0)
                throw std::runtime_error("xclip failed");
            const Clock::time_point changed = ownerChanges.changeAfter(before);
            const Clock::time_point committed = commits.committed(text);
            copier.push_back(millisecondsBetween(started, changed));
            toRow.push_back(millisecondsBetween(changed, committed));
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        }
    }
    reportPercentiles(state, "", toRow);
    reportPercentiles(state, "xclip_", copier);
}
BENCHMARK(BM_CopyToCommittedRow)
    ->ArgNames({"clips", "wake", "away"})
    ->Args({0, 1, 0})
    ->Args({0, 1, 1})
    ->Args({0, 0, 0})
    ->Args({1'000'000, 1, 0})
    ->Args({1'000'000, 1, 1})
    ->Args({1'000'000, 0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Arguments: the copies of the burst and the milliseconds between them.
void BM_BurstOfCopies(benchmark::State& state)
{
    CaptureDesk desk(0, true, PollCadence::default_.active);
    CommitClock commits(desk.clips->changes());
    const auto copies = static_cast<int>(state.range(0));
    const auto apart = std::chrono::milliseconds(state.range(1));
    std::vector<std::string> texts;
    std::vector<std::filesystem::path> files;
    for (int copy = 0; copy < copies; ++copy) {
        texts.push_back("burst copy " + std::to_string(copy) + " of " + std::to_string(copies));
        files.push_back(desk.scratch.path() / ("copy-" + std::to_string(copy) + ".txt"));
        std::ofstream(files.back()) << texts.back();
    }
    const std::string display = "DISPLAY=" + desk.server.displayName();
    char* environment[] = {const_cast<char*>(display.c_str()), nullptr};
    double kept = 0;
    for (auto _ : state) {
        std::vector<pid_t> copiers;
        Clock::time_point next = Clock::now();
        for (const std::filesystem::path& file : files) {
            std::this_thread::sleep_until(next);
            next += apart;
            const std::string path = file.string();
            char* arguments[] = {const_cast<char*>("xclip"), const_cast<char*>("-selection"), const_cast<char*>("secondary"),
                                 const_cast<char*>("-i"),    const_cast<char*>(path.c_str()), nullptr};
            pid_t copier = 0;
            if (::posix_spawnp(&copier, "xclip", nullptr, nullptr, arguments, environment) != 0)
                throw std::runtime_error("xclip could not be started");
            copiers.push_back(copier);
        }
        for (const pid_t copier : copiers)
            ::waitpid(copier, nullptr, 0);
        // Kept is what the clip store announced once the burst has been quiet for two seconds.
        for (std::size_t seen = commits.count();; seen = commits.count()) {
            std::this_thread::sleep_for(2s);
            if (commits.count() == seen)
                break;
        }
        kept = 0;
        for (const std::string& text : texts)
            kept += commits.holds(text) ? 1 : 0;
    }
    state.counters["copies"] = copies;
    state.counters["kept"] = kept;
}
BENCHMARK(BM_BurstOfCopies)->ArgNames({"copies", "apart_ms"})->Args({200, 5})->Args({1000, 20})->Iterations(1)->Unit(benchmark::kSecond);

void reportIdleCost(benchmark::State& state, double cpu, std::int64_t passes)
{
    const double minutes = std::chrono::duration<double>(idleSpan).count() / 60;
    state.counters["cpu_ms_per_min"] = cpu * 1000 / minutes;
    state.counters["core_percent"] = cpu / std::chrono::duration<double>(idleSpan).count() * 100;
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["cpu_us_per_pass"] = passes > 0 ? cpu * 1e6 / static_cast<double>(passes) : 0;
}

// Argument: the active interval in milliseconds.
void BM_IdleEngine(benchmark::State& state)
{
    CaptureDesk desk(0, true, Duration::milliseconds(state.range(0)));
    for (auto _ : state) {
        const std::int64_t passesBefore = desk.pasteboard->countReads();
        const double cpuBefore = cpuSeconds();
        std::this_thread::sleep_for(idleSpan);
        reportIdleCost(state, cpuSeconds() - cpuBefore, desk.pasteboard->countReads() - passesBefore);
    }
}
BENCHMARK(BM_IdleEngine)->ArgName("interval_ms")->Arg(250)->Arg(750)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_IdleBaselineCountLoop(benchmark::State& state)
{
    CaptureDesk desk(0, true, PollCadence::default_.active);
    syncWait(desk.engine->stop());
    for (auto _ : state) {
        const std::int64_t passesBefore = desk.pasteboard->countReads();
        const double cpuBefore = cpuSeconds();
        const Clock::time_point end = Clock::now() + idleSpan;
        for (Clock::time_point tick = Clock::now() + 250ms; tick < end; tick += 250ms) {
            std::this_thread::sleep_until(tick);
            syncWait(desk.pasteboard->changeCount());
        }
        std::this_thread::sleep_until(end);
        reportIdleCost(state, cpuSeconds() - cpuBefore, desk.pasteboard->countReads() - passesBefore);
    }
}
BENCHMARK(BM_IdleBaselineCountLoop)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
