// A rebuild of the relevance sidecar from the full-text index, a slice at a time, in memory that
// does not grow with the library.
//
// The index's instance view lists every token of every row in term order; a sidecar document
// needs all of one row's tokens at once. Turning the one order into the other in memory took
// 659 MiB at a million clips, in a single read of about a minute that kept the write-ahead log
// from starting over all the while. So the rebuild goes in two phases, each made of slices:
// - collecting: each slice is a short read of its own that resumes after the last term the
//   previous one took, sums each (term, row) pair's weighted hits into a bounded buffer, and writes
//   the buffer out, sorted by row, as a run file in `scratch` whenever it fills;
// - merging: the runs are merged row by row, each row's document written to a fresh Xapian
//   database in `target`, committed in batches.
//
// Slices read different snapshots, so a row written or removed between two of them may be taken
// in part. The first slice notes the library's change position in its own snapshot (`position`);
// every change after it stays in the log clip_search_change, which the sidecar's catch-up applies
// from that mark once the rebuild is in place, writing each row it names whole. With the log
// applied, the sidecar holds exactly the index.
//
// The rebuild owns `target` and `scratch`: it empties both as it starts and removes both when it
// is destroyed (`target` is gone by then once it was put in place). One thread at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Xapian {
class WritableDatabase;
} // namespace Xapian

namespace tavlo {

class Connection;

class RelevanceRebuild {
public:
    // Runs work in one read of the library, on a snapshot of its own.
    using LibraryReading = std::function<void(const std::function<void(Connection&)>&)>;

    // Pairs held before they are written out as a run: about 24 MB with their terms.
    static constexpr std::size_t defaultPairsPerRun = 1 << 20;
    // Documents written per commit of the fresh sidecar.
    static constexpr std::size_t documentsPerCommit = 10000;

    RelevanceRebuild(std::filesystem::path target, std::filesystem::path scratch, std::size_t pairsPerRun = defaultPairsPerRun);
    ~RelevanceRebuild();
    RelevanceRebuild(const RelevanceRebuild&) = delete;
    RelevanceRebuild& operator=(const RelevanceRebuild&) = delete;

    // Works for about `budget` (a slice reads the library at most once); false once the sidecar
    // in `target` is complete and closed, its mark the change position noted at the start. Throws
    // DatabaseError, Xapian::Error, or std::exception for a file it could not write.
    bool step(const LibraryReading& read, std::chrono::steady_clock::duration budget);

    const std::filesystem::path& target() const { return target_; }
    // The change position the collected rows stand at, at least; noted by the first slice.
    std::int64_t position() const { return position_; }

private:
    // A (term, row) pair: the row's weighted hits of the term and how many of them are extra.
    struct Pair {
        std::uint32_t document = 0;
        std::uint32_t hits = 0;
        std::uint32_t extraTokens = 0;
        std::uint32_t termOffset = 0; // into terms_
        std::uint8_t termLength = 0;
    };
    class Run;

    bool collect(const LibraryReading& read, std::chrono::steady_clock::time_point deadline);
    void writeRun();
    void startMerging();
    bool merge(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path target_;
    std::filesystem::path scratch_;
    std::size_t pairsPerRun_;
    std::int64_t position_ = -1;

    // Collecting: the last term taken (the next slice resumes after it), the pairs not yet written
    // out and their terms, each term once per run.
    std::optional<std::string> resumeAfter_;
    std::vector<Pair> pairs_;
    std::string terms_;
    std::string lastKeptTerm_;
    std::vector<std::filesystem::path> runFiles_;
    bool collected_ = false;

    // Merging: the runs ordered by the row each stands at, and the sidecar being written.
    std::vector<std::unique_ptr<Run>> runs_;
    std::vector<std::size_t> queue_; // a min-heap of indices into runs_, by their current row
    std::unique_ptr<Xapian::WritableDatabase> sidecar_;
    std::size_t written_ = 0;
};

} // namespace tavlo
