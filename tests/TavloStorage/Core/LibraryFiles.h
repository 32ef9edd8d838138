// Library files as other versions or accidents leave them, for the tests of opening and checking.
#pragma once

#include "Platform/Database/Connection.h"
#include "Platform/Database/DatabaseMigrator.h"
#include "TavloStorage/LibrarySchema.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavlo::testing {

// A library with only its first migrations applied, as an older version of the program left it.
inline void createLibraryAtMigration(const std::filesystem::path& file, std::size_t migrationCount)
{
    std::unique_ptr<Connection> connection = Connection::open(file, ConnectionOptions{});
    connection->execute("PRAGMA auto_vacuum = INCREMENTAL");
    DatabaseMigrator migrator;
    for (const LibrarySchema::Migration& migration : LibrarySchema::migrations().first(migrationCount)) {
        migrator.registerMigration(std::string(migration.name),
                                   [sql = migration.sql](Connection& transaction) { transaction.executeBatch(sql); });
    }
    migrator.migrate(*connection);
}

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace tavlo::testing
