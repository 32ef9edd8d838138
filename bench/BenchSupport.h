// What the benchmark programs share: a scratch folder per run, and large libraries built quickly
// from text clips stored the way ingest stores them and cached between runs.
#pragma once

#include "Platform/Concurrency/ManualExecutor.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CapturedClip.h"
#include "TavloDomain/SecretKeyStoring.h"
#include "TavloSupport/Timestamp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavlo {

class BlobStore;
class Connection;
class TavloDatabase;
class VirtualClock;

namespace bench {

// Words that generated clip texts are made of.
constexpr std::array<const char*, 16> words{"invoice", "meeting", "budget", "review", "draft",   "deploy", "server", "lunch",
                                            "ticket",  "report",  "design", "client", "release", "backup", "travel", "notes"};

// A fresh folder "tavlo-<benchmark>-bench-XXXXXX" in the temporary folder, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view benchmark);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The library file "<name>.sqlite" in the cache folder, built on first use by `fill` into a fresh
// support folder; large libraries are built once and kept between runs. The cached library is
// settled as a library left quiet holds it: its full-text segments merged, its relevance sidecar
// beside it at its change position, its log empty, so that a benchmark over a copy (copyLibrary) never pays the
// sidecar's rebuild, minutes of CPU at a million clips. A cached file found without its sidecar
// (from before the sidecar existed) is settled on first use.
std::filesystem::path cachedLibrary(const std::filesystem::path& cacheFolder, const std::string& name,
                                    const std::function<void(const std::filesystem::path& support)>& fill);

// A library opened to be filled: none of its background work runs while it is open (settling
// merges and catches up once the file is closed, where a merge step or a catch-up still running
// from the fill would hold the file's lock).
class FillingLibrary {
public:
    explicit FillingLibrary(const std::filesystem::path& file);
    // Closes the library; what its opening queued then finds it closed.
    ~FillingLibrary();
    FillingLibrary(const FillingLibrary&) = delete;
    FillingLibrary& operator=(const FillingLibrary&) = delete;

    TavloDatabase& operator*() const { return *database_; }
    TavloDatabase* operator->() const { return database_.get(); }

private:
    std::unique_ptr<VirtualClock> clock_;
    ManualExecutor background_;
    std::shared_ptr<TavloDatabase> database_;
};

// Copies a library file to `copy` with its relevance sidecar beside it, replacing what was there,
// and flushes the copy to disk: a library is on disk when the application opens it, while a plain
// copy of the million clips leaves 800 MB for the first checkpoint's flush to write, 250 ms in
// which every other flush of the process waits.
void copyLibrary(const std::filesystem::path& library, const std::filesystem::path& copy);

// Once per benchmark iteration makes an input with `prepare(iteration)`, untimed, and times
// `runOne(input)` on its own; the times in milliseconds, in increasing order.
template <typename Prepare, typename RunOne> std::vector<double> timedRuns(benchmark::State& state, Prepare prepare, RunOne runOne)
{
    std::vector<double> milliseconds;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        auto input = prepare(iteration++);
        const auto begin = std::chrono::steady_clock::now();
        runOne(std::move(input));
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    return milliseconds;
}

// Times `runOne(iteration)` once per benchmark iteration; the times in milliseconds, in increasing
// order.
template <typename RunOne> std::vector<double> timedRuns(benchmark::State& state, RunOne runOne)
{
    return timedRuns(
        state, [](std::int64_t iteration) { return iteration; }, runOne);
}

// The value below which `fraction` of the timings lie; `sorted` is in increasing order and not empty.
double percentile(const std::vector<double>& sorted, double fraction);

// Runs a main executor the benchmark drives by hand until the condition holds and nothing is left
// to run, while other threads (a thread pool, a database's connections) hand continuations back.
template <typename Condition> void runMainUntil(ManualExecutor& main, Condition condition)
{
    while (!condition() || main.pendingCount() > 0) {
        if (main.runUntilIdle() == 0 && !condition())
            std::this_thread::yield();
    }
}

// Google Benchmark's own main, for programs that register benchmarks or set their allocator up
// first: reads the benchmark flags and runs the chosen benchmarks; 1 for a flag it does not know.
int runBenchmarks(int argc, char** argv);

// A field of /proc/self/status in kilobytes ("VmHWM" is the peak resident size, "VmRSS" the
// present one); writing "5" to /proc/self/clear_refs resets the peak to the present size.
std::int64_t statusKilobytes(const std::string& field);

// The text of the text library's clip number `index`: a line like those people copy, unique per
// index.
std::string libraryText(std::int64_t index);
// The application the text library's clip number `index` was copied from, one of 24.
AppIdentity libraryApp(std::int64_t index);
// A copy of the text as capture hands it to ingest: one plain-text item from libraryApp(appIndex),
// classified as text, with its content and text hashes.
CapturedClip capturedText(const std::string& text, std::int64_t appIndex);
// The text library of `count` clips, "library-<count>.sqlite" in the cache folder: clip number i
// holds libraryText(i) from libraryApp(i), copied two seconds after the one before, starting 30
// days before the library was built. Built with the repository's own writers (payload rows, event,
// search row) in large transactions, on first use.
std::filesystem::path textLibrary(const std::filesystem::path& cacheFolder, std::int64_t count);

// A copy of a library in `folder`, "Tavlo.sqlite", brought to the current schema. A cached library
// keeps the schema it was built with; launches measured on it as it is would time the one-off
// migration of the first start after an upgrade, not the start a user makes every day.
std::filesystem::path currentSchemaCopy(const std::filesystem::path& library, const std::filesystem::path& folder);

// The sealing key kept in memory, as in isolated mode.
class MemoryKeyStore final : public SecretKeyStoring {
public:
    Task<std::vector<std::uint8_t>> key(std::string) override { co_return std::vector<std::uint8_t>(32, 0x42); }
    Task<void> deleteKey(std::string) override { co_return; }
};

// Stores one text clip inside the caller's write transaction as ingest leaves it: the clip row
// (preview of the first 200 bytes), its text representation, the copy event and the search row
// (of the first 400 bytes), without the repository's look-ups. Returns the clip's row id.
std::int64_t insertTextClip(Connection& connection, const BlobStore& blobs, const std::string& text, Timestamp at, std::int64_t recencySeq,
                            std::optional<std::int64_t> appID = std::nullopt);

} // namespace bench
} // namespace tavlo
