// Live-row look-ups and summary reads of clips.
#include "TavloStorage/ClipRows.h"

#include "Platform/Database/Connection.h"
#include "TavloDomain/StorageError.h"
#include "TavloStorage/StoredUUID.h"

#include <string>

namespace tavlo::ClipRows {

// Positions count from zero straight across the line breaks: bundle_id is 6, sensitivity 12,
// recency_seq 17 and is_edited 19. Inserting a column in the middle shifts every later index in
// decodeSummary. The has_ocr test yields 0 rather than NULL for a missing text, so it can be read
// as a required integer.
const std::string_view summaryColumns = "c.uuid, c.kind, c.title, c.preview_text, c.primary_facet_kind, c.primary_facet_value,\n"
                                        "a.bundle_id, a.display_name, c.created_at, c.last_used_at, c.copy_count, c.is_pinned,\n"
                                        "c.sensitivity, c.byte_size, c.thumbnail_key, c.expires_at,\n"
                                        "(c.ocr_text IS NOT NULL AND c.ocr_text <> '') AS has_ocr, c.recency_seq, c.is_locked,\n"
                                        "EXISTS (SELECT 1 FROM clip_original o WHERE o.clip_id = c.id) AS is_edited";

// A LEFT JOIN, so that a clip without a source application still gives a row, with columns 6 and 7
// NULL.
const std::string summarySelect = "SELECT " + std::string(summaryColumns) + " FROM clip AS c LEFT JOIN app AS a ON a.id = c.source_app_id";

DecodedSummary decodeSummary(const Statement& row)
{
    std::optional<Facet> primaryFacet;
    const std::optional<std::string> facetKind = row.optionalText(4);
    const std::optional<std::string> facetValue = row.optionalText(5);
    // Both halves are needed: a kind without a value, or a value without a kind, leaves the clip
    // with no primary facet.
    if (facetKind && facetValue) {
        if (const std::optional<FacetKind> kind = fromRawValue<FacetKind>(*facetKind))
            primaryFacet = Facet{*kind, *facetValue};
    }
    std::optional<AppIdentity> sourceApp;
    if (const std::optional<std::string> bundleID = row.optionalText(6))
        sourceApp = AppIdentity{*bundleID, row.optionalText(7).value_or(*bundleID)};
    // A number that names no case becomes concealed below rather than none, so a damaged marking
    // does not make the clip look ordinary.
    const std::optional<Sensitivity> sensitivity = fromRawValue<Sensitivity>(row.int64(12));
    const std::optional<std::int64_t> expiresAt = row.optionalInt64(15);

    return DecodedSummary{
        ClipSummary{
            .id = ClipID(StoredUUID::read(row, 0)),
            .kind = fromRawValue<ContentKind>(row.text(1)).value_or(ContentKind::other),
            .title = row.optionalText(2),
            .previewText = row.text(3),
            .primaryFacet = primaryFacet,
            .sourceApp = sourceApp,
            .createdAt = Timestamp(row.int64(8)),
            .lastUsedAt = Timestamp(row.int64(9)),
            .copyCount = row.int64(10),
            .isPinned = row.int64(11) != 0,
            .sensitivity = sensitivity.value_or(Sensitivity::concealed),
            .byteSize = row.int64(13),
            .thumbnailKey = row.optionalText(14),
            .expiresAt = expiresAt ? std::optional(Timestamp(*expiresAt)) : std::nullopt,
            .hasRecognizedText = row.int64(16) != 0,
            .isLocked = row.int64(18) != 0,
            .isEdited = row.int64(19) != 0,
        },
        row.int64(17),
    };
}

std::optional<Live> live(Connection& connection, const ClipID& clip)
{
    Statement row = connection.query("SELECT id, recency_seq FROM clip WHERE uuid = ? AND deleted_at IS NULL", clip.uuid().bytes());
    if (!row.step())
        return std::nullopt;
    return Live{row.int64(0), clip.uuid(), row.int64(1)};
}

std::vector<Live> liveRows(Connection& connection, std::string_view condition, const StatementArguments& arguments,
                           std::optional<std::int64_t> limit)
{
    // The condition goes inside parentheses because AND binds tighter than OR: with a condition
    // such as "x OR y", tombstones that match y would otherwise come back too.
    std::string sql = "SELECT c.id, c.uuid, c.recency_seq FROM clip c\nWHERE c.deleted_at IS NULL AND (";
    sql += condition;
    sql += ")\nORDER BY c.recency_seq";
    // Written into the SQL as a number, so the bound arguments stay exactly those of the
    // condition. With rows at recency 5, 9 and 12, a limit of 2 gives 5 and 9; a limit of 0 gives
    // none.
    if (limit)
        sql += " LIMIT " + std::to_string(*limit);
    Statement rows = connection.query(sql, arguments);
    std::vector<Live> result;
    while (rows.step())
        result.push_back({rows.int64(0), StoredUUID::read(rows, 1), rows.int64(2)});
    return result;
}

ClipSummary summary(Connection& connection, std::int64_t clipRowID)
{
    static const std::string sql = std::string(summarySelect) + " WHERE c.id = ?";
    Statement row = connection.query(sql, clipRowID);
    // Callers pass a row id, not a user's identifier, so a miss counts as damaged data, unlike the
    // unknown UUID for which live returns none.
    if (!row.step())
        throw StorageError::corruptRecord("clip.id");
    return decodeSummary(row).summary;
}

std::vector<Facet> facets(Connection& connection, std::int64_t clipRowID)
{
    std::vector<Facet> facets;
    Statement rows = connection.query("SELECT kind, value FROM facet WHERE clip_id = ? ORDER BY kind, value", clipRowID);
    while (rows.step()) {
        if (const std::optional<FacetKind> kind = fromRawValue<FacetKind>(rows.text(0)))
            facets.push_back({*kind, rows.text(1)});
    }
    return facets;
}

std::vector<ClipID> ids(const std::vector<Live>& rows)
{
    std::vector<ClipID> ids;
    ids.reserve(rows.size());
    for (const Live& row : rows)
        ids.emplace_back(row.uuid);
    return ids;
}

std::string placeholders(std::size_t count)
{
    std::string text;
    // The first value takes 1 character and each further one 3, so the reserve is enough: three
    // values need 7 of the 9 reserved. A count of 0 gives an empty text.
    text.reserve(count * 3);
    for (std::size_t index = 0; index < count; ++index)
        text.append(index == 0 ? "?" : ", ?");
    return text;
}

// Reads by column name, not by position as decodeSummary does, so the two columns may stand
// anywhere in the caller's statement.
std::optional<AppIdentity> app(const Statement& row)
{
    const std::optional<std::string> bundleID = row.optionalText("bundle_id");
    if (!bundleID)
        return std::nullopt;
    return AppIdentity{*bundleID, row.optionalText("display_name").value_or(*bundleID)};
}

std::optional<URL> url(const std::optional<std::string>& text)
{
    return text ? URL::parse(*text) : std::nullopt;
}

std::optional<ClipEvent> event(const Statement& row)
{
    const std::optional<ClipEvent::Kind> kind = fromRawValue<ClipEvent::Kind>(row.int64("kind"));
    if (!kind)
        return std::nullopt;
    std::optional<PasteShape> shape;
    // A shape that names no case only leaves the shape empty and the event is kept, whereas an
    // unknown kind drops the whole event above.
    if (const std::optional<std::string> shapeText = row.optionalText("shape"))
        shape = fromRawValue<PasteShape>(*shapeText);
    return ClipEvent{*kind, Timestamp(row.int64("at")), app(row), row.optionalText("window_title"), url(row.optionalText("url")), shape};
}

} // namespace tavlo::ClipRows
