// Appending, reading and pruning ledger rows.
#include "TavloStorage/LedgerRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/LimitClause.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloStorage/StoredUUID.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/Log.h"

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace tavlo {

LedgerRepository::LedgerRepository(std::shared_ptr<TavloDatabase> db) : db_(std::move(db))
{
    // Checked only where asserts are compiled in; the methods use db_ without testing it again.
    assert(db_);
}

// The entry is taken by value, so it lives in the coroutine's frame until the write is done. That
// lets the lambda hold it by reference across the co_await, and the catch block still read its
// kind.
Task<void> LedgerRepository::append(LedgerEntry entry)
{
    try {
        co_await db_->writer().write([&entry](Connection& connection) {
            // Stays empty for an entry without a clip; entries() reads the column back as
            // optional.
            std::optional<UUID::Bytes> clip;
            if (entry.clip)
                clip = entry.clip->uuid().bytes();
            connection.execute("INSERT INTO ledger_event (at, kind, clip_uuid, app_bundle_id, detail) VALUES (?, ?, ?, ?, ?)",
                               entry.at.milliseconds, rawValue(entry.kind), clip, entry.appBundleID, entry.detail);
        });
    } catch (...) {
        // The message may quote the statement or a path; the type says enough to diagnose.
        Log::logger(Log::Category::privacy)
            .error("Ledger append failed ({}): {}", publicValue(rawValue(entry.kind)), publicValue(currentErrorTypeName()));
    }
}

Task<std::vector<LedgerEntry>> LedgerRepository::entries(Timestamp since, std::int64_t limit)
{
    // Answered without touching the database. SQLite takes a negative LIMIT as no limit at all, so
    // such a value must not reach the statement.
    if (limit < 1)
        co_return std::vector<LedgerEntry>{};
    co_return co_await db_->writer().read([since, limit](Connection& connection) {
        // The column order here fixes the indexes read below, and it differs from the insert's,
        // which puts `at` first. The limit counts rows before unknown kinds are dropped: with a
        // limit of 3 and one such row among the newest three, two entries come back.
        Statement rows = connection.query("SELECT kind, at, clip_uuid, app_bundle_id, detail FROM ledger_event\n"
                                          "WHERE at >= ? ORDER BY at DESC, id DESC"
                                              + limitClause(limit),
                                          since.milliseconds);
        std::vector<LedgerEntry> entries;
        while (rows.step()) {
            const std::optional<LedgerEntry::Kind> kind = fromRawValue<LedgerEntry::Kind>(rows.text(0));
            const Timestamp at(rows.int64(1));
            if (!kind)
                continue; // written by another version
            const std::optional<UUID> clip = StoredUUID::readOptional(rows, 2);
            entries.push_back(LedgerEntry{
                .kind = *kind,
                .at = at,
                .clip = clip ? std::optional<ClipID>(ClipID(*clip)) : std::nullopt,
                .appBundleID = rows.optionalText(3),
                .detail = rows.optionalText(4),
            });
        }
        return entries;
    });
}

// Unlike append, a failure here reaches the caller. With `before` at 1000 ms, a row at 999 goes
// and one at 1000 stays, which entries(1000) still returns.
Task<void> LedgerRepository::prune(Timestamp before)
{
    co_await db_->writer().write(
        [before](Connection& connection) { connection.execute("DELETE FROM ledger_event WHERE at < ?", before.milliseconds); });
}

} // namespace tavlo
