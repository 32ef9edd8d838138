// The relevance sidecar: a Xapian database beside the library holding, per row of the full-text
// table clip_search, the row's tokens with their hit counts (no positions), so that a relevance
// page scores its matches without FTS5's per-row cost (RelevanceRanking) and gets FTS5's order.
//
// The sidecar follows the library through the change log clip_search_change, which every write
// and removal of a full-text row fills in the same transaction. Once a run of commits pauses (and
// at launch, and at once for a page that finds the sidecar behind) a catch-up on the background
// executor applies the log past the sidecar's mark, records the new mark in the same Xapian commit
// and prunes the applied rows. Its commits are not flushed; its
// files are, once it has had no commit for `flushDelay`, and a stop of the machine before that
// has it built again (UnflushedSidecar). A sidecar that is missing, damaged
// or cannot follow the log (its mark is ahead of the library or rows past it are gone) is rebuilt
// from the full-text index itself, through its instance view (RelevanceRebuild), in slices: in
// the background each slice is followed by a pause on the pacing clock, as the check after launch
// is, so that a first launch on a large library without its sidecar takes a quarter of one core
// and memory that does not grow with the library. A page uses the sidecar only when
// its mark is exactly the change position of the page's snapshot; otherwise the caller ranks with
// FTS5 and the catch-up is requested.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloStorage/BackgroundPacing.h"
#include "TavloStorage/RelevanceBlockBounds.h"
#include "TavloStorage/RelevanceDocumentLengths.h"
#include "TavloStorage/RelevanceRanking.h"
#include "TavloStorage/UnflushedSidecar.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Xapian {
class Database;
class Document;
class WritableDatabase;
} // namespace Xapian

namespace tavlo {

class BackgroundBudget;
class Connection;
class ContinuousClock;
class DatabasePool;
class DeferredRequest;
class Executor;
class FullTextTokenizer;
class RelevanceRebuild;
class RelevanceRewrite;

class RelevanceIndex : public std::enable_shared_from_this<RelevanceIndex> {
public:
    // Work of a rebuild per slice, and the pause after each slice of one in the background.
    static constexpr Duration rebuildSlice = BackgroundPacing::slice;
    static constexpr Duration rebuildPause = BackgroundPacing::pause;
    // How long the sidecar goes without a commit before its files are flushed. Flushed after each
    // run of copies, they met the copies of the next run: left this long, most of what they wrote
    // has reached the disk by itself when the flush comes (the kernel writes what has been waiting
    // for half a minute), and what a stop of the machine can cost is a rebuild.
    static constexpr Duration flushDelay = Duration::seconds(30);
    // After a write, the catch-up waits until writes pause for `catchUpQuiet`, and at most
    // `catchUpMaximumLag`. Each commit of the sidecar rewrites the blocks of every term it touches:
    // a 40 KB copy's commit wrote 5 MB of postings, and a burst that committed once per copy
    // wrote them faster than the disk took them, so the copies' own flushes queued behind that
    // write-out. A page that finds the sidecar behind asks for it at once (requestCatchUp).
    static constexpr Duration catchUpQuiet = Duration::milliseconds(200);
    static constexpr Duration catchUpMaximumLag = Duration::seconds(2);

    // The sidecar of the library in `pool`, kept in `folder`; nothing is read before the first
    // catch-up, which runs on `executor`. Without `pacingClock`, the slices of a rebuild in the
    // background follow each other without a pause. Pages skip rows in blocks of `rowsPerBlock`.
    // The slices of a rewrite charge `budget` and wait while it is spent.
    static std::shared_ptr<RelevanceIndex> make(std::shared_ptr<DatabasePool> pool, std::filesystem::path folder, Executor& executor,
                                                ContinuousClock* pacingClock = nullptr,
                                                std::uint32_t rowsPerBlock = RelevanceBlockBounds::defaultRowsPerBlock,
                                                std::shared_ptr<BackgroundBudget> budget = nullptr);
    ~RelevanceIndex();
    RelevanceIndex(const RelevanceIndex&) = delete;
    RelevanceIndex& operator=(const RelevanceIndex&) = delete;

    // The sidecar folder of a library file: beside it, named after it.
    static std::filesystem::path folderFor(const std::filesystem::path& libraryFile);

    // Brings the sidecar to the library's latest change position: applies the logged changes
    // past its mark, or rebuilds it, all on the calling thread and without pauses (a rebuild
    // underway in the background is finished here), and flushes its files. Concurrent calls take
    // turns. Failures are logged and leave the sidecar unused until the next catch-up.
    void catchUp();
    // Queues a catch-up on the executor unless one is queued or running, which then runs once more
    // after it ends: the executor never holds more than one catch-up. A rebuild it needs runs as
    // paced slices on the executor, holding no thread between them, and asks for a catch-up once
    // it is in place.
    void requestCatchUp();
    // A write logged changes: a catch-up follows once the writes pause (catchUpQuiet, at most
    // catchUpMaximumLag); at once without a pacing clock.
    void requestCatchUpAfterWrite();
    // Inside a write that scrubs deleted traces: applies the log through the writer's own
    // connection and prunes it. The rewrite of the sidecar with its live documents only, so that
    // nothing removed stays in its files, is owed from then on (durably: a marker beside the
    // sidecar) and started by the catch-up that follows, away from the library's writer: at a
    // million clips it takes tens of seconds, which no copy, no launch and no quit may wait for, so
    // in the background it goes in paced slices (RelevanceRewrite), each in the sidecar's turn,
    // and a stop leaves it owed to the next opening. A sidecar that
    // would need a rebuild is deleted instead, and rebuilt by the next catch-up. While a catch-up
    // runs or a rebuild is underway, the scrub is left to them: it runs on the library's writer
    // once the catch-up (after the rebuild is in place) ends.
    void scrubTraces(Connection& writer);
    // The marker of a rewrite owed: the sidecar's folder with "-compaction-owed" appended.
    std::filesystem::path compactionMarker() const;
    // After the library's file was replaced under its pool (a repair, a restore): whatever the
    // sidecar holds belongs to the file before, so it is dropped and built again from the new one.
    void libraryReplaced();
    // Called as the library closes: a running catch-up ends at its next batch, leaving the
    // sidecar behind the library, a rebuild at its next slice, leaving nothing of itself, and no
    // further one starts. The next opening catches up from where it stopped. Scrubs still run to
    // their end.
    void stop();
    // Runs `work` (a checkpoint that empties the write-ahead log, which fails while any snapshot
    // still reads from it) with the sidecar's reads of the library held off: none begins until
    // `work` returns. Called on the library's writer, which never waits for such a read: one may
    // itself wait for a reader thread behind long reads (the counts of smart pinboards at launch,
    // tens of seconds at a million clips), and every copy would wait with the writer. So it waits
    // at most one paced slice for a read to end (catch-up reads follow each other closely, and a
    // scrub that never found a gap between them left a deleted secret in the log for a minute);
    // while a read still runs, or waits for its thread, `work` is not run and the result is false.
    bool withReadsHeldOff(const std::function<void()>& work);

    // The best `count` matches of `match` ranked as bm25(clip_search, 1.0, 0.5) ranks them in the
    // snapshot of `connection`. Nothing when the sidecar is not at that snapshot's change position
    // (a catch-up is then requested) or the expression is more than whole or prefix tokens joined
    // by AND (phrases of several tokens, negations, tokens longer than the sidecar keeps).
    std::optional<RelevanceRanking::Page> rank(Connection& connection, std::string_view match, std::size_t count);

    // The expression with each prefix term whose token is, in the snapshot of `connection`, the
    // only token of the library that begins so written as that whole token: the same rows, which
    // FTS5 streams in rowid order, where for a prefix it first gathers the rows of every token it
    // covers across the whole index (a word in a fifth of a million clips: 10 ms before the first
    // row). Nothing when no term narrows, the sidecar is not at that snapshot's change position,
    // or the expression is more than tokens joined by AND.
    std::optional<std::string> wholeTokenMatch(Connection& connection, std::string_view match);

    // The library's change position in the snapshot of `connection`: the sequence of the last
    // logged full-text change, 0 before the first.
    static std::int64_t changePosition(Connection& connection);

private:
    RelevanceIndex(std::shared_ptr<DatabasePool> pool, std::filesystem::path folder, Executor& executor, ContinuousClock* pacingClock,
                   std::uint32_t rowsPerBlock, std::shared_ptr<BackgroundBudget> budget);

    // Runs work on a connection to the library: a reader of the pool, or the writer of a scrub.
    using LibraryWork = std::function<void(Connection&)>;
    using LibraryReading = std::function<void(const LibraryWork&)>;

    enum class Pacing { none, paced };
    void catchUp(Pacing pacing);
    // The catch-up under the turn: the mark reached, or nothing when the sidecar is unusable:
    // held by another process (lockedElsewhere_), stopped, or to be rebuilt.
    std::optional<std::int64_t> bringUpToDateInTurn(Pacing pacing);
    // As above, with the turn held; `stoppable` ends it early by throwing Stopped once stop() was
    // called.
    std::optional<std::int64_t> bringUpToDate(const LibraryReading& read, bool stoppable);
    // Applies the log past the mark; nothing when the sidecar has to be rebuilt instead.
    std::optional<std::int64_t> applyLog(const LibraryReading& read, bool stoppable);
    void readLibrary(const LibraryWork& work);
    struct Stopped { };
    void throwIfStopped(bool stoppable) const;
    void catchUpWhileRequested();
    // Once the sidecar has had no commit for `flushDelay`, flushes its files, when it committed
    // since the last flush; at once without a pacing clock. One timer waits at a time.
    void flushWhenQuiet();
    void scheduleFlushAfter(std::uint64_t commits);
    void flushIfQuietSince(std::uint64_t commits);
    void flushInTurn();

    // The rebuild underway: none, still underway after its slice, put in place (`done`), or
    // ended without a sidecar (stopped, or failed and logged).
    enum class RebuildProgress { none, underway, done, ended };
    void startRebuild();
    void dropRebuild();
    // Steps the rebuild underway (only the one of `serial`, when given) one slice, or to its end,
    // and puts it in place once it is complete.
    RebuildProgress advanceRebuild(std::optional<std::uint64_t> serial, bool toTheEnd);
    void queueRebuildSlice(std::uint64_t serial, Duration after);
    void rebuildSliceInBackground(std::uint64_t serial);
    void scrubOwedTraces();
    void scrubTracesInTurn(Connection& writer);
    // Records the rewrite as owed; a marker that cannot be written is logged.
    void oweCompaction();
    // In the sidecar's turn: the rewrite owed, if any, started (and without pacing done to its
    // end); the marker goes once it is in place.
    void rewriteIfOwed(Pacing pacing);
    // In the sidecar's turn: one slice of the rewrite underway, or all that is left; true once it
    // is in place or gone.
    bool advanceRewrite(bool toTheEnd);
    void queueRewriteSlice(Duration after);
    // The rebuild's pause, or longer while the background budget is spent.
    Duration pauseBeforeRewriteSlice() const;
    void rewriteSliceInBackground();
    // In the sidecar's turn: the folder goes, and readers open whatever comes in its place.
    void removeSidecar();
    void replaceFolder(const std::filesystem::path& replacement);
    // Opens the sidecar's writer with a Xapian::DB_* action; its changes are noted from its mark on.
    void openWriter(int action);
    void dropWriter();
    static void pruneLog(Connection& connection, std::int64_t mark);
    void dropReaders();
    // Brings the first reader and the document lengths to the sidecar's newest revision, so that
    // the first relevance page after a launch or a rebuild does not read every length itself
    // (about 60 ms at a million clips, several times that from a cold disk).
    void prepareLengths();
    Xapian::Document documentOf(const std::string& body, const std::string& extra) const;
    // The terms of an expression of whole or prefix tokens joined by AND; `prefixMarks` receives
    // the offset of each prefix term's "*".
    std::optional<std::vector<RelevanceRanking::Term>> termsOf(std::string_view match,
                                                               std::vector<std::size_t>* prefixMarks = nullptr) const;
    // Runs `use` with the readers when they stand at the change position of the snapshot of
    // `connection`; false otherwise (a catch-up is then requested) or when the sidecar is damaged.
    bool readAtPosition(Connection& connection, const std::function<void(const std::vector<const Xapian::Database*>&)>& use);

    // Shared, so that a catch-up still running when the library closes finishes on an open pool.
    std::shared_ptr<DatabasePool> pool_;
    std::filesystem::path folder_;
    Executor& executor_;
    ContinuousClock* pacingClock_;
    std::shared_ptr<BackgroundBudget> budget_;
    std::unique_ptr<FullTextTokenizer> tokenizer_;
    // The catch-up after writes; none without a pacing clock.
    std::shared_ptr<DeferredRequest> catchUpAfterWrites_;

    std::mutex catchingUp_; // guards writer_ and unflushed_
    std::unique_ptr<Xapian::WritableDatabase> writer_;
    UnflushedSidecar unflushed_;
    // The rewrite underway; dropped whenever the folder goes or is replaced.
    std::unique_ptr<RelevanceRewrite> rewrite_;
    // Counts the sidecar's commits, so that a flush waiting for quiet sees one after it was asked,
    // and those flushed.
    std::atomic<std::uint64_t> commits_ = 0;
    std::atomic<std::uint64_t> flushedCommits_ = 0;
    std::atomic<bool> flushScheduled_ = false;
    // The last catch-up found the sidecar held by another process's writer.
    bool lockedElsewhere_ = false;
    // Requests not yet answered by a catch-up that began after them; one job runs while above 0.
    std::atomic<std::int64_t> catchUpRequests_ = 0;
    // Set when a scrub found a catch-up running: that catch-up scrubs when it ends.
    std::atomic<bool> scrubOwed_ = false;
    std::atomic<bool> stopped_ = false;
    // Held by each read of the library a catch-up or a rebuild's slice makes, and by
    // withReadsHeldOff() while the log is emptied.
    std::timed_mutex readingLibrary_;
    // Held through a rebuild's slice; its install takes catchingUp_ inside it, so nothing may take
    // this one while holding catchingUp_.
    std::mutex rebuilding_; // guards rebuild_
    std::unique_ptr<RelevanceRebuild> rebuild_;
    std::atomic<bool> rebuildUnderway_ = false;
    // Bumped by every rebuild started, so that a paced slice of one dropped meanwhile does nothing.
    std::atomic<std::uint64_t> rebuildSerial_ = 0;
    // Set when a read found the sidecar damaged: the next catch-up rebuilds it.
    std::atomic<bool> damaged_ = false;
    // Bumped whenever the folder is replaced, so readers open the new one.
    std::atomic<std::uint64_t> generation_ = 0;

    // Two readers of the sidecar, so that a page ranks its matches on two threads.
    static constexpr std::size_t readerCount = 2;
    std::mutex reading_; // guards readers_ and readerGeneration_
    std::array<std::unique_ptr<Xapian::Database>, readerCount> readers_;
    std::uint64_t readerGeneration_ = 0;
    // The readers' document lengths; read under reading_, noted by the writer.
    RelevanceDocumentLengths documentLengths_;
    // The bounds of the blocks of rows, following documentLengths_; under reading_.
    RelevanceBlockBounds blockBounds_;
    // The lengths brought to `reader`'s revision, and the blocks' bounds with them; under reading_.
    std::span<const std::uint32_t> lengthsAt(const Xapian::Database& reader, std::uint64_t generation, std::int64_t mark);
};

} // namespace tavlo
