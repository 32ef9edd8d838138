// Merging the segments of the full-text index while the library is quiet.
//
// Every commit that writes search rows adds a segment to the index, and a search reads every
// segment, so segments must be merged. The index's own merging inside commits (automerge, with a crisis bound on its newest level) stays
// as the backstop, so segments never pile up during a long burst of copies; it merges a level only
// once it holds 16 segments. This merger does the rest of the work where no copy waits for it:
// once no ingest has been written for `idleDelay`, it runs steps of `pagesPerStep` pages, each a
// short write of its own on the writer, while they find work, so that every level is brought
// below `segmentsPerLevel` segments. A step is bounded in pages but must finish the term it is
// merging, and the doclist of a common word in a large level fills thousands of pages (a second
// and more at a million clips). So an ingest about to write interrupts a step that is running:
// the step's transaction rolls back, the ingest goes first, and the run waits for quiet again.
//
// A step that fails (another process holds the lock, the file is damaged) is logged and ends the
// run; the next ingest asks again. The merger does not keep the library open: once the pool is
// gone, a run ends at its next step.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Task.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace tavlo {

class Connection;
class ContinuousClock;
class DatabasePool;
class Executor;

class FullTextMerger : public std::enable_shared_from_this<FullTextMerger> {
public:
    static constexpr Duration idleDelay = Duration::milliseconds(250);
    static constexpr std::int64_t pagesPerStep = 128;
    static constexpr std::int64_t segmentsPerLevel = 4;

    // A run in progress keeps the merger alive, not the pool; a run still waiting for quiet keeps
    // nothing alive, and its timer does nothing once the merger is gone.
    static std::shared_ptr<FullTextMerger> make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor);
    FullTextMerger(const FullTextMerger&) = delete;
    FullTextMerger& operator=(const FullTextMerger&) = delete;

    // The index's own merge settings; written on every opening, since they live in the index's
    // table and older files hold others.
    static void configure(Connection& writer);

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
    FullTextMerger(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor);

    // Wakes once the library has been quiet for `idleDelay` after the last noted write.
    void waitForQuiet();
    void woke();
    static Task<void> run(std::shared_ptr<FullTextMerger> self);

    std::weak_ptr<DatabasePool> writer_;
    ContinuousClock& clock_;
    Executor& executor_;
    std::atomic<bool> scheduled_ = false;
    // The clock's time of the last noted write, in nanoseconds.
    std::atomic<std::int64_t> lastWrite_ = 0;
    // The writer while a step's merge statement runs on it, so that an ingest can interrupt
    // exactly that statement and never one of its own.
    std::mutex stepping_;
    Connection* steppingConnection_ = nullptr; // guarded by stepping_

};

} // namespace tavlo
