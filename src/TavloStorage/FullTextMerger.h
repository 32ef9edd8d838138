// Merging the segments of the full-text index: inside commits only where the work stays small,
// the rest once the library is quiet.
//
// Every commit that writes search rows adds a segment to the index, and a search reads every
// segment, so segments must be merged. A merge is bounded in pages but must finish the term it is
// merging, and the doclist of a common word or a one-letter prefix in a level of large segments
// fills thousands of pages (merged inside the commit of a 40 KB copy, one term took 200 ms and
// more). The merging inside commits therefore never takes a level holding a segment of more than
// `largeSegmentPages` pages: the index merges the level with the most segments once it holds the
// threshold, and goes on to the next such level while the commit's budget lasts, so before the
// commit of an ingest or an import the threshold is raised above the segment count of every level
// that holds a large segment. The small levels then wait until they outnumber the large ones, so
// during a long run of large copies the small merges grow with the run, slowly. The merges that
// deleted rows would start (deletemerge) are off: a level with deleted rows is merged by count
// like any other, and the scrubber merges the whole index after deletions. The crisis bound on
// the newest level stays as the backstop.
//
// The index's own merging in a commit (automerge) does its work in lumps: once every 64 leaf
// pages written it merges 64 pages for every level the index has, empty ones too, so at a million
// clips (six levels) every third 40 KB copy merged 384 pages, 30 ms and more. So a commit holds
// the index's own merging off (holdCommitMerging) and owes its work instead, by the same rule,
// and its flush (flushForCommit) pays of what is owed as many pages as it wrote times the index's
// levels: the index's own rate, spread over the commits. The merge command that pays takes a
// threshold of at most 16 segments; beyond that (a level of large segments holding 15 or more,
// after thousands of large copies with no pause), the command goes on only with a small level
// it takes first, and stops short of that merge's end, so that it never takes the next level.
//
// This merger does the rest where no copy waits for it: once no ingest has been written for
// `idleDelay`, it runs steps, each a short write of its own on the writer, while they find work,
// so that every level is brought below `segmentsPerLevel` segments. A step merges `pagesPerStep`
// pages, levels of large segments included: merged whole, such a level took three quarters of a
// second in one step, which every copy of a burst met. While a large level is half merged, the
// commits in between leave it alone (no automerge, and their merge command stops short of the
// small merge it takes first), so the quiet steps go on with it. An ingest interrupts a step that
// is running as soon as it begins, before its first read of the writer: the step's transaction
// rolls back between two pages of its merge, the ingest goes first, and the run waits for quiet
// again. A step still queued for the writer then (behind an ingest that took longer than the
// delay, or other work) gives way as it starts.
// Before each step the run waits at the write-ahead log's bound like the other bulk background
// work (LogBound.h): the run after an import or a long burst of copies writes many steps, and
// while a launch's long reads hold the log every one of them would stay in it. An ingest
// noted meanwhile ends that wait, and the run waits for quiet again.
//
// A step that fails (another process holds the lock, the file is damaged) is logged and ends the
// run; the next ingest asks again. The merger does not keep the library open: once the pool is
// gone, a run ends at its next step.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/Database/InterruptibleWork.h"
#include "TavloStorage/LogBound.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace tavlo {

class Connection;
class ContinuousClock;
class DatabasePool;
class Executor;
struct FullTextStructure;

class FullTextMerger : public std::enable_shared_from_this<FullTextMerger> {
public:
    static constexpr Duration idleDelay = Duration::milliseconds(250);
    static constexpr std::int64_t pagesPerStep = 128;
    static constexpr std::int64_t segmentsPerLevel = 4;
    static constexpr std::int64_t largeSegmentPages = 1024;

    // A run in progress keeps the merger alive, not the pool; a run still waiting for quiet keeps
    // nothing alive, and its timer does nothing once the merger is gone.
    static std::shared_ptr<FullTextMerger> make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor,
                                                int logFramesBeforeStep = LogBound::framesBeforeStep);
    FullTextMerger(const FullTextMerger&) = delete;
    FullTextMerger& operator=(const FullTextMerger&) = delete;

    // The index's own merge settings; written on every opening, since they live in the index's
    // table and older files hold others.
    static void configure(Connection& writer);
    // Inside a write transaction, before its first write to the index: holds the index's own
    // merging off, for flushForCommit to pace. Setting the index's options writes its pending
    // terms first, with the merging the options held until then, so this cannot wait for
    // flushForCommit.
    static void holdCommitMerging(Connection& writer);
    // Inside a write transaction, as its last statement: writes the index's pending terms as a
    // segment and merges, leaving every level of large segments alone, as many owed pages as the
    // segment's times the index's levels. The automerge threshold it leaves is the one that
    // spares those levels, should the commit find more terms to write. On the writer only.
    void flushForCommit(Connection& writer);
    // How a commit pays `pages` of owed merging over `structure`: the merge command's threshold
    // and the pages it is given, none when it would reach a level of large segments.
    struct CommitMerge {
        std::int64_t threshold = 0;
        std::int64_t pages = 0;
    };
    static CommitMerge commitMerge(const FullTextStructure& structure, std::int64_t pages);
    // The threshold of a commit's merging: the index takes the level with the most segments once
    // it holds the threshold, so the threshold stays above every level that holds a large
    // segment, by two since a merge that starts adds its output segment to the level above at
    // once (at most the index's largest threshold, beyond which such a level is merged in commits
    // after all).
    static std::int64_t commitMergeThreshold(const FullTextStructure& structure);
    // Whether a merge of a level holding a large segment is under way: the quiet steps go on with
    // it, a commit never does.
    static bool largeLevelMerging(const FullTextStructure& structure);
    // The index's own merge threshold a write leaves behind: the commit's threshold, or none while
    // a level of large segments is half merged, since the index would go on with that merge first.
    static std::int64_t automergeAfterWrite(const FullTextStructure& structure);

    // Notes that segments were written now; a run follows once the library has been quiet for
    // `idleDelay`. Returns at once.
    void noteWrite();
    // Says that an ingest is about to write: a step that runs now is interrupted, and the run
    // waits for quiet again. Any thread.
    void yieldToWrite();
    bool isScheduled() const { return scheduled_.load(); }

    // One step on the writer; true when it merged anything, false also once the pool is gone.
    // Throws the database's error.
    Task<bool> step();

    // How many segments the index holds: a search reads every one.
    static std::int64_t segmentCount(Connection& connection);

private:
    FullTextMerger(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor, int logFramesBeforeStep);

    // Wakes once the library has been quiet for `idleDelay` after the last noted write.
    void waitForQuiet();
    void woke();
    static Task<void> run(std::shared_ptr<FullTextMerger> self);
    // A step of a run that began quiet at `quietSince`, or of none.
    Task<bool> mergeStep(std::optional<std::int64_t> quietSince);

    std::weak_ptr<DatabasePool> writer_;
    ContinuousClock& clock_;
    Executor& executor_;
    int logFramesBeforeStep_;
    std::atomic<bool> scheduled_ = false;
    // The clock's time of the last noted write, in nanoseconds.
    std::atomic<std::int64_t> lastWrite_ = 0;
    // A step's merge statement, and the checkpoint before it, on the writer: an ingest interrupts
    // exactly those and never work of its own.
    InterruptibleWork steps_;
    // Touched only by flushForCommit, on the writer: leaf pages written since the index's rule
    // last released work, and the merge pages released and not yet paid. A commit that rolls back
    // keeps its count; the pacing needs no more.
    std::int64_t leavesSinceRelease_ = 0;
    std::int64_t owedPages_ = 0;
};

} // namespace tavlo
