// Moving the library database file, with the side files SQLite keeps beside it, out of the way
// and back.
//
// A library set aside keeps a dated name in the backups folder ("Tavlo-damaged-" + stamp +
// ".sqlite"). Nothing there is ever replaced: a name already taken (a second copy in the same
// second) gets "-2", "-3", … before ".sqlite". A side file ("-wal", "-journal", "-shm") goes
// under the chosen name plus its suffix, so a write-ahead log stays with the database whose
// committed transactions it holds.
#pragma once

#include "TavloSupport/Timestamp.h"

#include <array>
#include <filesystem>
#include <span>
#include <string_view>

namespace tavlo {

struct LibraryFiles {
    static constexpr std::array<std::string_view, 3> sideSuffixes{"-wal", "-shm", "-journal"};

    // Moves `database` into `folder` as `prefix` + stamp(now) + ".sqlite" (or a numbered variant)
    // and each existing side file of `suffixes` after it; their loss is ignored. The new path.
    // Throws std::filesystem::filesystem_error when the database cannot be moved; nothing moved then.
    static std::filesystem::path setAside(const std::filesystem::path& database, const std::filesystem::path& folder,
                                          std::string_view prefix, Timestamp now, std::span<const std::string_view> suffixes);
    // Moves a set-aside copy and its side files back to `database`, which must be free.
    static void moveBack(const std::filesystem::path& copy, const std::filesystem::path& database,
                         std::span<const std::string_view> suffixes);
    // Deletes every side file of the database; missing ones are no error.
    static void removeSideFiles(const std::filesystem::path& database);
};

} // namespace tavlo
