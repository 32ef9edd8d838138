// The layout of the clip library: its ordered migrations "v1" to "v11".
//
// Every table, index, trigger and full-text table of the library comes from these SQL texts, and
// later migrations only ever add to what earlier ones made, so a file at any migration can be
// brought forward. The texts are stored verbatim in the file's schema: change none of them.
#pragma once

#include "Platform/Database/DatabaseMigrator.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tavlo {

struct LibrarySchema {
    struct Migration {
        std::string_view name;
        // One batch of statements, run in order inside the migration's transaction.
        std::string_view sql;
    };

    // The migrations in the order they apply.
    static std::span<const Migration> migrations();

    // A migrator with every migration registered, in order. It makes a new file at its last
    // migration in one step.
    static DatabaseMigrator migrator();
    // A migrator with the first `count` migrations registered: a library as it stood at that
    // migration.
    static DatabaseMigrator migrator(std::size_t count);

    // The ordinary tables whose rows follow from the others, kept up by triggers (the live counts)
    // or by the writers of the full-text index (its change log); with the full-text tables and
    // every index, they are what a repair builds anew rather than copies.
    static std::span<const std::string_view> derivedTables();
};

} // namespace tavlo
