// The clip repository's construction, change stream and the small helpers its writes share.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FileURL.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>

namespace tavlo {

ClipRepository::ClipRepository(std::shared_ptr<TavloDatabase> db, BlobStore blobs, const TimeSource& time,
                               std::shared_ptr<ClipSealing> sealer)
    : db_(std::move(db)), blobs_(std::move(blobs)), time_(time), sealer_(std::move(sealer))
{
}

AsyncStream<ClipChange> ClipRepository::changes()
{
    return db_->clipChanges().changes();
}

Task<bool> ClipRepository::keyedHashesMayExist()
{
    if (!sealer_)
        co_return false;
    if (const std::optional<bool> known = keyedHashesExist_.copy())
        co_return *known;
    // Asked once: the question scans the clip table, which no ingest can afford at a million
    // clips. Every operation that stores keyed hashes in this library goes through this repository
    // and sets the answer to true, so a false answer stays right until then.
    const bool exist = co_await db_->writer().read([](Connection& connection) {
        Statement exists = connection.query("SELECT EXISTS (SELECT 1 FROM clip WHERE hash_is_keyed = 1)");
        exists.step();
        return exists.int64(0) != 0;
    });
    // A true found meanwhile by another operation is never taken back.
    keyedHashesExist_.withLock([&](std::optional<bool>& known) {
        if (known != true)
            known = exist;
    });
    co_return exist;
}

void ClipRepository::noteKeyedHashesExist()
{
    keyedHashesExist_.withLock([](std::optional<bool>& known) { known = true; });
}

std::int64_t ClipRepository::nextRecencySeq(Connection& connection)
{
    std::optional<std::int64_t> mark;
    {
        Statement stored = connection.query("SELECT value FROM meta WHERE key = 'recency_seq_high_water'");
        if (stored.step()) {
            if (const std::optional<std::string> text = stored.optionalText(0))
                mark = decimalInteger(*text);
        }
    }
    if (!mark) {
        Statement largest = connection.query("SELECT max(recency_seq) FROM clip");
        largest.step();
        mark = largest.optionalInt64(0).value_or(0);
    }
    const std::int64_t next = *mark + 1;
    connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('recency_seq_high_water', ?)",
                       std::to_string(next));
    return next;
}

void ClipRepository::liftToTop(Connection& connection, const ClipRows::Live& row, Timestamp now) const
{
    connection.execute("DELETE FROM clip_search WHERE rowid = ?", row.recencySeq);
    connection.execute("UPDATE clip SET recency_seq = ?, last_used_at = ? WHERE id = ?", nextRecencySeq(connection),
                       now.milliseconds, row.rowID);
    writeSearchDocument(connection, row.rowID, blobs_, std::nullopt);
}

std::optional<std::int64_t> ClipRepository::upsertApp(Connection& connection, const std::optional<AppIdentity>& app,
                                                      Timestamp now)
{
    if (!app)
        return std::nullopt;
    connection.execute("INSERT INTO app (bundle_id, display_name, first_seen_at, last_seen_at) VALUES (?, ?, ?, ?)"
                       " ON CONFLICT (bundle_id) DO UPDATE SET display_name = excluded.display_name,"
                       " last_seen_at = excluded.last_seen_at",
                       app->bundleID, app->displayName, now.milliseconds, now.milliseconds);
    Statement row = connection.query("SELECT id FROM app WHERE bundle_id = ?", app->bundleID);
    row.step();
    return row.int64(0);
}

Digest ClipRepository::editedContentHash(std::string_view text)
{
    static constexpr std::array<std::uint8_t, 16> tag{'t', 'a', 'v', 'l', 'o', '.', 'e', 'd',
                                                      'i', 't', 'e', 'd', '.', 'v', '1', 0};
    return Digest::sha256OfParts({ByteView(tag), bytesOf(text)});
}

std::string ClipRepository::previewText(const std::optional<std::string>& plainText, const std::vector<URL>& fileURLs)
{
    if (plainText && !plainText->empty())
        return std::string(characterPrefix(*plainText, ClipSummary::previewLimit));
    std::vector<std::optional<std::string>> names;
    for (const URL& url : fileURLs)
        names.push_back(FileURL::lastPathComponent(url));
    return std::string(characterPrefix(ClipRows::joinLines(names), ClipSummary::previewLimit));
}

bool ClipRepository::isTextKind(ContentKind kind)
{
    return std::find(textKinds.begin(), textKinds.end(), kind) != textKinds.end();
}

const StatementArguments& ClipRepository::textKindArguments()
{
    static const StatementArguments arguments = [] {
        StatementArguments kinds;
        for (ContentKind kind : textKinds)
            kinds.emplace_back(std::string(rawValue(kind)));
        return kinds;
    }();
    return arguments;
}

void ClipRepository::bumpClipCountsEpoch(Connection& connection)
{
    connection.execute("INSERT INTO meta (key, value) VALUES (?, '1')"
                       " ON CONFLICT (key) DO UPDATE SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT)",
                       "clip_counts_epoch");
}

} // namespace tavlo
