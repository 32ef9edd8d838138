// Building the repaired library: which way, copying the rows, and what is built again after.
#include "TavloStorage/LibraryRepair.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabaseMigrator.h"
#include "Platform/Database/DatabaseSalvage.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloStorage/TavloDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace tavlo {

namespace {

namespace fs = std::filesystem;

// Full-text rows written per transaction while the index is built again.
constexpr std::size_t searchRowsPerTransaction = 2000;

// A connection the library had open may still be closing as the repair begins (a background pass
// of the library that was shut down for it), and the last one to close holds the file while it
// copies its log back. Read at once, the damaged file would then seem unreadable: its clips
// uncounted and a sound table salvaged instead of copied.
constexpr int damagedFileLockTimeoutMilliseconds = 5000;

std::unique_ptr<Connection> openDamaged(const fs::path& damaged)
{
    return Connection::open(damaged, ConnectionOptions{.readOnly = true, .lockTimeoutMilliseconds = damagedFileLockTimeoutMilliseconds});
}

std::string sqlName(std::string_view name)
{
    std::string text = "\"";
    for (const char character : name) {
        if (character == '"')
            text.push_back('"');
        text.push_back(character);
    }
    return text + "\"";
}

// The tables of the fresh library that hold the user's data: every ordinary table but SQLite's
// own, the migrator's and the derived ones.
std::vector<std::string> dataTables(Connection& library)
{
    const std::span<const std::string_view> derived = LibrarySchema::derivedTables();
    std::vector<std::string> tables;
    Statement rows = library.query("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' ORDER BY name");
    while (rows.step()) {
        std::string name = rows.text(0);
        if (name.starts_with("sqlite_") || name == DatabaseMigrator::bookkeepingTable
            || std::find(derived.begin(), derived.end(), name) != derived.end())
            continue;
        tables.push_back(std::move(name));
    }
    return tables;
}

std::vector<std::string> columnsOf(Connection& connection, std::string_view schema, std::string_view table)
{
    std::vector<std::string> columns;
    Statement rows = connection.query("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid", table, schema);
    while (rows.step())
        columns.push_back(rows.text(0));
    return columns;
}

// Whether every row of the data tables that the damaged file has reads from the tables
// themselves, none of their indexes used.
bool dataTablesRead(const fs::path& damaged, const std::vector<std::string>& tables)
{
    try {
        const std::unique_ptr<Connection> source = openDamaged(damaged);
        return source->inTransaction(TransactionKind::read, [&](Connection& reader) {
            for (const std::string& table : tables) {
                if (columnsOf(reader, "main", table).empty())
                    continue;
                Statement rows = reader.query("SELECT * FROM " + sqlName(table) + " NOT INDEXED");
                while (rows.step()) { }
            }
            return true;
        });
    } catch (const DatabaseError&) {
        return false;
    }
}

// The live clips the damaged library held by whichever of its records still reads.
std::optional<std::int64_t> liveClipsBefore(const fs::path& damaged)
{
    constexpr std::array<std::string_view, 3> counts{
        "SELECT count(*) FROM clip INDEXED BY clip_live_recency WHERE deleted_at IS NULL",
        "SELECT coalesce(sum(n), 0) FROM clip_live_count",
        "SELECT count(*) FROM clip NOT INDEXED WHERE deleted_at IS NULL",
    };
    for (const std::string_view count : counts) {
        try {
            const std::unique_ptr<Connection> source = openDamaged(damaged);
            Statement row = source->query(count);
            if (row.step())
                return row.int64(0);
        } catch (const DatabaseError&) {
            // That record is damaged too; the next may still read.
        }
    }
    return std::nullopt;
}

// Copies the rows of every data table that the attached "source" has, by the columns both have.
void copyRows(Connection& library, const std::vector<std::string>& tables, std::string_view readFrom)
{
    // The fresh library's own meta rows give way to the source's.
    library.execute("DELETE FROM main.meta");
    for (const std::string& table : tables) {
        const std::vector<std::string> sourceColumns = columnsOf(library, "source", table);
        std::string columns;
        for (const std::string& column : columnsOf(library, "main", table)) {
            if (std::find(sourceColumns.begin(), sourceColumns.end(), column) == sourceColumns.end())
                continue;
            columns += (columns.empty() ? "" : ", ") + sqlName(column);
        }
        if (columns.empty())
            continue;
        library.execute("INSERT OR IGNORE INTO main." + sqlName(table) + " (" + columns + ") SELECT " + columns + " FROM source."
                        + sqlName(table) + std::string(readFrom));
    }
}

// The rows the recovery found on pages cut off from their table, put back into the table whose
// tree they were found under. Only tables with a row id take them: in a table without one, the
// fields of a row are stored in another order than its columns.
void copyCutOffRows(Connection& library, const fs::path& damaged, const std::vector<std::string>& tables)
{
    if (columnsOf(library, "source", DatabaseSalvage::lostAndFound).empty())
        return;
    std::map<std::string, std::int64_t> rootPages;
    try {
        const std::unique_ptr<Connection> source = openDamaged(damaged);
        Statement rows = source->query("SELECT name, rootpage FROM sqlite_schema WHERE type = 'table'");
        while (rows.step())
            rootPages.emplace(rows.text(0), rows.int64(1));
    } catch (const DatabaseError&) {
        return;
    }
    for (const std::string& table : tables) {
        const auto root = rootPages.find(table);
        if (root == rootPages.end())
            continue;
        Statement shape = library.query("SELECT name, pk FROM pragma_table_info(?, 'main') ORDER BY cid", table);
        std::vector<std::pair<std::string, bool>> columns;
        while (shape.step())
            columns.emplace_back(shape.text(0), shape.int64(1) == 1);
        const bool hasRowIDAlias = std::count_if(columns.begin(), columns.end(), [](const auto& column) { return column.second; }) == 1;
        if (!hasRowIDAlias || !columnsOf(library, "source", table).size())
            continue;
        std::string names;
        std::string fields;
        for (std::size_t index = 0; index < columns.size(); ++index) {
            names += (index == 0 ? "" : ", ") + sqlName(columns[index].first);
            // The row id alias is stored as NULL in the record; the row id is the row's own.
            fields += (index == 0 ? "" : ", ") + (columns[index].second ? std::string("id") : "c" + std::to_string(index));
        }
        library.execute("INSERT OR IGNORE INTO main." + sqlName(table) + " (" + names + ") SELECT " + fields + " FROM source."
                            + std::string(DatabaseSalvage::lostAndFound) + " WHERE rootpgno = ? AND nfield = ?",
                        root->second, static_cast<std::int64_t>(columns.size()));
    }
}

// Rows whose parent row did not come back go as the foreign keys say (or lose the reference, for
// ON DELETE SET NULL), until none is left: a clip that went takes its formats with it, they
// take nothing further.
void dropOrphans(Connection& library, const std::vector<std::string>& tables)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::string& table : tables) {
            Statement keys =
                library.query("SELECT \"table\", \"from\", coalesce(\"to\", 'rowid'), on_delete FROM pragma_foreign_key_list(?)", table);
            while (keys.step()) {
                const std::string parent = sqlName(keys.text(0));
                const std::string from = sqlName(keys.text(1));
                const std::string orphaned =
                    from + " IS NOT NULL AND " + from + " NOT IN (SELECT " + sqlName(keys.text(2)) + " FROM " + parent + ")";
                if (keys.text(3) == "SET NULL")
                    library.execute("UPDATE " + sqlName(table) + " SET " + from + " = NULL WHERE " + orphaned);
                else
                    library.execute("DELETE FROM " + sqlName(table) + " WHERE " + orphaned);
                changed = changed || library.changes() > 0;
            }
        }
    }
}

// A blob row for every hash the rows name whose file is still there and that has none.
void reattachBlobs(Connection& library, const BlobStore& blobs, Timestamp now)
{
    Statement named = library.query("SELECT hash FROM (SELECT blob_hash AS hash FROM representation WHERE blob_hash IS NOT NULL\n"
                                    "UNION SELECT blob_hash FROM clip_original WHERE blob_hash IS NOT NULL\n"
                                    "UNION SELECT snapshot_blob_hash FROM file_ref WHERE snapshot_blob_hash IS NOT NULL)\n"
                                    "WHERE hash NOT IN (SELECT hash FROM blob)");
    std::vector<std::vector<std::uint8_t>> missing;
    while (named.step())
        missing.push_back(named.blob(0));
    for (const std::vector<std::uint8_t>& hash : missing) {
        if (hash.size() != Digest::byteCount)
            continue;
        if (const std::optional<std::int64_t> size = BlobStore::isRegularFile(blobs.fileURL(Digest(hash))))
            library.execute("INSERT INTO blob (hash, byte_size, created_at) VALUES (?, ?, ?)", hash, *size, now.milliseconds);
    }
}

// The full-text rows of every live clip, written again from its columns and formats. The change
// log they leave is emptied: the relevance sidecar is built again from the index itself.
void rebuildFullText(Connection& library, const BlobStore& blobs)
{
    std::vector<std::int64_t> clips;
    Statement live = library.query("SELECT id FROM clip WHERE deleted_at IS NULL ORDER BY id");
    while (live.step())
        clips.push_back(live.int64(0));
    for (std::size_t start = 0; start < clips.size(); start += searchRowsPerTransaction) {
        library.inTransaction(TransactionKind::write, [&](Connection& writer) {
            const std::size_t end = std::min(clips.size(), start + searchRowsPerTransaction);
            for (std::size_t index = start; index < end; ++index)
                writeSearchDocument(writer, clips[index], blobs, std::nullopt);
            writer.execute("DELETE FROM clip_search_change");
        });
    }
}

void removeWithCompanions(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(fs::path(file).concat(suffix), ignored);
}

LibraryRepair::Result build(const fs::path& damaged, const fs::path& repaired, const fs::path& salvage, const BlobStore& blobs,
                            Timestamp now)
{
    LibraryRepair::Result result;
    result.clipsBefore = liveClipsBefore(damaged);
    const std::unique_ptr<Connection> library =
        Connection::open(repaired, ConnectionOptions{.readOnly = false, .foreignKeysEnabled = false});
    TavloDatabase::prepareConnection(*library);
    LibrarySchema::migrator().migrate(*library);
    FullTextMerger::configure(*library);
    const std::vector<std::string> tables = dataTables(*library);

    const bool rebuilt = dataTablesRead(damaged, tables);
    result.method = rebuilt ? LibraryRepair::Method::rebuilt : LibraryRepair::Method::salvaged;
    if (!rebuilt)
        DatabaseSalvage::recoverInto(damaged, salvage);
    library->execute("ATTACH DATABASE ? AS source", (rebuilt ? damaged : salvage).string());
    library->inTransaction(TransactionKind::write, [&](Connection& writer) {
        copyRows(writer, tables, rebuilt ? " NOT INDEXED" : "");
        if (!rebuilt)
            copyCutOffRows(writer, damaged, tables);
    });
    library->execute("DETACH DATABASE source");
    library->inTransaction(TransactionKind::write, [&](Connection& writer) {
        dropOrphans(writer, tables);
        reattachBlobs(writer, blobs, now);
    });
    rebuildFullText(*library, blobs);

    const TavloDatabase::QuickCheck check = TavloDatabase::quickCheck(*library);
    if (!check.passed)
        throw DatabaseError(SQLITE_CORRUPT,
                            "The repaired library fails its quick check with " + std::to_string(check.rowCount) + " problems");
    Statement count = library->query("SELECT count(*) FROM clip WHERE deleted_at IS NULL");
    result.clipsRecovered = count.step() ? count.int64(0) : 0;
    return result;
}

} // namespace

LibraryRepair::Result LibraryRepair::repair(const fs::path& damaged, const fs::path& repaired, const BlobStore& blobs, Timestamp now)
{
    const fs::path salvage = fs::path(repaired).concat(".salvage");
    removeWithCompanions(salvage);
    try {
        Result result = build(damaged, repaired, salvage, blobs, now);
        removeWithCompanions(salvage);
        return result;
    } catch (...) {
        removeWithCompanions(salvage);
        removeWithCompanions(repaired);
        throw;
    }
}

} // namespace tavlo
