// Pages through the history database of Maccy, another clipboard manager, one item at a time: the
// source side of importing that history. It reads only two tables, "ZHISTORYITEM" (one row per
// history item, keyed by "Z_PK") and "ZHISTORYITEMCONTENT" (the item's pasteboard types and bytes),
// and turns each item with its content into an ImportedClip.
//
// On this desktop the store is a file copied from the other computer; the caller names it. It is
// outside input: opened read-only through SQLiteReader under its guards, every row checked, and the
// memory bounded. A content value beyond `Bounds::representationLimit` is skipped like any unusable
// row, and an item whose content passes `Bounds::itemLimit` is not read (both as capture bounds a
// copy); an item left without content by either comes as ImportedClip::unreadable(), so that an
// import can say it was left out. SQLite builds all the content a statement selects before it hands out a row, so each
// batch first asks the sizes of its items' content (which SQLite reads without building a value)
// and reads only as many items as `Bounds::batchLimit` holds; the other keys go back to the front
// of the pending list, so order and results stay as they would be.
//
// The cursor is a serialised service of its own: every call hops onto its serial executor, one at a
// time. States: fresh (nothing open) → prepared (connection open, the keys still to read pending)
// → exhausted (connection closed, nothing pending). Preparing happens at the first request; when it
// fails the cursor stays fresh. Errors: ArchiveError::unreadableSource("Maccy") for a store that
// cannot be opened or read, unsupportedSource("Maccy") for one of another shape, CancellationError
// at a batch boundary.
#pragma once

#include "Platform/Concurrency/SerialExecutor.h"
#include "Platform/Concurrency/Task.h"
#include "TavloArchive/ArchivePackage.h"
#include "TavloArchive/ImportedClip.h"
#include "TavloArchive/SQLiteReader.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloSupport/Digest.h"
#include "TavloSupport/Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

class MaccyCursor {
public:
    static constexpr std::string_view applicationName = "Maccy";
    // Items read per batch at the most, three statements each.
    static constexpr std::size_t batchSize = 200;

    struct Bounds {
        SQLiteReader::Bounds reader;
        std::size_t representationLimit = ArchivePackage::representationLimit;
        std::size_t itemLimit = ArchivePackage::clipContentLimit;
        // The content of one batch: what SQLite builds for its content statement. It is held
        // twice while the batch is read (SQLite's values and the clips made of them), and the
        // clip being stored comes on top, so a quarter of capture's bound keeps an import within
        // it; a larger item is read alone.
        std::size_t batchLimit = ArchivePackage::clipContentLimit / 4;
        // Any value of an item row (application, dates, count, pin): these are short.
        std::size_t itemValueLimit = std::size_t{64} << 10;
    };

    // `now` dates the items that carry no date of their own.
    MaccyCursor(std::filesystem::path url, Timestamp now, Bounds bounds);
    MaccyCursor(std::filesystem::path url, Timestamp now);
    MaccyCursor(const MaccyCursor&) = delete;
    MaccyCursor& operator=(const MaccyCursor&) = delete;

    // The next item in import order (least recently copied first), or none once the store is
    // exhausted; then none again without reopening it.
    Task<std::optional<ImportedClip>> next();

    // The conversion of one item: its row (column name to value, holding "Z_PK" and any of the
    // optional columns the table has) and its content, non-empty, in content-key order, each type
    // and buffer non-empty. Pure; does not fail.
    static ImportedClip importedClip(const SQLiteReader::Row& row, std::vector<PasteboardRepresentation> representations, Timestamp now);
    // One item of every type's first representation, then one item for each repeated file URL;
    // other repeated types are dropped.
    static std::vector<PasteboardItemSnapshot> pasteboardItems(std::vector<PasteboardRepresentation> representations);
    static ContentKind contentKind(const std::vector<PasteboardRepresentation>& representations, bool hasText);
    // SHA-256 over (item index, type, SHA-256 of the bytes) of every representation, sorted by
    // index and type. Not capture's content hash: the import may replace it with that.
    static Digest contentHash(const std::vector<PasteboardItemSnapshot>& items);

private:
    struct Batch;

    // Opens the store, checks its shape and loads the keys in import order.
    void prepare();
    // The items of the leading keys whose content fits the batch limit, in their order.
    Batch fetchBatch(const std::vector<std::int64_t>& keys);

    SerialExecutor executor_;
    const std::filesystem::path url_;
    const Timestamp now_;
    const Bounds bounds_;
    std::optional<SQLiteReader> reader_;
    std::set<std::string> itemColumns_;
    std::optional<std::deque<std::int64_t>> pending_;
    std::deque<ImportedClip> buffer_;
};

} // namespace tavlo
