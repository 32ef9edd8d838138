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
//
// What a launch after a crash and the work no user waits for cost, over copies of the 1M and 5M
// text libraries:
// - BM_LaunchAfterKill: the application started on the library, killed with SIGKILL once it runs,
//   and started again: from that second spawn to the first answer of `tavlo ping` (polled every
//   2 ms, the call's own time not subtracted), and to its own "running" mark.
// - BM_QuitWithBackgroundWork: a launch after an unclean run (the integrity check due) on a
//   library with a backlog of expired clips (1 % sensitive and sealed, older than their five minutes:
//   deletions, the full-text index's merge and the relevance sidecar's rewrite follow), quit with
//   SIGTERM at moments 1 to 13 s after it runs: the time to its exit, and how many quits were not
//   clean (status 0 and "Tavlo quit cleanly", which a shutdown past its 3 s limit never says).
// - BM_FirstMinutesCPU: the processor time of the whole process over the first five minutes after
//   a clean launch, without and with that backlog; BM_HistoryAfterLaunch: `tavlo history --limit
//   1` back to back for the first 20 s after the same launches, each call timed from spawn to exit.
// TAVLO_BENCH_APP and TAVLO_BENCH_TOOL name other builds of the two programs, for before-and-after
// runs with one benchmark binary. Run pinned to two cores (taskset -c 12,13).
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
#include "TestSupport/RunProcess.h"
#include "TestSupport/TemporaryDirectory.h"
#include "TestSupport/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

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

std::string programOf(const char* variable, const char* built)
{
    const char* chosen = std::getenv(variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : built;
}

std::string appProgram()
{
    return programOf("TAVLO_BENCH_APP", TAVLO_APP_PROGRAM);
}

std::string toolProgram()
{
    return programOf("TAVLO_BENCH_TOOL", TAVLO_TOOL_PATH);
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The tool against the isolated run in `data`, as a user's script calls it.
testing::ProcessResult runTool(const fs::path& data, const std::vector<std::string>& arguments)
{
    std::vector<std::string> command{toolProgram(), "--data-dir", data.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const AppProcess::Environment variables = Session::shared().environment();
    testing::ProcessOptions options;
    options.environment.assign(variables.begin(), variables.end());
    options.limit = std::chrono::seconds(30);
    return testing::runProcess(command, options);
}

// The processor time of a process and all its threads so far, in seconds.
double processorSeconds(pid_t pid)
{
    std::ifstream input("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // The fields after the command's name in parentheses, which may hold spaces.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14 || index == 15)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A data folder holding a copy of the text library of `clips` clips, with a backlog of expired
// clips when asked: every hundredth clip sensitive and last used long before the five minutes
// that sensitive clips are kept, as after an import or a long time away.
struct PreparedLibrary {
    PreparedLibrary(std::int64_t clips, bool backlog)
    {
        const fs::path source = bench::currentSchemaCopy(bench::textLibrary(TAVLO_BENCH_CACHE_DIR, clips), current.path());
        if (backlog) {
            const bench::FillingLibrary database(source);
            // Sealed, as sensitive clips are from their capture on: the launch has nothing to seal.
            database->writer().blockingWrite([](Connection& connection) {
                connection.execute("UPDATE clip SET sensitivity = 1, preview_text = '', hash_is_keyed = 1 WHERE id % 100 = 0");
                connection.execute("UPDATE representation SET is_sealed = 1 WHERE clip_id % 100 = 0");
            });
        }
        library = source;
    }

    // A fresh data folder with the library on disk.
    void fill(const fs::path& data) const
    {
        fs::create_directories(data / "Support");
        copyToDisk(library, data / "Support" / "Tavlo.sqlite");
    }

    testing::TemporaryDirectory current;
    fs::path library;
};

std::unique_ptr<AppProcess> startApp(const fs::path& data)
{
    return std::make_unique<AppProcess>(appProgram(), std::vector<std::string>{"--data-dir", data.string(), "--skip-onboarding"},
                                        Session::shared().environment(), Session::shared().home.path());
}

bool waitForLaunch(const fs::path& data, std::chrono::seconds limit = std::chrono::seconds(600))
{
    return testing::waitInFolder(
        data, [&] { return fs::exists(data / "launch.txt"); }, limit);
}

// Quits the application and checks that it ended cleanly; the time from SIGTERM to its exit.
std::optional<double> quitCleanly(benchmark::State& state, AppProcess& app)
{
    const auto quitBegins = Clock::now();
    app.signal(SIGTERM);
    const std::optional<int> status = app.waitForExit(std::chrono::seconds(120));
    const double milliseconds = millisecondsSince(quitBegins);
    const std::string output = app.errorOutput();
    if (status != 0 || output.find("Tavlo quit cleanly") == std::string::npos) {
        const std::string said = "tavlo-app did not quit cleanly (status " + (status ? std::to_string(*status) : std::string("none"))
            + "): " + output.substr(output.size() > 600 ? output.size() - 600 : 0);
        state.SkipWithError(said.c_str());
        return std::nullopt;
    }
    return milliseconds;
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

        AppProcess app(appProgram(), {"--data-dir", data.path().string(), "--skip-onboarding"}, session.environment(), session.home.path());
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

void BM_LaunchAfterKill(benchmark::State& state)
{
    const PreparedLibrary prepared(state.range(0), false);
    std::vector<double> answers;
    std::vector<double> running;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory data;
        prepared.fill(data.path());
        {
            const auto first = startApp(data.path());
            if (!waitForLaunch(data.path())) {
                state.SkipWithError("tavlo-app did not launch before it was killed");
                return;
            }
            first->signal(SIGKILL);
            first->waitForExit();
        }
        fs::remove(data / "launch.txt");
        state.ResumeTiming();

        const auto started = Clock::now();
        const auto app = startApp(data.path());
        while (runTool(data.path(), {"ping"}).exitCode != 0) {
            if (millisecondsSince(started) > 600'000) {
                state.SkipWithError("tavlo-app did not answer within ten minutes of a launch after a kill");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        answers.push_back(millisecondsSince(started));
        state.PauseTiming();
        if (!waitForLaunch(data.path())) {
            state.SkipWithError("tavlo-app did not report its launch");
            return;
        }
        running.push_back(launchMarks(data / "launch.txt")["total"]);
        if (!quitCleanly(state, *app))
            return;
        state.ResumeTiming();
    }
    std::sort(answers.begin(), answers.end());
    std::sort(running.begin(), running.end());
    state.counters["first_answer_median_ms"] = bench::percentile(answers, 0.5);
    state.counters["first_answer_max_ms"] = answers.back();
    state.counters["running_median_ms"] = bench::percentile(running, 0.5);
}

void BM_QuitWithBackgroundWork(benchmark::State& state)
{
    const PreparedLibrary prepared(state.range(0), true);
    std::vector<double> quits;
    std::int64_t iteration = 0;
    std::int64_t unclean = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory data;
        prepared.fill(data.path());
        std::ofstream(data / "Support" / ".running"); // the marker an unclean run leaves
        const auto app = startApp(data.path());
        if (!waitForLaunch(data.path())) {
            state.SkipWithError("tavlo-app did not launch");
            return;
        }
        // Moments spread over the deletions, the merge, the sidecar's rewrite and the check.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 + 3000 * (iteration++ % 5)));
        const auto quitBegins = Clock::now();
        app->signal(SIGTERM);
        const std::optional<int> status = app->waitForExit(std::chrono::seconds(120));
        quits.push_back(millisecondsSince(quitBegins));
        // A quit past its limit ends the process all the same, and the next launch is unclean.
        const std::string output = app->errorOutput();
        if (status != 0 || output.find("Tavlo quit cleanly") == std::string::npos)
            ++unclean;
        state.ResumeTiming();
    }
    std::sort(quits.begin(), quits.end());
    state.counters["quit_median_ms"] = bench::percentile(quits, 0.5);
    state.counters["quit_max_ms"] = quits.back();
    state.counters["unclean_quits"] = static_cast<double>(unclean);
}

void BM_FirstMinutesCPU(benchmark::State& state)
{
    const PreparedLibrary prepared(1'000'000, state.range(0) != 0);
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory data;
        prepared.fill(data.path());
        const auto app = startApp(data.path());
        if (!waitForLaunch(data.path())) {
            state.SkipWithError("tavlo-app did not launch");
            return;
        }
        state.ResumeTiming();
        // From the process's start: the launch's own processor time is part of the five minutes.
        std::this_thread::sleep_for(std::chrono::minutes(5)
                                    - std::chrono::milliseconds(static_cast<long>(launchMarks(data / "launch.txt")["total"])));
        seconds.push_back(processorSeconds(app->pid()));
        state.PauseTiming();
        if (!quitCleanly(state, *app))
            return;
        state.ResumeTiming();
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["cpu_median_s"] = bench::percentile(seconds, 0.5);
    state.counters["cpu_max_s"] = seconds.back();
}

void BM_HistoryAfterLaunch(benchmark::State& state)
{
    const PreparedLibrary prepared(1'000'000, state.range(0) != 0);
    std::vector<double> calls;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryDirectory data;
        prepared.fill(data.path());
        const auto app = startApp(data.path());
        if (!waitForLaunch(data.path())) {
            state.SkipWithError("tavlo-app did not launch");
            return;
        }
        state.ResumeTiming();
        for (const auto window = Clock::now(); Clock::now() - window < std::chrono::seconds(20);) {
            const auto call = Clock::now();
            if (runTool(data.path(), {"history", "--limit", "1"}).exitCode != 0) {
                state.SkipWithError("tavlo history failed");
                return;
            }
            calls.push_back(millisecondsSince(call));
        }
        state.PauseTiming();
        if (!quitCleanly(state, *app))
            return;
        state.ResumeTiming();
    }
    std::sort(calls.begin(), calls.end());
    state.counters["calls"] = static_cast<double>(calls.size());
    state.counters["p50_ms"] = bench::percentile(calls, 0.5);
    state.counters["p95_ms"] = bench::percentile(calls, 0.95);
}

BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchEmptyLibrary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchMillionClipLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BaselineRetentionSweepWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RetentionSweepThirtyDays)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LaunchAfterKill)->ArgName("clips")->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QuitWithBackgroundWork)->ArgName("clips")->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FirstMinutesCPU)->ArgName("backlog")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_HistoryAfterLaunch)->ArgName("backlog")->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace tavlo

BENCHMARK_MAIN();
