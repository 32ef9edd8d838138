// Salvaging a damaged database file with SQLite's own recovery extension: every row it can still
// read, from every table whose pages or schema survive, written into a new file.
//
// Rows keep their row ids, so references between tables still hold. Rows on pages that belong to
// no readable tree (the leaves under a damaged interior page) land in the table
// "lost_and_found": one row per salvaged row, with the root page of the tree it was found under
// ("rootpgno", NULL when unknown), its page, its field count, its row id ("id") and its fields
// ("c0", "c1", ...). The page size of a file whose header is overwritten is found from its pages.
// The recovery reads pages through sqlite_dbpage: with a SQLite built without it, it fails with
// an error.
#pragma once

#include <filesystem>
#include <string_view>

namespace tavlo::DatabaseSalvage {

inline constexpr std::string_view lostAndFound = "lost_and_found";

// `damaged` as SQLite reads it, in one file: where its write-ahead log holds pages, a copy at
// `copy` (which must not exist) into which SQLite's own checkpoint has written them, the damaged
// file and its log left as they were; otherwise `damaged` itself. Whatever reads the file's
// pages without SQLite must read this, or it sees pages the log has replaced. A copy whose first
// page SQLite refuses keeps its log (that page is then the file's own, not the log's: the
// recovery mends its header as it reads). Throws DatabaseError when the copy cannot be written.
std::filesystem::path withLogFolded(const std::filesystem::path& damaged, const std::filesystem::path& copy);

// Writes what can be read of `damaged` (and its write-ahead log) into `destination`, which must
// not exist. Throws DatabaseError when the damaged file cannot be opened or the destination
// written.
void recoverInto(const std::filesystem::path& damaged, const std::filesystem::path& destination);

} // namespace tavlo::DatabaseSalvage
