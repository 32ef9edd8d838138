// The clip repository's construction, change stream and the small helpers its writes share.
#include "TavloStorage/ClipRepository.h"

#include "Platform/Database/Connection.h"
#include "Platform/Text/Characters.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "Platform/Text/FileURL.h"
#include "TavloStorage/TavloDatabase.h"
#include "TavloSupport/DecimalInteger.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <limits>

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
    if (db_->keyedHashesKnownToExist())
        co_return true;
    // Asked again after every "no": another repository or another process may have stored a
    // sealed clip since, and a plain copy of its secret must not be stored beside it.
    const bool exist = co_await db_->writer().read([](Connection& connection) { return holdsKeyedHashes(connection); });
    if (exist)
        db_->noteKeyedHashesExist();
    co_return exist;
}

bool ClipRepository::holdsKeyedHashes(Connection& connection)
{
    Statement exists = connection.query("SELECT EXISTS (SELECT 1 FROM clip WHERE hash_is_keyed = 1)");
    exists.step();
    return exists.int64(0) != 0;
}

std::int64_t ClipRepository::nextRecencySeq(Connection& connection)
{
    // The mark is the larger of the stored value and the largest value in use: a mark that fell
    // behind (a damaged or restored meta row) would otherwise hand out a value a clip holds, and
    // every ingest would fail on the unique index. The unique index makes the maximum one lookup.
    std::int64_t mark = 0;
    {
        Statement stored = connection.query("SELECT (SELECT value FROM meta WHERE key = 'recency_seq_high_water'),"
                                            " (SELECT max(recency_seq) FROM clip)");
        stored.step();
        const std::optional<std::string> storedText = stored.optionalText(0);
        const std::optional<std::int64_t> storedMark = storedText ? decimalInteger(*storedText) : std::nullopt;
        const std::optional<std::int64_t> largest = stored.optionalInt64(1);
        if (storedMark && largest)
            mark = std::max(*storedMark, *largest);
        else
            mark = storedMark.value_or(largest.value_or(0));
    }
    // No library reaches the end of the range by use; a mark there is damage, and wrapping would
    // file every new clip as the oldest.
    if (mark == std::numeric_limits<std::int64_t>::max())
        throw StorageError::corruptRecord("meta.recency_seq_high_water");
    const std::int64_t next = mark + 1;
    connection.execute("INSERT OR REPLACE INTO meta (key, value) VALUES ('recency_seq_high_water', ?)", std::to_string(next));
    return next;
}

void ClipRepository::liftToTop(Connection& connection, const ClipRows::Live& row, Timestamp now) const
{
    removeSearchDocument(connection, row.recencySeq);
    connection.execute("UPDATE clip SET recency_seq = ?, last_used_at = ? WHERE id = ?", nextRecencySeq(connection), now.milliseconds,
                       row.rowID);
    writeSearchDocument(connection, row.rowID, blobs_, std::nullopt);
}

std::optional<std::int64_t> ClipRepository::upsertApp(Connection& connection, const std::optional<AppIdentity>& app, Timestamp now)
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
    static constexpr std::array<std::uint8_t, 16> tag{'t', 'a', 'v', 'l', 'o', '.', 'e', 'd', 'i', 't', 'e', 'd', '.', 'v', '1', 0};
    return Digest::sha256OfParts({ByteView(tag), bytesOf(text)});
}

std::string ClipRepository::previewText(std::optional<std::string_view> plainText, std::span<const URL> fileURLs)
{
    if (plainText && !plainText->empty())
        return std::string(characterPrefix(*plainText, ClipSummary::previewLimit));
    // A large folder's preview does not list all of its files to keep the first few.
    std::vector<std::optional<std::string>> names;
    for (const URL& url : fileURLs) {
        if (std::optional<std::string> name = FileURL::lastPathComponent(url); name && !name->empty())
            names.push_back(std::move(name));
        if (names.size() >= previewFileCount)
            break;
    }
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
