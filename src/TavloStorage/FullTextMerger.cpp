// Scheduling and running the steps that merge the full-text index.
#include "TavloStorage/FullTextMerger.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabasePool.h"
#include "TavloSupport/Log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <vector>

namespace tavlo {

std::shared_ptr<FullTextMerger> FullTextMerger::make(std::shared_ptr<DatabasePool> writer, Executor& executor)
{
    return std::shared_ptr<FullTextMerger>(new FullTextMerger(std::move(writer), executor));
}

FullTextMerger::FullTextMerger(std::shared_ptr<DatabasePool> writer, Executor& executor)
    : writer_(std::move(writer)), executor_(executor)
{
    assert(writer_);
}

void FullTextMerger::configure(Connection& writer)
{
    // No merge work in the commits that write rows; only the crisis bound stays with the index.
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('automerge', 0)");
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('usermerge', ?)", segmentsPerLevel);
    writer.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('crisismerge', ?)", crisisSegments);
}

void FullTextMerger::schedule()
{
    if (!scheduled_.exchange(true))
        spawnDetached(executor_, run(shared_from_this()));
}

Task<void> FullTextMerger::run(std::shared_ptr<FullTextMerger> self)
{
    bool failed = false;
    try {
        // Each step queues behind the writes asked for while the last one ran.
        while (co_await self->step()) {
        }
    } catch (const DatabaseError&) {
        failed = true;
    }
    // Segments written after the last step found nothing are merged by the run the next commit
    // asks for.
    self->scheduled_.store(false);
    if (failed)
        Log::logger(Log::Category::storage).notice("Merging the search index deferred");
}

Task<bool> FullTextMerger::step()
{
    co_return co_await writer_->write([](Connection& connection) {
        // The merge writes at least two rows of the index's own table when it does anything.
        const std::int64_t before = connection.totalChanges();
        connection.execute("INSERT INTO clip_search (clip_search, rank) VALUES ('merge', ?)", pagesPerStep);
        return connection.totalChanges() - before >= 2;
    });
}

} // namespace tavlo

namespace tavlo {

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
