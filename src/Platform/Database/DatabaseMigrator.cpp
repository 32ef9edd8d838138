/*
 * Brings a file's schema up to date by comparing the registered names with those the file has
 * recorded. migrate() takes one of two paths: a file without schema goes through createLatest()
 * when a creation function is set, and otherwise the unrecorded entries run in a loop. Both paths
 * end in apply(), which commits the schema change and its names together.
 */
#include "Platform/Database/DatabaseMigrator.h"

#include "Platform/Concurrency/IgnoringFailure.h"
#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseError.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace tavlo {
namespace {

bool enforcesForeignKeys(Connection& connection)
{
    Statement statement = connection.query("PRAGMA foreign_keys");
    return statement.step() && statement.int64(0) != 0;
}

// Fails the migration when it leaves a row whose parent row is missing.
void checkForeignKeys(Connection& connection, const std::string& migrationName)
{
    Statement violations = connection.query("PRAGMA foreign_key_check");
    if (!violations.step())
        return;
    throw DatabaseError(SQLITE_CONSTRAINT_FOREIGNKEY,
                        "The migration '" + migrationName + "' leaves rows of table '" + violations.text(0)
                            + "' that refer to missing rows of table '" + violations.text(2) + "'",
                        std::string(violations.sql()));
}

bool holdsNoSchema(Connection& connection)
{
    return !connection.query("SELECT 1 FROM sqlite_schema LIMIT 1").step();
}

constexpr std::string_view bookkeepingTableSQL = "CREATE TABLE IF NOT EXISTS schema_migrations (identifier TEXT NOT NULL PRIMARY KEY)";

} // namespace

void DatabaseMigrator::createNewFilesWith(Migration createLatest)
{
    createLatest_ = std::move(createLatest);
}

void DatabaseMigrator::registerMigration(std::string name, Migration migration)
{
    // migrate() reads the recorded names once, before its loop, so a duplicate would run a second
    // time and then fail on the primary key.
    const bool taken = std::any_of(migrations_.begin(), migrations_.end(), [&name](const Entry& entry) { return entry.name == name; });
    if (taken)
        throw std::logic_error("The migration '" + name + "' is registered twice");
    migrations_.push_back(Entry{std::move(name), std::move(migration)});
}

std::vector<std::string> DatabaseMigrator::appliedMigrations(Connection& connection) const
{
    {
        // A file never migrated lacks the table, and selecting from it would be an error rather
        // than an empty result.
        Statement table = connection.query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'schema_migrations'");
        if (!table.step())
            return {};
    }
    std::vector<std::string> names;
    // The TEXT primary key leaves the rowid separate, so rowid follows the order of insertion, not
    // of names.
    Statement rows = connection.query("SELECT identifier FROM schema_migrations ORDER BY rowid");
    while (rows.step())
        names.push_back(rows.text(0));
    return names;
}

std::vector<std::string> DatabaseMigrator::migrate(Connection& connection) const
{
    if (connection.isInTransaction())
        throw std::logic_error("Migrations manage their own transactions; run them outside any transaction");
    // createLatest() takes the last name as its label, so the list must not be empty.
    if (createLatest_ && !migrations_.empty() && holdsNoSchema(connection))
        return createLatest(connection);
    connection.execute(bookkeepingTableSQL);
    const std::vector<std::string> applied = appliedMigrations(connection);

    std::vector<std::string> appliedNow;
    for (const Entry& entry : migrations_) {
        // Matching is by name, not position: with a, b, c registered and a, c recorded, only b
        // runs, and appliedMigrations() then gives a, c, b.
        if (std::find(applied.begin(), applied.end(), entry.name) != applied.end())
            continue;
        apply(connection, entry.migration, entry.name, std::span(&entry.name, 1));
        appliedNow.push_back(entry.name);
    }
    return appliedNow;
}

std::vector<std::string> DatabaseMigrator::createLatest(Connection& connection) const
{
    std::vector<std::string> names;
    for (const Entry& entry : migrations_)
        names.push_back(entry.name);
    // The bookkeeping table is made first, as a file migrated in turn makes it, so that every
    // table's root page lies where it lies in such a file.
    const Migration create = [this](Connection& transaction) {
        transaction.execute(bookkeepingTableSQL);
        createLatest_(transaction);
    };
    apply(connection, create, names.back(), names);
    return names;
}

void DatabaseMigrator::apply(Connection& connection, const Migration& migration, const std::string& label,
                             std::span<const std::string> names) const
{
    // SQLite ignores the foreign_keys PRAGMA inside a transaction, so enforcement is switched off
    // around it and the whole file is checked just before the commit.
    const bool deferForeignKeys = enforcesForeignKeys(connection);
    if (deferForeignKeys)
        connection.execute("PRAGMA foreign_keys = OFF");
    try {
        connection.inTransaction(TransactionKind::write, [&](Connection& transaction) {
            migration(transaction);
            // A violation thrown here, before the commit, undoes the migration's changes with it.
            if (deferForeignKeys)
                checkForeignKeys(transaction, label);
            for (const std::string& name : names)
                transaction.execute("INSERT INTO schema_migrations (identifier) VALUES (?)", name);
        });
    } catch (...) {
        if (deferForeignKeys)
            ignoringFailure("the migration's own error is the one to report", [&] { connection.execute("PRAGMA foreign_keys = ON"); });
        throw;
    }
    // Enforcement comes back only if it was on at entry; a connection that had it off is neither
    // checked nor changed.
    if (deferForeignKeys)
        connection.execute("PRAGMA foreign_keys = ON");
}

} // namespace tavlo
