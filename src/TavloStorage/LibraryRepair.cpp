// Building the repaired library: which way, copying the rows, and what is built again after.
#include "TavloStorage/LibraryRepair.h"

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"
#include "Platform/Database/DatabaseMigrator.h"
#include "Platform/Database/DatabaseSalvage.h"
#include "TavloStorage/BTreePages.h"
#include "TavloStorage/ClipSearchDocument.h"
#include "TavloStorage/FullTextMerger.h"
#include "TavloStorage/LibrarySchema.h"
#include "TavloStorage/TavloDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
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

void removeWithCompanions(const fs::path& file)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(fs::path(file).concat(suffix), ignored);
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
    // The fresh library's own meta rows give way to the source's, where it still has them.
    if (!columnsOf(library, "source", "meta").empty())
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

// The root page of each table and index, by name.
using RootPages = std::map<std::string, std::int64_t>;

RootPages rootPagesIn(Connection& connection, std::string_view schema)
{
    RootPages roots;
    Statement rows = connection.query("SELECT name, rootpage FROM " + sqlName(schema) + ".sqlite_schema WHERE rootpage > 0");
    while (rows.step())
        roots.emplace(rows.text(0), rows.int64(1));
    return roots;
}

// The largest root page the damaged file's header records (bytes 52 to 55, big-endian), which
// only a file that vacuums itself keeps; none when the header cannot be read or the file does not.
std::optional<std::int64_t> recordedLargestRootPage(const fs::path& damaged)
{
    std::ifstream file(damaged, std::ios::binary);
    std::array<unsigned char, 4> bytes{};
    file.seekg(52);
    file.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    if (!file.good())
        return std::nullopt;
    const std::int64_t page = (std::int64_t{bytes[0]} << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    return page > 0 ? std::optional<std::int64_t>(page) : std::nullopt;
}

// How many of the library's migrations the damaged file had applied, by the names its bookkeeping
// table still gives, in the salvage's table or among its cut-off rows; all of them when neither
// names one.
std::size_t recordedMigrationCount(Connection& library, const RootPages& freshRoots)
{
    std::vector<std::string> names;
    auto collect = [&](Statement rows) {
        while (rows.step())
            if (const std::optional<std::string> name = rows.optionalText(0))
                names.push_back(*name);
    };
    if (!columnsOf(library, "source", DatabaseMigrator::bookkeepingTable).empty()) {
        collect(library.query("SELECT identifier FROM source." + sqlName(DatabaseMigrator::bookkeepingTable)));
    } else if (const auto root = freshRoots.find(DatabaseMigrator::bookkeepingTable);
               root != freshRoots.end() && !columnsOf(library, "source", DatabaseSalvage::lostAndFound).empty()) {
        // The bookkeeping table is the first one any library makes: its root page is the same at
        // every migration.
        collect(library.query("SELECT c0 FROM source." + std::string(DatabaseSalvage::lostAndFound) + " WHERE rootpgno = ? AND nfield = 1",
                              root->second));
    }
    const std::span<const LibrarySchema::Migration> migrations = LibrarySchema::migrations();
    std::size_t count = 0;
    for (std::size_t index = 0; index < migrations.size(); ++index)
        if (std::find(names.begin(), names.end(), migrations[index].name) != names.end())
            count = index + 1;
    return count == 0 ? migrations.size() : count;
}

// The root pages of a library built afresh up to its first `count` migrations.
RootPages rootPagesAtMigration(std::size_t count, const fs::path& scratch)
{
    removeWithCompanions(scratch);
    RootPages roots;
    {
        const std::unique_ptr<Connection> reference =
            Connection::open(scratch, ConnectionOptions{.readOnly = false, .foreignKeysEnabled = false});
        TavloDatabase::prepareConnection(*reference);
        LibrarySchema::migrator(count).migrate(*reference);
        roots = rootPagesIn(*reference, "main");
    }
    removeWithCompanions(scratch);
    return roots;
}

// Where each table of the damaged library had its root: from its own schema while that reads,
// else from the library's own schema at the migration the file recorded. A library vacuums
// itself, which keeps every root page at the front of the file in the order the trees were made,
// and migrations only ever add trees, so a file built afresh to the same migration has the same
// root pages. That is taken only when its largest root page is the one the damaged header
// records, or one or two below it: a file analysed after its migrations (ANALYZE, PRAGMA
// optimize) has SQLite's statistics tables after its own trees. Otherwise nothing is said and the
// rows cut off from their tables stay where they lie.
std::optional<RootPages> damagedRootPages(const fs::path& damaged, Connection& library, const fs::path& scratch)
{
    try {
        const std::unique_ptr<Connection> source = openDamaged(damaged);
        return rootPagesIn(*source, "main");
    } catch (const DatabaseError&) {
        // The schema itself is damaged.
    }
    const std::optional<std::int64_t> largestRoot = recordedLargestRootPage(damaged);
    if (!largestRoot)
        return std::nullopt;
    RootPages roots = rootPagesIn(library, "main");
    if (const std::size_t count = recordedMigrationCount(library, roots); count < LibrarySchema::migrations().size())
        roots = rootPagesAtMigration(count, scratch);
    const auto largest = std::max_element(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    constexpr std::int64_t statisticsTables = 2; // sqlite_stat1 and sqlite_stat4
    if (largest == roots.end() || *largestRoot < largest->second || *largestRoot > largest->second + statisticsTables)
        return std::nullopt;
    return roots;
}

// How the rows of a table are stored: which field of a record holds each column.
struct StoredRows {
    struct Column {
        std::string name;
        // The record's field, or none for the row id.
        std::optional<std::size_t> field;
    };
    bool withoutRowID = false;
    std::vector<Column> columns;
};

// With a row id, the fields follow the columns, the column that is the row id stored as NULL;
// without one, the primary key's columns come first, then the others.
StoredRows storedRows(Connection& library, const std::string& table)
{
    StoredRows stored;
    {
        Statement list = library.query("SELECT wr FROM pragma_table_list WHERE schema = 'main' AND name = ?", table);
        stored.withoutRowID = list.step() && list.int64(0) != 0;
    }
    struct Declared {
        std::string name;
        std::string type;
        std::int64_t key;
    };
    std::vector<Declared> declared;
    Statement shape = library.query("SELECT name, upper(type), pk FROM pragma_table_info(?, 'main') ORDER BY cid", table);
    while (shape.step())
        declared.push_back({shape.text(0), shape.text(1), shape.int64(2)});
    if (stored.withoutRowID) {
        std::stable_sort(declared.begin(), declared.end(),
                         [](const Declared& a, const Declared& b) { return (a.key > 0) != (b.key > 0) ? a.key > 0 : a.key < b.key; });
        for (std::size_t index = 0; index < declared.size(); ++index)
            stored.columns.push_back({declared[index].name, index});
        return stored;
    }
    const auto keyColumns = std::count_if(declared.begin(), declared.end(), [](const Declared& column) { return column.key > 0; });
    bool rowIDNamed = false;
    for (std::size_t index = 0; index < declared.size(); ++index) {
        const bool isRowID = keyColumns == 1 && declared[index].key == 1 && declared[index].type == "INTEGER";
        rowIDNamed = rowIDNamed || isRowID;
        stored.columns.push_back({declared[index].name, isRowID ? std::nullopt : std::optional<std::size_t>(index)});
    }
    if (!rowIDNamed)
        stored.columns.push_back({"rowid", std::nullopt});
    return stored;
}

// The rows the recovery found on pages cut off from their table (under a damaged interior page,
// or of a table the damaged schema no longer names), put back into the table whose tree they were
// found under. A row written before a migration added columns has fewer fields; the columns it
// lacks take their defaults. A table without row ids is keyed by its own columns: a row found
// again replaces the fresh library's own (its meta rows).
void copyCutOffRows(Connection& library, const fs::path& damaged, const std::vector<std::string>& tables, const RootPages& roots)
{
    const std::string lostAndFound = "source." + sqlName(DatabaseSalvage::lostAndFound);
    library.execute("CREATE INDEX IF NOT EXISTS source.lost_and_found_page ON " + sqlName(DatabaseSalvage::lostAndFound) + " (pgno)");
    library.execute("CREATE INDEX IF NOT EXISTS source.lost_and_found_tree ON " + sqlName(DatabaseSalvage::lostAndFound)
                    + " (rootpgno, nfield)");
    // The pages of each table's tree as the file's own interior pages give them, besides the tree
    // the recovery found them under.
    library.execute("CREATE TEMP TABLE tree_page (pgno INTEGER PRIMARY KEY)");
    Statement size = library.query("PRAGMA source.page_size");
    const std::int64_t pageSize = size.step() ? size.int64(0) : 0;
    const std::string found = " FROM " + lostAndFound + " WHERE (rootpgno = ?1 OR pgno IN (SELECT pgno FROM temp.tree_page))";
    for (const std::string& table : tables) {
        const auto root = roots.find(table);
        if (root == roots.end())
            continue;
        library.execute("DELETE FROM temp.tree_page");
        for (const std::int64_t page : BTreePages::of(damaged, pageSize, root->second))
            library.execute("INSERT OR IGNORE INTO temp.tree_page (pgno) VALUES (?)", page);
        const StoredRows stored = storedRows(library, table);
        std::vector<std::size_t> fieldCounts;
        Statement counts = library.query("SELECT DISTINCT nfield" + found + " AND nfield > 0", root->second);
        while (counts.step())
            fieldCounts.push_back(static_cast<std::size_t>(counts.int64(0)));
        for (const std::size_t fieldCount : fieldCounts) {
            if (fieldCount > stored.columns.size())
                continue;
            std::string names;
            std::string fields;
            for (const StoredRows::Column& column : stored.columns) {
                if (column.field && *column.field >= fieldCount)
                    continue;
                names += (names.empty() ? "" : ", ") + sqlName(column.name);
                fields += (fields.empty() ? "" : ", ") + (column.field ? "c" + std::to_string(*column.field) : std::string("id"));
            }
            library.execute("INSERT OR " + std::string(stored.withoutRowID ? "REPLACE" : "IGNORE") + " INTO main." + sqlName(table) + " ("
                                + names + ") SELECT " + fields + found + " AND nfield = ?2",
                            root->second, static_cast<std::int64_t>(fieldCount));
        }
    }
    library.execute("DROP TABLE temp.tree_page");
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

// The scratch files of a repair beside the repaired library: the salvage, the damaged file with its
// log folded in, and a library migrated afresh to read root pages from.
struct Scratch {
    fs::path salvage;
    fs::path folded;
    fs::path reference;
};

LibraryRepair::Result build(const fs::path& damaged, const fs::path& repaired, const Scratch& scratch, const BlobStore& blobs,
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
    // The salvage reads the file's header and pages itself, which must include the log's.
    const fs::path salvageSource = rebuilt ? damaged : DatabaseSalvage::withLogFolded(damaged, scratch.folded);
    if (!rebuilt)
        DatabaseSalvage::recoverInto(salvageSource, scratch.salvage);
    library->execute("ATTACH DATABASE ? AS source", (rebuilt ? damaged : scratch.salvage).string());
    const bool hasCutOffRows = !rebuilt && !columnsOf(*library, "source", DatabaseSalvage::lostAndFound).empty();
    const std::optional<RootPages> roots = hasCutOffRows ? damagedRootPages(salvageSource, *library, scratch.reference) : std::nullopt;
    library->inTransaction(TransactionKind::write, [&](Connection& writer) {
        copyRows(writer, tables, rebuilt ? " NOT INDEXED" : "");
        if (roots)
            copyCutOffRows(writer, salvageSource, tables, *roots);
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
    const Scratch scratch{fs::path(repaired).concat(".salvage"), fs::path(repaired).concat(".folded"),
                          fs::path(repaired).concat(".reference")};
    const auto removeScratch = [&] {
        for (const fs::path& file : {scratch.salvage, scratch.folded, scratch.reference})
            removeWithCompanions(file);
    };
    removeScratch();
    try {
        Result result = build(damaged, repaired, scratch, blobs, now);
        removeScratch();
        return result;
    } catch (...) {
        removeScratch();
        removeWithCompanions(repaired);
        throw;
    }
}

} // namespace tavlo
