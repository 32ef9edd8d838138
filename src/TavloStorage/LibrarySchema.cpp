// The SQL of the library's migrations. Times are INTEGER milliseconds since 1970, public
// identifiers 16-byte BLOBs, digests 32-byte BLOBs; organization rows are deleted softly through
// deleted_at, which is why the unique indexes on names and key combinations cover live rows only.
#include "TavloStorage/LibrarySchema.h"

#include "Platform/Database/AddedColumnFolding.h"
#include "Platform/Database/Connection.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tavlo {
namespace {

constexpr std::string_view version1 = R"sql(
CREATE TABLE meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
) WITHOUT ROWID;

CREATE TABLE app (
    id INTEGER PRIMARY KEY,
    bundle_id TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    first_seen_at INTEGER NOT NULL,
    last_seen_at INTEGER NOT NULL
);

CREATE TABLE clip (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE CHECK (length(uuid) = 16),
    kind TEXT NOT NULL,
    title TEXT,
    note TEXT,
    preview_text TEXT NOT NULL DEFAULT '',
    text_length INTEGER NOT NULL DEFAULT 0,
    content_hash BLOB NOT NULL,
    text_hash BLOB,
    byte_size INTEGER NOT NULL DEFAULT 0,
    item_count INTEGER NOT NULL DEFAULT 1,
    sensitivity INTEGER NOT NULL DEFAULT 0,
    is_pinned INTEGER NOT NULL DEFAULT 0,
    pin_order REAL,
    copy_count INTEGER NOT NULL DEFAULT 1,
    paste_count INTEGER NOT NULL DEFAULT 0,
    source_app_id INTEGER REFERENCES app(id) ON DELETE SET NULL,
    source_window_title TEXT,
    source_url TEXT,
    source_document TEXT,
    source_device TEXT,
    primary_facet_kind TEXT,
    primary_facet_value TEXT,
    thumbnail_key TEXT,
    ocr_state INTEGER NOT NULL DEFAULT 0,
    ocr_text TEXT,
    created_at INTEGER NOT NULL,
    last_used_at INTEGER NOT NULL,
    modified_at INTEGER NOT NULL,
    expires_at INTEGER,
    deleted_at INTEGER,
    recency_seq INTEGER NOT NULL UNIQUE
);
CREATE INDEX clip_live_recency ON clip(recency_seq DESC) WHERE deleted_at IS NULL;
CREATE INDEX clip_kind_recency ON clip(kind, recency_seq DESC) WHERE deleted_at IS NULL;
CREATE INDEX clip_app_recency  ON clip(source_app_id, recency_seq DESC) WHERE deleted_at IS NULL;
CREATE INDEX clip_created      ON clip(created_at) WHERE deleted_at IS NULL;
CREATE INDEX clip_content_hash ON clip(content_hash) WHERE deleted_at IS NULL;
CREATE INDEX clip_text_hash    ON clip(text_hash) WHERE text_hash IS NOT NULL AND deleted_at IS NULL;
CREATE INDEX clip_pinned       ON clip(pin_order) WHERE is_pinned = 1 AND deleted_at IS NULL;
CREATE INDEX clip_expiry       ON clip(expires_at) WHERE expires_at IS NOT NULL AND deleted_at IS NULL;
CREATE INDEX clip_ocr_pending  ON clip(id) WHERE ocr_state = 1;
CREATE INDEX clip_modified     ON clip(modified_at);

CREATE TABLE representation (
    id INTEGER PRIMARY KEY,
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    item_index INTEGER NOT NULL,
    type TEXT NOT NULL,
    ordinal INTEGER NOT NULL,
    byte_size INTEGER NOT NULL,
    inline_data BLOB,
    blob_hash BLOB,
    CHECK ((inline_data IS NULL) <> (blob_hash IS NULL)),
    UNIQUE (clip_id, item_index, type)
);
CREATE INDEX representation_blob ON representation(blob_hash) WHERE blob_hash IS NOT NULL;

CREATE TABLE blob (
    hash BLOB PRIMARY KEY,
    byte_size INTEGER NOT NULL,
    created_at INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE file_ref (
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    item_index INTEGER NOT NULL,
    url TEXT NOT NULL,
    bookmark BLOB,
    content_type TEXT,
    byte_size INTEGER,
    snapshot_blob_hash BLOB,
    PRIMARY KEY (clip_id, item_index)
) WITHOUT ROWID;

CREATE TABLE facet (
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (clip_id, kind, value)
) WITHOUT ROWID;
CREATE INDEX facet_kind ON facet(kind, clip_id);

CREATE TABLE clip_event (
    id INTEGER PRIMARY KEY,
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    at INTEGER NOT NULL,
    app_id INTEGER REFERENCES app(id) ON DELETE SET NULL,
    window_title TEXT,
    url TEXT,
    shape TEXT
);
CREATE INDEX clip_event_clip ON clip_event(clip_id, at DESC);

CREATE TABLE pinboard (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE,
    name TEXT NOT NULL,
    color_token TEXT,
    symbol_name TEXT,
    sort_order REAL NOT NULL,
    rule_json TEXT,
    created_at INTEGER NOT NULL,
    modified_at INTEGER NOT NULL,
    deleted_at INTEGER
);

CREATE TABLE pinboard_clip (
    pinboard_id INTEGER NOT NULL REFERENCES pinboard(id) ON DELETE CASCADE,
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    sort_order REAL NOT NULL,
    added_at INTEGER NOT NULL,
    modified_at INTEGER NOT NULL,
    PRIMARY KEY (pinboard_id, clip_id)
) WITHOUT ROWID;
CREATE INDEX pinboard_clip_order ON pinboard_clip(pinboard_id, sort_order);
CREATE INDEX pinboard_clip_clip  ON pinboard_clip(clip_id);

CREATE TABLE tag (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE,
    name TEXT NOT NULL COLLATE NOCASE,
    color_token TEXT,
    modified_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE UNIQUE INDEX tag_name ON tag(name) WHERE deleted_at IS NULL;

CREATE TABLE clip_tag (
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    tag_id INTEGER NOT NULL REFERENCES tag(id) ON DELETE CASCADE,
    modified_at INTEGER NOT NULL,
    PRIMARY KEY (clip_id, tag_id)
) WITHOUT ROWID;
CREATE INDEX clip_tag_tag ON clip_tag(tag_id, clip_id);

CREATE TABLE snippet (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    abbreviation TEXT,
    folder TEXT,
    use_count INTEGER NOT NULL DEFAULT 0,
    last_used_at INTEGER,
    created_at INTEGER NOT NULL,
    modified_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE UNIQUE INDEX snippet_abbreviation ON snippet(abbreviation)
WHERE abbreviation IS NOT NULL AND deleted_at IS NULL;

CREATE TABLE transform_chain (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE,
    name TEXT NOT NULL,
    steps_json TEXT NOT NULL,
    modified_at INTEGER NOT NULL,
    deleted_at INTEGER
);

CREATE TABLE app_profile (
    bundle_id TEXT PRIMARY KEY,
    capture_excluded INTEGER NOT NULL DEFAULT 0,
    default_shape TEXT,
    chain_uuid BLOB,
    paste_delay_ms INTEGER,
    expires_after_s INTEGER,
    modified_at INTEGER NOT NULL
) WITHOUT ROWID;

CREATE TABLE shape_memory (
    kind TEXT NOT NULL,
    bundle_id TEXT NOT NULL,
    shape TEXT NOT NULL,
    modified_at INTEGER NOT NULL,
    PRIMARY KEY (kind, bundle_id)
) WITHOUT ROWID;

CREATE TABLE hotkey_binding (
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL UNIQUE,
    action TEXT NOT NULL,
    target_uuid BLOB NOT NULL,
    key_code INTEGER NOT NULL,
    modifiers INTEGER NOT NULL,
    modified_at INTEGER NOT NULL,
    deleted_at INTEGER
);
CREATE UNIQUE INDEX hotkey_combo ON hotkey_binding(key_code, modifiers) WHERE deleted_at IS NULL;

CREATE TABLE queue_entry (
    position INTEGER PRIMARY KEY,
    entry_uuid BLOB NOT NULL,
    clip_id INTEGER REFERENCES clip(id) ON DELETE CASCADE,
    text TEXT,
    label TEXT NOT NULL
);

CREATE TABLE ledger_event (
    id INTEGER PRIMARY KEY,
    at INTEGER NOT NULL,
    kind TEXT NOT NULL,
    clip_uuid BLOB,
    app_bundle_id TEXT,
    detail TEXT
);
CREATE INDEX ledger_event_at ON ledger_event(at DESC);

CREATE VIRTUAL TABLE clip_search USING fts5(body, extra, content = '', contentless_delete = 1, tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3');
CREATE VIRTUAL TABLE snippet_search USING fts5(title, body, abbreviation, content = 'snippet', content_rowid = 'id', tokenize = 'unicode61 remove_diacritics 2', prefix = '1 2 3');

CREATE TRIGGER snippet_search_ai AFTER INSERT ON snippet BEGIN
    INSERT INTO snippet_search(rowid, title, body, abbreviation)
    VALUES (new.id, new.title, new.body, new.abbreviation);
END;
CREATE TRIGGER snippet_search_ad AFTER DELETE ON snippet BEGIN
    INSERT INTO snippet_search(snippet_search, rowid, title, body, abbreviation)
    VALUES ('delete', old.id, old.title, old.body, old.abbreviation);
END;
CREATE TRIGGER snippet_search_au AFTER UPDATE ON snippet BEGIN
    INSERT INTO snippet_search(snippet_search, rowid, title, body, abbreviation)
    VALUES ('delete', old.id, old.title, old.body, old.abbreviation);
    INSERT INTO snippet_search(rowid, title, body, abbreviation)
    VALUES (new.id, new.title, new.body, new.abbreviation);
END;

INSERT INTO meta (key, value) VALUES ('schema_epoch', '1');
INSERT INTO meta (key, value) VALUES ('recency_seq_high_water', '0');
)sql";

constexpr std::string_view version2 = R"sql(
ALTER TABLE clip ADD COLUMN is_locked INTEGER NOT NULL DEFAULT 0;
ALTER TABLE clip ADD COLUMN sensitivity_by_user INTEGER;
ALTER TABLE representation ADD COLUMN is_sealed INTEGER NOT NULL DEFAULT 0;
CREATE TABLE clip_original (
    id INTEGER PRIMARY KEY,
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    item_index INTEGER NOT NULL,
    type TEXT NOT NULL,
    ordinal INTEGER NOT NULL,
    byte_size INTEGER NOT NULL,
    inline_data BLOB,
    blob_hash BLOB,
    edited_at INTEGER NOT NULL,
    CHECK ((inline_data IS NULL) <> (blob_hash IS NULL)),
    UNIQUE (clip_id, item_index, type)
);
CREATE INDEX clip_original_blob ON clip_original(blob_hash) WHERE blob_hash IS NOT NULL;
)sql";

constexpr std::string_view version3 = R"sql(
ALTER TABLE clip ADD COLUMN hash_is_keyed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE clip_original ADD COLUMN is_sealed INTEGER NOT NULL DEFAULT 0;
ALTER TABLE pinboard ADD COLUMN sort_mode TEXT;
ALTER TABLE app_profile ADD COLUMN ignored_content TEXT;
ALTER TABLE snippet ADD COLUMN is_rich INTEGER NOT NULL DEFAULT 0;
ALTER TABLE snippet ADD COLUMN rich_text BLOB;
)sql";

constexpr std::string_view version4 = R"sql(
ALTER TABLE clip ADD COLUMN pinned_at INTEGER;
CREATE TABLE clip_part (
    clip_id INTEGER NOT NULL REFERENCES clip(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    part_uuid BLOB NOT NULL CHECK (length(part_uuid) = 16),
    PRIMARY KEY (clip_id, position)
) WITHOUT ROWID;
)sql";

constexpr std::string_view version5 = R"sql(
ALTER TABLE snippet ADD COLUMN sort_order REAL;
CREATE TABLE snippet_pinboard (
    snippet_id INTEGER NOT NULL REFERENCES snippet(id) ON DELETE CASCADE,
    pinboard_id INTEGER NOT NULL REFERENCES pinboard(id) ON DELETE CASCADE,
    PRIMARY KEY (snippet_id, pinboard_id)
) WITHOUT ROWID;
CREATE INDEX snippet_pinboard_board ON snippet_pinboard(pinboard_id);
CREATE TABLE snippet_tag (
    snippet_id INTEGER NOT NULL REFERENCES snippet(id) ON DELETE CASCADE,
    tag_id INTEGER NOT NULL REFERENCES tag(id) ON DELETE CASCADE,
    PRIMARY KEY (snippet_id, tag_id)
) WITHOUT ROWID;
CREATE INDEX snippet_tag_tag ON snippet_tag(tag_id);
)sql";

constexpr std::string_view version6 = R"sql(
ALTER TABLE clip ADD COLUMN source_display TEXT;
)sql";

// Every ingest asks whether the library holds keyed hashes; without this index the answer scans
// the whole clip table.
constexpr std::string_view version7 = R"sql(
CREATE INDEX clip_keyed_hash ON clip(id) WHERE hash_is_keyed = 1;
)sql";

// The sealing pass of each start and the retention sweep look for sensitive clips and sealed
// rows, a few among a million: without these indexes both read the whole clip table. The
// sensitive test is the one both queries repeat word for word, so the planner can use the index.
constexpr std::string_view version8 = R"sql(
CREATE INDEX clip_sensitive ON clip(id) WHERE deleted_at IS NULL AND (sensitivity >= 1 OR sensitivity_by_user >= 1);
CREATE INDEX representation_sealed ON representation(clip_id) WHERE is_sealed <> 0;
CREATE INDEX clip_original_sealed ON clip_original(clip_id) WHERE is_sealed <> 0;
)sql";

// A retention sweep with an age limit looks for the clips last used before a cutoff, usually few
// among many: without this index every start's sweep reads the whole clip table.
constexpr std::string_view version9 = R"sql(
CREATE INDEX clip_last_used ON clip(last_used_at) WHERE deleted_at IS NULL;
)sql";

// The relevance sidecar follows the full-text table from outside the library: every row written
// to or removed from clip_search is logged here in the same transaction, and the sidecar applies
// the log after commit and prunes what it applied. The log's sequence (kept by AUTOINCREMENT
// even when every row is pruned) is the library's change position. The instance view of the
// full-text index rebuilds a lost sidecar from exactly what the index holds.
constexpr std::string_view version10 = R"sql(
CREATE TABLE clip_search_change (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    doc INTEGER NOT NULL,
    is_written INTEGER NOT NULL,
    body TEXT,
    extra TEXT
);
CREATE INDEX clip_search_change_doc ON clip_search_change(doc);
CREATE VIRTUAL TABLE clip_search_instance USING fts5vocab(clip_search, instance);
)sql";

// The filter menus show how many live clips there are per kind and per source application. Counted
// from the clip table, the first opening after each change read every live clip (a quarter of a
// second at a million). These triggers keep the counts in the same transaction as every write of
// a clip row, whatever the writer, so a count reads a few dozen rows. A clip without an
// application is kept apart by has_app, so no application id is reserved for it. Rows that fall to
// zero stay; readers skip them.
constexpr std::string_view version11 = R"sql(
CREATE TABLE clip_live_count (
    kind TEXT NOT NULL,
    has_app INTEGER NOT NULL,
    app_id INTEGER NOT NULL,
    n INTEGER NOT NULL,
    PRIMARY KEY (kind, has_app, app_id)
) WITHOUT ROWID;
INSERT INTO clip_live_count (kind, has_app, app_id, n)
    SELECT kind, source_app_id IS NOT NULL, coalesce(source_app_id, 0), count(*) FROM clip
    WHERE deleted_at IS NULL GROUP BY 1, 2, 3;
CREATE TRIGGER clip_live_count_insert AFTER INSERT ON clip WHEN NEW.deleted_at IS NULL BEGIN
    INSERT INTO clip_live_count (kind, has_app, app_id, n)
        VALUES (NEW.kind, NEW.source_app_id IS NOT NULL, coalesce(NEW.source_app_id, 0), 1)
        ON CONFLICT (kind, has_app, app_id) DO UPDATE SET n = n + 1;
END;
CREATE TRIGGER clip_live_count_delete AFTER DELETE ON clip WHEN OLD.deleted_at IS NULL BEGIN
    UPDATE clip_live_count SET n = n - 1
        WHERE kind = OLD.kind AND has_app = (OLD.source_app_id IS NOT NULL) AND app_id = coalesce(OLD.source_app_id, 0);
END;
CREATE TRIGGER clip_live_count_update_old AFTER UPDATE OF kind, source_app_id, deleted_at ON clip
WHEN OLD.deleted_at IS NULL BEGIN
    UPDATE clip_live_count SET n = n - 1
        WHERE kind = OLD.kind AND has_app = (OLD.source_app_id IS NOT NULL) AND app_id = coalesce(OLD.source_app_id, 0);
END;
CREATE TRIGGER clip_live_count_update_new AFTER UPDATE OF kind, source_app_id, deleted_at ON clip
WHEN NEW.deleted_at IS NULL BEGIN
    INSERT INTO clip_live_count (kind, has_app, app_id, n)
        VALUES (NEW.kind, NEW.source_app_id IS NOT NULL, coalesce(NEW.source_app_id, 0), 1)
        ON CONFLICT (kind, has_app, app_id) DO UPDATE SET n = n + 1;
END;
)sql";

// The thumbnail keys still in use, which maintenance reads every hour, from an index of the few
// clips that have one: the read touched every page of the clip table.
constexpr std::string_view version12 = R"sql(
CREATE INDEX clip_thumbnail_key ON clip(thumbnail_key) WHERE thumbnail_key IS NOT NULL AND deleted_at IS NULL;
)sql";

constexpr std::array<LibrarySchema::Migration, 12> allMigrations{{
    {"v1", version1},
    {"v2", version2},
    {"v3", version3},
    {"v4", version4},
    {"v5", version5},
    {"v6", version6},
    {"v7", version7},
    {"v8", version8},
    {"v9", version9},
    {"v10", version10},
    {"v11", version11},
    {"v12", version12},
}};

constexpr std::array<std::string_view, 2> allDerivedTables{"clip_live_count", "clip_search_change"};

} // namespace

std::span<const std::string_view> LibrarySchema::derivedTables()
{
    return allDerivedTables;
}

std::span<const LibrarySchema::Migration> LibrarySchema::migrations()
{
    return allMigrations;
}

DatabaseMigrator LibrarySchema::migrator()
{
    return migrator(allMigrations.size());
}

DatabaseMigrator LibrarySchema::migrator(std::size_t count)
{
    DatabaseMigrator migrator;
    std::vector<std::string_view> batches;
    for (const Migration& migration : std::span(allMigrations).first(std::min(count, allMigrations.size()))) {
        migrator.registerMigration(std::string(migration.name),
                                   [sql = migration.sql](Connection& connection) { connection.executeBatch(sql); });
        batches.push_back(migration.sql);
    }
    // A new file is made in one transaction, its columns written into their tables: a column added
    // by ALTER TABLE has SQLite read the whole schema again.
    migrator.createNewFilesWith([sql = foldAddedColumns(batches)](Connection& connection) { connection.executeBatch(sql); });
    return migrator;
}

} // namespace tavlo
