// Merging the segments of the full-text index a small step at a time, between writes.
//
// Every commit that writes search rows adds a segment to the index, and a search reads every
// segment, so segments must be merged. Merging inside the commits that add them made a copy wait
// for housekeeping: a step of the index's own merging could rewrite hundreds of pages in one
// ingest. So the library opens with the index merging nothing while it commits, and this merger
// does the work instead: after an ingest asks for it, it runs steps of `pagesPerStep` pages, each
// a short write of its own queued on the writer behind the writes already waiting, one after
// another while the last one found work. Writes asked for meanwhile queue between the steps, so
// none waits for more than one step, and a copy made while the library is quiet finds the work
// already done. A level of the index is merged once it holds `segmentsPerLevel` segments; should
// the steps ever fall far behind, the index's own crisis merge still bounds its newest level.
// Other writers of search rows (edits, imports) ask for no run: the next ingest's run merges
// their segments too.
//
// A step that fails (another process holds the lock, the file is damaged) is logged and ends the
// run; the next ingest asks again.
#pragma once

#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace tavlo {

class Connection;
class DatabasePool;

class FullTextMerger : public std::enable_shared_from_this<FullTextMerger> {
public:
    static constexpr std::int64_t pagesPerStep = 32;
    static constexpr std::int64_t segmentsPerLevel = 16;
    // Segments of the newest level at which the index merges that level inside a commit.
    static constexpr std::int64_t crisisSegments = 64;

    // Pending runs keep the merger (and so the pool) alive until they have run.
    static std::shared_ptr<FullTextMerger> make(std::shared_ptr<DatabasePool> writer, Executor& executor);
    FullTextMerger(const FullTextMerger&) = delete;
    FullTextMerger& operator=(const FullTextMerger&) = delete;

    // The index's own settings for merging this way; written on every opening, since they live in
    // the index's table and older files hold others.
    static void configure(Connection& writer);

    // Asks for a run on the executor; returns at once. A run asked for or running covers it.
    void schedule();
    bool isScheduled() const { return scheduled_.load(); }

    // One step on the writer; true when it merged anything. Throws the database's error.
    Task<bool> step();

    // How many segments the index holds, for figures and checks: a search reads every one.
    static std::int64_t segmentCount(Connection& connection);

private:
    FullTextMerger(std::shared_ptr<DatabasePool> writer, Executor& executor);

    static Task<void> run(std::shared_ptr<FullTextMerger> self);

    std::shared_ptr<DatabasePool> writer_;
    Executor& executor_;
    std::atomic<bool> scheduled_ = false;
};

} // namespace tavlo
