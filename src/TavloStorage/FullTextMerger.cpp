// Waiting for quiet and running the steps that merge the full-text index.
#include "TavloStorage/FullTextMerger.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Executor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloSupport/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace tavlo {
namespace {

// Segments of one level that start the index's own merge of that level, done in bounded steps
// inside later commits.
constexpr std::int64_t automergeSegments = 16;
// Segments of the newest level at which the index merges it whole, inside one commit.
constexpr std::int64_t crisisSegments = 64;

} // namespace

std::shared_ptr<FullTextMerger> FullTextMerger::make(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor)
{
    return std::shared_ptr<FullTextMerger>(new FullTextMerger(std::move(writer), clock, executor));
}

FullTextMerger::FullTextMerger(std::shared_ptr<DatabasePool> writer, ContinuousClock& clock, Executor& executor)
    : writer_(writer), clock_(clock), executor_(executor)
{
    assert(writer);
}

void FullTextMerger::configure(Connection& writer)
{
    // Automerge: once a level holds `automergeSegments` segments, each commit that writes 64 leaf
    // pages also merges a bounded number of pages (64 per level of the index). Crisis merge: once
    // the newest level holds `crisisSegments`, the commit that finds them merges that level
    // whole. With both at 16 every merge was a crisis merge, a level of large texts rewritten
    // inside one ingest. The merger's own steps merge any level of `segmentsPerLevel` segments.
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', ?)", automergeSegments);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('crisismerge', ?)", crisisSegments);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('usermerge', ?)", segmentsPerLevel);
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
    const std::lock_guard lock(stepping_);
    if (steppingConnection_)
        steppingConnection_->interrupt();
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
            merged = co_await self->step();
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
    const std::shared_ptr<DatabasePool> writer = writer_.lock();
    if (!writer)
        co_return false;
    co_return co_await writer->write([this](Connection& connection) {
        // The merge writes at least two rows of the index's own table when it does anything.
        const std::int64_t before = connection.totalChanges();
        {
            const std::lock_guard lock(stepping_);
            steppingConnection_ = &connection;
        }
        const struct Stepped {
            FullTextMerger& merger;
            ~Stepped()
            {
                const std::lock_guard lock(merger.stepping_);
                merger.steppingConnection_ = nullptr;
            }
        } stepped{*this};
        connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('merge', ?)", pagesPerStep);
        return connection.totalChanges() - before >= 2;
    });
}

std::int64_t FullTextMerger::segmentCount(Connection& connection)
{
    // The second varint of the index's structure record, after its 4-byte cookie and, in the
    // newer form of the record, a 4-byte marker.
    Statement row = connection.query("SELECT block FROM clip_search_data WHERE id = 10");
    const std::vector<std::uint8_t> record = row.step() ? row.blob(0) : std::vector<std::uint8_t>();
    std::size_t offset = 4;
    constexpr std::array<std::uint8_t, 4> newerMarker{0xFF, 0, 0, 1};
    if (record.size() >= 8 && std::equal(newerMarker.begin(), newerMarker.end(), record.begin() + 4))
        offset = 8;
    const auto varint = [&] {
        std::int64_t value = 0;
        while (offset < record.size()) {
            const std::uint8_t byte = record[offset++];
            value = value << 7 | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                break;
        }
        return value;
    };
    varint(); // levels
    return varint();
}

} // namespace tavlo
