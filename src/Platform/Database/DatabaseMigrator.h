// Named schema migrations, applied once each, in the order they were registered.
//
// Each migration that the file has not recorded runs in its own transaction, together with the
// record of its name in the bookkeeping table "schema_migrations", so a file always sits at the
// end of one migration: a failed migration rolls back whole and the ones before it stay applied.
// Foreign-key checks are deferred to the end of each migration (a migration may rebuild a table
// that others refer to); rows left violating a foreign key fail the migration.
//
// A file with no schema at all can instead be made at the last migration in one step: one
// transaction that creates the final schema and records every name.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tavlo {

class Connection;

class DatabaseMigrator {
public:
    using Migration = std::function<void(Connection&)>;
    static constexpr const char* bookkeepingTable = "schema_migrations";

    // Throws std::logic_error for a name registered twice.
    void registerMigration(std::string name, Migration migration);

    // How a file with no schema yet is made at the last registered migration in one step. It must
    // leave exactly the schema the migrations leave when run in turn.
    void createNewFilesWith(Migration createLatest);

    // Applies the pending migrations on a connection outside any transaction (the pool's writer,
    // through writeWithoutTransaction) and returns their names in the order applied. Throws the
    // error of the first migration that fails.
    std::vector<std::string> migrate(Connection& connection) const;

    // The names the file has recorded, in the order they were applied.
    std::vector<std::string> appliedMigrations(Connection& connection) const;

private:
    struct Entry {
        std::string name;
        Migration migration;
    };

    // Runs `migration` in one transaction that also records `names`; `label` names it in errors.
    void apply(Connection& connection, const Migration& migration, const std::string& label, std::span<const std::string> names) const;
    std::vector<std::string> createLatest(Connection& connection) const;

    std::vector<Entry> migrations_;
    Migration createLatest_;
};

} // namespace tavlo
