// A fresh library for the organization stores' tests, with clips planted directly as rows (the
// stores only link to clips, so the clip repository's ingest is not needed) and small readers of
// single values and change streams.
#pragma once

#include "TavloStorage/LibraryFixture.h"

#include "Platform/Concurrency/Spawn.h"
#include "Platform/Database/Connection.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/OrganizationStore.h"
#include "TavloDomain/StorageError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

struct ClipRow {
    std::string text = "clip";
    bool deleted = false;
    bool pinned = false;
    std::optional<double> pinOrder;
    std::optional<std::int64_t> expiresAt;
};

class OrganizationLibrary : public LibraryFixture {
public:
    // A clip row of kind text whose preview (and so its search text) is `row.text`.
    PlantedClip plantClip(const ClipRow& row = {})
    {
        ClipID id(UUID::random());
        std::int64_t sequence = ++lastRecencySeq_;
        std::int64_t rowID = write([&](Connection& connection) {
            std::int64_t now = time.now().milliseconds;
            connection.execute(
                "INSERT INTO clip (uuid, kind, preview_text, text_length, content_hash, is_pinned, pin_order, created_at, "
                "last_used_at, modified_at, expires_at, deleted_at, recency_seq) VALUES (?, 'text', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                id.uuid().bytes(), row.text, static_cast<std::int64_t>(row.text.size()), id.uuid().bytes(), row.pinned, row.pinOrder, now,
                now, now, row.expiresAt, row.deleted ? std::optional(now) : std::nullopt, sequence);
            return connection.lastInsertRowID();
        });
        return PlantedClip{id, rowID, sequence};
    }

    // The first column of the first row, or none.
    template <typename... Arguments> std::optional<std::int64_t> integer(std::string sql, const Arguments&... arguments)
    {
        return read([&](Connection& connection) -> std::optional<std::int64_t> {
            Statement row = connection.query(sql, arguments...);
            if (!row.step())
                return std::nullopt;
            return row.optionalInt64(0);
        });
    }

    template <typename... Arguments> std::optional<std::string> text(std::string sql, const Arguments&... arguments)
    {
        return read([&](Connection& connection) -> std::optional<std::string> {
            Statement row = connection.query(sql, arguments...);
            if (!row.step())
                return std::nullopt;
            return row.optionalText(0);
        });
    }

    // The first column of every row, as reals.
    template <typename... Arguments> std::vector<double> reals(std::string sql, const Arguments&... arguments)
    {
        return read([&](Connection& connection) {
            Statement rows = connection.query(sql, arguments...);
            std::vector<double> values;
            while (rows.step())
                values.push_back(rows.real(0));
            return values;
        });
    }

    template <typename... Arguments> std::vector<std::int64_t> integers(std::string sql, const Arguments&... arguments)
    {
        return read([&](Connection& connection) {
            Statement rows = connection.query(sql, arguments...);
            std::vector<std::int64_t> values;
            while (rows.step())
                values.push_back(rows.int64(0));
            return values;
        });
    }

    // The recency numbers of the clips whose search row matches the FTS5 expression.
    std::vector<std::int64_t> clipSearchHits(const std::string& expression)
    {
        return integers("SELECT rowid FROM clip_search WHERE clip_search MATCH ? ORDER BY rowid", expression);
    }

private:
    std::int64_t lastRecencySeq_ = 0;
};

// The notices published while `operation` runs, as "pinboards", "tags" or "membership <uuid>".
// The operation runs on the test's thread, so every notice is buffered when it returns.
template <typename Operation> std::vector<std::string> changesDuring(OrganizationStore& store, Operation operation)
{
    struct Drain {
        static Task<void> run(AsyncStream<OrganizationChange> stream, std::vector<std::string>* into)
        {
            while (std::optional<OrganizationChange> change = co_await stream.next()) {
                switch (change->changeCase()) {
                case OrganizationChange::Case::pinboards:
                    into->push_back("pinboards");
                    break;
                case OrganizationChange::Case::tags:
                    into->push_back("tags");
                    break;
                case OrganizationChange::Case::membership:
                    into->push_back("membership " + change->pinboard()->uuid().uuidString());
                    break;
                }
            }
        }
    };
    AsyncStream<OrganizationChange> stream = store.changes();
    operation();
    ManualExecutor executor;
    std::vector<std::string> changes;
    TaskHandle drain = spawn(executor, Drain::run(std::move(stream), &changes));
    executor.runUntilIdle();
    drain.cancel();
    executor.runUntilIdle();
    return changes;
}

// The case of the StorageError that `operation` throws; none when it succeeds.
template <typename Operation> std::optional<StorageError::Case> storageErrorOf(Operation operation)
{
    try {
        operation();
    } catch (const StorageError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

inline std::string membershipOf(const PinboardID& pinboard)
{
    return "membership " + pinboard.uuid().uuidString();
}

} // namespace tavlo::testing
