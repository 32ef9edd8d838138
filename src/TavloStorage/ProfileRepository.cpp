// Application profiles and remembered paste shapes.
#include "TavloStorage/ProfileRepository.h"

#include "TavloStorage/StoredUUID.h"

#include <algorithm>

namespace tavlo {

namespace {

// decodeAppProfile reads these columns by position, 0 to 6. Reordering them or inserting one means
// changing the decoder to match. The callers append their own WHERE or ORDER BY.
constexpr std::string_view profileSelect =
    "SELECT bundle_id, capture_excluded, default_shape, chain_uuid, paste_delay_ms, expires_after_s, ignored_content FROM app_profile";

// The member texts in ascending order joined by ","; NULL for the empty set.
std::optional<std::string> storedIgnoredContent(const std::set<CaptureContentType>& types)
{
    // ignoredContent turns NULL back into the empty set, so the two functions agree on this case.
    if (types.empty())
        return std::nullopt;
    std::vector<std::string_view> texts;
    for (CaptureContentType type : types)
        texts.push_back(rawValue(type));
    // The set is ordered by enum value, not by text. Sorting the texts makes the stored string
    // depend only on which types are in the set: "b" and "a" are stored as "a,b".
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (std::string_view text : texts) {
        if (!joined.empty())
            joined.push_back(',');
        joined.append(text);
    }
    return joined;
}

// Pieces that name no type (left by another version, or typed by hand) are skipped.
std::set<CaptureContentType> ignoredContent(const std::optional<std::string>& stored)
{
    std::set<CaptureContentType> types;
    if (!stored)
        return types;
    std::string_view rest = *stored;
    // For "a,b" the first pass takes "a" and leaves "b"; the second finds no comma, takes all of
    // "b" and leaves nothing, which ends the loop. Repeated pieces collapse in the set.
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        if (std::optional<CaptureContentType> type = fromRawValue<CaptureContentType>(piece))
            types.insert(*type);
        // The missing comma needs its own case: npos + 1 wraps around to 0, so substr would return
        // the same rest again and the loop would never end.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return types;
}

// NULL and a text that names no shape both come out as no shape, so callers cannot tell the two
// apart.
std::optional<PasteShape> shape(const std::optional<std::string>& text)
{
    return text ? fromRawValue<PasteShape>(*text) : std::nullopt;
}

} // namespace

ProfileRepository::ProfileRepository(std::shared_ptr<TavloDatabase> db, const TimeSource& time) : db_(std::move(db)), time_(time)
{
}

AppProfile ProfileRepository::decodeAppProfile(const Statement& row)
{
    // NULL and zero stay distinct: a stored 0 becomes a delay of zero, while NULL leaves the field
    // unset.
    std::optional<std::int64_t> pasteDelay = row.optionalInt64(4);
    std::optional<std::int64_t> expiresAfter = row.optionalInt64(5);
    std::optional<UUID> chain = StoredUUID::readOptional(row, 3);
    return AppProfile{
        .bundleID = row.text(0),
        .captureExcluded = row.int64(1) != 0,
        .defaultShape = shape(row.optionalText(2)),
        .chain = chain ? std::optional(TransformChainID(*chain)) : std::nullopt,
        .pasteDelay = pasteDelay ? std::optional(Duration::milliseconds(*pasteDelay)) : std::nullopt,
        .expiresAfter = expiresAfter ? std::optional(Duration::seconds(*expiresAfter)) : std::nullopt,
        .ignoredContent = ignoredContent(row.optionalText(6)),
    };
}

Task<std::optional<AppProfile>> ProfileRepository::profile(std::string bundleID)
{
    // The lambda refers to `bundleID`, which is a by-value parameter and so lives in the
    // coroutine's frame until the awaited read has finished.
    co_return co_await db_->writer().read([&](Connection& connection) -> std::optional<AppProfile> {
        Statement row = connection.query(std::string(profileSelect) + " WHERE bundle_id = ?", bundleID);
        if (!row.step())
            return std::nullopt;
        return decodeAppProfile(row);
    });
}

Task<std::vector<AppProfile>> ProfileRepository::profiles()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        Statement rows = connection.query(std::string(profileSelect) + " ORDER BY bundle_id");
        std::vector<AppProfile> result;
        while (rows.step())
            result.push_back(decodeAppProfile(rows));
        return result;
    });
}

Task<void> ProfileRepository::saveProfile(AppProfile profile)
{
    // Each optional field is turned into its column type here and stays empty when unset. The
    // shape is stored by its text and the chain by its identifier's bytes.
    std::optional<std::string_view> defaultShape;
    if (profile.defaultShape)
        defaultShape = rawValue(*profile.defaultShape);
    std::optional<UUID::Bytes> chain;
    if (profile.chain)
        chain = profile.chain->uuid().bytes();
    std::optional<std::int64_t> pasteDelay;
    // The delay is kept in whole milliseconds and the expiry below in whole seconds; anything
    // finer does not survive a save and reload.
    if (profile.pasteDelay)
        pasteDelay = profile.pasteDelay->wholeMilliseconds();
    std::optional<std::int64_t> expiresAfter;
    if (profile.expiresAfter)
        expiresAfter = profile.expiresAfter->wholeSeconds();
    std::optional<std::string> ignored = storedIgnoredContent(profile.ignoredContent);
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        // On a conflict every column except the key takes the new value, so an unset field clears
        // what was stored. Callers must pass the complete profile, not just the fields they
        // changed.
        connection.execute(
            "INSERT INTO app_profile (bundle_id, capture_excluded, default_shape, chain_uuid, paste_delay_ms, expires_after_s, "
            "modified_at, ignored_content) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(bundle_id) DO UPDATE SET capture_excluded = excluded.capture_excluded, "
            "default_shape = excluded.default_shape, chain_uuid = excluded.chain_uuid, paste_delay_ms = excluded.paste_delay_ms, "
            "expires_after_s = excluded.expires_after_s, modified_at = excluded.modified_at, ignored_content = excluded.ignored_content",
            profile.bundleID, profile.captureExcluded, defaultShape, chain, pasteDelay, expiresAfter, now.milliseconds, ignored);
    });
}

Task<void> ProfileRepository::rememberShape(PasteShape shape, ContentKind kind, std::string bundleID)
{
    Timestamp now = time_.now();
    co_await db_->writer().write([&](Connection& connection) {
        // There is one row for each pair of kind and application. Remembering again replaces the
        // shape and renews `modified_at`, which moves the entry to the front of rememberedShapes.
        connection.execute("INSERT INTO shape_memory (kind, bundle_id, shape, modified_at) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT(kind, bundle_id) DO UPDATE SET shape = excluded.shape, modified_at = excluded.modified_at",
                           rawValue(kind), bundleID, rawValue(shape), now.milliseconds);
    });
}

Task<std::optional<PasteShape>> ProfileRepository::rememberedShape(ContentKind kind, std::string bundleID)
{
    co_return co_await db_->writer().read([&](Connection& connection) -> std::optional<PasteShape> {
        Statement row = connection.query("SELECT shape FROM shape_memory WHERE kind = ? AND bundle_id = ?", rawValue(kind), bundleID);
        if (!row.step())
            return std::nullopt;
        // A stored text that names no known shape reads as nothing remembered, the same as a
        // missing row.
        return shape(row.text(0));
    });
}

Task<std::vector<RememberedShape>> ProfileRepository::rememberedShapes()
{
    co_return co_await db_->writer().read([](Connection& connection) {
        Statement rows =
            connection.query("SELECT kind, bundle_id, shape, modified_at FROM shape_memory ORDER BY modified_at DESC, bundle_id");
        std::vector<RememberedShape> result;
        while (rows.step()) {
            std::optional<ContentKind> kind = fromRawValue<ContentKind>(rows.text(0));
            std::optional<PasteShape> remembered = shape(rows.text(2));
            // A row whose kind or shape is not recognised is left out of the list but stays in the
            // table, so the result can be shorter than the table.
            if (!kind || !remembered)
                continue;
            result.push_back(
                RememberedShape{.kind = *kind, .bundleID = rows.text(1), .shape = *remembered, .rememberedAt = Timestamp(rows.int64(3))});
        }
        return result;
    });
}

Task<void> ProfileRepository::forgetShape(ContentKind kind, std::string bundleID)
{
    co_await db_->writer().write([&](Connection& connection) {
        // Forgetting a pair that was never remembered deletes no row and is not an error.
        connection.execute("DELETE FROM shape_memory WHERE kind = ? AND bundle_id = ?", rawValue(kind), bundleID);
    });
}

Task<void> ProfileRepository::forgetAllShapes()
{
    // Empties the whole table for every kind and application. The default shapes in `app_profile`
    // are kept.
    co_await db_->writer().write([](Connection& connection) { connection.execute("DELETE FROM shape_memory"); });
}

} // namespace tavlo
