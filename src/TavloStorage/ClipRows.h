// The small row-level reads every clip operation shares: the live row of a clip, live rows that
// match a condition, the summary and the facets of one clip.
//
// All of them run on the connection of the caller's read or write. A clip is live while its
// `deleted_at` is NULL; a tombstone has no live row.
#pragma once

#include "Platform/Database/DatabaseValue.h"
#include "Platform/Text/URL.h"
#include "TavloDomain/ClipEvent.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/Facet.h"
#include "TavloSupport/UUID.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {
class Connection;
class Statement;
} // namespace tavlo

namespace tavlo::ClipRows {

struct Live {
    std::int64_t rowID = 0; // clip.id
    UUID uuid; // the ClipID's UUID
    std::int64_t recencySeq = 0; // clip.recency_seq, also the rowid of the clip's search row
};

// The twenty columns of a clip summary, over the clip table aliased "c" joined to its source
// application as "LEFT JOIN app AS a ON a.id = c.source_app_id". They are read by position
// (decodeSummary), so every statement that selects them keeps exactly this order; the clip
// repository and search both build on this one list.
extern const std::string_view summaryColumns;
// "SELECT " + summaryColumns + " FROM clip AS c LEFT JOIN app AS a ...": the clip repository's
// reads append their own WHERE clause.
extern const std::string summarySelect;

struct DecodedSummary {
    ClipSummary summary;
    std::int64_t recencySeq = 0;
};

// The summary of the current row of a statement that selects `summaryColumns` first, with the
// row's recency_seq beside it. Throws the database layer's error when a required column is NULL
// or of the wrong type; a kind or facet kind that names no case and an out-of-range sensitivity
// are no error (other, no primary facet, concealed).
DecodedSummary decodeSummary(const Statement& row);

// The live row of the clip; none for an unknown or deleted clip.
std::optional<Live> live(Connection& connection, const ClipID& clip);

// The live rows for which `condition` (SQL over the alias `c`, with its positional arguments)
// holds, oldest first; with a limit, the oldest ones.
std::vector<Live> liveRows(Connection& connection, std::string_view condition, const StatementArguments& arguments,
                           std::optional<std::int64_t> limit = std::nullopt);

// The clip's facets by kind and value; a kind that names no case is passed over.
std::vector<Facet> facets(Connection& connection, std::int64_t clipRowID);

// The clips' identifiers, in the rows' order.
std::vector<ClipID> ids(const std::vector<Live>& rows);

// The summary of the row, tombstones included; StorageError.corruptRecord("clip.id") when no row
// has the id.
ClipSummary summary(Connection& connection, std::int64_t clipRowID);

// The row ids of the live clips marked sensitive in any way, read from the "clip_sensitive"
// index: its condition word for word, so a condition about sensitivity can start from these few
// rows instead of every clip.
inline constexpr std::string_view sensitiveRowIDs =
    "SELECT id FROM clip WHERE deleted_at IS NULL AND (sensitivity >= 1 OR sensitivity_by_user >= 1)";

// The most values one IN list binds; longer lists are split into runs of this many.
inline constexpr std::size_t identifiersPerStatement = 500;

// "?, ?, ?": one placeholder per value of an IN list.
std::string placeholders(std::size_t count);

// The application of a row's "bundle_id" and "display_name" columns, the bundle identifier standing
// in for a missing name; none without a bundle identifier.
std::optional<AppIdentity> app(const Statement& row);

// A stored URL text parsed; none for NULL or text that is no URL.
std::optional<URL> url(const std::optional<std::string>& text);

// The history event of a row with the columns "kind", "at", "window_title", "url", "shape",
// "bundle_id" and "display_name"; none for a kind that names no event (the row is skipped).
std::optional<ClipEvent> event(const Statement& row);

} // namespace tavlo::ClipRows
