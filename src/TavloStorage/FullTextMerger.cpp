// Waiting for quiet and running the steps that merge the full-text index.
#include "TavloStorage/FullTextMerger.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloStorage/FullTextStructure.h"
#include "TavloSupport/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>

namespace tavlo {
namespace {

// Segments of one level that start the index's own merge of that level, done in bounded steps
// inside later commits, while no level of large segments holds as many.
constexpr std::int64_t automergeSegments = 16;
// The index's largest automerge threshold.
constexpr std::int64_t maximumAutomergeSegments = 64;
// Leaf pages written for which the index's own merging releases one unit of work.
constexpr std::int64_t workUnitPages = 64;
// The index's largest threshold of the merge command (usermerge).
constexpr std::int64_t largestUserMergeThreshold = 16;
// Segments of the newest level at which the index merges it whole, inside one commit.
constexpr std::int64_t crisisSegments = 64;

// Writes one of the index's settings unless it already holds the value: a write makes every
// connection read the settings again.
void changeSetting(Connection& writer, const char* key, std::int64_t value)
{
    {
        Statement current = writer.query("SELECT v FROM clip_search_config WHERE k = ?", std::string_view(key));
        if (current.step() && current.int64(0) == value)
            return;
    }
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES (?, ?)", std::string_view(key), value);
}

bool holdsLargeSegment(const FullTextStructure::Level& level)
{
    return std::any_of(level.segmentPages.begin(), level.segmentPages.end(),
                       [](std::int64_t pages) { return pages > FullTextMerger::largeSegmentPages; });
}

// The lowest threshold at which no merge the index starts takes a level of large segments: two
// above the fullest such level, since a merge that starts adds its output segment to the level
// above at once.
std::int64_t lowestThresholdSparingLargeLevels(const FullTextStructure& structure)
{
    std::int64_t fullest = 0;
    for (const FullTextStructure::Level& level : structure.levels) {
        if (holdsLargeSegment(level))
            fullest = std::max(fullest, static_cast<std::int64_t>(level.segmentPages.size()));
    }
    return fullest + 2;
}

} // namespace

std::shared_ptr<FullTextMerger> FullTextMerger::make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor,
                                                     int logFramesBeforeStep)
{
    return std::shared_ptr<FullTextMerger>(new FullTextMerger(std::move(writer), clock, executor, logFramesBeforeStep));
}

FullTextMerger::FullTextMerger(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor, int logFramesBeforeStep)
    : writer_(writer), clock_(clock), executor_(executor), logFramesBeforeStep_(logFramesBeforeStep)
{
    assert(writer);
}

void FullTextMerger::configure(Connection& writer)
{
    // Automerge: once a level holds `automergeSegments` segments (more while levels of large
    // segments hold as many), each commit that writes 64 leaf pages also merges a bounded number
    // of pages (64 per level of the index). Crisis merge: once the newest level holds
    // `crisisSegments`, the commit that finds them merges that level whole. With both at 16 every
    // merge was a crisis merge, a level of large texts rewritten inside one ingest. The merger's
    // own steps merge any level of `segmentsPerLevel` segments. Deleted rows start no merge.
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', ?)", automergeSegments);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('crisismerge', ?)", crisisSegments);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('usermerge', ?)", segmentsPerLevel);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('deletemerge', 0)");
}

std::int64_t FullTextMerger::commitMergeThreshold(const FullTextStructure& structure)
{
    return std::clamp(lowestThresholdSparingLargeLevels(structure), automergeSegments, maximumAutomergeSegments);
}

bool FullTextMerger::largeLevelMerging(const FullTextStructure& structure)
{
    return std::any_of(structure.levels.begin(), structure.levels.end(),
                       [](const FullTextStructure::Level& level) { return level.mergingSegments > 0 && holdsLargeSegment(level); });
}

std::int64_t FullTextMerger::automergeAfterWrite(const FullTextStructure& structure)
{
    return largeLevelMerging(structure) ? 0 : commitMergeThreshold(structure);
}

void FullTextMerger::holdCommitMerging(Connection& writer)
{
    changeSetting(writer, "automerge", 0);
}

FullTextMerger::CommitMerge FullTextMerger::commitMerge(const FullTextStructure& structure, std::int64_t pages)
{
    const std::int64_t threshold = commitMergeThreshold(structure);
    const bool largeLevelWaits = largeLevelMerging(structure);
    if (threshold <= largestUserMergeThreshold && !largeLevelWaits)
        return {threshold, pages};
    // At the command's largest threshold, or beside a level of large segments that the quiet
    // steps are merging, a merge of a small level that ends inside the command leaves its budget
    // to a large level: the fullest, which the threshold the index needs would spare, or the one
    // merging, which the index takes next. So the command goes on only with the level it takes
    // first, when that one is small, and for at most half the pages that merge has still to read:
    // a merge writes about as many pages as it reads, so the command stops before the merge ends,
    // or with its budget spent as it ends.
    const std::int64_t commandThreshold = std::min(threshold, largestUserMergeThreshold);
    const std::optional<std::size_t> level = structure.levelMergedNext(commandThreshold);
    if (!level || holdsLargeSegment(structure.levels[*level]))
        return {commandThreshold, 0};
    const std::int64_t beforeTheEnd = std::max<std::int64_t>(1, structure.pagesLeftToMerge(*level) / 2);
    return {commandThreshold, std::min(pages, beforeTheEnd)};
}

void FullTextMerger::flushForCommit(Connection& writer)
{
    const FullTextStructure before = FullTextStructure::read(writer);
    writer.execute("INSERT INTO clip_search (clip_search) VALUES ('flush')");
    const FullTextStructure flushed = FullTextStructure::read(writer);
    const std::int64_t levels = static_cast<std::int64_t>(flushed.levels.size());
    const std::int64_t written = std::max<std::int64_t>(0, flushed.leafPageCount() - before.leafPageCount());
    // The index's rule: for every `workUnitPages` leaf pages written, as many merge pages per level.
    leavesSinceRelease_ += written;
    owedPages_ += leavesSinceRelease_ / workUnitPages * workUnitPages * levels;
    leavesSinceRelease_ %= workUnitPages;
    const std::int64_t pages = std::min(owedPages_, written * levels);
    const CommitMerge merge = commitMerge(flushed, pages);
    // Work asked of no level due is dropped, as the index drops it; work held back short of a
    // merge's end stays owed.
    owedPages_ -= merge.pages > 0 ? merge.pages : pages;
    if (merge.pages > 0) {
        // The command merges only a level holding the user threshold, or one merging already.
        changeSetting(writer, "usermerge", merge.threshold);
        writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('merge', ?)", merge.pages);
        changeSetting(writer, "usermerge", segmentsPerLevel);
    }
    changeSetting(writer, "automerge", automergeAfterWrite(FullTextStructure::read(writer)));
}

void FullTextMerger::noteWrite()
{
    lastWrite_.store(clock_.now().wholeNanoseconds());
    if (!scheduled_.exchange(true))
        waitForQuiet();
}

void FullTextMerger::yieldToWrite()
{
    lastWrite_.store(clock_.now().wholeNanoseconds());
    steps_.interrupt();
}

void FullTextMerger::waitForQuiet()
{
    const Duration quietAt = Duration::nanoseconds(lastWrite_.load()) + idleDelay;
    clock_.scheduleAt(quietAt, [weak = weak_from_this()] {
        if (const std::shared_ptr<FullTextMerger> self = weak.lock())
            self->woke();
    });
}

void FullTextMerger::woke()
{
    if (clock_.now() < Duration::nanoseconds(lastWrite_.load()) + idleDelay) {
        waitForQuiet(); // an ingest came while the timer ran
        return;
    }
    spawnDetached(executor_, run(shared_from_this()));
}

Task<void> FullTextMerger::run(std::shared_ptr<FullTextMerger> self)
{
    const std::int64_t quietSince = self->lastWrite_.load();
    for (;;) {
        bool merged = false;
        try {
            co_await LogBound::waitBeforeStep(
                self->writer_, self->clock_, self->logFramesBeforeStep_, {},
                [&self, quietSince] { return self->lastWrite_.load() != quietSince; }, &self->steps_);
            merged = co_await self->mergeStep(quietSince);
        } catch (const DatabaseError& error) {
            if (error.primaryCode() == SQLITE_INTERRUPT) {
                self->waitForQuiet(); // an ingest took the writer; the step's work was rolled back
                co_return;
            }
            self->scheduled_.store(false);
            Log::logger(Log::Category::storage).notice("Merging the search index deferred");
            co_return;
        }
        if (self->lastWrite_.load() != quietSince) {
            // An ingest came meanwhile: it went first, and the rest waits for quiet again.
            self->waitForQuiet();
            co_return;
        }
        if (!merged)
            break;
    }
    self->scheduled_.store(false);
    // A write noted between the last look and now found the run still going and asked for none.
    if (self->lastWrite_.load() != quietSince && !self->scheduled_.exchange(true))
        self->waitForQuiet();
}

Task<bool> FullTextMerger::step()
{
    return mergeStep(std::nullopt);
}

Task<bool> FullTextMerger::mergeStep(std::optional<std::int64_t> quietSince)
{
    const std::shared_ptr<DatabasePool> writer = writer_.lock();
    if (!writer)
        co_return false;
    co_return co_await writer->write([this, quietSince](Connection& writing) {
        return steps_.run(writing, [this, quietSince](Connection& connection) {
            // The merge writes at least two rows of the index's own table when it does anything.
            const std::int64_t before = connection.totalChanges();
            // An ingest that asked for the writer before this step held it found nothing to
            // interrupt; the step then gives way before it starts.
            if (quietSince && lastWrite_.load() != *quietSince)
                return false;
            connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('merge', ?)", pagesPerStep);
            const bool merged = connection.totalChanges() - before >= 2;
            // A level of large segments left half merged is the steps' alone: the commits in
            // between must not take it up.
            if (merged)
                changeSetting(connection, "automerge", automergeAfterWrite(FullTextStructure::read(connection)));
            return merged;
        });
    });
}

std::int64_t FullTextMerger::segmentCount(Connection& connection)
{
    return FullTextStructure::read(connection).segmentCount();
}

} // namespace tavlo
