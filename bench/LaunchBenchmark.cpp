// How long tavlo-app takes from process start to running, per launch phase, how much memory it
// holds then, and how long it takes from SIGTERM to its exit: isolated runs under a private Xvfb
// and session bus, with an empty library and with a copy of the 1M-clip text library at the
// current schema. Baselines in the same run: a bare Qt program that shows one window. The phases
// come from the "launch.txt" each isolated run writes; the resident memory (VmRSS, split into
// RssAnon and RssFile, in MiB) is read from the process once it runs.
//
// The retention sweep that every start runs, with a 30-day age limit, over the 1M-clip library:
// the sweep as the application makes it, and as baseline the same sweep on a copy without the
// index of last uses, which must read every clip.
#include "BenchSupport.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "AppSession/AppProcess.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloStorage/BlobStore.h"
#include "TavloStorage/FirstRow.h"
#include "TavloStorage/MaintenanceRepository.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/TimeSource.h"
#include "TestSupport/DBusSession.h"
#include "TestSupport/FolderWatch.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace tavlo {
namespace {

namespace fs = std::filesystem;
using testing::AppProcess;

// One X server and bus for every run of the program.
struct Session {
    testing::XvfbServer server;
    testing::DBusSession bus;
    testing::TemporaryDirectory home;

    AppProcess::Environment environment() const
    {
        AppProcess::Environment variables{
            {"HOME", home.path()},
            {"XDG_CONFIG_HOME", home / "config"},
            {"XDG_DATA_HOME", home / "data"},
            {"XDG_CACHE_HOME", home / "cache"},
            {"XDG_RUNTIME_DIR", home / "runtime"},
            {"TMPDIR", home / "runtime"},
            {"DISPLAY", server.displayName()},
            {"DBUS_SESSION_BUS_ADDRESS", bus.address()},
            {"LANG", "C.UTF-8"},
        };
        return variables;
    }

    static Session& shared()
    {
        static Session session;
        fs::create_directories(session.home / "runtime");
        fs::permissions(session.home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        return session;
    }
};

// RssAnon, RssFile and VmRSS of a running process, in kilobytes.
std::map<std::string, double> residentKilobytes(pid_t pid)
{
    std::map<std::string, double> sizes;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        for (const char* field : {"VmRSS", "RssAnon", "RssFile"}) {
            const std::string prefix = std::string(field) + ":";
            if (line.rfind(prefix, 0) == 0)
                sizes[field] = std::stod(line.substr(prefix.size()));
        }
    }
    return sizes;
}

// "launch to running: 412 ms after process start (main 180, services 236, ...)" as name to ms.
std::map<std::string, double> launchMarks(const fs::path& file)
{
    std::ifstream input(file);
    std::string text;
    std::getline(input, text);
    std::map<std::string, double> marks;
    const auto open = text.find('(');
    marks["total"] = std::stod(text.substr(std::string("launch to running: ").size()));
    std::istringstream list(text.substr(open + 1, text.size() - open - 2));
    for (std::string mark; std::getline(list, mark, ',');) {
        std::istringstream parts(mark);
        std::string name;
        double milliseconds = 0;
        parts >> name >> milliseconds;
        marks[name] = milliseconds;
    }
    return marks;
}

// Copies the library and writes it to disk before the run: otherwise the run's first flush of the
// file (the checkpoint as the library closes at quit) writes the whole fresh copy, and the quit
// time measures the disk instead of Tavlo.
void copyToDisk(const fs::path& from, const fs::path& to)
{
    bench::copyLibrary(from, to);
    const int file = ::open(to.c_str(), O_RDONLY);
    if (file >= 0) {
        ::fsync(file);
        ::close(file);
    }
}

void addMemory(benchmark::State& state, const std::map<std::string, double>& kilobytes)
{
    for (const auto& [field, size] : kilobytes)
        state.counters[field + "_MiB"] = size / 1024.0;
}

void launch(benchmark::State& state, std::int64_t clips)
{
    Session& session = Session::shared();
    const testing::TemporaryDirectory current;
    const fs::path library =
        clips > 0 ? bench::currentSchemaCopy(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, clips), current.path()) : fs::path();
    std::map<std::string, double> sums;
    std::map<std::string, double> memory;
    double quitMilliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory data;
        fs::create_directories(data / "Support");
        if (clips > 0)
            copyToDisk(library, data / "Support" / "Tavlo.sqlite");
        state.ResumeTiming();

        AppProcess app(TAVLO_APP_PROGRAM, {"--data-dir", data.path().string(), "--skip-onboarding"}, session.environment(),
                       session.home.path());
        if (!testing::waitInFolder(data.path(), [&] { return fs::exists(data / "launch.txt"); })) {
            state.SkipWithError("tavlo-app did not report its launch");
            return;
        }
        state.PauseTiming();
        memory = residentKilobytes(app.pid());
        for (const auto& [name, milliseconds] : launchMarks(data / "launch.txt"))
            sums[name] += milliseconds;
        const auto quitBegins = std::chrono::steady_clock::now();
        app.signal(SIGTERM);
        if (app.waitForExit() != 0) {
            state.SkipWithError("tavlo-app did not quit cleanly");
            return;
        }
        quitMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - quitBegins).count();
        state.ResumeTiming();
    }
    for (const auto& [name, total] : sums)
        state.counters[name + "_ms"] = total / static_cast<double>(state.iterations());
    state.counters["quit_ms"] = quitMilliseconds / static_cast<double>(state.iterations());
    addMemory(state, memory);
}

void BM_BareQtWindow(benchmark::State& state)
{
    Session& session = Session::shared();
    std::map<std::string, double> memory;
    for (auto _ : state) {
        testing::TemporaryDirectory folder;
        const fs::path marker = folder / "shown";
        AppProcess window(TAVLO_BASELINE_PROGRAM, {marker.string()}, session.environment(), folder.path());
        if (!testing::waitInFolder(folder.path(), [&] { return fs::exists(marker); })) {
            state.SkipWithError("the baseline window did not show");
            return;
        }
        state.PauseTiming();
        memory = residentKilobytes(window.pid());
        window.signal(SIGTERM);
        window.waitForExit();
        state.ResumeTiming();
    }
    addMemory(state, memory);
}

void BM_LaunchEmptyLibrary(benchmark::State& state)
{
    launch(state, 0);
}

void BM_LaunchMillionClipLibrary(benchmark::State& state)
{
    launch(state, 1'000'000);
}

// The sweep over a copy of the 1M-clip library, at a time when no clip is older than 30 days yet:
// what every start pays. `withoutIndex` drops the index of last uses first.
void retentionSweep(benchmark::State& state, bool withoutIndex)
{
    const testing::TemporaryDirectory folder;
    const fs::path copy = bench::currentSchemaCopy(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, 1'000'000), folder.path());
    const auto database = TavloDatabase::open(copy, false);
    if (withoutIndex) {
        database->writer().blockingWriteWithoutTransaction(
            [](Connection& connection) { connection.execute("DROP INDEX IF EXISTS clip_last_used"); });
    }
    const std::int64_t oldest = database->writer().blockingRead(
        [](Connection& connection) { return firstInt64(connection, "SELECT min(last_used_at) FROM clip").value_or(0); });
    const SystemTimeSource time;
    MaintenanceRepository maintenance(database, BlobStore(folder / "Blobs"), time);
    RetentionPolicy policy;
    policy.maxAge = Duration::seconds(30 * 86'400);
    const Timestamp now(oldest + 30LL * 86'400'000 - 1);
    const std::vector<double> runs = bench::timedRuns(state, [&](std::int64_t) {
        if (!syncWait(maintenance.expire(now, policy)).empty())
            state.SkipWithError("the sweep deleted clips that were not due");
    });
    state.counters["median_ms"] = bench::percentile(runs, 0.5);
}

void BM_RetentionSweepThirtyDays(benchmark::State& state)
{
    retentionSweep(state, false);
}

void BM_BaselineRetentionSweepWithoutIndex(benchmark::State& state)
{
    retentionSweep(state, true);
}

BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchEmptyLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchMillionClipLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineRetentionSweepWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RetentionSweepThirtyDays)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
