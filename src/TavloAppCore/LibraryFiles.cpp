/*
 * Moves the database and its side files together by renames that refuse a taken name. In setting
 * aside, the database goes first: its rename settles which numbered name is free, and the side
 * files then follow under that name. The folders are flushed last, once the renames are done.
 */
#include "TavloAppCore/LibraryFiles.h"

#include "Platform/Files/DurableFile.h"
#include "Platform/Files/PrivateFolder.h"
#include "TavloAppCore/BackupStamp.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace tavlo {

namespace {

// Far more copies than one second can produce; past it something else is wrong.
constexpr int maximumNumberedNames = 1000;

// Appended to the native text, since `/` would make the suffix a file inside a folder: "a.sqlite"
// with "-wal" gives "a.sqlite-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    return std::filesystem::path(file.native() + std::string(suffix));
}

} // namespace

std::filesystem::path LibraryFiles::setAside(const std::filesystem::path& database, const std::filesystem::path& folder,
                                             std::string_view prefix, Timestamp now, std::span<const std::string_view> suffixes)
{
    const std::string stem = std::string(prefix) + BackupStamp::text(now);
    for (int number = 1; number <= maximumNumberedNames; ++number) {
        const std::string name = stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".sqlite";
        const std::filesystem::path copy = folder / name;
        if (!renameWithoutReplacing(database, copy)) {
            // Only a taken name is worth another number; any other error ends the search before a
            // side file has moved.
            if (errno == EEXIST)
                continue;
            throw std::filesystem::filesystem_error("Could not move the library aside", database, copy,
                                                    std::error_code(errno, std::generic_category()));
        }
        for (const std::string_view suffix : suffixes)
            renameWithoutReplacing(withSuffix(database, suffix), withSuffix(copy, suffix));
        // The renames changed two folders, the one entered and the one left.
        flushFolder(folder);
        flushFolder(database.parent_path());
        return copy;
    }
    throw std::filesystem::filesystem_error("Every name for the set-aside library is taken", folder / stem,
                                            std::make_error_code(std::errc::file_exists));
}

// Pass the suffixes given to `setAside`, or a side file left out stays beside the copy.
void LibraryFiles::moveBack(const std::filesystem::path& copy, const std::filesystem::path& database,
                            std::span<const std::string_view> suffixes)
{
    renameWithoutReplacing(copy, database);
    for (const std::string_view suffix : suffixes)
        renameWithoutReplacing(withSuffix(copy, suffix), withSuffix(database, suffix));
    flushFolder(database.parent_path());
}

void LibraryFiles::removeSideFiles(const std::filesystem::path& database)
{
    for (const std::string_view suffix : sideSuffixes) {
        // With an error code `remove` does not throw for a file it cannot delete, so the loop goes
        // on to the next suffix.
        std::error_code ignored;
        std::filesystem::remove(withSuffix(database, suffix), ignored);
    }
}

} // namespace tavlo
